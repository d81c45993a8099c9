// The answer to one record (or, for generate, one index): data only. Every
// output form (output_form.h) renders its text from these fields alone.
#ifndef SUDOKU_TOOL_ANSWER_H
#define SUDOKU_TOOL_ANSWER_H

#include <string>
#include <vector>

#include "logic_solver.h"
#include "solver.h"
#include "sudoku.h"

namespace sudoku_tool {

// A plain value; owns its steps.
struct Answer {
    // True when the answer is a failure: it raises the exit status to
    // ExitStatus::Failure.
    bool failed = false;
    // True when board holds the answer's board: solve's solution, generate's
    // puzzle, explain's solution (without a step limit).
    bool hasBoard = false;
    Sudoku::Board board;
    // The givens among board's cells (0 elsewhere): the puzzle that solve
    // solved (or failed to solve), or generate's puzzle itself; the board of
    // convert, canon and transform. All blank for other answers.
    Sudoku::Board givens;
    // generate: the solution of the puzzle; explain with a step limit: the
    // solution the steps lead to; all blank for other answers.
    Sudoku::Board solution;
    // True when marks holds the candidates of a pencil-mark record that the
    // answer is to (solve, count, convert).
    bool hasMarks = false;
    Solver::AllowedDigits marks;
    // The answer in words where it has no board ("no solution", "2+",
    // "complete", "medium naked-single=20 ..."); empty otherwise.
    std::string verdict;
    // explain: the steps of the solving path shown, in order.
    std::vector<LogicSolver::Step> steps;
    // What a caption says of the board besides its number: for generate
    // "seed S, LEVEL"; empty for other answers.
    std::string details;
    // When not empty, the answer is not written: the run says
    // "sudoku-tool: problem" on its diagnostics instead.
    std::string problem;
};

// True when board holds a digit anywhere (a board that is not all blank).
inline bool HasDigit(const Sudoku::Board& board)
{
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            if (board[row][column] != 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace sudoku_tool

#endif
