// sudoku-tool: the command line. Parses the options and hands the chosen
// subcommand's work to the record pipeline.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "commands.h"
#include "pipeline.h"

namespace {

const char* const TOOL_FOOTER = R"(
Reads the files in order (none, or -, is standard input) and writes one answer per
puzzle record to standard output, in input order.

Records: a line of 81 cells in row-major order (1-9 a given; . 0 - _ * a blank),
optionally followed by a separator (space, tab, : , ; |) and anything else; a block
of nine lines of nine cells (spaces between cells allowed); or the framed grid that
--format grid writes. Empty lines and lines starting with # are skipped; lines over
4096 bytes are refused.

Exit status: 0 when every record was read and (solve) solved, (check) not broken;
1 otherwise; 2 for a usage error, a file that cannot be read or output that cannot
be written.

Examples:
  sudoku-tool solve puzzles.txt
  sudoku-tool solve --format grid puzzle.txt
  sudoku-tool count --limit 2 puzzles.txt
  cat puzzles.txt | sudoku-tool check
  sudoku-tool solve --help)";

const char* const SOLVE_FOOTER = R"(
Answers: the solution as 81 digits; "no solution" when there is none (also for a
board that breaks the rules); "several solutions" with --unique for a puzzle with
more than one; "invalid" for a record that cannot be read. Without --unique a puzzle
with several solutions gets one of them, the same on every run.

Examples:
  sudoku-tool solve puzzles.txt > solutions.txt
  paste -d: puzzles.txt solutions.txt
  sudoku-tool solve --unique a.txt - b.txt < more.txt
  sudoku-tool solve --format grid puzzle.txt)";

const char* const COUNT_FOOTER = R"(
Answers: the number of solutions; the limit followed by + when counting stopped at
the limit (--limit 2 gives 0, 1 or 2+); "invalid" for a record that cannot be read.

Examples:
  sudoku-tool count puzzles.txt
  sudoku-tool count --limit 2 puzzles.txt | grep -c '^1$')";

const char* const CHECK_FOOTER = R"(
Answers: "complete" (81 digits, the rules hold), "incomplete" (the rules hold,
blanks remain), or "broken: D twice in row|column|box N" naming the first fault
found scanning rows 1-9, then columns 1-9, then boxes 1-9 (numbered row-major);
"invalid" for a record that cannot be read.

Examples:
  sudoku-tool check grids.txt
  sudoku-tool check - < grid.txt)";

// Accepts a decimal number from 1 to the largest 64-bit count: digits only, so
// that neither a sign nor a value that wraps around gets through.
CLI::Validator PositiveCount()
{
    return CLI::Validator(
        [](const std::string& text) {
            std::string problem = "expected a whole number from 1 to " +
                                  std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", found " + text;
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
                return problem;
            }
            std::uint64_t value = 0;
            for (const char digit : text) {
                const auto next = static_cast<std::uint64_t>(digit - '0');
                if (value > (std::numeric_limits<std::uint64_t>::max() - next) / 10) {
                    return problem;
                }
                value = value * 10 + next;
            }
            return value == 0 ? problem : std::string();
        },
        "");
}

// Parses the command line. Words the top level does not know are let through
// the parser and then raised as not expected, so that a mistyped subcommand is
// named as such rather than reported as a missing subcommand.
void Parse(CLI::App& app, int argc, char** argv)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::RequiredError&) {
        if (app.remaining().empty()) {
            throw;
        }
    }
    std::vector<std::string> extras = app.remaining();
    if (!extras.empty()) {
        // The error lists its arguments last first, as the parser keeps them.
        std::reverse(extras.begin(), extras.end());
        throw CLI::ExtrasError(extras);
    }
}

void AddFiles(CLI::App& subcommand, std::vector<std::string>& files)
{
    subcommand.add_option("FILE", files, "Files of puzzle records; none, or -, is standard input")->type_name("");
}

}  // namespace

// An exception that reaches main is a defect (a broken array constraint, memory
// exhausted, a misbuilt parser): it ends the program by the standard handling.
int main(int argc, char** argv)  // NOLINT(bugprone-exception-escape)
{
    using namespace sudoku_tool;

    // A closed pipe shows up as a failed write (EPIPE), which ends the run quietly.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);

    CLI::App app("Solves, counts and checks Sudoku puzzles.", PROGRAM_NAME);
    app.set_version_flag("--version", std::string(PROGRAM_NAME) + " " + SUDOKU_TOOL_VERSION);
    app.footer(TOOL_FOOTER);

    std::vector<std::string> files;

    bool unique = false;
    std::string formatName = "line";
    CLI::App* const solve = app.add_subcommand("solve", "Write a solution of each puzzle");
    solve->add_flag("--unique", unique, "Prove the solution unique: \"several solutions\" otherwise");
    solve->add_option("--format", formatName, "line: 81 digits a line; grid: a framed grid and an empty line")
        ->check(CLI::IsMember({"line", "grid"}))
        ->capture_default_str();
    AddFiles(*solve, files);
    solve->footer(SOLVE_FOOTER);

    std::uint64_t limit = DEFAULT_COUNT_LIMIT;
    CLI::App* const count = app.add_subcommand("count", "Write the number of solutions of each puzzle");
    count->add_option("--limit", limit, "Stop counting at N solutions (N >= 1)")
        ->type_name("N")
        ->check(PositiveCount())
        ->capture_default_str();
    AddFiles(*count, files);
    count->footer(COUNT_FOOTER);

    CLI::App* const check = app.add_subcommand("check", "Say whether each board is complete, incomplete or broken");
    AddFiles(*check, files);
    check->footer(CHECK_FOOTER);

    app.require_subcommand(1);
    // After the subcommands, so that they do not inherit it.
    app.allow_extras();
    try {
        Parse(app, argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return FinishOutput(std::cout, std::cerr, code == 0 ? STATUS_SUCCESS : STATUS_TROUBLE);
    }

    Work work = CheckAnswer;
    Format format = Format::LINE;
    if (solve->parsed()) {
        work = unique ? UniqueSolveAnswer : SolveAnswer;
        format = formatName == "grid" ? Format::GRID : Format::LINE;
    } else if (count->parsed()) {
        work = [limit](const Sudoku::Board& puzzle) { return CountAnswer(puzzle, limit); };
    }
    return RunRecords(files, work, format, Streams{std::cin, std::cout, std::cerr});
}
