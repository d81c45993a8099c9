// Transformations that keep a puzzle equivalent (see canon.h): an arrangement
// (the board or its transpose, then its rows and columns reordered so that
// bands, the rows within a band, stacks and the columns within a stack move
// as wholes) followed by a relabelling of the digits. Named ones (transpose,
// quarter turns, mirrors, a relabelling) compose in order; Random draws one
// uniformly from all 3,359,232 arrangements and 9! relabellings. A plain value.
#ifndef TRANSFORM_H
#define TRANSFORM_H

#include <cstdint>
#include <string>

#include "sudoku.h"

class Transformation {
public:
    // Nine 0-based indices of rows or columns, or the values of a relabelling.
    typedef nurvo::fixed_size_array<9, std::uint8_t, 0> IndexMap;
    // Three 0-based indices: an order of bands, stacks, or lines within one.
    typedef nurvo::fixed_size_array<3, std::uint8_t, 0> OrderOfThree;

    // The board as it is.
    Transformation();

    // Rows become columns: cell (r, c) takes the cell (c, r).
    static Transformation Transpose();
    // A clockwise turn by quarterTurns quarters. Requires: 0..3 (asserted).
    static Transformation Rotate(int quarterTurns);
    // The rows in reverse order: row 1 becomes row 9.
    static Transformation MirrorRows();
    // The columns in reverse order: column 1 becomes column 9.
    static Transformation MirrorColumns();
    // Digit d becomes digitFor[d - 1] (1-based digits).
    // Requires: digitFor holds each of 1..9 once (asserted).
    static Transformation Relabel(const IndexMap& digitFor);
    // Relabel from nine characters, "912345678" making 1 a 9, 2 a 1 and so on.
    // False, leaving transformation unchanged, unless text holds each of 1..9 once.
    static bool ParseRelabel(const std::string& text, Transformation& transformation);

    // The arrangement: result band b is source band bandFrom[b], its row r the
    // row rowFrom[b][r] of that band (likewise for stacks and columns), all on
    // the transpose when transposed; then digit d becomes digitFor[d - 1].
    // Requires: each order a permutation, digitFor a permutation of 1..9
    // (asserted).
    static Transformation Arrange(bool transposed, const OrderOfThree& bandFrom,
                                  const nurvo::fixed_size_array<3, OrderOfThree, 0>& rowFrom,
                                  const OrderOfThree& stackFrom,
                                  const nurvo::fixed_size_array<3, OrderOfThree, 0>& columnFrom,
                                  const IndexMap& digitFor);

    // A transformation drawn uniformly, depending on seed and index only. Its
    // own generator (splitmix64 over seed and index); never the C library's.
    static Transformation Random(std::uint64_t seed, std::uint64_t index);

    // This transformation followed by next.
    Transformation Then(const Transformation& next) const;

    // The board transformed (1-based, 0 = blank, blanks stay blanks).
    // Raises "index out of range" when a cell holds a value above 9.
    Sudoku::Board Apply(const Sudoku::Board& board) const;

    bool operator==(const Transformation& other) const;
    bool operator!=(const Transformation& other) const { return !(*this == other); }

private:
    // Result cell (r, c) takes source cell (rowFrom_[r], columnFrom_[c]) of
    // the board, or of its transpose when transposed_; 0-based.
    bool transposed_ = false;
    IndexMap rowFrom_;
    IndexMap columnFrom_;
    // Digit d becomes digitFor_[d - 1].
    IndexMap digitFor_;
};

#endif
