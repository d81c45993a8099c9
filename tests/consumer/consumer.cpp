// Uses the installed engine: generates a grid with Sudoku::InitBoard, solves a
// puzzle with the solver, checks both with Sudoku::CheckBoard, and sees the
// runtime's index check raise. Prints what failed and exits 1, or exits 0.
#include <iostream>
#include <string>

#include "bounded-array"
#include "solver.h"
#include "sudoku.h"

// The package keeps the engine's assertions on in the code that includes its headers.
#ifdef NDEBUG
#error "sudoku::engine leaves NDEBUG defined"
#endif
static_assert(__cplusplus >= 201703L, "sudoku::engine compiles its users as C++17");

namespace {

// Row-major cells, '0' a blank; the puzzle has exactly one solution.
const std::string PUZZLE = "700100090094600002103090006010070000005000100000080060200010503300005940070008001";
const std::string SOLUTION = "756132894894657312123894756612573489485269137937481265248916573361725948579348621";

Sudoku::Board BoardFromText(const std::string& cells)
{
    Sudoku::Board b;
    for (int cell = 0; cell < 81; ++cell) {
        b[cell / 9 + 1][cell % 9 + 1] = static_cast<unsigned char>(cells[static_cast<size_t>(cell)] - '0');
    }
    return b;
}

std::string TextFromBoard(const Sudoku::Board& b)
{
    std::string cells;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            cells += static_cast<char>('0' + b[row][column]);
        }
    }
    return cells;
}

bool Complete(const Sudoku::Board& b)
{
    return TextFromBoard(b).find('0') == std::string::npos && Sudoku::CheckBoard(b);
}

}  // namespace

int main()
{
    int failures = 0;

    Sudoku::Board grid;
    Sudoku::InitBoard(grid);
    if (!Complete(grid)) {
        std::cout << "InitBoard made " << TextFromBoard(grid) << ", not a complete grid\n";
        ++failures;
    }

    Sudoku::Board solution;
    if (!Solver::Solve(BoardFromText(PUZZLE), solution) || !Complete(solution) || TextFromBoard(solution) != SOLUTION) {
        std::cout << "Solve gave " << TextFromBoard(solution) << ", expected " << SOLUTION << "\n";
        ++failures;
    }

    std::string raised;
    try {
        static_cast<void>(grid[10]);
    } catch (const nurvo::array_constraint_exception& e) {
        raised = e.what();
    }
    if (raised != "array_constraint_exception: index out of range") {
        std::cout << "row 10 raised \"" << raised << "\", not the index check\n";
        ++failures;
    }

    if (failures == 0) {
        std::cout << "sudoku::engine works: a generated grid, a solved puzzle, the index check\n";
    }
    return failures == 0 ? 0 : 1;
}
