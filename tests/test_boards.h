// Boards as 81-character text, the program's sample board and its completion
// (as text and as framed grids),
// small board and row builders, and a capture of std::cout.
#ifndef TEST_BOARDS_H
#define TEST_BOARDS_H

#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>

#include "sudoku.h"

namespace test_boards {

// Row-major cells; '0' or '.' is a blank.
const std::string SAMPLE =
    "700100090"
    "094600002"
    "103090006"
    "010070000"
    "005000100"
    "000080060"
    "200010503"
    "300005940"
    "070008001";

// The one completion of SAMPLE.
const std::string SAMPLE_SOLUTION =
    "756132894"
    "894657312"
    "123894756"
    "612573489"
    "485269137"
    "937481265"
    "248916573"
    "361725948"
    "579348621";

// SAMPLE as the program frames it, with the empty line after the grid.
const char* const SAMPLE_GRID =
    "+-------+-------+-------+\n"
    "| 7     | 1     |   9   |\n"
    "|   9 4 | 6     |     2 |\n"
    "| 1   3 |   9   |     6 |\n"
    "+-------+-------+-------+\n"
    "|   1   |   7   |       |\n"
    "|     5 |       | 1     |\n"
    "|       |   8   |   6   |\n"
    "+-------+-------+-------+\n"
    "| 2     |   1   | 5   3 |\n"
    "| 3     |     5 | 9 4   |\n"
    "|   7   |     8 |     1 |\n"
    "+-------+-------+-------+\n"
    "\n";

// SAMPLE_SOLUTION as the program frames it, with the empty line after the grid.
const char* const COMPLETED_GRID =
    "+-------+-------+-------+\n"
    "| 7 5 6 | 1 3 2 | 8 9 4 |\n"
    "| 8 9 4 | 6 5 7 | 3 1 2 |\n"
    "| 1 2 3 | 8 9 4 | 7 5 6 |\n"
    "+-------+-------+-------+\n"
    "| 6 1 2 | 5 7 3 | 4 8 9 |\n"
    "| 4 8 5 | 2 6 9 | 1 3 7 |\n"
    "| 9 3 7 | 4 8 1 | 2 6 5 |\n"
    "+-------+-------+-------+\n"
    "| 2 4 8 | 9 1 6 | 5 7 3 |\n"
    "| 3 6 1 | 7 2 5 | 9 4 8 |\n"
    "| 5 7 9 | 3 4 8 | 6 2 1 |\n"
    "+-------+-------+-------+\n"
    "\n";

inline Sudoku::Board BoardFromText(const std::string& cells)
{
    Sudoku::Board b;
    for (int cell = 0; cell < 81; ++cell) {
        const char c = cells.at(static_cast<std::size_t>(cell));
        b[cell / 9 + 1][cell % 9 + 1] = static_cast<unsigned char>(c == '.' ? 0 : c - '0');
    }
    return b;
}

// Cell (row, column) holds 10 * row + column, so a value read back names its cell.
inline Sudoku::Board CellNamedBoard()
{
    Sudoku::Board b;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            b[row][column] = static_cast<unsigned char>(10 * row + column);
        }
    }
    return b;
}

// Nine values indexed 1..9: a board row or a cell's counters.
inline Sudoku::ConflictCounts NineValues(std::initializer_list<unsigned char> values)
{
    Sudoku::ConflictCounts nine;
    int index = 1;
    for (const unsigned char value : values) {
        nine[index++] = value;
    }
    return nine;
}

// Row-major cells, '0' for a blank: readable in assertion messages.
inline std::string BoardText(const Sudoku::Board& b)
{
    std::string cells;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            cells += static_cast<char>('0' + b[row][column]);
        }
    }
    return cells;
}

// True when cells has 81 characters and every row, column and square holds each of 1..9 exactly once.
inline bool IsCompleteGrid(const std::string& cells)
{
    if (cells.size() != 81) {
        return false;
    }
    for (int unit = 0; unit < 9; ++unit) {
        std::string rowDigits;
        std::string columnDigits;
        std::string squareDigits;
        for (int k = 0; k < 9; ++k) {
            rowDigits += cells[static_cast<std::size_t>(unit * 9 + k)];
            columnDigits += cells[static_cast<std::size_t>(k * 9 + unit)];
            const int row = unit / 3 * 3 + k / 3;
            const int column = unit % 3 * 3 + k % 3;
            squareDigits += cells[static_cast<std::size_t>(row * 9 + column)];
        }
        for (const char digit : std::string("123456789")) {
            if (rowDigits.find(digit) == std::string::npos || columnDigits.find(digit) == std::string::npos ||
                squareDigits.find(digit) == std::string::npos) {
                return false;
            }
        }
    }
    return true;
}

// True when both have 81 characters and every given digit of puzzle stands in the same cell of cells.
inline bool KeepsGivens(const std::string& puzzle, const std::string& cells)
{
    if (puzzle.size() != 81 || cells.size() != 81) {
        return false;
    }
    for (std::size_t cell = 0; cell < 81; ++cell) {
        if (puzzle[cell] != '.' && puzzle[cell] != '0' && puzzle[cell] != cells[cell]) {
            return false;
        }
    }
    return true;
}

// Sends std::cout into a string for its lifetime.
class CoutCapture {
public:
    CoutCapture() : _saved(std::cout.rdbuf(_captured.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(_saved); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string Text() const { return _captured.str(); }

private:
    std::ostringstream _captured;
    std::streambuf* _saved;
};

}  // namespace test_boards

#endif
