// Fuzz target: sudoku-tool's record reader, its subcommands and the exact
// solver on any bytes.
//
// Checked on every input:
//   - the reader gives records on strictly increasing lines; a readable one
//     has cells 0..9 and no problem, an unreadable one a one-line problem and
//     an all-blank board;
//   - a solution the solver finds is complete, satisfies CheckBoard and keeps
//     every given, and the solver finds one exactly when counting finds one;
//   - solve, solve --unique --format grid, count --limit 3, check, rate and
//     explain, each run over the bytes as standard input, write one answer
//     per record, each of the forms the subcommand allows, one diagnostic
//     "-:LINE: problem" per unreadable record, and the exit status their
//     answers call for;
//   - the grid output reads back as the boards that were written;
//   - rate and explain agree on which puzzles have no single solution, and
//     the explanation of any other ends with its one solution.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "pipeline.h"
#include "records.h"
#include "solver.h"
#include "sudoku.h"
#include "text_forms.h"

namespace {

using sudoku_tool::Record;
using sudoku_tool::RecordReader;

const std::uint64_t COUNT_LIMIT = 3;

[[noreturn]] void Fail(const std::string& what, const std::string& detail)
{
    std::fprintf(stderr, "records_fuzzer: %s\n  %s\n", what.c_str(), detail.c_str());
    std::abort();
}

std::string Cells(const Sudoku::Board& b)
{
    return sudoku_tool::BoardLine(b).substr(0, 81);
}

bool IsSolutionOf(const Sudoku::Board& solution, const Sudoku::Board& puzzle)
{
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            const unsigned char cell = solution[row][column];
            if (cell < 1 || cell > 9 || (puzzle[row][column] != 0 && puzzle[row][column] != cell)) {
                return false;
            }
        }
    }
    return Sudoku::CheckBoard(solution);
}

std::vector<Record> ReadRecords(const std::string& bytes)
{
    std::istringstream input(bytes);
    RecordReader reader(input);
    std::vector<Record> records;
    Record record;
    while (reader.Next(record)) {
        if (record.line == 0 || (!records.empty() && record.line <= records.back().line)) {
            Fail("record lines do not increase", std::to_string(record.line));
        }
        if (record.readable != record.problem.empty() || record.problem.find('\n') != std::string::npos) {
            Fail("a record's problem does not match its state", record.problem);
        }
        for (int cell = 0; cell < 81; ++cell) {
            const unsigned char value = record.board[cell / 9 + 1][cell % 9 + 1];
            if (value > 9 || (!record.readable && value != 0)) {
                Fail("a record holds a value it cannot", Cells(record.board));
            }
        }
        records.push_back(record);
    }
    if (!reader.ReadError().empty()) {
        Fail("a string stream could not be read", reader.ReadError());
    }
    return records;
}

void CheckSolver(const Record& record)
{
    Sudoku::Board solution;
    const bool solved = Solver::Solve(record.board, solution);
    if (solved && !IsSolutionOf(solution, record.board)) {
        Fail("a solution is wrong", Cells(record.board) + " -> " + Cells(solution));
    }
    if (solved != (Solver::CountSolutions(record.board, 1) == 1)) {
        Fail("solving and counting disagree", Cells(record.board));
    }
}

