/*
 * Finds hidden and naked sets of two to four digits within one house. ScanHiddenSets walks digit
 * subsets and serves two finders through a callback: one turns a set into a placement elsewhere in
 * the house, the other into removals inside the set's own cells. FindNakedSet walks cell subsets
 * instead and clears the set's digits from the rest of the house. A callback that returns false
 * continues the search, and the first useful set in house order fills the hint.
 */
#include "rating/subsets.h"

#include "rating/scan.h"

namespace rating {

namespace {

const char* SetName(int size)
{
    // Sizes other than 2 and 3 are named "Quad", so a larger set would need its own case.
    return size == 2 ? "Pair" : size == 3 ? "Triplet" : "Quad";
}

// Calls visit(h, digits, positions) for each hidden set of size digits in
// the houses (boxes, columns, rows) with more than minBlanks blank cells,
// digit sets in colex order, until it returns true: every digit has 2+
// places and all lie in size cells (positions). Returns whether a visit did.
template <typename Visit>
bool ScanHiddenSets(const CandidateGrid& grid, int size, int minBlanks, Visit visit)
{
    for (int i = 0; i < HOUSE_COUNT; ++i) {
        const House h = BoxColumnRow(i);
        if (grid.Blanks(h) <= minBlanks) {
            continue;
        }
        // A digit with one place is a single and one with none cannot join a set, so both are left
        // out before subsets are formed.
        unsigned twice = 0;
        for (Digit d = 1; d <= 9; ++d) {
            if (CountBits(grid.Positions(h, d)) >= 2) {
                twice |= DigitBit(d);
            }
        }
        const bool found = ForEachSubset(twice, size, [&](unsigned digits) {
            unsigned positions = 0;
            for (unsigned rest = digits; rest != 0; rest &= rest - 1) {
                // Digits with places 0b011, 0b110 and 0b101 unite to 0b111, which is a hidden
                // triplet although no digit has all three places.
                positions |= grid.Positions(h, static_cast<Digit>(__builtin_ctz(rest) + 1));
            }
            return CountBits(positions) == size && visit(h, static_cast<Digits>(digits), positions);
        });
        if (found) {
            return true;
        }
    }
    return false;
}

bool FindDirectHiddenSet(const CandidateGrid& grid, int size, Hint& hint)
{
    const Geometry& geometry = Geometry::Get();
    return ScanHiddenSets(grid, size, size, [&](House h, Digits digits, unsigned positions) {
        for (Digit d = 1; d <= 9; ++d) {
            if ((digits & DigitBit(d)) != 0) {
                continue;
            }
            const unsigned places = grid.Positions(h, d);
            // The set's digits fill all of its cells, so d cannot go there. With places 0b100011
            // and positions 0b000011, only index 5 is left and d is placed in that cell.
            const unsigned outside = places & ~positions;
            // A digit with a single place would be a hidden single without the set.
            if (CountBits(places) < 2 || CountBits(outside) != 1) {
                continue;
            }
            const CellSet cells = HouseCellsAt(h, positions);
            hint.technique = std::string("Direct Hidden ") + SetName(size);
            hint.difficulty = size == 2 ? 2.0 : 2.5;
            hint.direct = true;
            hint.cell = geometry.houseCells[h][__builtin_ctz(outside)];
            hint.digit = d;
            hint.removals = CandidateSet();
            hint.pattern = CandidateSet();
            cells.ForEach([&](Cell c) {
                hint.pattern.AddDigits(c, static_cast<Digits>(grid.Candidates(c) & digits));
                for (Digit other = 1; other <= 9; ++other) {
                    if ((digits & DigitBit(other)) == 0 && grid.Has(c, other)) {
                        hint.removals.Add(c, other);
                    }
                }
            });
            hint.pattern.Add(hint.cell, d);
            hint.house = NO_HOUSE;
            hint.chain.clear();
            hint.text = DigitsText(digits) + " in " + CellsText(cells) + " (" + HouseName(h) + ") leaves " +
                        CellName(hint.cell) + " = " + std::to_string(d);
            return true;
        }
        return false;
    });
}

bool FindHiddenSet(const CandidateGrid& grid, int size, double difficulty, Hint& hint)
{
    // A hidden set of k digits among n blanks leaves a naked set of n - k cells. Asking for more
    // than 2k blanks keeps to the smaller form: with 6 blanks a hidden triplet is also a naked
    // triplet, so hidden triplets are searched from 7 blanks on.
    return ScanHiddenSets(grid, size, 2 * size, [&](House h, Digits digits, unsigned positions) {
        const CellSet cells = HouseCellsAt(h, positions);
        CandidateSet removals;
        cells.ForEach([&](Cell c) {
            for (Digit other = 1; other <= 9; ++other) {
                if ((digits & DigitBit(other)) == 0 && grid.Has(c, other)) {
                    removals.Add(c, other);
                }
            }
        });
        // Once the set's cells hold nothing else, the set is passed over; otherwise the same hint
        // would return without the grid changing.
        if (removals.Empty()) {
            return false;
        }
        CandidateSet pattern;
        cells.ForEach([&](Cell c) { pattern.AddDigits(c, static_cast<Digits>(grid.Candidates(c) & digits)); });
        hint = Hint::Elimination(std::string("Hidden ") + SetName(size), difficulty, removals, pattern,
                                 DigitsText(digits) + " in " + CellsText(cells) + " (" + HouseName(h) + ") removes " +
                                     RemovalsText(removals));
        return true;
    });
}

bool FindNakedSet(const CandidateGrid& grid, int size, double difficulty, Hint& hint)
{
    const Geometry& geometry = Geometry::Get();
    for (int i = 0; i < HOUSE_COUNT; ++i) {
        const House h = BoxColumnRow(i);
        // Counterpart of the limit in FindHiddenSet: exactly 2 * size blanks are allowed here, so
        // a tie goes to the naked form.
        if (grid.Blanks(h) < 2 * size) {
            continue;
        }
        const auto& houseCells = geometry.houseCells[h];
        // Bits here and in subset are positions in the house, not digits.
        unsigned wide = 0;
        for (int k = 0; k < 9; ++k) {
            if (CountBits(grid.Candidates(houseCells[k])) >= 2) {
                wide |= 1U << k;
            }
        }
        const bool found = ForEachSubset(wide, size, [&](unsigned subset) {
            unsigned digits = 0;
            for (unsigned rest = subset; rest != 0; rest &= rest - 1) {
                // Cells {1,2}, {2,3} and {1,3} unite to three digits, so these cells use up 1, 2
                // and 3 and the rest of the house loses them.
                digits |= grid.Candidates(houseCells[__builtin_ctz(rest)]);
            }
            if (CountBits(digits) != size) {
                return false;
            }
            CandidateSet removals;
            for (int k = 0; k < 9; ++k) {
                if ((subset >> k & 1U) != 0) {
                    continue;
                }
                const Cell c = houseCells[k];
                for (Digit d = 1; d <= 9; ++d) {
                    if ((digits & DigitBit(d)) != 0 && grid.Has(c, d)) {
                        removals.Add(c, d);
                    }
                }
            }
            if (removals.Empty()) {
                return false;
            }
            const CellSet cells = HouseCellsAt(h, subset);
            CandidateSet pattern;
            cells.ForEach([&](Cell c) { pattern.AddDigits(c, grid.Candidates(c)); });
            hint = Hint::Elimination(std::string("Naked ") + SetName(size), difficulty, removals, pattern,
                                     DigitsText(static_cast<Digits>(digits)) + " in " + CellsText(cells) + " (" +
                                         HouseName(h) + ") removes " + RemovalsText(removals));
            return true;
        });
        if (found) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool FindDirectHiddenPair(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    // Direct sets get their difficulty from the size inside FindDirectHiddenSet (2.0 or 2.5),
    // while the functions below pass it in.
    return FindDirectHiddenSet(grid, 2, hint);
}

bool FindDirectHiddenTriplet(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    return FindDirectHiddenSet(grid, 3, hint);
}

bool FindNakedPair(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    // Solve takes the first finder that succeeds, so this value and the finder's place in
    // Producers belong together: 3.0 comes after the 2.8 of intersections and before the 3.4 of
    // hidden pairs.
    return FindNakedSet(grid, 2, 3.0, hint);
}

bool FindNakedTriplet(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    return FindNakedSet(grid, 3, 3.6, hint);
}

bool FindNakedQuad(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    return FindNakedSet(grid, 4, 5.0, hint);
}

bool FindHiddenPair(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    return FindHiddenSet(grid, 2, 3.4, hint);
}

bool FindHiddenTriplet(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    return FindHiddenSet(grid, 3, 4.0, hint);
}

bool FindHiddenQuad(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    return FindHiddenSet(grid, 4, 5.4, hint);
}

}  // namespace rating
