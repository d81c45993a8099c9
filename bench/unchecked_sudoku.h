// The engine's completion search written again on plain C arrays, without any
// range test or assertion: the yardstick that the benchmarks hold the checked
// engine against. It visits cells, digits and peers in the engine's order and
// draws the same random numbers (one rand() per choice among two or more
// candidates), so for the same srand seed both produce the same boards.
//
// Rows and columns are 0-based here (0..8); digits are 1..9 and 0 is a blank.
// Header only, so that the conformance test can compile it too.
#ifndef SUDOKU_UNCHECKED_SUDOKU_H
#define SUDOKU_UNCHECKED_SUDOKU_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace unchecked_sudoku {

// b[row][column]
typedef unsigned char Board[9][9];
// counts[digit - 1]: how many placed digits rule that digit out at one cell.
typedef unsigned char ConflictCounts[9];
// conflicts[row][column][digit - 1]
typedef unsigned char ConflictMatrix[9][9][9];

inline int BandStart(int index)
{
    return index / 3 * 3;
}

// True when no candidate is left.
inline bool IsFullyConflicted(const ConflictCounts counts)
{
    for (int i = 0; i < 9; ++i) {
        if (counts[i] == 0) {
            return false;
        }
    }
    return true;
}

// True when value is the one and only candidate.
inline bool IsOnlyPossibleDigit(const ConflictCounts counts, int value)
{
    if (counts[value - 1] != 0) {
        return false;
    }
    for (int i = 1; i <= 9; ++i) {
        if (i != value && counts[i - 1] == 0) {
            return false;
        }
    }
    return true;
}

// One candidate, drawn at random; no draw when there is only one.
inline int RandomElement(const ConflictCounts counts)
{
    int count = 0;
    unsigned char nthDigit[9] = {};
    for (int i = 1; i <= 9; ++i) {
        if (counts[i - 1] == 0) {
            nthDigit[count] = static_cast<unsigned char>(i);
            count += 1;
        }
    }
    if (count == 1) {
        return nthDigit[0];
    }
    const double r = static_cast<double>(std::rand()) / 2147483647.0;
    const int p = std::min(count, static_cast<int>(r * count) + 1);
    return nthDigit[p - 1];
}

// Places newDigit at the blank cell unless a blank peer would lose its last
// candidate; on refusal nothing changes.
inline void TryToUpdateBoard(Board b, ConflictMatrix conflicts, int row, int column, int newDigit, bool& updateFailed)
{
    const auto peerWouldBeStuck = [&](int peerRow, int peerColumn) {
        return b[peerRow][peerColumn] == 0 && IsOnlyPossibleDigit(conflicts[peerRow][peerColumn], newDigit);
    };
    const int STARTING_ROW = BandStart(row);
    const int STARTING_COLUMN = BandStart(column);

    for (int j = 0; j < 9; ++j) {
        if ((j != column && peerWouldBeStuck(row, j)) || (j != row && peerWouldBeStuck(j, column))) {
            updateFailed = true;
            return;
        }
    }
    for (int i = STARTING_ROW; i <= STARTING_ROW + 2; ++i) {
        if (i == row) {
            continue;
        }
        for (int j = STARTING_COLUMN; j <= STARTING_COLUMN + 2; ++j) {
            if (j != column && peerWouldBeStuck(i, j)) {
                updateFailed = true;
                return;
            }
        }
    }

    const int d = newDigit - 1;
    b[row][column] = static_cast<unsigned char>(newDigit);
    for (int k = 0; k < 9; ++k) {
        conflicts[k][column][d] += 1;
        conflicts[row][k][d] += 1;
    }
    for (int i = STARTING_ROW; i <= STARTING_ROW + 2; ++i) {
        if (i == row) {
            continue;
        }
        for (int j = STARTING_COLUMN; j <= STARTING_COLUMN + 2; ++j) {
            if (j != column) {
                conflicts[i][j][d] += 1;
            }
        }
    }
    updateFailed = false;
}

// Withdraws the digit at the cell, reversing its counter changes.
inline void UndoUpdate(Board b, ConflictMatrix conflicts, int row, int column)
{
    const int d = b[row][column] - 1;
    b[row][column] = 0;
    for (int k = 0; k < 9; ++k) {
        conflicts[k][column][d] -= 1;
        conflicts[row][k][d] -= 1;
    }
    const int STARTING_ROW = BandStart(row);
    const int STARTING_COLUMN = BandStart(column);
    for (int i = STARTING_ROW; i <= STARTING_ROW + 2; ++i) {
        if (i == row) {
            continue;
        }
        for (int j = STARTING_COLUMN; j <= STARTING_COLUMN + 2; ++j) {
            if (j != column) {
                conflicts[i][j][d] -= 1;
            }
        }
    }
}

// One completion search over the caller's board.
class FinishBoardSearch {
public:
    explicit FinishBoardSearch(Board board) : b(board), conflicts{}, row(0), column(0) {}

    // Replays the givens and runs the search; returns unableToFinish.
    bool Execute()
    {
        std::memset(conflicts, 0, sizeof conflicts);
        Board copyOfB;
        std::memcpy(copyOfB, b, sizeof copyOfB);
        std::memset(b, 0, sizeof copyOfB);
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 9; ++j) {
                const int GIVEN = copyOfB[i][j];
                if (GIVEN == 0) {
                    continue;
                }
                bool updateFailed = conflicts[i][j][GIVEN - 1] != 0;
                if (!updateFailed) {
                    TryToUpdateBoard(b, conflicts, i, j, GIVEN, updateFailed);
                }
                if (updateFailed) {
                    std::cout << "Initial Board no good!" << std::endl;
                    return true;
                }
            }
        }
        return !TryNext(0, 0);
    }

    // Completes the cells from (startRow, startColumn) on in row-major order:
    // true with them filled, false with them as on entry.
    bool TryNext(int startRow, int startColumn)
    {
        column = startColumn;
        row = startRow;
        if (b[row][column] != 0) {
            if (row == 8 && column == 8) {
                return true;
            }
            return TryNext(NextRow(), NextColumn());
        }
        ConflictCounts tempConflicts;
        std::memcpy(tempConflicts, conflicts[row][column], sizeof tempConflicts);
        for (;;) {
            const int D = RandomElement(tempConflicts);
            bool updateFailed = false;
            TryToUpdateBoard(b, conflicts, row, column, D, updateFailed);
            if (!updateFailed) {
                if (row == 8 && column == 8) {
                    return true;
                }
                if (TryNext(NextRow(), NextColumn())) {
                    return true;
                }
                column = startColumn;
                row = startRow;
                UndoUpdate(b, conflicts, row, column);
            }
            tempConflicts[D - 1] = 1;
            if (IsFullyConflicted(tempConflicts)) {
                return false;
            }
        }
    }

private:
    int NextRow() const { return column == 8 ? row + 1 : row; }
    int NextColumn() const { return column == 8 ? 0 : column + 1; }

    unsigned char (*b)[9];
    ConflictMatrix conflicts;
    int row;
    int column;
};

// Completes the board in place; unableToFinish as the engine reports it.
inline void FinishBoard(Board b, bool& unableToFinish)
{
    FinishBoardSearch search(b);
    unableToFinish = search.Execute();
}

// Fills the board with a random complete grid.
inline void InitBoard(Board b)
{
    bool unableToFinish = false;
    std::memset(b, 0, sizeof(Board));
    FinishBoard(b, unableToFinish);
    if (unableToFinish) {
        std::cout << "Unable to Create a board!" << std::endl;
    }
}

}  // namespace unchecked_sudoku

#endif