struct Run {
    int status;
    std::vector<std::string> lines;
    std::vector<std::string> diagnostics;
    std::string output;
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

Run RunSubcommand(const std::string& bytes, const sudoku_tool::Work& work, const char* format)
{
    std::istringstream in(bytes);
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        (sudoku_tool::RunRecords({}, work, sudoku_tool::OutputSettings{format}, sudoku_tool::Streams{in, out, err}))
            .Code();
    return {status, Lines(out.str()), Lines(err.str()), out.str()};
}

// The checks common to every subcommand: diagnostics, invalid answers, status.
void CheckRun(const char* name, const Run& run, const std::vector<Record>& records,
              const std::vector<std::string>& answers, const std::regex& failure)
{
    if (answers.size() != records.size()) {
        Fail(std::string(name) + ": not one answer per record",
             std::to_string(answers.size()) + " answers, " + std::to_string(records.size()) + " records");
    }
    std::size_t diagnostic = 0;
    bool failed = false;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (records[k].readable) {
            failed = failed || std::regex_match(answers[k], failure);
            continue;
        }
        failed = true;
        if (answers[k] != "invalid") {
            Fail(std::string(name) + ": an unreadable record's answer is not \"invalid\"", answers[k]);
        }
        const std::string expected = "-:" + std::to_string(records[k].line) + ": " + records[k].problem;
        if (diagnostic >= run.diagnostics.size() || run.diagnostics[diagnostic] != expected) {
            Fail(std::string(name) + ": missing diagnostic", expected);
        }
        ++diagnostic;
    }
    if (diagnostic != run.diagnostics.size()) {
        Fail(std::string(name) + ": diagnostics without a record", run.diagnostics.back());
    }
    if (run.status != (failed ? sudoku_tool::ExitStatus::Failure : sudoku_tool::ExitStatus::Success)) {
        Fail(std::string(name) + ": wrong exit status", std::to_string(run.status));
    }
}

// The answers of a line-format run checked against the records.
void CheckLineAnswers(const char* name, const Run& run, const std::vector<Record>& records, const std::regex& allowed,
                      const std::regex& failure, bool boards)
{
    CheckRun(name, run, records, run.lines, failure);
    for (std::size_t k = 0; k < records.size(); ++k) {
        const std::string& answer = run.lines[k];
        if (!records[k].readable) {
            continue;
        }
        if (boards && answer.size() == 81) {
            std::istringstream in(answer);
            RecordReader reader(in);
            Record solution;
            if (!reader.Next(solution) || !IsSolutionOf(solution.board, records[k].board)) {
                Fail(std::string(name) + ": a written solution is wrong", Cells(records[k].board) + " -> " + answer);
            }
        } else if (!std::regex_match(answer, allowed)) {
            Fail(std::string(name) + ": an answer of a form not allowed", answer);
        }
    }
}

// The grid-format run of solve --unique: each answer a grid or a word and an
// empty line; each grid reads back as a solution of its record and is written
// again exactly as it stands.
void CheckGridAnswers(const Run& run, const std::vector<Record>& records, const std::regex& words)
{
    std::vector<std::string> answers;
    std::size_t line = 0;
    while (line < run.lines.size()) {
        if (run.lines[line].size() == 25 && run.lines[line][0] == '+' && line + 13 < run.lines.size()) {
            std::string grid;
            for (std::size_t k = 0; k < 14; ++k) {
                grid += run.lines[line + k] + "\n";
            }
            answers.push_back(grid);
            line += 14;
            continue;
        }
        answers.push_back(run.lines[line]);
        if (line + 1 >= run.lines.size() || !run.lines[line + 1].empty()) {
            Fail("solve --unique --format grid: a word without its empty line", run.output);
        }
        line += 2;
    }
    CheckRun("solve --unique --format grid", run, records, answers, words);
    const std::vector<Record> readBack = ReadRecords(run.output);
    if (readBack.size() != answers.size()) {
        Fail("solve --unique --format grid: the output does not read back", run.output);
    }
    for (std::size_t k = 0; k < answers.size(); ++k) {
        if (answers[k].size() > 25) {
            if (!readBack[k].readable || !IsSolutionOf(readBack[k].board, records[k].board) ||
                sudoku_tool::BoardGrid(readBack[k].board) != answers[k]) {
                Fail("solve --unique --format grid: a grid is not a solution written back unchanged", answers[k]);
            }
        } else if (!std::regex_match(answers[k], words)) {
            Fail("solve --unique --format grid: an answer of a form not allowed", answers[k]);
        }
    }
}

