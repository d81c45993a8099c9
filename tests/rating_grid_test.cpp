/*
 * Pins down the numbering and bookkeeping that the rating code builds on: which cells form a
 * house, in what order peers are listed, and how candidates follow placements and removals. Houses
 * 0 to 8 are boxes, 9 to 17 rows and 18 to 26 columns, and cells run from 0 to 80 row by row,
 * while Sudoku::Board counts rows and columns from 1. A position mask has bit i set when the cell
 * with index i in the house can still take the digit. The last test fixes the visiting order of a
 * candidate set, on which texts built from it depend.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "rating/grid.h"
#include "rating/hint.h"

namespace {

using rating::Cell;
using rating::Digit;
using rating::Geometry;

TEST(RatingGeometryTest, HousesAreBoxesRowsColumnsInIndexOrder)
{
    const Geometry& g = Geometry::Get();
    const std::vector<int> box4 = {30, 31, 32, 39, 40, 41, 48, 49, 50};
    const std::vector<int> row2 = {18, 19, 20, 21, 22, 23, 24, 25, 26};
    const std::vector<int> column8 = {8, 17, 26, 35, 44, 53, 62, 71, 80};
    EXPECT_EQ(std::vector<int>(g.houseCells[4].begin(), g.houseCells[4].end()), box4);
    // House 11 is row 2, since rows start at 9; likewise house 26 below is column 8, since columns
    // start at 18.
    EXPECT_EQ(std::vector<int>(g.houseCells[11].begin(), g.houseCells[11].end()), row2);
    EXPECT_EQ(std::vector<int>(g.houseCells[26].begin(), g.houseCells[26].end()), column8);
    // The second index picks the box, the row or the column, in that order. Cell 40 is row 4,
    // column 4, hence houses 4, 9 + 4 = 13 and 18 + 4 = 22.
    EXPECT_EQ(g.cellHouses[40][0], 4);
    EXPECT_EQ(g.cellHouses[40][1], 13);
    EXPECT_EQ(g.cellHouses[40][2], 22);
    EXPECT_EQ(g.indexInHouse[40][0], 4);
    // Cell 41 stands at column 5 of its row but at row 4 of its column, which tells the two
    // indexes apart where cell 40 could not.
    EXPECT_EQ(g.indexInHouse[41][1], 5);
    EXPECT_EQ(g.indexInHouse[41][2], 4);
}

TEST(RatingGeometryTest, PeersListBoxThenRowThenColumnEachOnce)
{
    // Eight cells from the box, then six from the row and six from the column that the box has not
    // already given: 20 in all.
    const std::vector<int> peersOf10 = {0, 1, 2, 9, 11, 18, 19, 20, 12, 13, 14, 15, 16, 17, 28, 37, 46, 55, 64, 73};
    const auto& peers = Geometry::Get().peers[10];
    EXPECT_EQ(std::vector<int>(peers.begin(), peers.end()), peersOf10);
}

TEST(RatingCandidateGridTest, GivensTakeTheirDigitFromEveryPeer)
{
    Sudoku::Board board;
    board[1][1] = 5;
    // Row 5, column 9 on the board is cell 4 * 9 + 8 = 44 in the grid.
    board[5][9] = 7;
    const rating::CandidateGrid grid(board);
    EXPECT_EQ(grid.Value(0), 5);
    EXPECT_EQ(grid.Candidates(0), 0);
    EXPECT_FALSE(grid.Has(8, 5));
    EXPECT_FALSE(grid.Has(20, 5));
    // Cell 30 shares no house with cell 0, so its 5 must survive.
    EXPECT_TRUE(grid.Has(30, 5));
    EXPECT_FALSE(grid.Has(36, 7));
    // Cell 80 sees the 7 through column 8 but not the 5 in cell 0, so it loses one digit only.
    EXPECT_EQ(grid.Candidates(80), rating::ALL_DIGITS & ~rating::DigitBit(7));
    // Row 0 holds 5 only at cell 0 (placed): no positions left.
    EXPECT_EQ(grid.Positions(9, 5), 0);
    // Column 7 has 7 everywhere but in the box of r5c9.
    EXPECT_EQ(grid.Positions(25, 7), 0b111000111);
    EXPECT_FALSE(grid.Full());
    EXPECT_EQ(grid.ToBoard()[5][9], 7);
    EXPECT_EQ(grid.ToBoard()[1][1], 5);
}

TEST(RatingCandidateGridTest, PositionsAndBlanksFollowEveryChange)
{
    rating::CandidateGrid grid;
    EXPECT_EQ(grid.Positions(13, 4), 0x1FF);
    EXPECT_EQ(grid.Blanks(13), 9);
    grid.Remove(40, 4);
    // Cell 40 has index 4 in its box, its row and its column, so the same bit goes in all three
    // houses.
    EXPECT_EQ(grid.Positions(4, 4), 0x1FF & ~(1 << 4));
    EXPECT_EQ(grid.Positions(13, 4), 0x1FF & ~(1 << 4));
    EXPECT_EQ(grid.Positions(22, 4), 0x1FF & ~(1 << 4));
    // A second removal must change nothing; bookkeeping that toggled the bit would bring the
    // candidate back.
    grid.Remove(40, 4);
    EXPECT_EQ(grid.Positions(13, 4), 0x1FF & ~(1 << 4));
    grid.Place(41, 4);
    // Row 4 keeps no 4 candidate: r5c6 holds it, r5c5 had lost it.
    EXPECT_EQ(grid.Positions(13, 4), 0);
    // The placed cell gives up its other digits too: 7 loses only position 5, where cell 41 stands
    // in the row.
    EXPECT_EQ(grid.Positions(13, 7), 0x1FF & ~(1 << 5));
    EXPECT_EQ(grid.Blanks(13), 8);
    EXPECT_EQ(grid.Blanks(4), 8);
    // Column 5 is house 18 + 5 = 23 and holds cell 41, while the neighbouring house 22 keeps all
    // nine blanks.
    EXPECT_EQ(grid.Blanks(23), 8);
    EXPECT_EQ(grid.Blanks(22), 9);
    // Column 0 loses 4 only in row 4.
    EXPECT_EQ(grid.Positions(18, 4), 0x1FF & ~(1 << 4));
}

TEST(RatingCandidateSetTest, VisitsCellsThenDigitsAscending)
{
    rating::CandidateSet set;
    // Added out of order on purpose of the check below, which expects ascending cells and, within
    // cell 3, ascending digits.
    set.Add(80, 9);
    set.Add(3, 4);
    set.Add(3, 1);
    set.Add(50, 2);
    std::vector<std::pair<int, int>> seen;
    set.ForEach([&](Cell c, Digit d) { seen.emplace_back(c, d); });
    const std::vector<std::pair<int, int>> expected = {{3, 1}, {3, 4}, {50, 2}, {80, 9}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(set.Count(), 4);
    EXPECT_TRUE(set.Contains(80, 9));
    EXPECT_FALSE(set.Contains(80, 8));
    EXPECT_FALSE(set.Empty());
    EXPECT_TRUE(rating::CandidateSet().Empty());
}

}  // namespace
