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
#include "rating/grid.h"
#include "sudoku.h"

namespace sudoku_tool {

// A subcommand's work on the board of a record that was read.
typedef std::function<Answer(const Sudoku::Board&, const Cancellation&)> Work;

// A subcommand's work on the candidates a record starts from (rate, explain).
typedef std::function<Answer(const rating::CandidateGrid&, const Cancellation&)> GridWork;

// The count limit when none is given.
const std::uint64_t DEFAULT_COUNT_LIMIT = 1000;

// solve: a solution of puzzle (the same on every run), with puzzle as its
// givens, or the verdict NoSolution (a failure) when there is none, including
// when the givens break the rules.
Answer SolveAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel);

// solve --unique: as SolveAnswer, and SeveralSolutions (a failure) for a
// puzzle with more than one.
Answer UniqueSolveAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel);

// count: the number of solutions, up to limit. Never a failure.
// Requires: limit >= 1 (asserted).
Answer CountAnswer(const Sudoku::Board& puzzle, std::uint64_t limit, const Cancellation& cancel);

// check: complete (no blank, the rules hold), incomplete (the rules hold,
// blanks remain) or, a failure, broken by the first fault RuleFault::First
// finds.
Answer CheckAnswer(const Sudoku::Board& board, const Cancellation& cancel);

// The names --difficulty takes: the five levels, easiest first, then
// "expert" (unfair or extreme).
std::vector<std::string> LevelNames();
// Sets options' levels from a name of LevelNames(); false for any other name.
bool SettleLevelName(const std::string& name, Generator::Options& options);
// Sets options' techniques from names as rate writes them, comma-separated;
// the first name that is not one (or "" for an empty list), else empty.
std::string SettleTechniqueNames(const std::string& names, Generator::Options& options);
// Why options' levels cannot be met with its number of givens ("every
// puzzle with 78 givens or more is easy"); empty when they can.
std::string LevelConflict(const Generator::Options& options);

// The players' scale's ladder as words, in its order, wrapped at width
// columns: "full-house (easy, 4), naked-single (easy, 4), ...".
std::string LadderText(std::size_t width);

// rate: the rating of start (LogicSolver::Rate), or, a failure, NoSolution
// or NotUnique.
Answer RateAnswer(const rating::CandidateGrid& start, const Cancellation& cancel);

// rate --se: start's rating on the community's scale: the hardest step, the
// hardest up to the first placement, the first step (a failure when no
// technique finishes it); NoSolution or NotUnique (failures) when it has no
// single solution.
Answer ScaleRateAnswer(const rating::CandidateGrid& start, const Cancellation& cancel);

// rate --hodoku: start's level and score on the players' scale; NoSolution
// or NotUnique (failures) when it has no single solution.
Answer PlayersRateAnswer(const rating::CandidateGrid& start, const Cancellation& cancel);

// explain with no step limit.
const std::uint64_t ALL_STEPS = 0;

// explain (onScale: explain --se): start's solving path as its steps and
// solution; with a step limit only the first stepLimit steps (a hint), or the
// verdict Complete when a complete board needs none. NoSolution or NotUnique
// (failures) when start has no single solution. On the scale a path no
// technique finishes stops, a failure, before the guess. When cancel's
// deadline passes the steps found stand and the path stops there, a failure.
Answer ExplainAnswer(const rating::CandidateGrid& start, std::uint64_t stepLimit, bool onScale,
                     const Cancellation& cancel);

// work with at most seconds for each board (0: no limit): past that the
// answer is the verdict Timeout, a failure.
GridWork WithTimeLimit(const GridWork& work, std::uint64_t seconds);

// generate: puzzle index of the sequence seed (Generator::Generate), with its
// solution and level, or, a failure, a problem naming the index when the
// generator gives up on it.
// Draws each grid under one lock held for the whole srand and InitBoard, so
// that threads do not mix their draws.
Answer GenerateAnswer(std::uint64_t seed, std::uint64_t index, const Generator::Options& options,
                      const Cancellation& cancel);

// The band "MIN" (MIN and up) or "MIN-MAX", each a number with at most one
// decimal (7, 7.5); false when text is not such a band or MIN exceeds MAX.
bool ParseErRange(const std::string& text, Generator::ErRange& range);

// The answer to a record that could not be read: the verdict Invalid, a failure.
Answer InvalidAnswer();

}  // namespace sudoku_tool

#endif
