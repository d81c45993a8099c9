// What the single-digit finders (skyscraper, kite, empty rectangle, colours)
// share: one digit's places read once from the board, the cells seen by a set,
// and the eliminations of a set of cells.
#ifndef PLAYERS_SINGLE_DIGIT_CELLS_H
#define PLAYERS_SINGLE_DIGIT_CELLS_H

#include <cstdint>
#include <vector>

#include "bounded-array"
#include "players/board.h"
#include "players/step.h"
#include "rating/scan.h"

namespace players {
namespace single_digit {

// Where one digit stands on a board: a plain value, copied out of it.
struct DigitPlaces {
    Digit digit = 0;
    // Unit u's cells holding the digit, as Board::Positions.
    nurvo::fixed_size_array<UNIT_COUNT, std::uint16_t, 0> positions;
    // Every cell holding it.
    CellSet cells;

    static DigitPlaces Of(const Board& board, Digit d);
    // The unit holds the digit in exactly two cells.
    bool Conjugate(Unit u) const
    {
        const unsigned rest = positions[u] & (positions[u] - 1U);
        return rest != 0 && (rest & (rest - 1U)) == 0;
    }
    int Count(Unit u) const { return rating::CountBits(positions[u]); }
};

// The cell at the place bit (the lowest set bit counts) of unit u.
inline Cell CellAt(Unit u, unsigned bit)
{
    return Board::UnitCells(u)[__builtin_ctz(bit)];
}
// The cells that see at least one cell of cells (a cell does not see itself).
CellSet SeenByAny(const CellSet& cells);
// Appends (c, d) for every cell c of cells, ascending, that is not listed yet.
void AddEliminations(const CellSet& cells, Digit d, std::vector<Candidate>& eliminations);

}  // namespace single_digit
}  // namespace players

#endif
