/*
 * Gathers cells and counts from the candidate grid for the finders: where a digit is still
 * possible, which cells a mask of house positions names, and how often a digit is placed.
 */
#include "rating/scan.h"

namespace rating {

CellSet DigitCells(const CandidateGrid& grid, Digit d)
{
    CellSet cells;
    for (int c = 0; c < CELL_COUNT; ++c) {
        if (grid.Has(static_cast<Cell>(c), d)) {
            cells.Add(static_cast<Cell>(c));
        }
    }
    return cells;
}

CellSet HouseCellsAt(House h, unsigned positions)
{
    const auto& houseCells = Geometry::Get().houseCells[h];
    CellSet cells;
    // Each turn clears the lowest set bit, so 0b100010 adds the cells at indexes 1 and 5.
    for (; positions != 0; positions &= positions - 1) {
        cells.Add(houseCells[__builtin_ctz(positions)]);
    }
    return cells;
}

int PlacedCount(const CandidateGrid& grid, Digit d)
{
    int count = 0;
    for (int c = 0; c < CELL_COUNT; ++c) {
        count += grid.Value(static_cast<Cell>(c)) == d ? 1 : 0;
    }
    return count;
}

}  // namespace rating
