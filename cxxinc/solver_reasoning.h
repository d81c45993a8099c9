// The solver's reasoning on the band words of every digit at once (see the
// state layout at the top of solver.cpp), for vectors of W lanes per register:
// the steps that propagate a search state until nothing changes.
//
// Three cells of one row and box are a triad; its lowest bit is its origin.
// A cell is decided when one digit is left in it. Each round runs on all
// lanes of all bands at once:
// 1. rows to boxes, per digit and band: each row holds the digit in one box
//    and each box in one row, so triads that belong to no one-to-one matching
//    of the band's rows to its boxes go (locked candidates and hidden singles
//    inside the band);
// 2. bands to columns, per digit and stack of three columns: the same
//    matching between the three bands and the stack's columns (locked
//    candidates across bands, hidden singles in columns);
// 3. a row of a digit's word with one cell left gives that cell the digit
//    (hidden single): the other digits leave the cell;
// 4. a cell with one digit left keeps only that cell in its row of the
//    digit's word (naked single); a cell without a digit, or two such cells of
//    one digit in a row, fail.
// Steps 3 and 4 work from the counts of the same round. Every function is
// inlined into the search of each instruction set (solver.cpp).
#ifndef SOLVER_REASONING_H
#define SOLVER_REASONING_H

#include <cstdint>

#include "solver_lanes.h"

