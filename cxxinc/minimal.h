// Minimal puzzles: a puzzle is minimal when it has exactly one solution and
// taking away any one of its givens gives it more. Minimize takes givens away,
// one at a time in a given order, while the solution stays unique;
// RedundantGivens names each given that could go alone. A unit of static
// members only; never instantiated. Both search with the exact solver, poll
// the cancellation passed in and raise Cancellation::Cancelled when it fires,
// and raise "index out of range" when a cell holds a value above 9.
#ifndef MINIMAL_H
#define MINIMAL_H

#include <cstdint>
#include <vector>

#include "bounded-array"
#include "cancellation.h"
#include "sudoku.h"

class Minimal {
public:
    // A cell, 0..80 in reading order: row (r - 1) * 9 + column (c - 1).
    typedef std::uint8_t Cell;
    static constexpr int CELLS = 81;
    // An order in which to try the cells: a permutation of 0..80.
    typedef nurvo::fixed_size_array<CELLS, Cell, 0> CellOrder;

    // How many solutions a puzzle has, counting to two.
    enum class Solutions : std::uint8_t { None, One, Several };

    // What Minimize gives. A plain value.
    struct Minimized {
        Solutions solutions = Solutions::None;
        // With one solution: the minimal puzzle, its givens a subset of the
        // puzzle's, and the solution both share. Otherwise the puzzle as given
        // and an all-blank solution.
        Sudoku::Board puzzle;
        Sudoku::Board solution;
    };

    // What RedundantGivens gives. A plain value; owns its cells.
    struct Redundancy {
        Solutions solutions = Solutions::None;
        // With one solution: each given whose removal alone keeps it unique,
        // in reading order; empty exactly when the puzzle is minimal. Empty
        // otherwise.
        std::vector<Cell> cells;
    };

    // 0, 1, ..., 80.
    static CellOrder ReadingOrder();

    // A permutation of the cells drawn from seed and index alone (DrawSource).
    static CellOrder DrawnOrder(std::uint64_t seed, std::uint64_t index);

    // Tries each given of puzzle once, in order, and takes it away when the
    // solution stays unique without it. One pass is enough: a given that was
    // needed stays needed once others have gone. A puzzle without exactly one
    // solution (a board that breaks the rules has none) is left as it is.
    // Requires: order a permutation of 0..80 (asserted).
    static Minimized Minimize(const Sudoku::Board& puzzle, const CellOrder& order,
                              const Cancellation& cancel = Cancellation());

    // The givens of puzzle that could each be taken away alone, its solution
    // staying unique.
    static Redundancy RedundantGivens(const Sudoku::Board& puzzle, const Cancellation& cancel = Cancellation());

    Minimal() = delete;
};

#endif
