// The subcommands' work on one board and the text of their answers. Every work
// function is a pure function of a board: no input, output or shared state.
// Each raises "index out of range" when a cell holds a value above 9 (the
// record reader gives none).
#ifndef SUDOKU_TOOL_COMMANDS_H
#define SUDOKU_TOOL_COMMANDS_H

#include <cstdint>
#include <functional>
#include <string>

#include "sudoku.h"

namespace sudoku_tool {

// The answer to one record. A plain value.
struct Answer {
    // True when the answer counts against the exit status.
    bool failure = false;
    // True when the answer is board; false when it is word.
    bool hasBoard = false;
    Sudoku::Board board;
    std::string word;
};

// A subcommand's work on the board of a record that was read.
typedef std::function<Answer(const Sudoku::Board&)> Work;

// The count limit when none is given.
const std::uint64_t DEFAULT_COUNT_LIMIT = 1000;

// solve: a solution of puzzle (the same on every run), or "no solution" (a
// failure) when there is none, including when the givens break the rules.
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

// The answer to a record that could not be read: "invalid", a failure.
Answer InvalidAnswer();

// How answers are written.
enum class Format {
    // A board as its 81 cells on one line; a word on one line.
    LINE,
    // A board as the framed grid of BoardGrid; a word on one line and an empty line.
    GRID,
};

// The text written for answer, ending in "\n".
std::string AnswerText(const Answer& answer, Format format);

}  // namespace sudoku_tool

#endif
