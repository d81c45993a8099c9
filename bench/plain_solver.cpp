// Built on plain arrays and with Solver renamed to PlainSolver, like the
// second build of the solver's own source that it forwards to.
#include "plain_solver.h"

#include "solver.h"

namespace plain_solver {

bool Solve(const Sudoku::Board& puzzle, Sudoku::Board& solution)
{
    return Solver::Solve(puzzle, solution);
}

std::uint64_t CountSolutions(const Sudoku::Board& puzzle, std::uint64_t limit, Sudoku::Board* firstSolution)
{
    return Solver::CountSolutions(puzzle, limit, firstSolution);
}

}  // namespace plain_solver
