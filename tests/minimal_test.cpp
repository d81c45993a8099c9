// Minimal puzzles: Minimize keeps the one solution and leaves no given that
// could go; RedundantGivens names exactly the givens that could go alone.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "minimal.h"
#include "solver.h"
#include "test_boards.h"

namespace {

using test_boards::BoardFromText;
using test_boards::BoardText;
using test_boards::SAMPLE;
using test_boards::SAMPLE_SOLUTION;

// A second starting point, 81 characters with '.' for a blank. The cases built on it rely on it
// having one solution, which SolutionOf checks.
const std::string OTHER_UNIQUE = ".23........739.....9.....43.....94.8..4..7...5..8...2.....6.5...3.97.....56.3..91";

// base with the solution's digit added in every step-th blank, from first.
std::string Padded(const std::string& base, const std::string& solution, std::size_t first, std::size_t step)
{
    // Digits come from the solution, so writing over a given changes nothing and a base with one
    // solution keeps it. The added digits are what Minimize can take away again. From 5 in steps
    // of 7 the cells are 5, 12, 19 up to 75, eleven in all. A step of 0 would never end.
    std::string padded = base;
    for (std::size_t cell = first; cell < padded.size(); cell += step) {
        padded[cell] = solution[cell];
    }
    return padded;
}

std::string SolutionOf(const std::string& puzzle)
{
    Sudoku::Board solution;
    // A limit of 2 is enough to tell one solution from several. EXPECT and not ASSERT, because
    // gtest's fatal assertions need a function returning void.
    EXPECT_EQ(1U, Solver::CountSolutions(BoardFromText(puzzle), 2, &solution));
    return BoardText(solution);
}

// The cells of board holding a digit, in reading order.
std::vector<Minimal::Cell> GivensOf(const Sudoku::Board& board)
{
    std::vector<Minimal::Cell> givens;
    for (int cell = 0; cell < Minimal::CELLS; ++cell) {
        // Cells count from 0 and the board's rows and columns from 1: cell 40 is 40 / 9 + 1 = 5
        // and 40 % 9 + 1 = 5, so r5c5.
        if (board[cell / 9 + 1][cell % 9 + 1] != 0) {
            givens.push_back(static_cast<Minimal::Cell>(cell));
        }
    }
    return givens;
}

// The givens whose removal alone keeps one solution, by counting to two.
std::vector<Minimal::Cell> CountedRedundant(const Sudoku::Board& puzzle)
{
    std::vector<Minimal::Cell> redundant;
    for (const Minimal::Cell cell : GivensOf(puzzle)) {
        // A fresh copy for each given, so that each removal is judged alone. Two givens can both
        // be listed here although removing both would leave several solutions.
        Sudoku::Board without = puzzle;
        without[cell / 9 + 1][cell % 9 + 1] = 0;
        if (Solver::CountSolutions(without, 2) == 1) {
            redundant.push_back(cell);
        }
    }
    return redundant;
}

// The name becomes the end of the gtest test name, so it must be unique and made of letters and
// digits.
struct PaddedCase {
    const char* name;
    std::string puzzle;
};

// gtest finds this by argument-dependent lookup and prints the name in its messages instead of the
// parameter's raw contents.
void PrintTo(const PaddedCase& padded, std::ostream* out)
{
    *out << padded.name;
}

class MinimizeTest : public ::testing::TestWithParam<PaddedCase> {};

TEST_P(MinimizeTest, KeepsTheSolutionAndLeavesNoGivenThatCouldGo)
{
    const Sudoku::Board puzzle = BoardFromText(GetParam().puzzle);
    const std::string solution = SolutionOf(GetParam().puzzle);
    for (const Minimal::CellOrder& order :
         {Minimal::ReadingOrder(), Minimal::DrawnOrder(1, 0), Minimal::DrawnOrder(7, 3)}) {
        const Minimal::Minimized minimized = Minimal::Minimize(puzzle, order);
        // Fatal, because the checks below compare a solution and a puzzle that mean something only
        // for this verdict.
        ASSERT_EQ(Minimal::Solutions::One, minimized.solutions);
        EXPECT_EQ(solution, BoardText(minimized.solution));
        EXPECT_EQ(solution, SolutionOf(BoardText(minimized.puzzle)));
        for (const Minimal::Cell cell : GivensOf(minimized.puzzle)) {
            EXPECT_EQ(puzzle[cell / 9 + 1][cell % 9 + 1], minimized.puzzle[cell / 9 + 1][cell % 9 + 1]);
        }
        // An empty list means that each given left is needed. The solution checks above would also
        // pass if nothing had been removed.
        EXPECT_EQ(std::vector<Minimal::Cell>(), CountedRedundant(minimized.puzzle)) << BoardText(minimized.puzzle);
    }
}

TEST_P(MinimizeTest, RedundantGivensAreThoseACountFinds)
{
    const Sudoku::Board puzzle = BoardFromText(GetParam().puzzle);
    const Minimal::Redundancy redundancy = Minimal::RedundantGivens(puzzle);
    EXPECT_EQ(Minimal::Solutions::One, redundancy.solutions);
    // The vectors are compared in order, so RedundantGivens must list its cells in reading order,
    // as GivensOf does.
    EXPECT_EQ(CountedRedundant(puzzle), redundancy.cells);
}

// The unpadded puzzles run beside padded ones. In CompleteGrid all 81 givens are redundant, since
// one blank in a full grid has its digit forced by its row.
INSTANTIATE_TEST_SUITE_P(Padded, MinimizeTest,
                         ::testing::Values(PaddedCase{"Sample", SAMPLE}, PaddedCase{"OtherUnique", OTHER_UNIQUE},
                                           PaddedCase{"SampleEveryThirdCell", Padded(SAMPLE, SAMPLE_SOLUTION, 0, 3)},
                                           PaddedCase{"SampleEverySeventhCell", Padded(SAMPLE, SAMPLE_SOLUTION, 5, 7)},
                                           PaddedCase{"OtherEveryFifthCell",
                                                      Padded(OTHER_UNIQUE, SolutionOf(OTHER_UNIQUE), 2, 5)},
                                           PaddedCase{"CompleteGrid", SAMPLE_SOLUTION}),
                         [](const ::testing::TestParamInfo<PaddedCase>& info) { return std::string(info.param.name); });

TEST(MinimizeOrderTest, TheOrderDecidesWhichMinimalPuzzle)
{
    const Sudoku::Board grid = BoardFromText(SAMPLE_SOLUTION);
    const std::string inReadingOrder = BoardText(Minimal::Minimize(grid, Minimal::ReadingOrder()).puzzle);
    const std::string drawn = BoardText(Minimal::Minimize(grid, Minimal::DrawnOrder(42, 0)).puzzle);
    EXPECT_NE(inReadingOrder, drawn);
    // The same two arguments must draw the same order again, while a change in the second alone
    // must give another puzzle for this grid.
    EXPECT_EQ(drawn, BoardText(Minimal::Minimize(grid, Minimal::DrawnOrder(42, 0)).puzzle));
    EXPECT_NE(drawn, BoardText(Minimal::Minimize(grid, Minimal::DrawnOrder(42, 1)).puzzle));
}

TEST(MinimizeVerdictTest, PuzzlesWithoutOneSolutionAreLeftAsTheyAre)
{
    // Six full rows and an empty last band. Swapping rows 7 and 8 of one solution gives another,
    // so there are several.
    const std::string several = SAMPLE_SOLUTION.substr(0, 54) + std::string(27, '.');
    const std::string broken = "11" + SAMPLE.substr(2);
    // The solution has a 1 in r9c9, so a 2 there contradicts the other givens. Unlike broken,
    // which has two 1s side by side in row 1, this is about a puzzle without a solution and not
    // about a plain repeat.
    const std::string none = SAMPLE.substr(0, 80) + "2";
    for (const auto& [text, solutions] :
         std::vector<std::pair<std::string, Minimal::Solutions>>{{several, Minimal::Solutions::Several},
                                                                 {broken, Minimal::Solutions::None},
                                                                 {none, Minimal::Solutions::None}}) {
        const Minimal::Minimized minimized = Minimal::Minimize(BoardFromText(text), Minimal::ReadingOrder());
        EXPECT_EQ(solutions, minimized.solutions) << text;
        EXPECT_EQ(BoardText(BoardFromText(text)), BoardText(minimized.puzzle));
        const Minimal::Redundancy redundancy = Minimal::RedundantGivens(BoardFromText(text));
        EXPECT_EQ(solutions, redundancy.solutions) << text;
        EXPECT_TRUE(redundancy.cells.empty());
    }
}

TEST(MinimizeCancellationTest, AFlagSetStopsBoth)
{
    // The flag is set before either call begins, so no timing is involved. It is declared before
    // cancel and so outlives it.
    const std::atomic<bool> stop(true);
    const Cancellation cancel(stop);
    const Sudoku::Board grid = BoardFromText(SAMPLE_SOLUTION);
    EXPECT_THROW(Minimal::Minimize(grid, Minimal::ReadingOrder(), cancel), Cancellation::Cancelled);
    EXPECT_THROW(Minimal::RedundantGivens(grid, cancel), Cancellation::Cancelled);
}

}  // namespace
