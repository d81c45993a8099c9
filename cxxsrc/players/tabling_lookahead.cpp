/*
 * Keeps a small working grid on which placements can be played out quickly and singles collected.
 * Candidates are stored three ways, by cell, by digit and by unit, and Remove updates the three
 * together while marking the cell, units and digit it touched. Place works through Remove, and
 * TakeSingles looks at the marked parts alone, then clears the marks.
 */
#include "players/tabling_lookahead.h"

#include <algorithm>

namespace players {
namespace tabling {

namespace {

// Each cell's row, column and box, and its place in each (bit i for the
// unit's i-th cell).
struct CellUnits {
    nurvo::fixed_size_array<rating::CELL_COUNT, nurvo::fixed_size_array<3, Unit, 0>, 0> unit;
    nurvo::fixed_size_array<rating::CELL_COUNT, nurvo::fixed_size_array<3, std::uint16_t, 0>, 0> bit;

    static const CellUnits& Get()
    {
        static const CellUnits units = [] {
            CellUnits built;
            for (int u = 0; u < UNIT_COUNT; ++u) {
                const auto& cells = Board::UnitCells(static_cast<Unit>(u));
                for (int i = 0; i < 9; ++i) {
                    const int k = u < 9 ? 0 : u < 18 ? 1 : 2;
                    built.unit[cells[i]][k] = static_cast<Unit>(u);
                    built.bit[cells[i]][k] = static_cast<std::uint16_t>(1U << i);
                }
            }
            return built;
        }();
        return units;
    }
};

// Clearing the lowest bit leaves zero when just one was set: 0b1000 passes, 0b1010 leaves 0b1000
// and fails, and zero is ruled out first.
bool One(unsigned bits)
{
    return bits != 0 && (bits & (bits - 1)) == 0;
}

}  // namespace

LookAheadGrid::LookAheadGrid(const rating::CandidateGrid& grid)
{
    bool singles = false;
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        value_[c] = grid.Value(static_cast<Cell>(c));
        candidates_[c] = grid.Candidates(static_cast<Cell>(c));
        for (Digits rest = candidates_[c]; rest != 0; rest &= rest - 1) {
            holding_[__builtin_ctz(rest) + 1].Add(static_cast<Cell>(c));
        }
        singles = singles || (value_[c] == 0 && One(candidates_[c]));
    }
    for (int u = 0; u < UNIT_COUNT; ++u) {
        for (Digit d = 1; d <= 9; ++d) {
            Positions(u, d) = grid.Positions(UnitHouse(static_cast<Unit>(u)), d);
            singles = singles || One(Positions(u, d));
        }
    }
    // Singles already present at the start were not caused by a Remove, so everything is marked to
    // let the first TakeSingles find them.
    if (singles) {
        for (int c = 0; c < rating::CELL_COUNT; ++c) {
            changedCells_.Add(static_cast<Cell>(c));
        }
        changedDigits_.fill(rating::ALL_DIGITS);
        changedUnits_ = (1U << UNIT_COUNT) - 1;
    }
}

// Removing an absent candidate changes and marks nothing. Code that altered one of the three views
// elsewhere would put them out of step.
void LookAheadGrid::Remove(Cell c, Digit d)
{
    const Digits bit = rating::DigitBit(d);
    Digits& candidates = candidates_.data()[c];
    if ((candidates & bit) == 0) {
        return;
    }
    candidates = static_cast<Digits>(candidates & ~bit);
    CellSet& holding = holding_.data()[d];
    (c < 64 ? holding.low : holding.high) &= ~(std::uint64_t{1} << (c % 64));
    changedCells_.Add(c);
    static const CellUnits& units = CellUnits::Get();
    for (int k = 0; k < 3; ++k) {
        const Unit u = units.unit.data()[c].data()[k];
        std::uint16_t& positions = positions_.data()[u * 9 + d - 1];
        positions = static_cast<std::uint16_t>(positions & ~units.bit.data()[c].data()[k]);
        changedDigits_.data()[u] = static_cast<Digits>(changedDigits_.data()[u] | bit);
        changedUnits_ |= 1U << u;
    }
}

void LookAheadGrid::Place(Cell c, Digit d)
{
    // The placed digit itself is removed too, so a filled cell has no candidates and is not
    // reported again as a single. The loop runs on its own copy of the mask, which Remove changes.
    for (Digits rest = candidates_[c]; rest != 0; rest &= rest - 1) {
        Remove(c, static_cast<Digit>(__builtin_ctz(rest) + 1));
    }
    value_[c] = d;
    PeersHolding(c, d).ForEach([this, d](Cell peer) { Remove(peer, d); });
}

// Appends the singles that arose since the last call. Because the marks are then dropped, a caller
// that ignores one will not be handed it again unless something near it changes. UNIT_COUNT as the
// unit means the cell has one candidate left.
void LookAheadGrid::TakeSingles(std::vector<Single>& singles)
{
    changedCells_.ForEach([this, &singles](Cell c) {
        if (value_[c] == 0 && One(candidates_[c])) {
            singles.push_back({c, static_cast<Digit>(__builtin_ctz(candidates_[c]) + 1), UNIT_COUNT});
        }
    });
    for (std::uint32_t units = changedUnits_; units != 0; units &= units - 1) {
        const int u = __builtin_ctz(units);
        for (Digits rest = changedDigits_[u]; rest != 0; rest &= rest - 1) {
            const Digit d = static_cast<Digit>(__builtin_ctz(rest) + 1);
            const std::uint16_t positions = Positions(u, d);
            if (!One(positions)) {
                continue;
            }
            const Cell cell = Board::UnitCells(static_cast<Unit>(u))[__builtin_ctz(positions)];
            const auto listed = [cell, d](const Single& s) { return s.cell == cell && s.digit == d; };
            // The same placement can show in a cell, a row, a column and a box; the first sighting
            // wins. Two different digits for one cell are both kept.
            if (std::none_of(singles.begin(), singles.end(), listed)) {
                singles.push_back({cell, d, static_cast<Unit>(u)});
            }
        }
        changedDigits_[u] = 0;
    }
    changedUnits_ = 0;
    changedCells_ = CellSet();
}

}  // namespace tabling
}  // namespace players
