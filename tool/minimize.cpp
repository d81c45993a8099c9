/*
 * Turns what the Minimal functions find into answers, and ties the command-line options to that
 * work. AddMinimizeOptions and AddCheckOptions bind fields of request.minimal, which parsing
 * fills. SettleMinimize asks the parser whether an option was given, so it has to run after
 * parsing and before MinimizeWork, which copies the settings. From there each record gets its
 * order of givens and goes through MinimizeAnswer. Both answer functions settle puzzles without
 * exactly one solution first, as failed answers holding a verdict.
 */
#include "minimize.h"

#include <limits>

#include "subcommands.h"

namespace sudoku_tool {

const char* const MINIMIZE_FOOTER = R"(
Answers: each puzzle with givens taken away until it is minimal: it keeps its one
solution, and taking away any other given would give it more. The givens are tried
once each in reading order (row by row), or with --seed S in an order drawn from S
and the record's index in the run (counted from 0), the same for any --jobs;
different orders can leave different minimal puzzles. "several solutions" or "no
solution" (exit status 1) for a puzzle without exactly one solution (a board that
breaks the rules has none); "invalid" for a record that cannot be read. check
--minimal names the givens that could each go alone.

Examples:
  sudoku-tool minimize puzzles.txt > minimal.txt
  sudoku-tool minimize --seed 7 --format grid puzzle.txt
  sudoku-tool minimize puzzles.txt | sudoku-tool check --minimal)";

namespace {

// Requires: solutions is not One. Everything but None becomes SeveralSolutions, so callers test
// for One first.
Verdict VerdictOf(Minimal::Solutions solutions)
{
    return solutions == Minimal::Solutions::None ? Verdict::NoSolution : Verdict::SeveralSolutions;
}

Answer AnswerOf(const Sudoku::Board& puzzle, Value value, bool failed)
{
    Answer answer;
    answer.value = std::move(value);
    answer.failed = failed;
    answer.givens = puzzle;
    return answer;
}

}  // namespace

Answer MinimizeAnswer(const Sudoku::Board& puzzle, const Minimal::CellOrder& order, const Cancellation& cancel)
{
    const Minimal::Minimized minimized = Minimal::Minimize(puzzle, order, cancel);
    if (minimized.solutions != Minimal::Solutions::One) {
        return AnswerOf(puzzle, VerdictOf(minimized.solutions), true);
    }
    return AnswerOf(puzzle, Minimized{minimized.puzzle, minimized.solution}, false);
}

Answer MinimalCheckAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel)
{
    Minimal::Redundancy redundancy = Minimal::RedundantGivens(puzzle, cancel);
    if (redundancy.solutions != Minimal::Solutions::One) {
        return AnswerOf(puzzle, VerdictOf(redundancy.solutions), true);
    }
    // Taken before the cells are moved into the answer: afterwards redundancy.cells no longer
    // tells whether there were any. A puzzle with needless givens is a failed answer even though
    // it was checked in full.
    const bool minimal = redundancy.cells.empty();
    return AnswerOf(puzzle, MinimalChecked{std::move(redundancy.cells)}, !minimal);
}

void AddMinimizeOptions(CLI::App& subcommand, Request& request)
{
    subcommand
        .add_option("--seed", request.minimal.seed,
                    "Try the givens in an order drawn from S and the record's index (default: reading order)")
        ->type_name("S")
        ->check(WholeNumberIn(0, std::numeric_limits<std::uint64_t>::max()));
}

void SettleMinimize(const CLI::App& subcommand, Request& request)
{
    // Counted rather than read from the seed, whose default is 0: "--seed 0" asks for a drawn
    // order, while no option means reading order.
    request.minimal.seeded = subcommand.count("--seed") > 0;
}

ExitStatus MinimizeWork(Request& request, const Streams& streams, RunSettings& settings)
{
    const MinimalRequest minimal = request.minimal;
    // Captures a copy, so the work does not depend on request. The order is built anew for each
    // record from the seed and recordIndex alone, so it does not matter which thread answers or
    // when.
    const RecordWork work = [minimal](const Record& record, std::uint64_t recordIndex, const Cancellation& cancel) {
        const Minimal::CellOrder order =
            minimal.seeded ? Minimal::DrawnOrder(minimal.seed, recordIndex) : Minimal::ReadingOrder();
        return MinimizeAnswer(record.board, order, cancel);
    };
    return RunWholeRecordWork(work, false, request, streams, settings);
}

void AddCheckOptions(CLI::App& subcommand, Request& request)
{
    subcommand.add_flag("--minimal", request.minimal.check,
                        "Say whether every given is needed: \"minimal\", or \"not minimal: \" and those that are not");
}

}  // namespace sudoku_tool
