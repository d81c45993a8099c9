/*
 * Finds single-digit placements and box-line intersections on the candidate grid. Hidden and naked
 * singles are read from position and candidate masks and filled in through SetPlacement. Both
 * intersection finders share ScanIntersections, which proposes patterns where a digit's places in
 * one house all lie in a crossing house. The direct finder accepts a pattern when it leaves a sole
 * place in a parallel house, the other when it removes something. Returning false from the visit
 * lets the scan go on.
 */
#include "rating/singles.h"

#include "rating/scan.h"

namespace rating {

namespace {

// The three houses of kind that cross house h (of another kind), in index order.
nurvo::fixed_size_array<3, House, 0> CrossingHouses(House h, int kind)
{
    // For a row or column the result is its three boxes whatever kind says, so row-column pairs
    // are not supported. House 4 (a box) gives rows 12 to 14 or columns 21 to 23, row 13 gives
    // boxes 3 to 5, and column 22 gives boxes 1, 4 and 7.
    nurvo::fixed_size_array<3, House, 0> crossing;
    const int index = h % 9;
    for (int i = 0; i < 3; ++i) {
        int house = 0;
        if (KindOf(h) == BOX_KIND) {
            house = kind == ROW_KIND ? 9 + (index / 3) * 3 + i : 18 + (index % 3) * 3 + i;
        } else if (KindOf(h) == ROW_KIND) {
            house = (index / 3) * 3 + i;
        } else {
            house = index / 3 + 3 * i;
        }
        crossing[i] = static_cast<House>(house);
    }
    return crossing;
}

// The kinds of the intersection scan: box to column, box to row, column to
// box, row to box.
struct KindPair {
    int first;
    int second;
};
constexpr int KIND_PAIRS = 4;
// The order decides which of several patterns becomes the hint: box patterns come first and have
// the lower difficulties (1.7 against 1.9, 2.6 against 2.8).
const nurvo::fixed_size_array<KIND_PAIRS, KindPair, 0>& IntersectionOrder()
{
    static const nurvo::fixed_size_array<KIND_PAIRS, KindPair, 0> order = [] {
        nurvo::fixed_size_array<KIND_PAIRS, KindPair, 0> pairs;
        pairs[0] = {BOX_KIND, COLUMN_KIND};
        pairs[1] = {BOX_KIND, ROW_KIND};
        pairs[2] = {COLUMN_KIND, BOX_KIND};
        pairs[3] = {ROW_KIND, BOX_KIND};
        return pairs;
    }();
    return order;
}

// A single's placement: d in c, removing c's other candidates, resting on (c, d).
void SetPlacement(const CandidateGrid& grid, Cell c, Digit d, Hint& hint)
{
    hint.cell = c;
    hint.digit = d;
    hint.removals = CandidateSet();
    for (Digit other = 1; other <= 9; ++other) {
        if (other != d && grid.Has(c, other)) {
            hint.removals.Add(c, other);
        }
    }
    hint.pattern = CandidateSet();
    hint.pattern.Add(c, d);
    // Solve reuses one Hint for all steps, so house and chain are reset too, or values of an
    // earlier hint would show through. Technique, difficulty, direct and text are left to the
    // caller.
    hint.house = NO_HOUSE;
    hint.chain.clear();
}

// Calls visit(first, second, d, pattern) for each intersection pattern in
// scan order until it returns true: d has 2+ places in house first, all in
// house second. Returns whether a visit returned true.
template <typename Visit>
bool ScanIntersections(const CandidateGrid& grid, Visit visit)
{
    const Geometry& geometry = Geometry::Get();
    // Computed once per digit because the loops below need these cells for each pair of houses;
    // the visit gets them as its fifth argument.
    nurvo::fixed_size_array<9, CellSet, 1> digitCells;
    for (Digit d = 1; d <= 9; ++d) {
        digitCells[d] = DigitCells(grid, d);
    }
    for (const KindPair& kinds : IntersectionOrder()) {
        for (int index = 0; index < 9; ++index) {
            const House first = static_cast<House>(kinds.first * 9 + index);
            for (const House second : CrossingHouses(first, kinds.second)) {
                for (Digit d = 1; d <= 9; ++d) {
                    const CellSet pattern = geometry.houseSet[first] & digitCells[d];
                    // A single place would be a hidden single, and a place outside second would
                    // mean that d is not tied to the crossing.
                    if (pattern.Count() >= 2 && pattern.Minus(geometry.houseSet[second]).Empty() &&
                        visit(first, second, d, pattern, digitCells[d])) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

}  // namespace

bool FindHiddenSingle(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    const Geometry& geometry = Geometry::Get();
    // Houses with one blank cell go first, so that a 1.0 single is preferred to one of 1.2 or 1.5.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < HOUSE_COUNT; ++i) {
            const House h = BoxColumnRow(i);
            const bool fullHouse = grid.Blanks(h) == 1;
            if (fullHouse != (pass == 0)) {
                continue;
            }
            for (Digit d = 1; d <= 9; ++d) {
                const unsigned positions = grid.Positions(h, d);
                if (CountBits(positions) != 1) {
                    continue;
                }
                const Cell c = geometry.houseCells[h][__builtin_ctz(positions)];
                hint.technique = "Hidden Single";
                hint.difficulty = fullHouse ? 1.0 : KindOf(h) == BOX_KIND ? 1.2 : 1.5;
                hint.direct = false;
                SetPlacement(grid, c, d, hint);
                // Must follow SetPlacement, which resets house to NO_HOUSE.
                hint.house = h;
                hint.text = CellName(c) + " = " + std::to_string(d) + " (" + HouseName(h) + ")";
                return true;
            }
        }
    }
    return false;
}

bool FindDirectIntersection(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    const Geometry& geometry = Geometry::Get();
    return ScanIntersections(grid, [&](House first, House second, Digit d, const CellSet& pattern,
                                       const CellSet& digitCells) {
        // The pattern puts d in first, so the rest of second loses it. A parallel house left with
        // one place must take it there: if box 1 has d only in row 1, and box 2 has it at r1c5 and
        // r2c6, then r2c6 = d.
        for (const House parallel : CrossingHouses(second, KindOf(first))) {
            if (parallel == first) {
                continue;
            }
            const CellSet places = geometry.houseSet[parallel] & digitCells;
            const CellSet outside = places.Minus(geometry.houseSet[second]);
            // A house with one place in total would be a hidden single without any help from the
            // pattern.
            if (places.Count() < 2 || outside.Count() != 1) {
                continue;
            }
            Cell target = 0;
            outside.ForEach([&target](Cell c) { target = c; });
            const bool pointing = KindOf(first) == BOX_KIND;
            hint.technique = pointing ? "Direct Pointing" : "Direct Claiming";
            hint.difficulty = pointing ? 1.7 : 1.9;
            hint.direct = true;
            hint.cell = target;
            hint.digit = d;
            // These record the places of d that the pattern rules out; ApplyHint does not carry
            // them out, as direct is true.
            hint.removals = CandidateSet();
            (geometry.houseSet[second] & digitCells).Minus(pattern).ForEach([&](Cell c) { hint.removals.Add(c, d); });
            hint.pattern = CandidateSet();
            pattern.ForEach([&](Cell c) { hint.pattern.Add(c, d); });
            hint.pattern.Add(target, d);
            hint.house = NO_HOUSE;
            hint.chain.clear();
            hint.text = std::to_string(d) + " in " + HouseName(first) + " " + HouseName(second) + " leaves " +
                        CellName(target) + " = " + std::to_string(d) + " (" + HouseName(parallel) + ")";
            return true;
        }
        return false;
    });
}

bool FindNakedSingle(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    for (int c = 0; c < CELL_COUNT; ++c) {
        const Digits candidates = grid.Candidates(static_cast<Cell>(c));
        if (CountBits(candidates) != 1) {
            continue;
        }
        // Digit d is bit d - 1, so a mask of 0b1000 gives 4.
        const Digit d = static_cast<Digit>(__builtin_ctz(candidates) + 1);
        hint.technique = "Naked Single";
        hint.difficulty = 2.3;
        hint.direct = false;
        SetPlacement(grid, static_cast<Cell>(c), d, hint);
        hint.text = CellName(static_cast<Cell>(c)) + " = " + std::to_string(d);
        return true;
    }
    return false;
}

bool FindIntersection(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    const Geometry& geometry = Geometry::Get();
    return ScanIntersections(
        grid, [&](House first, House second, Digit d, const CellSet& pattern, const CellSet& digitCells) {
            const CellSet removed = (geometry.houseSet[second] & digitCells).Minus(pattern);
            // A pattern that removes nothing must be passed over, or Solve would get the same hint
            // again on an unchanged grid.
            if (removed.Empty()) {
                return false;
            }
            const bool pointing = KindOf(first) == BOX_KIND;
            CandidateSet removals;
            removed.ForEach([&](Cell c) { removals.Add(c, d); });
            CandidateSet used;
            pattern.ForEach([&](Cell c) { used.Add(c, d); });
            hint = Hint::Elimination(pointing ? "Pointing" : "Claiming", pointing ? 2.6 : 2.8, removals, used,
                                     std::to_string(d) + " in " + HouseName(first) + " " + HouseName(second) +
                                         " removes " + CellsText(removed));
            return true;
        });
}

}  // namespace rating
