// The grid checks the other tests lean on: they accept exactly the grids they name.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "test_boards.h"

namespace {

using test_boards::IsCompleteGrid;
using test_boards::KeepsGivens;
using test_boards::SAMPLE;
using test_boards::SAMPLE_SOLUTION;

// SAMPLE_SOLUTION with the cells at two offsets exchanged.
std::string Swapped(std::size_t first, std::size_t second)
{
    std::string cells = SAMPLE_SOLUTION;
    // Offsets are row-major, so 0 and 1 share a row and a square: column 0 trades its 7 for a
    // second 5 while row 0 keeps its digits. Offsets 0 and 9 share a column and a square, which
    // breaks rows instead.
    std::swap(cells[first], cells[second]);
    return cells;
}

// Row r holds 1..9 shifted left by r: every row and column is complete, no square is.
std::string ShiftedRows()
{
    std::string cells;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            // The remainder wraps the digits round: row 1, column 8 gives (1 + 8) % 9 = 0, hence
            // '1', and the row reads 234567891. The top left square then holds 123, 234 and 345,
            // with no 6 to 9.
            cells += static_cast<char>('1' + (row + column) % 9);
        }
    }
    return cells;
}

struct GridCase {
    const char* name;
    std::string cells;
    bool complete;
};

TEST(IsCompleteGridTest, AcceptsOnlyEightyOneCellsFormingAValidGrid)
{
    // Each of the last three rejects fails in one kind of unit only, so dropping the row, column
    // or square check from IsCompleteGrid would fail a case.
    const GridCase CASES[] = {
        {"the sample's completion", SAMPLE_SOLUTION, true},
        {"empty", "", false},
        {"one cell short", SAMPLE_SOLUTION.substr(0, 80), false},
        {"one cell more", SAMPLE_SOLUTION + "1", false},
        {"with blanks", SAMPLE, false},
        {"columns broken, rows and squares whole", Swapped(0, 1), false},
        {"rows broken, columns and squares whole", Swapped(0, 9), false},
        {"squares broken, rows and columns whole", ShiftedRows(), false},
    };
    for (const GridCase& c : CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.complete, IsCompleteGrid(c.cells));
    }
}

struct GivensCase {
    const char* name;
    std::string puzzle;
    std::string cells;
    bool kept;
};

TEST(KeepsGivensTest, ComparesOnlyGivenCellsOfEightyOneCellBoards)
{
    std::string dotted = SAMPLE;
    for (char& cell : dotted) {
        cell = cell == '0' ? '.' : cell;
    }
    std::string givenChanged = SAMPLE_SOLUTION;
    // Cell 0 is a given 7 in SAMPLE, so this one change contradicts the puzzle.
    givenChanged[0] = '1';
    // ShiftedRows breaks the square rule yet passes here, because KeepsGivens compares givens and
    // does not judge the grid.
    const GivensCase CASES[] = {
        {"the sample and its completion", SAMPLE, SAMPLE_SOLUTION, true},
        {"blanks written as dots", dotted, SAMPLE_SOLUTION, true},
        {"a board without givens", std::string(81, '0'), ShiftedRows(), true},
        {"first given changed", SAMPLE, givenChanged, false},
        {"board one cell short", SAMPLE, SAMPLE_SOLUTION.substr(0, 80), false},
        {"puzzle one cell short", SAMPLE.substr(0, 80), SAMPLE_SOLUTION, false},
        {"both empty", "", "", false},
    };
    for (const GivensCase& c : CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kept, KeepsGivens(c.puzzle, c.cells));
    }
}

}  // namespace
