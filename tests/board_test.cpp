// Board model, square geometry and the two output operations.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "sudoku.h"
#include "sudoku_test.h"
#include "test_boards.h"
#include "test_support.h"

namespace {

using test_boards::BoardFromText;
using test_boards::CellNamedBoard;
using test_boards::COMPLETED_GRID;
using test_boards::CoutCapture;
using test_boards::NineValues;
using test_boards::SAMPLE_GRID;
using test_boards::SAMPLE_SOLUTION;
using test_support::INDEX_OUT_OF_RANGE;
using test_support::RaisesIndexOutOfRange;
using test_support::SameBoard;

using Board = Sudoku::Board;
using Row = nurvo::fixed_size_array<9, unsigned char, 1>;

std::string DisplayedText(Sudoku::BoardRef b)
{
    CoutCapture capture;
    Sudoku::DisplayBoard(b);
    return capture.Text();
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (std::string::size_type end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(start, text.size()) << "text does not end with a newline";
    return lines;
}

const char* const BLANK_GRID =
    "+-------+-------+-------+\n"
    "|       |       |       |\n"
    "|       |       |       |\n"
    "|       |       |       |\n"
    "+-------+-------+-------+\n"
    "|       |       |       |\n"
    "|       |       |       |\n"
    "|       |       |       |\n"
    "+-------+-------+-------+\n"
    "|       |       |       |\n"
    "|       |       |       |\n"
    "|       |       |       |\n"
    "+-------+-------+-------+\n"
    "\n";

// ---- Geometry ----

struct SquareCell {
    int square;
    int position;
    int row;
    int column;
};

TEST(BoardGeometryTest, DigitInSquareReadsTheCellOfSquareAndPosition)
{
    const SquareCell cases[] = {
        {1, 1, 1, 1}, {3, 4, 2, 7}, {5, 5, 5, 5}, {7, 3, 7, 3}, {9, 9, 9, 9}, {2, 1, 1, 4},
        {4, 1, 4, 1}, {6, 9, 6, 9}, {8, 6, 8, 6}, {3, 3, 1, 9}, {7, 7, 9, 1}, {4, 8, 6, 2},
    };
    const Board b = CellNamedBoard();
    for (const SquareCell& c : cases) {
        SCOPED_TRACE(testing::Message() << "square " << c.square << ", position " << c.position);
        EXPECT_EQ(10 * c.row + c.column, Sudoku::DigitInSquare(b, c.square, c.position));
    }
}

TEST(BoardGeometryTest, EachSquareCoversItsBlockInRowMajorOrder)
{
    // Row SQUARE_CELLS[s - 1] lists the cells of square s by position, each as 10 * row + column.
    // clang-format off
    const int SQUARE_CELLS[9][9] = {
        {11, 12, 13, 21, 22, 23, 31, 32, 33},
        {14, 15, 16, 24, 25, 26, 34, 35, 36},
        {17, 18, 19, 27, 28, 29, 37, 38, 39},
        {41, 42, 43, 51, 52, 53, 61, 62, 63},
        {44, 45, 46, 54, 55, 56, 64, 65, 66},
        {47, 48, 49, 57, 58, 59, 67, 68, 69},
        {71, 72, 73, 81, 82, 83, 91, 92, 93},
        {74, 75, 76, 84, 85, 86, 94, 95, 96},
        {77, 78, 79, 87, 88, 89, 97, 98, 99},
    };
    // clang-format on
    const Board b = CellNamedBoard();
    for (int square = 1; square <= 9; ++square) {
        for (int position = 1; position <= 9; ++position) {
            SCOPED_TRACE(testing::Message() << "square " << square << ", position " << position);
            EXPECT_EQ(SQUARE_CELLS[square - 1][position - 1], Sudoku::DigitInSquare(b, square, position));
        }
    }
}

TEST(BoardGeometryTest, SetDigitInSquareWritesExactlyTheCellThatDigitInSquareReads)
{
    for (int square = 1; square <= 9; ++square) {
        for (int position = 1; position <= 9; ++position) {
            SCOPED_TRACE(testing::Message() << "square " << square << ", position " << position);
            const Board before = CellNamedBoard();
            Board b = before;
            Sudoku::SetDigitInSquare(b, square, position, 0);
            EXPECT_EQ(0, Sudoku::DigitInSquare(b, square, position));
            int changedCells = 0;
            for (int row = 1; row <= 9; ++row) {
                for (int column = 1; column <= 9; ++column) {
                    changedCells += b[row][column] != before[row][column] ? 1 : 0;
                }
            }
            EXPECT_EQ(1, changedCells);
        }
    }
}

TEST(BoardGeometryTest, SetDigitInSquareTargetsTheNamedCells)
{
    const SquareCell cases[] = {{4, 1, 4, 1}, {8, 6, 8, 6}, {3, 4, 2, 7}, {9, 9, 9, 9}};
    for (const SquareCell& c : cases) {
        SCOPED_TRACE(testing::Message() << "square " << c.square << ", position " << c.position);
        Board b;
        Sudoku::SetDigitInSquare(b, c.square, c.position, 6);
        Board expected;
        expected[c.row][c.column] = 6;
        EXPECT_TRUE(SameBoard(expected, b));
    }
}

TEST(BoardGeometryTest, SquareSurroundingLocation)
{
    const struct {
        int row;
        int column;
        int square;
    } cases[] = {
        {1, 1, 1}, {1, 9, 3}, {4, 7, 6}, {5, 5, 5}, {9, 1, 7}, {9, 9, 9},
        {3, 3, 1}, {3, 4, 2}, {4, 3, 4}, {6, 6, 5}, {7, 6, 8}, {2, 8, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.row << ", " << c.column << ")");
        EXPECT_EQ(c.square, Sudoku::SquareSurroundingLocation(c.row, c.column));
    }
}

TEST(BoardGeometryTest, EveryCellIsReachedExactlyOnceFromItsSurroundingSquare)
{
    const Board b = CellNamedBoard();
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            SCOPED_TRACE(testing::Message() << "cell (" << row << ", " << column << ")");
            const Sudoku::Digit square = Sudoku::SquareSurroundingLocation(row, column);
            int hits = 0;
            for (int position = 1; position <= 9; ++position) {
                hits += Sudoku::DigitInSquare(b, square, position) == 10 * row + column ? 1 : 0;
            }
            EXPECT_EQ(1, hits);
        }
    }
}

