// Conflict bookkeeping: forward-checked placement, withdrawal and the two
// counter tests, checked against a recount of the board.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "sudoku.h"
#include "test_boards.h"
#include "test_support.h"

namespace {

using test_boards::NineValues;
using test_support::INDEX_OUT_OF_RANGE;
using test_support::RaisesIndexOutOfRange;
using test_support::SameBoard;

using Board = Sudoku::Board;
using ConflictMatrix = Sudoku::ConflictMatrix;
using ConflictCounts = Sudoku::ConflictCounts;

// Coordinates run from 1 to 9 like the board's own indices, so a cell can index a board or matrix
// without conversion; row 0 or 10 raises there.
struct Cell {
    int row;
    int column;
};

bool ArePeers(Cell a, Cell b)
{
    // A cell is not its own peer. Without this exclusion it would match its own row, column and
    // square, and the recount would add 1 for its own digit on top of the 2.
    const bool sameCell = a.row == b.row && a.column == b.column;
    // Subtracting 1 before dividing puts the square borders in the right place: rows 4 and 6 give
    // 3 / 3 and 5 / 3, both 1, while row 3 gives 2 / 3, which is 0.
    const bool sameSquare = (a.row - 1) / 3 == (b.row - 1) / 3 && (a.column - 1) / 3 == (b.column - 1) / 3;
    return !sameCell && (a.row == b.row || a.column == b.column || sameSquare);
}

// The 20 peers of every cell, found by comparing all pairs of cells.
const std::vector<Cell>& PeersOf(Cell cell)
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid and the 81 x 81 comparisons are not repeated at each recount.
    static const std::vector<std::vector<Cell>> PEERS = [] {
        std::vector<std::vector<Cell>> peers(81);
        for (int row = 1; row <= 9; ++row) {
            for (int column = 1; column <= 9; ++column) {
                for (int otherRow = 1; otherRow <= 9; ++otherRow) {
                    for (int otherColumn = 1; otherColumn <= 9; ++otherColumn) {
                        if (ArePeers({row, column}, {otherRow, otherColumn})) {
                            // Cells are stored row by row from index 0: (1,1) goes to 0, (5,5) to
                            // 9 * 4 + 5 - 1 = 40 and (9,9) to 80. The lookup at the end must use
                            // the same formula.
                            peers[9 * (row - 1) + column - 1].push_back({otherRow, otherColumn});
                        }
                    }
                }
            }
        }
        return peers;
    }();
    return PEERS[9 * (cell.row - 1) + cell.column - 1];
}

// What the matrix must hold for a board: for each cell and digit, the peers
// holding the digit, plus 2 when the cell itself holds it.
ConflictMatrix Recount(const Board& b)
{
    // The additions below are a count only because a default-constructed matrix holds zeros. No
    // engine operation is used here: the recount must stay independent, or a mistake shared with
    // the engine would cancel out in the comparison.
    ConflictMatrix expected;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            for (const Cell& peer : PeersOf({row, column})) {
                const int digit = b[peer.row][peer.column];
                if (digit != 0) {
                    // Several peers with the same digit add up. With 5 at (1,1) and at (2,4), cell
                    // (1,4) counts 2 for digit 5; (2,4) adds just 1 of these although it shares
                    // both column and square with (1,4).
                    expected[row][column][digit] += 1;
                }
            }
            const int own = b[row][column];
            if (own != 0) {
                expected[row][column][own] += 2;
            }
        }
    }
    return expected;
}

// Stops at the first counter that differs and names it, so a failure message points to one cell
// and digit. Digits start at 1, the lowest index the counters accept.
testing::AssertionResult SameMatrix(const ConflictMatrix& expected, const ConflictMatrix& actual)
{
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            for (int digit = 1; digit <= 9; ++digit) {
                if (expected[row][column][digit] != actual[row][column][digit]) {
                    // The casts to int make the counters print as numbers; a counter held in a
                    // character type would otherwise be streamed as a character.
                    return testing::AssertionFailure()
                           << "conflicts[" << row << "][" << column << "][" << digit << "] is "
                           << int(actual[row][column][digit]) << ", expected " << int(expected[row][column][digit]);
                }
            }
        }
    }
    return testing::AssertionSuccess();
}

