// RuleFault::First: which broken rule of a board is named first.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "rule_fault.h"
#include "test_boards.h"
#include "test_support.h"

namespace {

using test_boards::BoardFromText;

// Rows and columns count from 1, as on Sudoku::Board.
struct Placement {
    int row;
    int column;
    int digit;
};

// One board and the fault expected on it. When broken is false, unit, index and digit are not
// compared, so their values in such cases carry no meaning.
struct FaultCase {
    const char* name;
    // Digits placed on an empty board, or, when empty, the board SAMPLE_SOLUTION.
    std::vector<Placement> placements;
    bool broken;
    RuleFault::Unit unit;
    int index;
    int digit;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase; failures then show the case name instead of a dump of the struct.
void PrintTo(const FaultCase& faultCase, std::ostream* out)
{
    *out << faultCase.name;
}

Sudoku::Board BoardOf(const FaultCase& faultCase)
{
    // An empty list is taken to mean the complete grid, so a blank board cannot be written as a
    // case.
    if (faultCase.placements.empty()) {
        return BoardFromText(test_boards::SAMPLE_SOLUTION);
    }
    Sudoku::Board b;
    for (const Placement& placement : faultCase.placements) {
        b[placement.row][placement.column] = static_cast<unsigned char>(placement.digit);
    }
    return b;
}

class RuleFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RuleFaultTest, NamesTheFirstFaultInScanningOrder)
{
    const FaultCase& expected = GetParam();
    const std::optional<RuleFault> fault = RuleFault::First(BoardOf(expected));
    // Ends the test if only one side reports a fault, so the comparison below runs just for boards
    // where both agree that a rule is broken.
    ASSERT_EQ(expected.broken, fault.has_value());
    if (fault) {
        EXPECT_EQ(expected.unit, fault->unit);
        EXPECT_EQ(expected.index, fault->index);
        EXPECT_EQ(expected.digit, fault->digit);
    }
}

// Units count from 1 and boxes run row by row: (1,7) lies in box 3, and (4,4) in box 3 + 1 + 1 =
// 5. Rows are scanned before columns and columns before boxes, so a fault in row 8 is named before
// one in column 1. Within a unit the first cell that repeats decides: in the row 1 2 _ 2 1 the
// second 2 comes before the second 1, so the digit is 2.
INSTANTIATE_TEST_SUITE_P(
    Boards, RuleFaultTest,
    ::testing::Values(
        FaultCase{"CompleteGrid", {}, false, RuleFault::ROW, 0, 0},
        FaultCase{
            "SameDigitInDifferentUnits", {{1, 1, 5}, {2, 4, 5}, {4, 2, 5}, {9, 9, 5}}, false, RuleFault::ROW, 0, 0},
        FaultCase{"Row", {{3, 2, 5}, {3, 8, 5}}, true, RuleFault::ROW, 3, 5},
        FaultCase{"Column", {{1, 4, 7}, {9, 4, 7}}, true, RuleFault::COLUMN, 4, 7},
        FaultCase{"BoxNumberedRowMajor", {{1, 7, 9}, {3, 9, 9}}, true, RuleFault::SQUARE, 3, 9},
        FaultCase{"MiddleBox", {{4, 4, 2}, {6, 6, 2}}, true, RuleFault::SQUARE, 5, 2},
        FaultCase{"RowsBeforeColumns", {{1, 1, 6}, {9, 1, 6}, {8, 3, 4}, {8, 9, 4}}, true, RuleFault::ROW, 8, 4},
        FaultCase{"ColumnsBeforeBoxes", {{1, 1, 3}, {2, 2, 3}, {5, 9, 8}, {9, 9, 8}}, true, RuleFault::COLUMN, 9, 8},
        FaultCase{"LowerRowFirst", {{7, 1, 1}, {7, 2, 1}, {2, 5, 2}, {2, 6, 2}}, true, RuleFault::ROW, 2, 2},
        FaultCase{"FirstRepeatedCellNotSmallestDigit",
                  {{1, 1, 1}, {1, 2, 2}, {1, 4, 2}, {1, 5, 1}},
                  true,
                  RuleFault::ROW,
                  1,
                  2},
        FaultCase{"ThreeTimes", {{5, 1, 4}, {5, 5, 4}, {5, 9, 4}}, true, RuleFault::ROW, 5, 4}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(RuleFaultTest, CompleteGridWithOneCellChangedBreaksItsRowFirst)
{
    Sudoku::Board b = BoardFromText(test_boards::SAMPLE_SOLUTION);
    // Copying a neighbour breaks three units at once: row 6, column 4, which already held that
    // digit elsewhere, and box 5, which contains both cells. The row must be named.
    b[6][4] = b[6][5];
    const std::optional<RuleFault> fault = RuleFault::First(b);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(RuleFault::ROW, fault->unit);
    EXPECT_EQ(6, fault->index);
    EXPECT_EQ(b[6][5], fault->digit);
}

TEST(RuleFaultTest, ValueAboveNineRaisesIndexOutOfRange)
{
    Sudoku::Board b;
    // No repeat comes before this cell, so the scan reaches the 10 and cannot end early with a
    // fault.
    b[2][3] = 10;
    EXPECT_TRUE(test_support::RaisesIndexOutOfRange([&] { RuleFault::First(b); }));
}

}  // namespace