namespace solver_reasoning {

constexpr int DIGITS = 9;
constexpr int BANDS = 3;
constexpr int ROWS_PER_BAND = 3;
constexpr int COLUMNS = 9;

constexpr std::uint32_t BAND_CELLS = (1U << 27) - 1;
constexpr std::uint32_t ROW_CELLS = 0x1FF;
// The origins of every triad, and of the triads of box 0, 1 and 2.
constexpr std::uint32_t TRIAD_ORIGINS = 0x1249249;
constexpr std::uint32_t BOX0_ORIGINS = 1U | 1U << 9 | 1U << 18;
constexpr std::uint32_t BOX1_ORIGINS = BOX0_ORIGINS << 3;
constexpr std::uint32_t BOX2_ORIGINS = BOX0_ORIGINS << 6;
// In a set of nine columns: the first, second and third column of each stack.
constexpr std::uint32_t FIRST_COLUMNS = 1U | 1U << 3 | 1U << 6;
constexpr std::uint32_t SECOND_COLUMNS = FIRST_COLUMNS << 1;
constexpr std::uint32_t THIRD_COLUMNS = FIRST_COLUMNS << 2;
// The three cells of column 0 in a band.
constexpr std::uint32_t COLUMN_CELLS = 1U | 1U << 9 | 1U << 18;

static_assert(ROWS_PER_BAND * COLUMNS == 27, "a band word holds 27 cells");
static_assert((TRIAD_ORIGINS & ~(BOX0_ORIGINS | BOX1_ORIGINS | BOX2_ORIGINS)) == 0 &&
                  (TRIAD_ORIGINS | TRIAD_ORIGINS << 1 | TRIAD_ORIGINS << 2) == BAND_CELLS,
              "nine triads of three cells make a band");
static_assert(DIGITS <= LANE_COUNT, "a lane for every digit");

// One bit at the origin of each triad that holds a cell.
template <int W>
__attribute__((always_inline)) inline Lanes<W> Triads(const Lanes<W>& cells)
{
    return (cells | cells >> 1 | cells >> 2) & Broadcast<W>(TRIAD_ORIGINS);
}

// Row r takes the bits of row r + 1, and of row r + 2 (rows counted mod 3).
template <int W>
__attribute__((always_inline)) inline Lanes<W> NextRow(const Lanes<W>& bits)
{
    return (bits >> 9 | bits << 18) & Broadcast<W>(BAND_CELLS);
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> RowAfterNext(const Lanes<W>& bits)
{
    return (bits >> 18 | bits << 9) & Broadcast<W>(BAND_CELLS);
}

// At triad origins: box b takes the bit of box b + 1, and of box b + 2 (mod 3).
template <int W>
__attribute__((always_inline)) inline Lanes<W> NextBox(const Lanes<W>& origins)
{
    return (origins >> 3 & Broadcast<W>(BOX0_ORIGINS | BOX1_ORIGINS)) | (origins << 6 & Broadcast<W>(BOX2_ORIGINS));
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> BoxAfterNext(const Lanes<W>& origins)
{
    return (origins >> 6 & Broadcast<W>(BOX0_ORIGINS)) | (origins << 3 & Broadcast<W>(BOX1_ORIGINS | BOX2_ORIGINS));
}

// Step 1: the cells of the triads that belong to some matching of rows to boxes.
template <int W>
__attribute__((always_inline)) inline Lanes<W> MatchRowsToBoxes(const Lanes<W>& cells)
{
    const Lanes<W> triads = Triads(cells);
    const Lanes<W> next = NextRow(triads);
    const Lanes<W> afterNext = RowAfterNext(triads);
    const Lanes<W> matched =
        triads & ((NextBox(next) & BoxAfterNext(afterNext)) | (BoxAfterNext(next) & NextBox(afterNext)));
    return cells & (matched | matched << 1 | matched << 2);
}

// The columns (bits 0..8) in which a band word has cells.
template <int W>
__attribute__((always_inline)) inline Lanes<W> Columns(const Lanes<W>& cells)
{
    return (cells | cells >> 9 | cells >> 18) & Broadcast<W>(ROW_CELLS);
}

// In a set of columns: each column takes the bit of the next, and of the one
// after, in its stack (mod 3).
template <int W>
__attribute__((always_inline)) inline Lanes<W> NextColumn(const Lanes<W>& columns)
{
    return (columns >> 1 & Broadcast<W>(FIRST_COLUMNS | SECOND_COLUMNS)) | (columns << 2 & Broadcast<W>(THIRD_COLUMNS));
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> ColumnAfterNext(const Lanes<W>& columns)
{
    return (columns >> 2 & Broadcast<W>(FIRST_COLUMNS)) | (columns << 1 & Broadcast<W>(SECOND_COLUMNS | THIRD_COLUMNS));
}

// Step 2 for one band: the columns of the band that belong to some matching
// of the bands to the columns of each stack, the other bands' columns given.
template <int W>
__attribute__((always_inline)) inline Lanes<W> MatchedColumns(const Lanes<W>& columns, const Lanes<W>& next,
                                                              const Lanes<W>& afterNext)
{
    return columns &
           ((NextColumn(next) & ColumnAfterNext(afterNext)) | (ColumnAfterNext(next) & NextColumn(afterNext)));
}

// The cells of a band in the given columns.
template <int W>
__attribute__((always_inline)) inline Lanes<W> CellsOfColumns(const Lanes<W>& columns)
{
    return columns | columns << 9 | columns << 18;
}

// The rows of a band word that hold exactly one cell, those cells.
template <int W>
__attribute__((always_inline)) inline Lanes<W> LoneCellsOfRows(const Lanes<W>& cells)
{
    Lanes<W> lone{};
#pragma GCC unroll 3
    for (int rowInBand = 0; rowInBand < ROWS_PER_BAND; ++rowInBand) {
        const Lanes<W> row = cells & Broadcast<W>(ROW_CELLS << (9 * rowInBand));
        lone = lone | (row & IsZero(row & (row - Broadcast<W>(1))));
    }
    return lone;
}

// Folds in other lanes' cells seen once and twice or more.
template <int W>
__attribute__((always_inline)) inline void FoldCounts(Lanes<W>& once, Lanes<W>& twice, const Lanes<W>& otherOnce,
                                                      const Lanes<W>& otherTwice)
{
    twice = twice | otherTwice | (once & otherOnce);
    once = once | otherOnce;
}

// Folds in other lanes' cells seen once, twice or more and three times or more.
template <int W>
__attribute__((always_inline)) inline void FoldCounts(Lanes<W>& once, Lanes<W>& twice, Lanes<W>& thrice,
                                                      const Lanes<W>& otherOnce, const Lanes<W>& otherTwice,
                                                      const Lanes<W>& otherThrice)
{
    thrice = thrice | otherThrice | (twice & otherOnce) | (once & otherTwice);
    FoldCounts(once, twice, otherOnce, otherTwice);
}

// The cells seen in at least one lane, and in at least two, in every lane.
template <int W>
__attribute__((always_inline)) inline void CountDigits(const Lanes<W>& cells, Lanes<W>& once, Lanes<W>& twice)
{
    once = cells;
    twice = Lanes<W>{};
    FoldCounts(once, twice, Swap<8>(once), Swap<8>(twice));
    FoldCounts(once, twice, Swap<4>(once), Swap<4>(twice));
    FoldCounts(once, twice, Swap<2>(once), Swap<2>(twice));
    FoldCounts(once, twice, Swap<1>(once), Swap<1>(twice));
}

// Steps 3 and 4 on one band. Adds failures to failed; returns the cells with
// two digits or more.
template <int W>
__attribute__((always_inline)) inline Lanes<W> SettleBand(Lanes<W>& cells, Lanes<W>& failed)
{
    const Lanes<W> hidden = LoneCellsOfRows(cells);
    Lanes<W> once;
    Lanes<W> twice;
    CountDigits(cells, once, twice);
    failed = failed | (~once & Broadcast<W>(BAND_CELLS));
    const Lanes<W> naked = cells & ~twice;
    Lanes<W> keep = Broadcast<W>(BAND_CELLS);
#pragma GCC unroll 3
    for (int rowInBand = 0; rowInBand < ROWS_PER_BAND; ++rowInBand) {
        const Lanes<W> rowCells = Broadcast<W>(ROW_CELLS << (9 * rowInBand));
        const Lanes<W> row = naked & rowCells;
        failed = failed | ~IsZero(row & (row - Broadcast<W>(1)));
        keep = keep & ~(rowCells & ~IsZero(row));
    }
    cells = ((cells & keep) | naked) & (~UnionOfLanes(hidden) | hidden);
    return twice;
}

enum class Outcome { Failed, Stalled, Solved };

// Whether three bands in which every cell holds one digit, each digit once in
// each row, make a complete grid: each digit covers the nine columns and, in
// each band, the three boxes. digitLanes: all ones in lanes 0..8.
template <int W>
__attribute__((always_inline)) inline bool IsCompleteGrid(const Lanes<W>& first, const Lanes<W>& second,
                                                          const Lanes<W>& third, const Lanes<W>& digitLanes)
{
    const Lanes<W> rowBoxes = Broadcast<W>(1U | 1U << 3 | 1U << 6);
    const auto boxes = [](const Lanes<W>& band) {
        const Lanes<W> triads = Triads(band);
        return (triads | triads >> 9 | triads >> 18) & Broadcast<W>(ROW_CELLS);
    };
    const Lanes<W> missing = (Columns(first) | Columns(second) | Columns(third)) ^ Broadcast<W>(ROW_CELLS);
    const Lanes<W> boxesMissing = (boxes(first) ^ rowBoxes) | (boxes(second) ^ rowBoxes) | (boxes(third) ^ rowBoxes);
    return !AnyBit((missing | boxesMissing) & digitLanes);
}

// Reasons on the three bands until nothing changes. digitLanes: all ones in
// lanes 0..8. With checkComplete, a round that leaves every cell decided ends
// the reasoning with a check of the grid instead of one more round: cheaper
// where most branches end in solutions, dearer elsewhere.
template <int W>
__attribute__((always_inline)) inline Outcome Propagate(Lanes<W>& first, Lanes<W>& second, Lanes<W>& third,
                                                        const Lanes<W>& digitLanes, bool checkComplete)
{
    for (;;) {
        Lanes<W> band0 = MatchRowsToBoxes(first);
        Lanes<W> band1 = MatchRowsToBoxes(second);
        Lanes<W> band2 = MatchRowsToBoxes(third);
        Lanes<W> failed = (IsZero(band0) | IsZero(band1) | IsZero(band2)) & digitLanes;
        const Lanes<W> columns0 = Columns(band0);
        const Lanes<W> columns1 = Columns(band1);
        const Lanes<W> columns2 = Columns(band2);
        band0 = band0 & CellsOfColumns(MatchedColumns(columns0, columns1, columns2));
        band1 = band1 & CellsOfColumns(MatchedColumns(columns1, columns2, columns0));
        band2 = band2 & CellsOfColumns(MatchedColumns(columns2, columns0, columns1));
        const Lanes<W> undecided = SettleBand(band0, failed) | SettleBand(band1, failed) | SettleBand(band2, failed);
        if (AnyBit(failed)) {
            return Outcome::Failed;
        }
        const bool changed = AnyBit((band0 ^ first) | (band1 ^ second) | (band2 ^ third));
        first = band0;
        second = band1;
        third = band2;
        if (!changed) {
            return AnyBit(undecided) ? Outcome::Stalled : Outcome::Solved;
        }
        if (!checkComplete) {
            continue;
        }
        Lanes<W> once;
        Lanes<W> twice0;
        Lanes<W> twice1;
        Lanes<W> twice2;
        CountDigits(first, once, twice0);
        CountDigits(second, once, twice1);
        CountDigits(third, once, twice2);
        if (!AnyBit(twice0 | twice1 | twice2)) {
            return IsCompleteGrid(first, second, third, digitLanes) ? Outcome::Solved : Outcome::Failed;
        }
    }
}

// The cells of a band with exactly two digits, in every lane.
template <int W>
__attribute__((always_inline)) inline Lanes<W> PairCells(const Lanes<W>& cells)
{
    Lanes<W> once = cells;
    Lanes<W> twice{};
    Lanes<W> thrice{};
    FoldCounts(once, twice, thrice, Swap<8>(once), Swap<8>(twice), Swap<8>(thrice));
    FoldCounts(once, twice, thrice, Swap<4>(once), Swap<4>(twice), Swap<4>(thrice));
    FoldCounts(once, twice, thrice, Swap<2>(once), Swap<2>(twice), Swap<2>(thrice));
    FoldCounts(once, twice, thrice, Swap<1>(once), Swap<1>(twice), Swap<1>(thrice));
    return twice & ~thrice;
}

}  // namespace solver_reasoning

#endif