TEST(BoardGeometryTest, SquareSurroundingLocationValidatesNothing)
{
    EXPECT_EQ(10, Sudoku::SquareSurroundingLocation(10, 1));
    EXPECT_EQ(13, Sudoku::SquareSurroundingLocation(10, 10));
    EXPECT_NO_THROW(Sudoku::SquareSurroundingLocation(0, 0));
    EXPECT_NO_THROW(Sudoku::SquareSurroundingLocation(255, 255));
}

TEST(BoardGeometryTest, SquareAndPositionLeadingOutsideTheBoardRaise)
{
    // (square, position) pairs whose computed row or column lies outside 1..9, also
    // beyond 255, where a value cut to one byte would wrap back onto the board.
    const struct {
        int square;
        int position;
    } cases[] = {{10, 1}, {0, 1}, {1, 0}, {7, 0}, {9, 10}, {255, 5}, {5, 255}, {255, 13}, {13, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "square " << c.square << ", position " << c.position);
        Board b;
        WriteSampleBoard(b);
        const Board before = b;
        EXPECT_TRUE(RaisesIndexOutOfRange([&] { Sudoku::DigitInSquare(b, c.square, c.position); }));
        EXPECT_TRUE(RaisesIndexOutOfRange([&] { Sudoku::SetDigitInSquare(b, c.square, c.position, 4); }));
        EXPECT_TRUE(SameBoard(before, b));
    }
}

// ---- Board values and views ----