// A zero counter means that neither the cell nor a peer holds the digit, so it can still go there.
// The answer is of use for blank cells: a filled cell may have no zero left and yet not be stuck.
bool HasCandidate(const ConflictMatrix& conflicts, Cell cell)
{
    for (int digit = 1; digit <= 9; ++digit) {
        if (conflicts[cell.row][cell.column][digit] == 0) {
            return true;
        }
    }
    return false;
}

// A board and its matrix, changed only through the engine's operations.
struct Bookkeeping {
    // The flag starts at the opposite of the expected outcome, so a call that
    // leaves it unwritten shows up.
    testing::AssertionResult Placed(int row, int column, int digit)
    {
        bool updateFailed = true;
        Sudoku::TryToUpdateBoard(b, conflicts, row, column, digit, updateFailed);
        if (updateFailed) {
            return testing::AssertionFailure() << digit << " at (" << row << ", " << column << ") was refused";
        }
        return testing::AssertionSuccess();
    }

    // Mirror of Placed, with the flag starting at false. It checks the flag alone; a test that
    // also needs the state to be untouched has to compare copies taken before the call.
    testing::AssertionResult Refused(int row, int column, int digit)
    {
        bool updateFailed = false;
        Sudoku::TryToUpdateBoard(b, conflicts, row, column, digit, updateFailed);
        if (!updateFailed) {
            return testing::AssertionFailure() << digit << " at (" << row << ", " << column << ") was placed";
        }
        return testing::AssertionSuccess();
    }

    // Each entry is {row, column, digit}, placed in the order given, so each must be a legal,
    // accepted move at its turn. The fatal assertion leaves this function only: the calling test
    // goes on with a partly filled board, already marked as failed.
    void PlaceAll(const std::vector<std::vector<int>>& placements)
    {
        for (const std::vector<int>& p : placements) {
            ASSERT_TRUE(Placed(p[0], p[1], p[2]));
        }
    }

    // Both start out empty and agree with each other. Writing to one directly would break the
    // match with the recount that the tests rely on.
    Board b;
    ConflictMatrix conflicts;
};

// ---- Placement and withdrawal ----

TEST(ConflictBookkeepingTest, PlacingFiveAtTopLeftCountsItsPeersOnceAndItsCellTwice)
{
    Bookkeeping k;
    ASSERT_TRUE(k.Placed(1, 1, 5));
    EXPECT_EQ(5, k.b[1][1]);
    EXPECT_EQ(2, k.conflicts[1][1][5]);
    EXPECT_EQ(1, k.conflicts[1][9][5]);
    EXPECT_EQ(1, k.conflicts[9][1][5]);
    EXPECT_EQ(1, k.conflicts[2][2][5]);
    EXPECT_EQ(1, k.conflicts[3][3][5]);
    // (2,4) and (4,2) lie outside the row, column and square of (1,1). The two checks after them
    // show that digits other than the placed one keep their zero, in the cell itself and in a
    // peer.
    EXPECT_EQ(0, k.conflicts[2][4][5]);
    EXPECT_EQ(0, k.conflicts[4][2][5]);
    EXPECT_EQ(0, k.conflicts[1][1][4]);
    EXPECT_EQ(0, k.conflicts[1][9][6]);
    EXPECT_TRUE(SameMatrix(Recount(k.b), k.conflicts));
}

TEST(ConflictBookkeepingTest, WithdrawingTheOnlyDigitLeavesABlankBoardAndAZeroMatrix)
{
    Bookkeeping k;
    ASSERT_TRUE(k.Placed(1, 1, 5));
    Sudoku::UndoUpdate(k.b, k.conflicts, 1, 1);
    EXPECT_TRUE(SameBoard(Board(), k.b));
    EXPECT_TRUE(SameMatrix(ConflictMatrix(), k.conflicts));
}

