/*
 * Checks board transformations (transpose, rotations, mirrors, digit relabelling and random draws)
 * through the boards that Apply returns and through equality of composed transformations. Small
 * cases use a three-digit fixture whose target cells are written out by hand. Larger ones push
 * whole puzzles through Apply and ask the solver whether the single solution moved along with the
 * givens. Random draws are named by a seed and an index, so a failing case can be drawn again from
 * the same pair. Boards are indexed from 1 in both directions, and 0 marks a blank cell.
 */
#include "transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver.h"
#include "test_boards.h"

namespace {

using test_boards::BoardFromText;

constexpr int SIDE = 9;
constexpr int CELLS = 81;

// Compares rows and columns 1 to 9 and stops at the first difference. It returns a plain bool, so
// a failing check does not print the boards; the callers stream an index, turn or puzzle text
// where one is needed.
bool SameBoard(const Sudoku::Board& a, const Sudoku::Board& b)
{
    for (int row = 1; row <= SIDE; ++row) {
        for (int column = 1; column <= SIDE; ++column) {
            if (a[row][column] != b[row][column]) {
                return false;
            }
        }
    }
    return true;
}

int Givens(const Sudoku::Board& board)
{
    int givens = 0;
    for (int row = 1; row <= SIDE; ++row) {
        for (int column = 1; column <= SIDE; ++column) {
            givens += board[row][column] != 0 ? 1 : 0;
        }
    }
    return givens;
}

// 1 at r1c1, 2 at r1c2, 3 at r2c1.
Sudoku::Board Fixture()
{
    // Relies on a new board starting blank: the tests expect exactly three givens after a move.
    // The three cells form an asymmetric corner, so every rotation and mirror gives a different
    // picture.
    Sudoku::Board board;
    board[1][1] = 1;
    board[1][2] = 2;
    board[2][1] = 3;
    return board;
}

Transformation RelabelFrom(const std::string& text)
{
    Transformation transformation;
    // EXPECT is used because a gtest ASSERT cannot appear in a function that returns a value. On a
    // refused text the test is marked failed but carries on with whatever the transformation then
    // holds.
    EXPECT_TRUE(Transformation::ParseRelabel(text, transformation)) << text;
    return transformation;
}

// An expected result: the 1-based place where a digit lands and the digit found there after any
// relabelling.
struct Cell {
    int row;
    int column;
    int digit;
};

struct NamedCase {
    const char* name;
    Transformation transformation;
    // Where the fixture's 1, 2 and 3 go.
    std::vector<Cell> cells;
};

TEST(TransformTest, NamedTransformationsMoveTheFixtureAsNamed)
{
    // A quarter turn sends row r, column c to row c, column 10 - r, so the 2 at r1c2 lands on
    // r2c9. In a relabelling text the character at position d replaces digit d: "912345678" turns
    // 1 into 9, 2 into 1 and 3 into 2. The last case does both, so the 2 moves to r2c1 and becomes
    // 8.
    const std::vector<NamedCase> cases = {
        {"none", Transformation(), {{1, 1, 1}, {1, 2, 2}, {2, 1, 3}}},
        {"transpose", Transformation::Transpose(), {{1, 1, 1}, {2, 1, 2}, {1, 2, 3}}},
        {"rotate 90", Transformation::Rotate(1), {{1, 9, 1}, {2, 9, 2}, {1, 8, 3}}},
        {"rotate 180", Transformation::Rotate(2), {{9, 9, 1}, {9, 8, 2}, {8, 9, 3}}},
        {"rotate 270", Transformation::Rotate(3), {{9, 1, 1}, {8, 1, 2}, {9, 2, 3}}},
        {"mirror rows", Transformation::MirrorRows(), {{9, 1, 1}, {9, 2, 2}, {8, 1, 3}}},
        {"mirror columns", Transformation::MirrorColumns(), {{1, 9, 1}, {1, 8, 2}, {2, 9, 3}}},
        {"relabel", RelabelFrom("912345678"), {{1, 1, 9}, {1, 2, 1}, {2, 1, 2}}},
        {"transpose, then relabel",
         Transformation::Transpose().Then(RelabelFrom("987654321")),
         {{1, 1, 9}, {2, 1, 8}, {1, 2, 7}}},
    };
    for (const NamedCase& named : cases) {
        const Sudoku::Board result = named.transformation.Apply(Fixture());
        // Together with the three cell checks below, a count of 3 proves that no stray digit was
        // left behind elsewhere.
        EXPECT_EQ(Givens(result), 3) << named.name;
        for (const Cell& cell : named.cells) {
            EXPECT_EQ(result[cell.row][cell.column], cell.digit)
                << named.name << ": r" << cell.row << "c" << cell.column;
        }
    }
}

TEST(TransformTest, NamedTransformationsComposeAsTheGroupDoes)
{
    const Transformation quarter = Transformation::Rotate(1);
    EXPECT_EQ(quarter.Then(quarter).Then(quarter).Then(quarter), Transformation());
    EXPECT_EQ(quarter.Then(quarter), Transformation::Rotate(2));
    EXPECT_EQ(quarter.Then(quarter).Then(quarter), Transformation::Rotate(3));
    // The order matters: transposing takes r, c to c, r, and mirroring the columns then gives c,
    // 10 - r, which is the quarter turn.
    EXPECT_EQ(Transformation::Transpose().Then(Transformation::MirrorColumns()), quarter);
    EXPECT_EQ(Transformation::MirrorRows().Then(Transformation::MirrorColumns()), Transformation::Rotate(2));
    EXPECT_EQ(Transformation::Transpose().Then(Transformation::Transpose()), Transformation());
    EXPECT_NE(quarter, Transformation::Rotate(3));

    Sudoku::Board board = Fixture();
    for (int turn = 0; turn < 4; ++turn) {
        board = quarter.Apply(board);
        // The fixture has no rotational symmetry, so the first three turns must differ from it and
        // only the fourth, turn 3, may restore it.
        EXPECT_EQ(SameBoard(board, Fixture()), turn == 3) << turn;
    }
}

TEST(TransformTest, ThenIsApplyingOneAfterTheOther)
{
    const Sudoku::Board puzzle =
        BoardFromText(".23........739.....9.....43.....94.8..4..7...5..8...2.....6.5...3.97.....56.3..91");
    // Each step takes two neighbouring draws, such as 4 and 5, so the 100 pairs share no index.
    for (std::uint64_t index = 0; index < 200; index += 2) {
        const Transformation first = Transformation::Random(7, index);
        const Transformation second = Transformation::Random(7, index + 1);
        ASSERT_TRUE(SameBoard(first.Then(second).Apply(puzzle), second.Apply(first.Apply(puzzle)))) << index;
    }
}

TEST(TransformTest, EveryTransformationCarriesTheSolutionAlong)
{
    const std::vector<std::string> puzzles = {
        ".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962...7...",
        ".23........739.....9.....43.....94.8..4..7...5..8...2.....6.5...3.97.....56.3..91",
        "2......1......76.8.8.61....71.32....3........9.4..5..7...1...4....9.3...4......93",
    };
    std::vector<Transformation> transformations = {
        Transformation::Transpose(), Transformation::Rotate(1),    Transformation::Rotate(2),
        Transformation::Rotate(3),   Transformation::MirrorRows(), Transformation::MirrorColumns(),
        RelabelFrom("527183946"),
    };
    for (std::uint64_t index = 0; index < 40; ++index) {
        transformations.push_back(Transformation::Random(11, index));
    }
    for (const std::string& text : puzzles) {
        const Sudoku::Board puzzle = BoardFromText(text);
        Sudoku::Board solution;
        // Searching for up to 2 solutions is enough to tell a unique puzzle from an ambiguous one.
        // Uniqueness is what makes the comparison below meaningful, since otherwise the solver
        // could return a different valid board.
        ASSERT_EQ(Solver::CountSolutions(puzzle, 2, &solution), 1U) << text;
        for (const Transformation& transformation : transformations) {
            const Sudoku::Board moved = transformation.Apply(puzzle);
            const Sudoku::Board movedSolution = transformation.Apply(solution);
            Sudoku::Board found;
            ASSERT_EQ(Solver::CountSolutions(moved, 2, &found), 1U) << text;
            // The solver works on the moved puzzle without knowing the moved solution, so
            // agreement shows that givens and solution were moved in the same way.
            EXPECT_TRUE(SameBoard(found, movedSolution)) << text;
            EXPECT_TRUE(Sudoku::CheckBoard(movedSolution));
            EXPECT_EQ(Givens(moved), Givens(puzzle));
        }
    }
}

TEST(TransformTest, RandomDependsOnSeedAndIndexOnlyAndSpreadsEvenly)
{
    EXPECT_EQ(Transformation::Random(3, 5), Transformation::Random(3, 5));
    EXPECT_NE(Transformation::Random(3, 5), Transformation::Random(3, 6));
    EXPECT_NE(Transformation::Random(3, 5), Transformation::Random(4, 5));

    // Under a uniform draw a given at r1c1 goes to every cell alike and becomes
    // every digit alike, and one at r1c2 stays in its row half the time.
    constexpr int DRAWS = 8100;
    // Indexed by cell number 0 to 80, where cell 10 is r2c2. The digit counts have ten entries so
    // that digits 1 to 9 index them directly.
    std::vector<int> cellCounts(CELLS, 0);
    std::vector<int> digitCounts(10, 0);
    int sameRow = 0;
    Sudoku::Board first;
    first[1][1] = 1;
    Sudoku::Board second;
    second[1][2] = 1;
    for (int index = 0; index < DRAWS; ++index) {
        const Transformation drawn = Transformation::Random(1, static_cast<std::uint64_t>(index));
        const Sudoku::Board firstMoved = drawn.Apply(first);
        const Sudoku::Board secondMoved = drawn.Apply(second);
        int firstRow = 0;
        int secondRow = 0;
        for (int cell = 0; cell < CELLS; ++cell) {
            const int row = cell / SIDE + 1;
            const int column = cell % SIDE + 1;
            if (firstMoved[row][column] != 0) {
                ++cellCounts[static_cast<std::size_t>(cell)];
                ++digitCounts[firstMoved[row][column]];
                firstRow = row;
            }
            // Blank cells keep the row found so far, so after the scan this holds the row of the
            // board's single given.
            secondRow = secondMoved[row][column] != 0 ? row : secondRow;
        }
        sameRow += firstRow == secondRow ? 1 : 0;
    }
    for (int digit = 1; digit <= SIDE; ++digit) {
        // 8100 draws over 9 digits average 900 each, and over 81 cells 100 each. The bounds leave
        // room for chance, and as seed and indices are fixed, the same draws are tested on every
        // run.
        EXPECT_GT(digitCounts[static_cast<std::size_t>(digit)], 800) << digit;
        EXPECT_LT(digitCounts[static_cast<std::size_t>(digit)], 1000) << digit;
    }
    for (int cell = 0; cell < CELLS; ++cell) {
        EXPECT_GT(cellCounts[static_cast<std::size_t>(cell)], 50) << cell;
        EXPECT_LT(cellCounts[static_cast<std::size_t>(cell)], 150) << cell;
    }
    EXPECT_GT(sameRow, DRAWS * 4 / 10);
    EXPECT_LT(sameRow, DRAWS * 6 / 10);
}

TEST(TransformTest, RelabelRefusesWhatIsNotAPermutation)
{
    // In turn: empty, too short, too long, 1 repeated with 9 missing, a letter, and a 0 in place
    // of 1.
    for (const std::string text : {"", "12345678", "1234567890", "112345678", "a23456789", "023456789"}) {
        // Starts from a quarter turn instead of the identity, so a refused text that still reset
        // or partly changed the output would be noticed.
        Transformation transformation = Transformation::Rotate(1);
        EXPECT_FALSE(Transformation::ParseRelabel(text, transformation)) << text;
        EXPECT_EQ(transformation, Transformation::Rotate(1)) << text;
    }
}

TEST(TransformTest, ApplyRefusesAValueAboveNine)
{
    Sudoku::Board board;
    // Storing 10 must itself succeed, since an exception here would fail the test; the refusal is
    // expected from Apply alone.
    board[2][3] = 10;
    EXPECT_THROW(Transformation::Rotate(1).Apply(board), nurvo::array_constraint_exception);
}

}  // namespace
