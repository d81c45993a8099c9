// The fish finders of the players' scale on states of the calibration paths
// where the reference takes a fish: the board after the singles that come
// first, the kind found and its eliminations in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/fish.h"
#include "players/ladder.h"
#include "solver.h"
#include "test_boards.h"

namespace {

using players::Board;
using players::Candidate;
using players::Kind;
using players::Step;

// The board before the first step that is not a single.
Board BeforeFirstTechnique(const std::string& puzzle)
{
    const Sudoku::Board givens = test_boards::BoardFromText(puzzle);
    Sudoku::Board solution;
    Solver::CountSolutions(givens, 2, &solution);
    Board board(givens);
    Board before;
    players::Solve(
        board, solution,
        [&before](const Board& state, Step& step, int) {
            before = state;
            return step.kind == Kind::FullHouse || step.kind == Kind::NakedSingle || step.kind == Kind::HiddenSingle;
        },
        Cancellation());
    return before;
}

struct FishCase {
    const char* puzzle;
    Kind kind;
    std::vector<Candidate> eliminations;
    const char* text;
};

class PlayersFishTest : public ::testing::TestWithParam<FishCase> {};

TEST_P(PlayersFishTest, FindsTheFirstFishInScanOrder)
{
    const FishCase& fish = GetParam();
    const Board board = BeforeFirstTechnique(fish.puzzle);
    Step step;
    ASSERT_TRUE(players::FindXWing(board, step, Cancellation()));
    EXPECT_EQ(fish.kind, step.kind);
    EXPECT_EQ(fish.eliminations, step.eliminations);
    EXPECT_EQ(fish.text, step.text);
}

// Rows first (digit 2), then columns when no row pair makes one (digit 7).
INSTANTIATE_TEST_SUITE_P(
    CalibrationStates, PlayersFishTest,
    ::testing::Values(FishCase{".1..69..5..2...7..9..4.......7..1.4..6.....58....9..3....7.....1.....4..37..5...6",
                               Kind::XWing,
                               {{30, 2}, {33, 2}, {66, 2}},
                               "2 in r6,r9 covered by c4,c7 => r4c4,r4c7,r8c4<>2"},
                      FishCase{".5...984...2..........85.9..1...3..6...6.8...69..4....7.4....39.....1.....8.3..7.",
                               Kind::XWing,
                               {{12, 7}, {13, 7}, {17, 7}, {47, 7}, {48, 7}, {53, 7}},
                               "7 in c6,c7 covered by r2,r6 => r2c4,r2c5,r2c9,r6c3,r6c4,r6c9<>7"},
                      FishCase{"875........24...6.6..31...5..86.7.2.......8..2...3...........4..372.........547..",
                               Kind::XWing,
                               {{40, 9}, {67, 9}, {71, 9}},
                               "9 in r4,r7 covered by c5,c9 => r5c5,r8c5,r8c9<>9"}));

}  // namespace
