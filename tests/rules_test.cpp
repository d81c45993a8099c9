// Rule checks: whole-board verdicts and the single-cell test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sudoku.h"
#include "sudoku_test.h"
#include "test_boards.h"
#include "test_support.h"

namespace {

using test_support::INDEX_OUT_OF_RANGE;
using test_support::RaisesIndexOutOfRange;

using Board = Sudoku::Board;

// The board a case starts from: empty, partly filled by WriteSampleBoard, or the full solution of
// that sample.
enum class Base { Blank, Sample, Completion };

// Row and column count from 1. The value may be 0, to blank a cell, or above 9, for the tests of
// values out of range.
struct Cell {
    int row;
    int column;
    int value;
};

// Cells are written over the base in order, so they replace what the base holds there, and a later
// entry for the same cell wins.
Board MakeBoard(Base base, const std::vector<Cell>& cells)
{
    Board b;
    if (base == Base::Sample) {
        WriteSampleBoard(b);
    } else if (base == Base::Completion) {
        b = test_boards::BoardFromText(test_boards::SAMPLE_SOLUTION);
    }
    for (const Cell& cell : cells) {
        b[cell.row][cell.column] = static_cast<unsigned char>(cell.value);
    }
    return b;
}

// ---- CheckBoard ----

struct CheckBoardCase {
    const char* name;
    Base base;
    std::vector<Cell> cells;
    // Tells whether no digit repeats in a unit, not whether the board is finished: blank cells
    // break no rule.
    bool satisfiesRules;
};

TEST(CheckBoardTest, Verdicts)
{
    // In the cases marked "only" the two cells share a single unit, so a check that skipped that
    // kind of unit would be noticed: (1,1) and (2,2) share square 1 but neither row nor column.
    // Swapping two cells of a complete row leaves the row valid and breaks their columns. In the
    // last case the repeated 5 in row 1 gives the verdict before the 10 in row 9 is reached, so
    // the result is false and nothing is raised.
    const CheckBoardCase cases[] = {
        {"blank board", Base::Blank, {}, true},
        {"sample board", Base::Sample, {}, true},
        {"completion of the sample board", Base::Completion, {}, true},
        {"5 twice in square 1 only", Base::Blank, {{1, 1, 5}, {2, 2, 5}}, false},
        {"4 twice in column 9 only", Base::Blank, {{1, 9, 4}, {9, 9, 4}}, false},
        {"3 twice in row 5 only", Base::Blank, {{5, 1, 3}, {5, 9, 3}}, false},
        {"8 twice in square 6 only", Base::Blank, {{4, 9, 8}, {6, 7, 8}}, false},
        {"6 twice in square 9 only", Base::Blank, {{7, 7, 6}, {9, 9, 6}}, false},
        {"9 twice in row 9 only", Base::Blank, {{9, 1, 9}, {9, 8, 9}}, false},
        {"2 twice in column 1 only", Base::Blank, {{1, 1, 2}, {8, 1, 2}}, false},
        {"one digit in every row, column and square of a band", Base::Blank, {{1, 1, 5}, {2, 4, 5}, {3, 7, 5}}, true},
        {"one digit on the diagonal of squares", Base::Blank, {{1, 1, 5}, {5, 5, 5}, {9, 9, 5}}, true},
        {"sample with a given that repeats in its square", Base::Sample, {{1, 2, 3}}, false},
        {"completion with two cells of a row swapped", Base::Completion, {{9, 8, 1}, {9, 9, 2}}, false},
        {"completion with one cell blanked", Base::Completion, {{5, 5, 0}}, true},
        {"a repeat ends the check before a value above 9 is read",
         Base::Blank,
         {{1, 1, 5}, {1, 2, 5}, {9, 9, 10}},
         false},
    };
    for (const CheckBoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.satisfiesRules, Sudoku::CheckBoard(MakeBoard(c.base, c.cells)));
    }
}

TEST(CheckBoardTest, EveryDigitRepeatedInARowIsFound)
{
    for (int digit = 1; digit <= 9; ++digit) {
        SCOPED_TRACE(testing::Message() << "digit " << digit);
        // Columns 1 and 7 lie in different squares, so only the scan of row 2 can find the repeat.
        EXPECT_FALSE(Sudoku::CheckBoard(MakeBoard(Base::Blank, {{2, 1, digit}, {2, 7, digit}})));
    }
}

TEST(CheckBoardTest, ValueAboveNineRaises)
{
    // In the third case the 10 occurs twice in row 5, yet the first one must already raise rather
    // than the pair being reported as a repeat.
    const std::vector<Cell> cases[] = {
        {{1, 1, 10}},
        {{9, 9, 255}},
        {{5, 5, 10}, {5, 6, 10}},
    };
    for (const std::vector<Cell>& cells : cases) {
        SCOPED_TRACE(testing::Message() << "first value " << cells.front().value);
        const Board b = MakeBoard(Base::Blank, cells);
        EXPECT_TRUE(RaisesIndexOutOfRange([&] { Sudoku::CheckBoard(b); }));
    }
    // The same on a partly filled board, with the 10 early in the first row.
    const Board sample = MakeBoard(Base::Sample, {{1, 2, 10}});
    EXPECT_TRUE(RaisesIndexOutOfRange([&] { Sudoku::CheckBoard(sample); }));
}