TEST(ConflictBookkeepingTest, PlacementAndWithdrawalAtEveryCellMatchTheRecount)
{
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            SCOPED_TRACE(testing::Message() << "cell (" << row << ", " << column << ")");
            Bookkeeping k;
            // Stays within 1 to 9 and varies the digit with the cell: (1,1) gives 3 % 9 + 1 = 4
            // and (1,4) gives 9 % 9 + 1 = 1. Along a row or a column all nine digits occur.
            const int digit = (row + 2 * column) % 9 + 1;
            ASSERT_TRUE(k.Placed(row, column, digit));
            EXPECT_TRUE(SameMatrix(Recount(k.b), k.conflicts));
            Sudoku::UndoUpdate(k.b, k.conflicts, row, column);
            EXPECT_TRUE(SameBoard(Board(), k.b));
            EXPECT_TRUE(SameMatrix(ConflictMatrix(), k.conflicts));
        }
    }
}

TEST(ConflictBookkeepingTest, PeersOfFourSixAreItsRowColumnAndSquare)
{
    Bookkeeping k;
    ASSERT_TRUE(k.Placed(4, 6, 3));
    EXPECT_EQ(2, k.conflicts[4][6][3]);
    EXPECT_EQ(1, k.conflicts[5][5][3]);  // square peer
    EXPECT_EQ(1, k.conflicts[6][4][3]);  // square peer
    // This cell shares both row and square with (4,6), and the next shares both column and square.
    // They still count 1, so overlapping units must not raise a peer twice.
    EXPECT_EQ(1, k.conflicts[4][5][3]);  // row peer
    EXPECT_EQ(1, k.conflicts[5][6][3]);  // column peer
    // These four cells lie just across the borders of the centre square, in neither row 4 nor
    // column 6, where a wrong square origin would show up.
    EXPECT_EQ(0, k.conflicts[3][5][3]);
    EXPECT_EQ(0, k.conflicts[7][7][3]);
    EXPECT_EQ(0, k.conflicts[5][3][3]);
    EXPECT_EQ(0, k.conflicts[6][7][3]);
}

// Leaves (1,9) blank with 9 as its only candidate, so placing 9 at a peer of (1,9) has to be
// refused.
const std::vector<std::vector<int>> ROW_ONE_HOLDS_ONE_TO_EIGHT = {
    {1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 4, 4}, {1, 5, 5}, {1, 6, 6}, {1, 7, 7}, {1, 8, 8},
};

TEST(ConflictBookkeepingTest, FilledPeersNeverRefuseAPlacement)
{
    Bookkeeping k;
    k.PlaceAll(ROW_ONE_HOLDS_ONE_TO_EIGHT);
    // Filled square and column peers of (2,1) whose counters leave only 9.
    ASSERT_TRUE(Sudoku::IsOnlyPossibleDigit(k.conflicts[1][1], 9));
    ASSERT_TRUE(Sudoku::IsOnlyPossibleDigit(k.conflicts[1][3], 9));
    // (2,1) is not a peer of (1,9), the blank cell that needs the 9. The peers in row 1 that seem
    // to lose their last candidate are filled, and a filled cell needs none.
    EXPECT_TRUE(k.Placed(2, 1, 9));
    EXPECT_EQ(9, k.b[2][1]);
    EXPECT_TRUE(SameMatrix(Recount(k.b), k.conflicts));
}

// The setup must be placeable in order, and the digit must still be a candidate at the blank
// target cell. Otherwise the engine's assertions would end the process before a refusal could be
// seen.
struct RefusalCase {
    const char* name;
    std::vector<std::vector<int>> setup;
    int row;
    int column;
    int digit;
};

