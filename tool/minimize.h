// The work for setters: minimize (each puzzle with the givens it does not
// need taken away) and check --minimal (which givens it does not need).
// Their answers, options and work, for the table of subcommands
// (subcommands.h).
#ifndef SUDOKU_TOOL_MINIMIZE_H
#define SUDOKU_TOOL_MINIMIZE_H

#include <CLI/CLI.hpp>

#include <cstdint>

#include "answer.h"
#include "cancellation.h"
#include "exit_status.h"
#include "minimal.h"
#include "pipeline.h"
#include "sudoku.h"

namespace sudoku_tool {

struct Request;

// The options of minimize and check --minimal, as the parser fills them in.
// A plain value.
struct MinimalRequest {
    // minimize --seed: the givens are tried in an order drawn from the seed
    // and the record's index; without it, in reading order.
    bool seeded = false;
    std::uint64_t seed = 0;
    // check --minimal.
    bool check = false;
};

// minimize: puzzle with its givens tried in order, each taken away when the
// solution stays unique without it; the verdict NoSolution or
// SeveralSolutions (failures) for a puzzle without exactly one solution.
Answer MinimizeAnswer(const Sudoku::Board& puzzle, const Minimal::CellOrder& order, const Cancellation& cancel);

// check --minimal: the givens of puzzle that could each go alone, none for
// a minimal puzzle; a failure unless it is minimal, NoSolution or
// SeveralSolutions for a puzzle without exactly one solution.
Answer MinimalCheckAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel);

extern const char* const MINIMIZE_FOOTER;

void AddMinimizeOptions(CLI::App& subcommand, Request& request);
void SettleMinimize(const CLI::App& subcommand, Request& request);
ExitStatus MinimizeWork(Request& request, const Streams& streams, RunSettings& settings);

// check's --minimal.
void AddCheckOptions(CLI::App& subcommand, Request& request);

}  // namespace sudoku_tool

#endif
