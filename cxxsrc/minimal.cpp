// Minimizing by one search a given: with the solution S known, a blanked
// cell of S's digit d keeps S unique exactly when no solution avoids d there.
#include "minimal.h"

#include <cassert>

#include "draw_source.h"
#include "solver.h"

namespace {

Minimal::Solutions SolutionsOf(std::uint64_t count)
{
    return count == 0 ? Minimal::Solutions::None : count == 1 ? Minimal::Solutions::One : Minimal::Solutions::Several;
}

Sudoku::Digit RowOf(Minimal::Cell cell)
{
    return static_cast<Sudoku::Digit>(cell / 9 + 1);
}

Sudoku::Digit ColumnOf(Minimal::Cell cell)
{
    return static_cast<Sudoku::Digit>(cell % 9 + 1);
}

bool IsPermutation(const Minimal::CellOrder& order)
{
    nurvo::fixed_size_array<Minimal::CELLS, bool, 0> seen;
    for (int k = 0; k < Minimal::CELLS; ++k) {
        if (order[k] >= Minimal::CELLS || seen[order[k]]) {
            return false;
        }
        seen[order[k]] = true;
    }
    return true;
}

// True when puzzle, whose one solution holds digit at cell, keeps that
// solution unique with cell blanked. Leaves puzzle as it was. Polls cancel
// first: a search that settles quickly may never poll it.
bool StaysUniqueWithout(Sudoku::Board& puzzle, Minimal::Cell cell, const Cancellation& cancel)
{
    cancel.Check();
    const Sudoku::Digit row = RowOf(cell);
    const Sudoku::Digit column = ColumnOf(cell);
    const Sudoku::Digit digit = puzzle[row][column];
    puzzle[row][column] = 0;
    Sudoku::Board other;
    const bool unique = !Solver::SolveAvoiding(puzzle, row, column, digit, other, cancel);
    puzzle[row][column] = digit;
    return unique;
}

}  // namespace

Minimal::CellOrder Minimal::ReadingOrder()
{
    CellOrder order;
    for (int k = 0; k < CELLS; ++k) {
        order[k] = static_cast<Cell>(k);
    }
    return order;
}

Minimal::CellOrder Minimal::DrawnOrder(std::uint64_t seed, std::uint64_t index)
{
    CellOrder order = ReadingOrder();
    DrawSource(seed, index).Shuffle(order);
    return order;
}

Minimal::Minimized Minimal::Minimize(const Sudoku::Board& puzzle, const CellOrder& order, const Cancellation& cancel)
{
    assert(IsPermutation(order));
    Minimized result;
    result.puzzle = puzzle;
    Sudoku::Board solution;
    result.solutions = SolutionsOf(Solver::CountSolutions(puzzle, 2, &solution, cancel));
    if (result.solutions != Solutions::One) {
        return result;
    }
    result.solution = solution;
    for (int k = 0; k < CELLS; ++k) {
        const Cell cell = order[k];
        if (result.puzzle[RowOf(cell)][ColumnOf(cell)] != 0 && StaysUniqueWithout(result.puzzle, cell, cancel)) {
            result.puzzle[RowOf(cell)][ColumnOf(cell)] = 0;
        }
    }
    return result;
}

Minimal::Redundancy Minimal::RedundantGivens(const Sudoku::Board& puzzle, const Cancellation& cancel)
{
    Redundancy result;
    result.solutions = SolutionsOf(Solver::CountSolutions(puzzle, 2, nullptr, cancel));
    if (result.solutions != Solutions::One) {
        return result;
    }
    Sudoku::Board probe = puzzle;
    for (int k = 0; k < CELLS; ++k) {
        const Cell cell = static_cast<Cell>(k);
        if (probe[RowOf(cell)][ColumnOf(cell)] != 0 && StaysUniqueWithout(probe, cell, cancel)) {
            result.cells.push_back(cell);
        }
    }
    return result;
}
