// The grid a net's look-ahead (tabling_graph.h) plays on: a board's values and
// candidates and, per unit and digit, the unit's cells holding the digit; it
// remembers the cells and the (unit, digit) pairs changed since the singles
// were last taken, the only places new singles can be. A plain value: copying
// it is how each premise starts from the board.
#ifndef PLAYERS_TABLING_LOOKAHEAD_H
#define PLAYERS_TABLING_LOOKAHEAD_H

#include <cstdint>
#include <vector>

#include "bounded-array"
#include "players/board.h"

namespace players {
namespace tabling {

// A single of the look-ahead: unit UNIT_COUNT for a naked single.
struct Single {
    Cell cell;
    Digit digit;
    Unit unit;
};

class LookAheadGrid {
public:
    // The grid's values and candidates; a grid that holds singles already
    // counts as changed everywhere.
    explicit LookAheadGrid(const rating::CandidateGrid& grid);

    Digit Value(Cell c) const { return value_[c]; }
    Digits Candidates(Cell c) const { return candidates_[c]; }
    bool Has(Cell c, Digit d) const { return (candidates_[c] & rating::DigitBit(d)) != 0; }
    // The peers of c holding d.
    CellSet PeersHolding(Cell c, Digit d) const { return rating::Geometry::Get().peerSet[c] & holding_[d]; }

    // Removes candidate d from c (nothing when it is not there).
    void Remove(Cell c, Digit d);
    // Puts d in c: c loses every candidate, its peers lose d.
    void Place(Cell c, Digit d);
    // Appends the singles among the changed places, each (cell, digit) once:
    // the naked ones by cell, then the hidden ones by unit (rows, columns,
    // boxes) and digit; then forgets the changes.
    void TakeSingles(std::vector<Single>& singles);

private:
    std::uint16_t& Positions(int unit, Digit d) { return positions_[unit * 9 + d - 1]; }

    nurvo::fixed_size_array<rating::CELL_COUNT, Digit, 0> value_;
    nurvo::fixed_size_array<rating::CELL_COUNT, Digits, 0> candidates_;
    nurvo::fixed_size_array<UNIT_COUNT * 9, std::uint16_t, 0> positions_;
    nurvo::fixed_size_array<10, CellSet, 0> holding_;
    CellSet changedCells_;
    // Per unit, the digits whose cells there changed; the units with any.
    nurvo::fixed_size_array<UNIT_COUNT, Digits, 0> changedDigits_;
    std::uint32_t changedUnits_ = 0;
};

}  // namespace tabling
}  // namespace players

#endif