static_assert(std::is_same<Sudoku::DigitWithBlank, std::uint8_t>::value, "a cell is one unsigned byte");
static_assert(std::is_same<Sudoku::Digit, Sudoku::DigitWithBlank>::value, "Digit is another name for the cell type");
static_assert(std::is_same<Sudoku::ConflictCounts, Row>::value, "a board row has the type of a cell's counters");
static_assert(std::is_trivially_copyable<Board>::value, "a board is a plain value");
static_assert(sizeof(Row) == 9, "a row is nine bytes");

TEST(BoardModelTest, DefaultConstructedArraysAreZeroEvenOverDirtyMemory)
{
    alignas(Sudoku::ConflictMatrix) unsigned char storage[sizeof(Sudoku::ConflictMatrix)];

    std::memset(storage, 0xA5, sizeof storage);
    const Board* board = new (storage) Board;
    const unsigned char* boardBytes = reinterpret_cast<const unsigned char*>(board);
    EXPECT_EQ(std::vector<unsigned char>(81, 0), std::vector<unsigned char>(boardBytes, boardBytes + 81));

    std::memset(storage, 0xA5, sizeof storage);
    const Sudoku::ConflictMatrix* matrix = new (storage) Sudoku::ConflictMatrix;
    const unsigned char* matrixBytes = reinterpret_cast<const unsigned char*>(matrix);
    EXPECT_EQ(std::vector<unsigned char>(729, 0), std::vector<unsigned char>(matrixBytes, matrixBytes + 729));
}

TEST(BoardModelTest, CellsAreStoredRowByRow)
{
    const Board b = CellNamedBoard();
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&b);
    EXPECT_EQ(11, bytes[0]);
    EXPECT_EQ(19, bytes[8]);
    EXPECT_EQ(21, bytes[9]);
    EXPECT_EQ(99, bytes[80]);
}

TEST(BoardModelTest, CopiesAreIndependent)
{
    Board original;
    WriteSampleBoard(original);
    Board copy = original;
    copy[1][2] = 5;
    EXPECT_EQ(0, original[1][2]);
    EXPECT_EQ(5, copy[1][2]);
}

TEST(BoardModelTest, ImplicitBoardRefWritesThroughToTheBoard)
{
    Board b;
    const auto writeThroughView = [](Sudoku::BoardRef view) {
        view[3][4] = 7;
        Sudoku::BoardRef copyOfView = view;
        copyOfView[9][9] = 2;
    };
    writeThroughView(b);
    Board expected;
    expected[3][4] = 7;
    expected[9][9] = 2;
    EXPECT_TRUE(SameBoard(expected, b));
}

TEST(BoardModelTest, BoardRefSeesLaterChangesToTheBoard)
{
    Board b;
    const Sudoku::BoardRef view = b;
    b[6][1] = 8;
    EXPECT_EQ(8, view[6][1]);
    EXPECT_EQ(9, view.size());
    EXPECT_EQ(1, view.first());
}

TEST(BoardModelTest, IndicesOutsideOneToNineRaise)
{
    Board b;
    const Sudoku::BoardRef view = b;
    EXPECT_TRUE(RaisesIndexOutOfRange([&] { b[0][1] = 1; }));
    EXPECT_TRUE(RaisesIndexOutOfRange([&] { b[10][1] = 1; }));
    EXPECT_TRUE(RaisesIndexOutOfRange([&] { b[1][0] = 1; }));
    EXPECT_TRUE(RaisesIndexOutOfRange([&] { b[1][10] = 1; }));
    EXPECT_TRUE(RaisesIndexOutOfRange([&] { view[0][1] = 1; }));
    EXPECT_TRUE(RaisesIndexOutOfRange([&] { view[10][1] = 1; }));
    EXPECT_TRUE(RaisesIndexOutOfRange([&] { view[9][10] = 1; }));
    EXPECT_TRUE(SameBoard(Board(), b));
}

// ---- DisplayBoard ----

TEST(DisplayBoardTest, BlankBoard)
{
    EXPECT_EQ(BLANK_GRID, DisplayedText(Board()));
}

TEST(DisplayBoardTest, SampleBoard)
{
    Board b;
    WriteSampleBoard(b);
    EXPECT_EQ(SAMPLE_GRID, DisplayedText(b));
}