// The explain run: one block per record, ending with an empty line; a word
// where rate has one, otherwise steps and a last line that is a solution.
void CheckExplanations(const Run& run, const Run& rate, const std::vector<Record>& records)
{
    std::vector<std::string> answers;
    std::string block;
    for (const std::string& line : run.lines) {
        if (line.empty()) {
            answers.push_back(block);
            block.clear();
        } else {
            block += (block.empty() ? "" : "\n") + line;
        }
    }
    if (!block.empty()) {
        Fail("explain: an answer without its empty line", block);
    }
    static const std::regex NO_SINGLE_SOLUTION("no solution|not unique");
    CheckRun("explain", run, records, answers, NO_SINGLE_SOLUTION);
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (!records[k].readable) {
            continue;
        }
        const std::string& said = answers[k];
        const std::string& rating = rate.lines[k];
        if (std::regex_match(rating, NO_SINGLE_SOLUTION) || std::regex_match(said, NO_SINGLE_SOLUTION)) {
            if (said != rating) {
                Fail("explain and rate disagree: explain says " + said, "rate says " + rating);
            }
            continue;
        }
        const std::size_t last = said.rfind('\n');
        std::istringstream in(last == std::string::npos ? said : said.substr(last + 1));
        RecordReader reader(in);
        Record solution;
        if (!reader.Next(solution) || !solution.readable || !IsSolutionOf(solution.board, records[k].board)) {
            Fail("explain: the last line is not a solution", Cells(records[k].board) + " -> " + said);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<Record> records = ReadRecords(bytes);
    for (const Record& record : records) {
        if (record.readable) {
            CheckSolver(record);
        }
    }

    static const std::regex NO_SOLUTION("no solution");
    static const std::regex COUNTS("[0-2]|3\\+");
    // No answer of count is a failure.
    static const std::regex NOTHING("$^");
    static const std::regex CHECKED("complete|incomplete|broken: [1-9] twice in (row|column|box) [1-9]");
    static const std::regex BROKEN("broken: .*");
    static const std::regex UNIQUE_WORDS("no solution|several solutions|invalid");
    static const std::regex RATINGS(
        "(easy|medium|hard|unfair|extreme)( [a-z0-9-]+=[1-9][0-9]*)*|no solution|not unique");
    static const std::regex NOT_RATED("no solution|not unique");
    const sudoku_tool::Work explain = [](const Sudoku::Board& b, const Cancellation& cancel) {
        return sudoku_tool::ExplainAnswer(rating::CandidateGrid(b), sudoku_tool::ALL_STEPS, false, cancel);
    };

    CheckLineAnswers("solve", RunSubcommand(bytes, sudoku_tool::SolveAnswer, "line"), records, NO_SOLUTION, NO_SOLUTION,
                     true);
    const sudoku_tool::Work count = [](const Sudoku::Board& b, const Cancellation& cancel) {
        return sudoku_tool::CountAnswer(b, COUNT_LIMIT, cancel);
    };
    CheckLineAnswers("count", RunSubcommand(bytes, count, "line"), records, COUNTS, NOTHING, false);
    CheckLineAnswers("check", RunSubcommand(bytes, sudoku_tool::CheckAnswer, "line"), records, CHECKED, BROKEN, false);
    CheckGridAnswers(RunSubcommand(bytes, sudoku_tool::UniqueSolveAnswer, "grid"), records, UNIQUE_WORDS);
    const sudoku_tool::Work rateWork = [](const Sudoku::Board& b, const Cancellation& cancel) {
        return sudoku_tool::RateAnswer(rating::CandidateGrid(b), cancel);
    };
    const Run rate = RunSubcommand(bytes, rateWork, "line");
    CheckLineAnswers("rate", rate, records, RATINGS, NOT_RATED, false);
    CheckExplanations(RunSubcommand(bytes, explain, "explain"), rate, records);
    return 0;
}
