// The subcommands' work on one board (or, for generate, one index): each
// gives an Answer, the data every output form renders. Every work function is
// a pure function of its arguments, safe to run on several threads at once:
// no input, output or shared state (GenerateAnswer draws from the engine's
// random sequence under a lock of its own). Each raises "index out of range"
// when a cell holds a value above 9 (the record reader gives none), and
// Cancellation::Cancelled when cancel asks it to stop: the record then has no
// answer.
#ifndef SUDOKU_TOOL_COMMANDS_H
#define SUDOKU_TOOL_COMMANDS_H

#include <cstdint>
#include <functional>
#include <string>

#include "answer.h"
#include "cancellation.h"
#include "generator.h"
#include "sudoku.h"

namespace sudoku_tool {

// A subcommand's work on the board of a record that was read.
typedef std::function<Answer(const Sudoku::Board&, const Cancellation&)> Work;

// The count limit when none is given.
const std::uint64_t DEFAULT_COUNT_LIMIT = 1000;

// solve: a solution of puzzle (the same on every run), with puzzle as its
// givens, or the verdict "no solution" (a failure) when there is none, including when the
// givens break the rules.
Answer SolveAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel = Cancellation());

// solve --unique: as SolveAnswer, and "several solutions" (a failure) for a
// puzzle with more than one.
Answer UniqueSolveAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel = Cancellation());

// count: the number of solutions in decimal, or the limit followed by "+"
// when counting stopped at the limit. Never a failure.
// Requires: limit >= 1 (asserted).
Answer CountAnswer(const Sudoku::Board& puzzle, std::uint64_t limit, const Cancellation& cancel = Cancellation());

// check: "complete" (no blank, the rules hold), "incomplete" (the rules hold,
// blanks remain) or, a failure, "broken: D twice in row|column|box N" naming
// the first fault RuleFault::First finds.
Answer CheckAnswer(const Sudoku::Board& board, const Cancellation& cancel = Cancellation());

// rate: LogicSolver::FormatRating of the puzzle's rating: its level and the
// steps of each technique used ("medium naked-single=20 hidden-single=31
// pointing=2"), or, a failure, "no solution" or "not unique".
Answer RateAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel = Cancellation());

// rate --se: the puzzle's rating on the community's scale as "ER/EP/ED", one
// decimal each ("8.3/8.3/2.6"): the hardest step, the hardest up to the first
// placement, the first step. "no solution" or "not unique" (failures) when the
// puzzle has no single solution.
Answer ScaleRateAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel = Cancellation());

// explain with no step limit.
const std::uint64_t ALL_STEPS = 0;

// explain: the puzzle's solving path as its steps, and its solution as its
// board; with a step limit, only the first stepLimit steps and no board (a
// hint, with the puzzle as its givens and its solution kept aside), or the verdict "complete" when a complete board
// needs none. "no solution" or "not unique" (failures) when the puzzle has no single solution.
Answer ExplainAnswer(const Sudoku::Board& puzzle, std::uint64_t stepLimit, const Cancellation& cancel = Cancellation());

// explain --se: as ExplainAnswer, each step as the scale has it, one a line:
// its difficulty, its technique and what it does ("7.3 forcing chain: ...
// => r1c1 = 3"), in the answer's verdict, followed by the solution unless
// there is a step limit.
Answer ScaleExplainAnswer(const Sudoku::Board& puzzle, std::uint64_t stepLimit,
                          const Cancellation& cancel = Cancellation());

// work with at most seconds for each board (0: no limit): past that the
// answer is the verdict "timeout", a failure.
Work WithTimeLimit(const Work& work, std::uint64_t seconds);

// generate: puzzle index of the sequence seed (Generator::Generate), with its
// solution and its details ("seed 42, medium"), or, a failure, a problem
// naming the index when the generator gives up on it.
// Draws each grid under one lock held for the whole srand and InitBoard, so
// that threads do not mix their draws.
Answer GenerateAnswer(std::uint64_t seed, std::uint64_t index, const Generator::Options& options,
                      const Cancellation& cancel = Cancellation());

// The band "MIN" (MIN and up) or "MIN-MAX", each a number with at most one
// decimal (7, 7.5); false when text is not such a band or MIN exceeds MAX.
bool ParseErRange(const std::string& text, Generator::ErRange& range);

// The answer to a record that could not be read: the verdict "invalid", a failure.
Answer InvalidAnswer();

}  // namespace sudoku_tool

#endif
