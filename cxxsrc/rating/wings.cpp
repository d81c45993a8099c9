/*
 * Searches the candidate grid for a pivot cell and two of its peers, the wings, that between them
 * force one digit z, and reports the removals this allows. Both public functions run the same scan
 * and differ only in whether the pivot itself also holds z. The scan stops at the first pattern
 * that removes something.
 */
#include "rating/wings.h"

#include "rating/scan.h"

namespace rating {

namespace {

bool FindWing(const CandidateGrid& grid, bool withZ, Hint& hint)
{
    const Geometry& geometry = Geometry::Get();
    const int pivotSize = withZ ? 3 : 2;
    for (int p = 0; p < CELL_COUNT; ++p) {
        const Cell pivot = static_cast<Cell>(p);
        const Digits pivotDigits = grid.Candidates(pivot);
        if (CountBits(pivotDigits) != pivotSize) {
            continue;
        }
        const auto& peers = geometry.peers[pivot];
        for (int i = 0; i < PEER_COUNT; ++i) {
            const Cell first = peers[i];
            const Digits firstDigits = grid.Candidates(first);
            // A wing has two digits and misses exactly one of the pivot's: for pivot {1,2} that
            // admits {1,3}, for pivot {1,2,3} any pair inside it.
            if (CountBits(firstDigits) != 2 || CountBits(pivotDigits & ~firstDigits) != 1) {
                continue;
            }
            // Starting after i tries each pair of wings once; the tests below don't depend on
            // their order.
            for (int j = i + 1; j < PEER_COUNT; ++j) {
                const Cell second = peers[j];
                const Digits secondDigits = grid.Candidates(second);
                // With pivot {1,2} and first {1,3}, only {2,3} passes: {1,3} again would leave 1
                // common to all three cells.
                if (CountBits(secondDigits) != 2 || CountBits(pivotDigits | firstDigits | secondDigits) != 3 ||
                    CountBits(pivotDigits & firstDigits & secondDigits) != (withZ ? 1 : 0)) {
                    continue;
                }
                const Digits zBit = firstDigits & secondDigits;
                if (CountBits(zBit) != 1) {
                    continue;
                }
                // Bit d - 1 stands for digit d, so wings {1,3} and {2,3} share 0b100 and z is 3.
                const Digit z = static_cast<Digit>(__builtin_ctz(zBit) + 1);
                CellSet seeing = geometry.peerSet[first] & geometry.peerSet[second];
                if (withZ) {
                    // Here the pivot may be the cell that takes z, so a target must see it as
                    // well.
                    seeing = seeing & geometry.peerSet[pivot];
                }
                CandidateSet removals;
                seeing.ForEach([&](Cell c) {
                    if (c != pivot && grid.Has(c, z)) {
                        removals.Add(c, z);
                    }
                });
                // A pattern without removals is no progress, so the scan goes on.
                if (removals.Empty()) {
                    continue;
                }
                CandidateSet pattern;
                pattern.AddDigits(pivot, pivotDigits);
                pattern.AddDigits(first, firstDigits);
                pattern.AddDigits(second, secondDigits);
                // The only write to hint; when the result is false the caller's value is
                // unchanged.
                hint = Hint::Elimination(withZ ? "XYZ-Wing" : "XY-Wing", withZ ? 4.4 : 4.2, removals, pattern,
                                         "pivot " + CellName(pivot) + " " + DigitsText(pivotDigits) + " wings " +
                                             CellName(first) + " " + DigitsText(firstDigits) + " " + CellName(second) +
                                             " " + DigitsText(secondDigits) + " removes " + RemovalsText(removals));
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool FindXYWing(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    return FindWing(grid, false, hint);
}

bool FindXYZWing(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    return FindWing(grid, true, hint);
}

}  // namespace rating
