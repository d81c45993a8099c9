/*
 * Reads a digit's place masks for every unit from the board once and packs the nine row masks into
 * one cell set, so that finders can test units and cells without asking the board again; two
 * helpers gather peers and eliminations.
 */
#include "players/single_digit_cells.h"

#include <algorithm>

namespace players {
namespace single_digit {

DigitPlaces DigitPlaces::Of(const Board& board, Digit d)
{
    DigitPlaces places;
    places.digit = d;
    for (int u = 0; u < UNIT_COUNT; ++u) {
        places.positions[u] = board.Positions(static_cast<Unit>(u), d);
    }
    // Row r's cells are bits 9r..9r+8: rows 0-6 and the first cell of row 7
    // fall in the low word.
    for (int row = 0; row < 7; ++row) {
        places.cells.low |= std::uint64_t{places.positions[row]} << (9 * row);
    }
    places.cells.low |= std::uint64_t{places.positions[7] & 1U} << 63;
    // Cell 64 is bit 0 of the high word: row 7's other eight cells take bits 0..7, and row 8
    // starts at 72 - 64 = 8.
    places.cells.high = std::uint64_t{places.positions[7]} >> 1 | std::uint64_t{places.positions[8]} << 8;
    return places;
}

CellSet SeenByAny(const CellSet& cells)
{
    const rating::Geometry& geometry = rating::Geometry::Get();
    CellSet seen;
    cells.ForEach([&](Cell c) { seen = seen | geometry.peerSet[c]; });
    return seen;
}

void AddEliminations(const CellSet& cells, Digit d, std::vector<Candidate>& eliminations)
{
    cells.ForEach([&](Cell c) {
        const Candidate candidate{c, d};
        if (std::find(eliminations.begin(), eliminations.end(), candidate) == eliminations.end()) {
            eliminations.push_back(candidate);
        }
    });
}

}  // namespace single_digit
}  // namespace players
