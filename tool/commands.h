// The subcommands' work on one board (or, for generate, one index) and the
// text of their answers. Every work function is a pure function of its
// arguments, safe to run on several threads at once: no input, output or
// shared state (GenerateAnswer draws from the engine's random sequence under a
// lock of its own). Each raises "index out of range" when a cell holds a value
// above 9 (the record reader gives none).
#ifndef SUDOKU_TOOL_COMMANDS_H
#define SUDOKU_TOOL_COMMANDS_H

#include <cstdint>
#include <functional>
#include <string>

#include "generator.h"
#include "sudoku.h"

namespace sudoku_tool {

// The answer to one record. A plain value.
struct Answer {
    // True when the answer counts against the exit status.
    bool failure = false;
    // True when the answer is board; false when it is word.
    bool hasBoard = false;
    Sudoku::Board board;
    // The givens among board's cells (0 elsewhere): the puzzle that solve
    // solved, or generate's puzzle itself. All blank for other answers.
    Sudoku::Board givens;
    // generate: the solution of the puzzle; all blank for other answers.
    Sudoku::Board solution;
    // What a caption says of the board besides its number: for generate
    // "seed S, LEVEL"; empty for other answers.
    std::string details;
    std::string word;
    // When not empty, nothing is written for the answer: the run writes
    // "sudoku-tool: problem" on its diagnostics instead.
    std::string problem;
};

// A subcommand's work on the board of a record that was read.
typedef std::function<Answer(const Sudoku::Board&)> Work;

// The count limit when none is given.
const std::uint64_t DEFAULT_COUNT_LIMIT = 1000;

// solve: a solution of puzzle (the same on every run), with puzzle as its
// givens, or "no solution" (a failure) when there is none, including when the
// givens break the rules.
Answer SolveAnswer(const Sudoku::Board& puzzle);

// solve --unique: as SolveAnswer, and "several solutions" (a failure) for a
// puzzle with more than one.
Answer UniqueSolveAnswer(const Sudoku::Board& puzzle);

// count: the number of solutions in decimal, or the limit followed by "+"
// when counting stopped at the limit. Never a failure.
// Requires: limit >= 1 (asserted).
Answer CountAnswer(const Sudoku::Board& puzzle, std::uint64_t limit);

// check: "complete" (no blank, the rules hold), "incomplete" (the rules hold,
// blanks remain) or, a failure, "broken: D twice in row|column|box N" naming
// the first fault RuleFault::First finds.
Answer CheckAnswer(const Sudoku::Board& board);

// rate: LogicSolver::FormatRating of the puzzle's rating: its level and the
// steps of each technique used ("medium naked-single=20 hidden-single=31
// pointing=2"), or, a failure, "no solution" or "not unique".
Answer RateAnswer(const Sudoku::Board& puzzle);

// explain with no step limit.
const std::uint64_t ALL_STEPS = 0;

// explain: the puzzle's solving path, one LogicSolver::DescribeStep a line,
// then its solution as 81 digits; with a step limit, only the first stepLimit
// steps and no solution (a hint), or "complete" when a complete board needs
// none. "no solution" or "not unique" (failures) when the puzzle has no
// single solution. The lines are the answer's word, meant for Format::GRID,
// which ends each explanation with an empty line.
Answer ExplainAnswer(const Sudoku::Board& puzzle, std::uint64_t stepLimit);

// generate: puzzle index of the sequence seed (Generator::Generate), with its
// solution and its details ("seed 42, medium"), or, a failure, a problem
// naming the index when the generator gives up on it.
// Draws each grid under one lock held for the whole srand and InitBoard, so
// that threads do not mix their draws.
Answer GenerateAnswer(std::uint64_t seed, std::uint64_t index, const Generator::Options& options);

// The answer to a record that could not be read: "invalid", a failure.
Answer InvalidAnswer();

// How answers are written.
enum class Format {
    // A board as its 81 cells on one line; a word on one line.
    LINE,
    // A board as the framed grid of BoardGrid; a word on one line and an empty line.
    GRID,
    // Printable sheets, written by a SheetWriter (sheets.h): one HTML page,
    HTML,
    // a standalone SVG document a board,
    SVG,
    // nine lines of nine comma-separated cells a board.
    CSV,
};

// The text written for answer in the LINE or GRID format, ending in "\n".
// Requires: format is LINE or GRID (asserted).
std::string AnswerText(const Answer& answer, Format format);

}  // namespace sudoku_tool

#endif
