// The solver built a second time on plain arrays (plain/solver_array.h): the
// same code as Solver without range tests, for the benchmarks. Same
// requirements and results as Solver, except that a cell value above 9 is not
// detected.
#ifndef SUDOKU_PLAIN_SOLVER_H
#define SUDOKU_PLAIN_SOLVER_H

#include <cstdint>

#include "sudoku.h"

namespace plain_solver {

bool Solve(const Sudoku::Board& puzzle, Sudoku::Board& solution);

std::uint64_t CountSolutions(const Sudoku::Board& puzzle, std::uint64_t limit, Sudoku::Board* firstSolution);

}  // namespace plain_solver

#endif
