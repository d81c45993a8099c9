// The scan orders and small set operations the rating techniques share.
// Functions of their arguments only.
#ifndef RATING_SCAN_H
#define RATING_SCAN_H

#include "rating/grid.h"

namespace rating {

// The kind of a house: 0 box, 1 row, 2 column.
constexpr int BOX_KIND = 0;
constexpr int ROW_KIND = 1;
constexpr int COLUMN_KIND = 2;
constexpr int KindOf(House h)
{
    return h / 9;
}

// The i-th house (0..26) in the order boxes, columns, rows.
constexpr House BoxColumnRow(int i)
{
    return static_cast<House>(i < 9 ? i : i < 18 ? i + 9 : i - 9);
}

// The number of bits set (without a library call on targets lacking the instruction).
constexpr int CountBits(unsigned bits)
{
    bits = bits - ((bits >> 1) & 0x55555555U);
    bits = (bits & 0x33333333U) + ((bits >> 2) & 0x33333333U);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0FU;
    return static_cast<int>((bits * 0x01010101U) >> 24);
}

// The first set of k of nine members (bits 0..k-1); with NextSubset, the
// k-subsets in colex order: {0,1}, {0,2}, {1,2}, {0,3}, ...
constexpr unsigned FirstSubset(int k)
{
    return (1U << k) - 1;
}
// The next larger number with as many bits set; at or above 512 the nine are exhausted.
constexpr unsigned NextSubset(unsigned subset)
{
    const unsigned lowest = subset & (~subset + 1);
    const unsigned ripple = subset + lowest;
    return ripple | (((subset ^ ripple) >> 2) / lowest);
}
constexpr unsigned SUBSET_END = 1U << 9;

// Calls visit(subset) for each size-subset of the bits of members in colex
// order until it returns true; returns whether one did.
template <typename Visit>
bool ForEachSubset(unsigned members, int size, Visit visit)
{
    const int count = CountBits(members);
    if (size > count) {
        return false;
    }
    for (unsigned picked = FirstSubset(size); picked < (1U << count); picked = NextSubset(picked)) {
        unsigned subset = 0;
        unsigned rest = members;
        for (int i = 0; rest != 0; ++i, rest &= rest - 1) {
            if ((picked >> i & 1U) != 0) {
                subset |= rest & (~rest + 1);
            }
        }
        if (visit(subset)) {
            return true;
        }
    }
    return false;
}

// The cells holding candidate d.
CellSet DigitCells(const CandidateGrid& grid, Digit d);
// The cells of house h at the positions (bits 0..8) given.
CellSet HouseCellsAt(House h, unsigned positions);
// The number of cells holding d as their digit.
int PlacedCount(const CandidateGrid& grid, Digit d);

}  // namespace rating

#endif