TEST(ConflictBookkeepingTest, RefusalLeavesBoardAndMatrixUnchanged)
{
    // Row 5, column 5 and square 5 leave (5,5) with 9 as its only candidate.
    const std::vector<std::vector<int>> CENTRE_LEFT_WITH_NINE = {
        {5, 1, 1}, {5, 2, 2}, {5, 3, 3}, {1, 5, 4}, {2, 5, 5}, {3, 5, 6}, {4, 4, 7}, {6, 6, 8},
    };
    // Leaves (9,9) as the stuck cell, so its row peer (9,1) comes before it in the row; in the
    // row-one setup the tested peers come after the stuck cell.
    const std::vector<std::vector<int>> COLUMN_NINE_HOLDS_ONE_TO_EIGHT = {
        {1, 9, 1}, {2, 9, 2}, {3, 9, 3}, {4, 9, 4}, {5, 9, 5}, {6, 9, 6}, {7, 9, 7}, {8, 9, 8},
    };
    const RefusalCase cases[] = {
        {"(5,9) is a column peer of (1,9)", ROW_ONE_HOLDS_ONE_TO_EIGHT, 5, 9, 9},
        {"(2,7) is a square peer of (1,9)", ROW_ONE_HOLDS_ONE_TO_EIGHT, 2, 7, 9},
        {"(3,8) is a square peer of (1,9)", ROW_ONE_HOLDS_ONE_TO_EIGHT, 3, 8, 9},
        {"(9,1) is a row peer of (9,9)", COLUMN_NINE_HOLDS_ONE_TO_EIGHT, 9, 1, 9},
        {"(5,9) is a row peer of (5,5)", CENTRE_LEFT_WITH_NINE, 5, 9, 9},
        {"(9,5) is a column peer of (5,5)", CENTRE_LEFT_WITH_NINE, 9, 5, 9},
        {"(4,6) is a square peer of (5,5)", CENTRE_LEFT_WITH_NINE, 4, 6, 9},
        {"(6,4) is a square peer of (5,5)", CENTRE_LEFT_WITH_NINE, 6, 4, 9},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bookkeeping k;
        k.PlaceAll(c.setup);
        // Copied after the setup, so the comparison covers the refused call alone. Counters raised
        // before the stuck peer was found would show up here as a difference.
        const Board boardBefore = k.b;
        const ConflictMatrix conflictsBefore = k.conflicts;
        EXPECT_TRUE(k.Refused(c.row, c.column, c.digit));
        EXPECT_TRUE(SameBoard(boardBefore, k.b));
        EXPECT_TRUE(SameMatrix(conflictsBefore, k.conflicts));
    }
}

TEST(ConflictBookkeepingTest, PlacementAwayFromTheStuckCellSucceeds)
{
    Bookkeeping k;
    k.PlaceAll(ROW_ONE_HOLDS_ONE_TO_EIGHT);
    EXPECT_TRUE(k.Refused(5, 9, 9));
    EXPECT_TRUE(k.Refused(2, 7, 9));
    EXPECT_TRUE(k.Placed(2, 1, 9));
    // Filling the stuck cell with its last candidate is no refusal, since it is not its own peer.
    // The 9 at (2,1) does not rule this out: the two cells share no row, column or square.
    EXPECT_TRUE(k.Placed(1, 9, 9));
    EXPECT_TRUE(SameMatrix(Recount(k.b), k.conflicts));
}

TEST(ConflictBookkeepingTest, WithdrawalsOutOfPlacementOrderMatchTheRecount)
{
    Bookkeeping k;
    // The three 5s have peers in common. (1,4) sees those at (1,1) and (2,4), so withdrawing (1,1)
    // must lower its counter from 2 to 1; clearing it to 0 would make 5 a candidate too early.
    k.PlaceAll({{1, 1, 5}, {2, 4, 5}, {2, 2, 3}, {9, 9, 5}, {1, 2, 7}});
    const Cell withdrawals[] = {{2, 2}, {1, 1}, {9, 9}, {1, 2}, {2, 4}};
    for (const Cell& cell : withdrawals) {
        SCOPED_TRACE(testing::Message() << "withdrawing (" << cell.row << ", " << cell.column << ")");
        // No digit is passed, so it has to be taken from the board before the cell is blanked.
        Sudoku::UndoUpdate(k.b, k.conflicts, cell.row, cell.column);
        EXPECT_EQ(0, k.b[cell.row][cell.column]);
        EXPECT_TRUE(SameMatrix(Recount(k.b), k.conflicts));
    }
}

// ---- Counter tests ----

