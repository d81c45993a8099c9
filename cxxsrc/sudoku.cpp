#include "sudoku.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <iostream>

RandomNumbers Sudoku::ran;

namespace {

const char* const BORDER_LINE = "+-------+-------+-------+";

// First row (or column) of the band of three that holds index 1..9.
Sudoku::Digit BandStart(Sudoku::Digit index)
{
    return static_cast<Sudoku::Digit>((index - 1) / 3 * 3 + 1);
}

// Row and column of a position inside a square, both numbered row-major. Kept
// as int, so that arguments outside 1..9 reach the board's index test unwrapped.
int RowInSquare(Sudoku::Digit square, Sudoku::Digit position)
{
    return 3 * ((square - 1) / 3) + (position - 1) / 3 + 1;
}

int ColumnInSquare(Sudoku::Digit square, Sudoku::Digit position)
{
    return 3 * ((square - 1) % 3) + (position - 1) % 3 + 1;
}

// IsOnlyPossibleDigit on the counters in place. Copying them (one 8-byte load)
// right after the byte updates of a placement or withdrawal defeats the
// processor's store forwarding and stalls the forward check.
bool IsOnlyCandidate(const Sudoku::ConflictCounts& counts, Sudoku::Digit value)
{
    if (counts[value] != 0) {
        return false;
    }
    for (int i = 1; i <= 9; ++i) {
        if (i != value && counts[i] == 0) {
            return false;
        }
    }
    return true;
}

// The peer helpers below are always inlined: only inside a caller that has
// already indexed the cell can the compiler drop their repeated range tests.

// Calls visit(i, j) on the four cells of the square of (row, column) that lie
// outside its row and column, rows outer and columns inner, until visit
// returns true. Returns whether it did.
template <typename Visit>
[[gnu::always_inline]] inline bool AnySquarePeer(Sudoku::Digit row, Sudoku::Digit column, Visit visit)
{
    const Sudoku::Digit STARTING_ROW = BandStart(row);
    const Sudoku::Digit STARTING_COLUMN = BandStart(column);
    for (int i = STARTING_ROW; i <= STARTING_ROW + 2; ++i) {
        if (i == row) {
            continue;
        }
        for (int j = STARTING_COLUMN; j <= STARTING_COLUMN + 2; ++j) {
            if (j != column && visit(i, j)) {
                return true;
            }
        }
    }
    return false;
}

// Calls visit(i, j) on the 20 peers of (row, column) until visit returns true.
// Returns whether it did. Order: for j = 1..9 the row peer (row, j), then the
// column peer (j, column); then the square peers as AnySquarePeer visits them.
template <typename Visit>
[[gnu::always_inline]] inline bool AnyPeer(Sudoku::Digit row, Sudoku::Digit column, Visit visit)
{
    for (int j = 1; j <= 9; ++j) {
        if ((j != column && visit(row, j)) || (j != row && visit(j, column))) {
            return true;
        }
    }
    return AnySquarePeer(row, column, visit);
}

// Adds delta (+1 for a placement, -1 for a withdrawal) to digit's counter at
// each of the 20 peers of (row, column) and twice at the cell itself.
[[gnu::always_inline]] inline void ChangeCounters(Sudoku::ConflictMatrix& conflicts, Sudoku::Digit row,
                                                  Sudoku::Digit column, Sudoku::Digit digit, int delta)
{
    for (int k = 1; k <= 9; ++k) {
        conflicts[k][column][digit] += delta;
        conflicts[row][k][digit] += delta;
    }
    AnySquarePeer(row, column, [&](int i, int j) {
        conflicts[i][j][digit] += delta;
        return false;
    });
}

// True when digit is already marked in seen; otherwise marks it. Blanks are
// never marked.
bool Repeats(nurvo::fixed_size_array<9, bool, 1>& seen, Sudoku::DigitWithBlank digit)
{
    if (digit == 0) {
        return false;
    }
    if (seen[digit]) {
        return true;
    }
    seen[digit] = true;
    return false;
}

}  // namespace

void Sudoku::PrintBoard(nurvo::fixed_size_array<9, unsigned char, 1> b)
{
    for (int i = 1; i <= 9; ++i) {
        std::printf("%d ", b[i]);
    }
    std::putchar('\n');
}