// ---- CheckOneCell ----

struct CheckOneCellCase {
    const char* name;
    int row;
    int column;
    int newDigit;
    // Says that the digit is missing from the row, column and square of the cell, not that it
    // leads to a solution: at (1,2) both 5, which the completion has, and 2 are allowed.
    bool allowed;
};

TEST(CheckOneCellTest, SampleBoard)
{
    // Where possible a refused digit repeats in one unit only, so that each of the three scans is
    // tested by itself. The 0 cases show that 0 is compared like any other value: it equals the
    // blank cells nearby and is therefore refused.
    const CheckOneCellCase cases[] = {
        {"(1,2) 5 is the completion's digit", 1, 2, 5, true},
        {"(1,2) 9 repeats in the column", 1, 2, 9, false},
        {"(1,2) 4 repeats in the square only", 1, 2, 4, false},
        {"(1,2) 7 repeats in the row, the column and the square", 1, 2, 7, false},
        {"(1,2) 2 occurs nowhere near", 1, 2, 2, true},
        {"(1,7) 7 repeats in the row only", 1, 7, 7, false},
        {"(1,7) 5 repeats in the column only", 1, 7, 5, false},
        {"(1,7) 2 repeats in the square only", 1, 7, 2, false},
        {"(1,7) 3 occurs nowhere near", 1, 7, 3, true},
        {"(9,8) 8 repeats in the row only", 9, 8, 8, false},
        {"(9,8) 6 repeats in the column only", 9, 8, 6, false},
        {"(9,8) 5 repeats in the square only", 9, 8, 5, false},
        {"(9,8) 2 is the completion's digit", 9, 8, 2, true},
        {"(5,5) 6 is the completion's digit", 5, 5, 6, true},
        {"(5,5) 7 repeats in the column and the square", 5, 5, 7, false},
        {"(1,2) 0 matches the blank cells", 1, 2, 0, false},
        {"(9,8) 0 matches the blank cells", 9, 8, 0, false},
    };
    Board b;
    WriteSampleBoard(b);
    for (const CheckOneCellCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.allowed, Sudoku::CheckOneCell(b, c.row, c.column, c.newDigit));
    }
}

TEST(CheckOneCellTest, EveryDigitIsAllowedOnABlankBoardAndZeroNever)
{
    const Board b;
    for (int digit = 1; digit <= 9; ++digit) {
        EXPECT_TRUE(Sudoku::CheckOneCell(b, 5, 5, digit)) << "digit " << digit;
    }
    // With every cell blank, 0 already occurs in the row, column and square, so it is refused even
    // where each real digit is allowed.
    EXPECT_FALSE(Sudoku::CheckOneCell(b, 5, 5, 0));
    EXPECT_FALSE(Sudoku::CheckOneCell(b, 9, 9, 0));
}

TEST(CheckOneCellTest, OnlyTheLastBlankOfACompletedBoardTakesItsDigit)
{
    // The other eight cells of the row hold every digit but 1, and the same goes for the column
    // and the square, so 1 is the only digit accepted.
    const Board b = MakeBoard(Base::Completion, {{9, 9, 0}});
    for (int digit = 1; digit <= 9; ++digit) {
        EXPECT_EQ(digit == 1, Sudoku::CheckOneCell(b, 9, 9, digit)) << "digit " << digit;
    }
}

TEST(CheckOneCellTest, CellOutsideTheBoardRaises)
{
    const Board b;
    // Valid indexes run from 1 to 9. The list goes just past each end, once for the row and once
    // for the column, and far past in both together.
    const struct {
        int row;
        int column;
    } cases[] = {{0, 1}, {10, 1}, {1, 0}, {1, 10}, {255, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.row << ", " << c.column << ")");
        EXPECT_TRUE(RaisesIndexOutOfRange([&] { Sudoku::CheckOneCell(b, c.row, c.column, 5); }));
    }
}

// The precondition is checked before any scan, whatever the cell holds and
// whether or not newDigit could be placed there.
TEST(CheckOneCellDeathTest, FilledCellFailsTheAssertionInCheckOneCell)
{
    // Must match the text of the failed assertion, so renaming b, row, column or the function
    // breaks these tests. The brackets are escaped for the regular expression, and each backslash
    // once more for C++.
    const char* const ASSERTION = "CheckOneCell.*b\\[row\\]\\[column\\] == 0";
    Board sample;
    WriteSampleBoard(sample);
    EXPECT_DEATH(Sudoku::CheckOneCell(sample, 9, 9, 1), ASSERTION);
    // A digit of 0 on a filled cell must fail as well, so it is no way around the precondition.
    EXPECT_DEATH(Sudoku::CheckOneCell(sample, 1, 1, 0), ASSERTION);
    const Board completion = MakeBoard(Base::Completion, {});
    // 6 is the digit the cell already holds, so even repeating the present value fails the
    // assertion.
    EXPECT_DEATH(Sudoku::CheckOneCell(completion, 5, 5, 6), ASSERTION);
    const Board aboveNine = MakeBoard(Base::Blank, {{4, 6, 10}});
    // The cell's value is out of range too, but the assertion must come before a scan could raise
    // for it.
    EXPECT_DEATH(Sudoku::CheckOneCell(aboveNine, 4, 6, 10), ASSERTION);
}

}  // namespace