TEST(ConflictCountsTest, IsFullyConflicted)
{
    // The nine values belong to digits 1 to 9 in order. The zeros at 1, 5 and 9 catch a scan that
    // misses either end, and 255 checks that a large counter still counts as non-zero.
    const struct {
        const char* name;
        ConflictCounts counts;
        bool fullyConflicted;
    } cases[] = {
        {"nine zeros", NineValues({0, 0, 0, 0, 0, 0, 0, 0, 0}), false},
        {"nine non-zero", NineValues({1, 1, 1, 1, 1, 1, 1, 1, 1}), true},
        {"largest counters", NineValues({3, 2, 3, 2, 3, 2, 3, 2, 255}), true},
        {"zero at digit 1", NineValues({0, 1, 1, 1, 1, 1, 1, 1, 1}), false},
        {"zero at digit 5", NineValues({2, 1, 3, 1, 0, 1, 1, 1, 1}), false},
        {"zero at digit 9", NineValues({1, 1, 1, 1, 1, 1, 1, 1, 0}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fullyConflicted, Sudoku::IsFullyConflicted(c.counts));
    }
}

TEST(ConflictCountsTest, IsOnlyPossibleDigit)
{
    // True needs two things at once: a zero for the value and no zero for another digit. The "4
    // non-zero, 7 zero" case has exactly one zero, so counting zeros without looking at which
    // digit has it would fail.
    const struct {
        const char* name;
        ConflictCounts counts;
        int value;
        bool onlyCandidate;
    } cases[] = {
        {"all non-zero", NineValues({1, 1, 1, 1, 1, 1, 1, 1, 1}), 4, false},
        {"only 4 zero", NineValues({1, 2, 3, 0, 1, 1, 2, 1, 1}), 4, true},
        {"only 1 zero", NineValues({0, 1, 1, 1, 1, 1, 1, 1, 1}), 1, true},
        {"only 9 zero", NineValues({1, 1, 1, 1, 1, 1, 1, 1, 0}), 9, true},
        {"4 and a later 7 zero", NineValues({1, 1, 1, 0, 1, 1, 0, 1, 1}), 4, false},
        {"4 and an earlier 2 zero", NineValues({1, 0, 1, 0, 1, 1, 1, 1, 1}), 4, false},
        {"9 and 1 zero", NineValues({0, 1, 1, 1, 1, 1, 1, 1, 0}), 9, false},
        {"4 non-zero, 7 zero", NineValues({1, 1, 1, 1, 1, 1, 0, 1, 1}), 4, false},
        {"4 held by the cell, others non-zero", NineValues({1, 1, 1, 2, 1, 1, 1, 1, 1}), 4, false},
        {"all zero", NineValues({0, 0, 0, 0, 0, 0, 0, 0, 0}), 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.onlyCandidate, Sudoku::IsOnlyPossibleDigit(c.counts, c.value));
    }
}

// ---- Breached preconditions and out-of-range arguments ----

TEST(ConflictBookkeepingDeathTest, PlacingOnAFilledCellFailsTheFirstAssertion)
{
    Bookkeeping k;
    ASSERT_TRUE(k.Placed(1, 1, 5));
    bool updateFailed = false;
    // Also not a candidate there: the blank-cell condition is reported first.
    EXPECT_DEATH(Sudoku::TryToUpdateBoard(k.b, k.conflicts, 1, 1, 5, updateFailed),
                 "TryToUpdateBoard.*b\\[row\\]\\[column\\] == 0");
    // Makes sure that 3 is a candidate at (1,1), so that the filled cell is the only condition the
    // next call breaks. The death test runs its call in a child process, which leaves this board
    // as it was.
    ASSERT_EQ(0, k.conflicts[1][1][3]);
    EXPECT_DEATH(Sudoku::TryToUpdateBoard(k.b, k.conflicts, 1, 1, 3, updateFailed),
                 "TryToUpdateBoard.*b\\[row\\]\\[column\\] == 0");
}

TEST(ConflictBookkeepingDeathTest, PlacingANonCandidateFailsTheSecondAssertion)
{
    Bookkeeping k;
    ASSERT_TRUE(k.Placed(1, 1, 5));
    bool updateFailed = false;
    // One peer each by row, column and square. All three are blank, so the first assertion holds,
    // and their counter for 5 is 1, which breaks the second.
    const Cell peers[] = {{1, 9}, {9, 1}, {3, 3}};
    for (const Cell& peer : peers) {
        SCOPED_TRACE(testing::Message() << "peer (" << peer.row << ", " << peer.column << ")");
        EXPECT_DEATH(Sudoku::TryToUpdateBoard(k.b, k.conflicts, peer.row, peer.column, 5, updateFailed),
                     "TryToUpdateBoard.*conflicts\\[row\\]\\[column\\]\\[newDigit\\] == 0");
    }
}

TEST(ConflictBookkeepingDeathTest, WithdrawingFromABlankCellFailsTheAssertion)
{
    Bookkeeping k;
    EXPECT_DEATH(Sudoku::UndoUpdate(k.b, k.conflicts, 5, 5), "UndoUpdate.*b\\[row\\]\\[column\\] != 0");
    ASSERT_TRUE(k.Placed(5, 1, 2));
    // A blank peer with raised counters is still blank.
    EXPECT_DEATH(Sudoku::UndoUpdate(k.b, k.conflicts, 5, 5), "UndoUpdate.*b\\[row\\]\\[column\\] != 0");
}

TEST(ConflictBookkeepingTest, RowColumnOrDigitOutsideOneToNineRaises)
{
    const struct {
        int row;
        int column;
        int digit;
    } cases[] = {
        {0, 1, 5}, {10, 1, 5}, {1, 0, 5}, {1, 10, 5}, {1, 1, 0}, {1, 1, 10}, {255, 255, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.row << ", " << c.column << ") digit " << c.digit);
        Bookkeeping k;
        // With a digit on the board, the comparisons below cover non-zero counters as well. An
        // index must raise before anything is written, also when the cell is valid and only the
        // digit is 0 or 10.
        k.PlaceAll({{9, 9, 4}});
        const Board boardBefore = k.b;
        const ConflictMatrix conflictsBefore = k.conflicts;
        bool updateFailed = false;
        EXPECT_TRUE(RaisesIndexOutOfRange(
            [&] { Sudoku::TryToUpdateBoard(k.b, k.conflicts, c.row, c.column, c.digit, updateFailed); }));
        EXPECT_TRUE(SameBoard(boardBefore, k.b));
        EXPECT_TRUE(SameMatrix(conflictsBefore, k.conflicts));
    }
    const Cell cells[] = {{0, 9}, {10, 9}, {9, 0}, {9, 10}};
    for (const Cell& cell : cells) {
        SCOPED_TRACE(testing::Message() << "withdrawing (" << cell.row << ", " << cell.column << ")");
        Bookkeeping k;
        k.PlaceAll({{9, 9, 4}});
        EXPECT_TRUE(RaisesIndexOutOfRange([&] { Sudoku::UndoUpdate(k.b, k.conflicts, cell.row, cell.column); }));
    }
}

// ---- Random sequences ----

// True when placing digit at cell would take the last candidate of a blank
// peer, judged from the recount alone.
bool WouldStrandAPeer(const Board& b, const ConflictMatrix& expected, Cell cell, int digit)
{
    for (const Cell& peer : PeersOf(cell)) {
        // A filled peer needs no candidate, and a peer for which the digit is already ruled out
        // loses nothing, so neither can be stranded by this move.
        if (b[peer.row][peer.column] != 0 || expected[peer.row][peer.column][digit] != 0) {
            continue;
        }
        // Looks for a zero at a digit other than the one being placed. With 1 to 8 in row 1,
        // placing 9 at (5,9) reaches the blank peer (1,9), finds its counters for 1 to 8 all at 1,
        // and so reports it as stranded.
        bool otherCandidate = false;
        for (int other = 1; other <= 9; ++other) {
            otherCandidate = otherCandidate || (other != digit && expected[peer.row][peer.column][other] == 0);
        }
        if (!otherCandidate) {
            return true;
        }
    }
    return false;
}

TEST(ConflictBookkeepingPropertyTest, RandomPlacementsAndWithdrawalsKeepTheMatrixEqualToTheRecount)
{
    const int SEQUENCES = 16;
    const int STEPS_PER_SEQUENCE = 250;
    // The fixed seed repeats the same moves in each run, so a reported sequence and step can be
    // reproduced. Plain remainders keep this true across standard libraries, whose distributions
    // may draw differently.
    std::mt19937 rng(20240607u);
    int placements = 0;
    int refusals = 0;
    int withdrawals = 0;
    for (int sequence = 0; sequence < SEQUENCES; ++sequence) {
        Bookkeeping k;
        for (int step = 0; step < STEPS_PER_SEQUENCE; ++step) {
            SCOPED_TRACE(testing::Message() << "sequence " << sequence << ", step " << step);
            std::vector<Cell> blanks;
            std::vector<Cell> filled;
            for (int row = 1; row <= 9; ++row) {
                for (int column = 1; column <= 9; ++column) {
                    (k.b[row][column] == 0 ? blanks : filled).push_back({row, column});
                }
            }
            // An empty board forces a placement and a full one a withdrawal, so the list drawn
            // from below has at least one cell. Otherwise 7 of 10 draws place, which fills the
            // board enough for refusals to occur.
            const bool place = filled.empty() || (!blanks.empty() && rng() % 10 < 7);
            if (place) {
                const Cell cell = blanks[rng() % blanks.size()];
                std::vector<int> candidates;
                for (int digit = 1; digit <= 9; ++digit) {
                    if (k.conflicts[cell.row][cell.column][digit] == 0) {
                        candidates.push_back(digit);
                    }
                }
                // Holds at each step: a placement that would strand a blank peer is refused, and a
                // withdrawn cell gets back at least the digit it held, since no peer could take
                // that digit in the meantime.
                ASSERT_FALSE(candidates.empty()) << "blank (" << cell.row << ", " << cell.column << ") is stuck";
                const int digit = candidates[rng() % candidates.size()];
                // Predicted before the call, because the call changes the board, and from a
                // recount, so that the engine's own matrix does not decide what is expected of it.
                const bool expectRefusal = WouldStrandAPeer(k.b, Recount(k.b), cell, digit);
                const Board boardBefore = k.b;
                const ConflictMatrix conflictsBefore = k.conflicts;
                // Starts at the opposite of the prediction, so a call that leaves the flag
                // unwritten fails the next check.
                bool updateFailed = !expectRefusal;
                Sudoku::TryToUpdateBoard(k.b, k.conflicts, cell.row, cell.column, digit, updateFailed);
                ASSERT_EQ(expectRefusal, updateFailed) << digit << " at (" << cell.row << ", " << cell.column << ")";
                if (updateFailed) {
                    ++refusals;
                    ASSERT_TRUE(SameBoard(boardBefore, k.b));
                    ASSERT_TRUE(SameMatrix(conflictsBefore, k.conflicts));
                } else {
                    ++placements;
                    ASSERT_EQ(digit, k.b[cell.row][cell.column]);
                    // The list dates from before the placement and still contains the cell just
                    // filled, which the test for 0 skips.
                    for (const Cell& blank : blanks) {
                        if (k.b[blank.row][blank.column] == 0) {
                            ASSERT_TRUE(HasCandidate(k.conflicts, blank))
                                << "blank (" << blank.row << ", " << blank.column << ") has no candidate";
                        }
                    }
                }
            } else {
                const Cell cell = filled[rng() % filled.size()];
                Sudoku::UndoUpdate(k.b, k.conflicts, cell.row, cell.column);
                ++withdrawals;
                ASSERT_EQ(0, k.b[cell.row][cell.column]);
            }
            // Checked after each step, whether it placed, refused or withdrew, so a mismatch is
            // reported at the move that caused it and not many moves later.
            ASSERT_TRUE(SameMatrix(Recount(k.b), k.conflicts));
        }
    }
    // The sequences must have reached every outcome for the checks above to mean anything.
    EXPECT_GT(placements, 0);
    EXPECT_GT(refusals, 0);
    EXPECT_GT(withdrawals, 0);
}

}  // namespace