Sudoku::DigitWithBlank Sudoku::DigitInSquare(const Board& b, Digit square, Digit position)
{
    return b[RowInSquare(square, position)][ColumnInSquare(square, position)];
}

void Sudoku::SetDigitInSquare(Board& b, Digit square, Digit position, DigitWithBlank newDigit)
{
    b[RowInSquare(square, position)][ColumnInSquare(square, position)] = newDigit;
}

Sudoku::Digit Sudoku::SquareSurroundingLocation(Digit row, Digit column)
{
    return static_cast<Digit>(3 * ((row - 1) / 3) + (column - 1) / 3 + 1);
}

void Sudoku::DisplayBoard(BoardRef b)
{
    for (int i = 1; i <= 9; ++i) {
        if (i % 3 == 1) {
            std::cout << BORDER_LINE << std::endl;
        }
        std::cout << '|';
        for (int j = 1; j <= 9; ++j) {
            const DigitWithBlank cell = b[i][j];
            std::cout << ' ' << (cell == 0 ? ' ' : static_cast<char>(cell + 48));
            if (j % 3 == 0) {
                std::cout << " |";
            }
        }
        std::cout << "\n";
    }
    std::cout << BORDER_LINE << std::endl;
    std::cout << "\n";
}

bool Sudoku::CheckBoard(const Board& b)
{
    for (int i = 1; i <= 9; ++i) {
        nurvo::fixed_size_array<9, bool, 1> digitIsInRow;
        nurvo::fixed_size_array<9, bool, 1> digitIsInColumn;
        nurvo::fixed_size_array<9, bool, 1> digitIsInSquare;
        nurvo::assign(digitIsInRow, false);
        nurvo::assign(digitIsInColumn, false);
        nurvo::assign(digitIsInSquare, false);
        for (int j = 1; j <= 9; ++j) {
            if (Repeats(digitIsInRow, b[i][j]) || Repeats(digitIsInColumn, b[j][i]) ||
                Repeats(digitIsInSquare, DigitInSquare(b, static_cast<Digit>(i), static_cast<Digit>(j)))) {
                return false;
            }
        }
    }
    return true;
}

bool Sudoku::CheckOneCell(const Board& b, Digit row, Digit column, Digit newDigit)
{
    assert(b[row][column] == 0);
    for (int i = 1; i <= 9; ++i) {
        if (b[i][column] == newDigit) {
            return false;
        }
        if (b[row][i] == newDigit) {
            return false;
        }
    }
    const Digit SQUARE = SquareSurroundingLocation(row, column);
    for (int position = 1; position <= 9; ++position) {
        if (DigitInSquare(b, SQUARE, static_cast<Digit>(position)) == newDigit) {
            return false;
        }
    }
    return true;
}

bool Sudoku::IsFullyConflicted(ConflictCounts counts)
{
    for (int i = 1; i <= 9; ++i) {
        if (counts[i] == 0) {
            return false;
        }
    }
    return true;
}

Sudoku::Digit Sudoku::RandomElement(ConflictCounts counts)
{
    int count = 0;
    nurvo::fixed_size_array<9, Digit, 1> nthDigit;
    nurvo::assign(nthDigit, 0);
    for (int i = 1; i <= 9; ++i) {
        if (counts[i] == 0) {
            count += 1;
            nthDigit[count] = static_cast<Digit>(i);
        }
    }
    assert(count > 0);
    if (count == 1) {
        return nthDigit[1];
    }
    const double r = RandomNumbers::Random(ran.gen);
    const int p = std::min(count, static_cast<int>(r * count) + 1);
    return nthDigit[p];
}

void Sudoku::TryToUpdateBoard(BoardRef b, ConflictMatrix& conflicts, Digit row, Digit column, Digit newDigit,
                              bool& updateFailed)
{
    assert(b[row][column] == 0);
    assert(conflicts[row][column][newDigit] == 0);

    // A blank peer for which newDigit is the last candidate refuses the placement.
    const auto peerWouldBeStuck = [&](int peerRow, int peerColumn) {
        return b[peerRow][peerColumn] == 0 && IsOnlyCandidate(conflicts[peerRow][peerColumn], newDigit);
    };
    if (AnyPeer(row, column, peerWouldBeStuck)) {
        updateFailed = true;
        return;
    }

    b[row][column] = newDigit;
    ChangeCounters(conflicts, row, column, newDigit, +1);
    updateFailed = false;
}