TEST(DisplayBoardTest, FullBoard)
{
    const Board b = BoardFromText(SAMPLE_SOLUTION);
    EXPECT_EQ(COMPLETED_GRID, DisplayedText(b));
}

TEST(DisplayBoardTest, ThirteenLinesOfTwentyFiveCharactersThenAnEmptyLine)
{
    Board b;
    WriteSampleBoard(b);
    const std::vector<std::string> lines = SplitLines(DisplayedText(b));
    ASSERT_EQ(14u, lines.size());
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(25u, lines[i].size()) << "line " << i + 1;
    }
    EXPECT_EQ("", lines[13]);
}

TEST(DisplayBoardTest, TwoGridsAreSeparatedByOneEmptyLine)
{
    Board sample;
    WriteSampleBoard(sample);
    std::string text;
    {
        CoutCapture capture;
        Sudoku::DisplayBoard(sample);
        Sudoku::DisplayBoard(Board());
        text = capture.Text();
    }
    EXPECT_EQ(std::string(SAMPLE_GRID) + BLANK_GRID, text);
    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_EQ(28u, lines.size());
    EXPECT_EQ("+-------+-------+-------+", lines[12]);
    EXPECT_EQ("", lines[13]);
    EXPECT_EQ("+-------+-------+-------+", lines[14]);
}

TEST(DisplayBoardTest, ValueAboveNineShowsAsItsCodePlus48Modulo256)
{
    const struct {
        int row;
        int column;
        unsigned char value;
        std::size_t lineIndex;
        std::string line;
    } cases[] = {
        {1, 1, 10, 1, "| :     |       |       |"},
        {5, 5, 42, 6, "|       |   Z   |       |"},
        {9, 9, 255, 11, "|       |       |     / |"},
        {7, 4, 207, 9, "|       | \xFF     |       |"},
        {2, 3, 208, 2, std::string("|     \0 |       |       |", 25)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << int(c.value) << " at (" << c.row << ", " << c.column << ")");
        Board b;
        b[c.row][c.column] = c.value;
        std::vector<std::string> expected = SplitLines(BLANK_GRID);
        expected[c.lineIndex] = c.line;
        EXPECT_EQ(expected, SplitLines(DisplayedText(b)));
    }
}

TEST(DisplayBoardTest, ViewWithTooFewRowsRaises)
{
    nurvo::fixed_size_array<3, Row, 1> threeRows;
    EXPECT_TRUE(RaisesIndexOutOfRange([&] { DisplayedText(threeRows); }));
}

// ---- PrintBoard ----

std::string PrintedText(const Row& values)
{
    testing::internal::CaptureStdout();
    Sudoku::PrintBoard(values);
    return testing::internal::GetCapturedStdout();
}

TEST(PrintBoardTest, WritesNineDecimalValuesEachFollowedByASpaceThenANewline)
{
    const struct {
        Row values;
        const char* text;
    } cases[] = {
        {Row(), "0 0 0 0 0 0 0 0 0 \n"},
        {NineValues({7, 0, 0, 1, 0, 0, 0, 9, 0}), "7 0 0 1 0 0 0 9 0 \n"},
        {NineValues({1, 2, 3, 4, 5, 6, 7, 8, 9}), "1 2 3 4 5 6 7 8 9 \n"},
        {NineValues({12, 0, 0, 0, 0, 0, 0, 0, 99}), "12 0 0 0 0 0 0 0 99 \n"},
        {NineValues({255, 128, 100, 10, 3, 2, 1, 0, 200}), "255 128 100 10 3 2 1 0 200 \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, PrintedText(c.values));
    }
}

TEST(PrintBoardTest, PrintsABoardRowAndACellsCounters)
{
    Board b;
    WriteSampleBoard(b);
    EXPECT_EQ("0 0 0 0 8 0 0 6 0 \n", PrintedText(b[6]));

    Sudoku::ConflictMatrix conflicts;
    conflicts[2][3][4] = 3;
    EXPECT_EQ("0 0 0 3 0 0 0 0 0 \n", PrintedText(conflicts[2][3]));
}

}  // namespace