void Sudoku::UndoUpdate(BoardRef b, ConflictMatrix& conflicts, Digit row, Digit column)
{
    assert(b[row][column] != 0);
    const Digit OLD_DIGIT = b[row][column];
    b[row][column] = 0;
    ChangeCounters(conflicts, row, column, OLD_DIGIT, -1);
}

void Sudoku::InitBoard(BoardRef b)
{
    bool unableToFinish = false;
    ConflictCounts blankRow;
    nurvo::assign(blankRow, 0);
    nurvo::assign(b, blankRow);
    FinishBoard(b, unableToFinish);
    if (unableToFinish) {
        std::cout << "Unable to Create a board!" << std::endl;
    }
}

void Sudoku::FinishBoard(BoardRef b, bool& unableToFinish)
{
    FinishBoardClass search(b, unableToFinish);
    search.Execute();
}

bool Sudoku::IsOnlyPossibleDigit(ConflictCounts counts, Digit value)
{
    return IsOnlyCandidate(counts, value);
}

void Sudoku::INIT()
{
    RandomNumbers::Reset(ran.gen);
}

Sudoku::FinishBoardClass::FinishBoardClass(BoardRef _b, bool& _unableToFinish)
    : b(_b), unableToFinish(_unableToFinish), row(0), column(0)
{
}

void Sudoku::FinishBoardClass::Execute()
{
    for (int i = 1; i <= 9; ++i) {
        for (int j = 1; j <= 9; ++j) {
            for (int digit = 1; digit <= 9; ++digit) {
                conflicts[i][j][digit] = 0;
            }
        }
    }
    const Board COPY_OF_B = b;
    // Reading each given's counter range-tests the given: a value above 9
    // raises here, while the board is still exactly as the caller gave it.
    for (int i = 1; i <= 9; ++i) {
        for (int j = 1; j <= 9; ++j) {
            const Digit GIVEN = COPY_OF_B[i][j];
            if (GIVEN != 0) {
                static_cast<void>(conflicts[i][j][GIVEN]);
            }
        }
    }
    for (int i = 1; i <= 9; ++i) {
        for (int j = 1; j <= 9; ++j) {
            b[i][j] = 0;
        }
    }
    for (int i = 1; i <= 9; ++i) {
        for (int j = 1; j <= 9; ++j) {
            const Digit GIVEN = COPY_OF_B[i][j];
            if (GIVEN == 0) {
                continue;
            }
            // A given that repeats an earlier one in its row, column or square
            // is not a candidate of its cell: refuse it like a failed replay.
            bool updateFailed = conflicts[i][j][GIVEN] != 0;
            if (!updateFailed) {
                TryToUpdateBoard(b, conflicts, static_cast<Digit>(i), static_cast<Digit>(j), GIVEN, updateFailed);
            }
            if (updateFailed) {
                std::cout << "Initial Board no good!" << std::endl;
                unableToFinish = true;
                return;
            }
        }
    }
    unableToFinish = !TryNext(1, 1);
}

// Flattened: placement, withdrawal and draw inlined into the search loop.
[[gnu::flatten]] bool Sudoku::FinishBoardClass::TryNext(Digit _row, Digit _column)
{
    column = _column;
    row = _row;
    if (b[row][column] != 0) {
        if (row == 9 && column == 9) {
            return true;
        }
        return TryNext(NextRow(), NextColumn());
    }
    ConflictCounts tempConflicts = conflicts[row][column];
    for (;;) {
        const Digit D = RandomElement(tempConflicts);
        bool updateFailed = false;
        TryToUpdateBoard(b, conflicts, row, column, D, updateFailed);
        if (!updateFailed) {
            if (row == 9 && column == 9) {
                return true;
            }
            if (TryNext(NextRow(), NextColumn())) {
                return true;
            }
            column = _column;
            row = _row;
            UndoUpdate(b, conflicts, row, column);
        }
        tempConflicts[D] = 1;
        if (IsFullyConflicted(tempConflicts)) {
            return false;
        }
    }
}

Sudoku::Digit Sudoku::FinishBoardClass::NextRow()
{
    return column == 9 ? static_cast<Digit>(row + 1) : row;
}

Sudoku::Digit Sudoku::FinishBoardClass::NextColumn()
{
    return column == 9 ? static_cast<Digit>(1) : static_cast<Digit>(column + 1);
}
