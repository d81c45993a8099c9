/*
 * Runs the chain searches of the rating library on fixed candidate grids and checks what each hint
 * concludes, how hard it is rated and how its text reads. The grids come from CHAIN_CASES, and
 * SolutionOf supplies the solved board that no hint may contradict. Several tests pick cases by
 * position, so reordering CHAIN_CASES breaks them: 0 to 2 must be the cycles, 6 a Nishio chain and
 * 9 the dynamic contradiction. Another test applies the hints one after another until the grid is
 * full, and the last checks that a raised stop flag ends a search by exception.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>

#include "cancellation.h"
#include "rating/chains.h"
#include "rating/chains_nodes.h"
#include "rating/scan.h"
#include "rating_cases.h"
#include "solver.h"

namespace {

using rating::CandidateGrid;
using rating::Cell;
using rating::Digit;
using rating::Hint;
using rating_cases::CHAIN_CASES;
using rating_cases::ChainCase;
using rating_cases::Find;
using rating_cases::GridOf;
using rating_cases::Producer;
using rating_cases::SolutionOf;

// Cells count from 0 row by row while names count from 1, so cell 40 has row 40 / 9 = 4 and column
// 40 % 9 = 4 and becomes "r5c5".
std::string CellName(Cell c)
{
    return "r" + std::to_string(c / 9 + 1) + "c" + std::to_string(c % 9 + 1);
}

// "r1c2=3" for a placement, else the removals "r1c2<>3 r4c5<>6" (cells, then digits ascending).
std::string Conclusion(const Hint& hint)
{
    // A placement wins over removals, so removals in a hint that also places a digit do not show
    // up in the result.
    if (hint.Places()) {
        return CellName(hint.cell) + "=" + std::to_string(hint.digit);
    }
    std::string text;
    hint.removals.ForEach(
        [&](Cell c, Digit d) { text += (text.empty() ? "" : " ") + CellName(c) + "<>" + std::to_string(d); });
    return text;
}

// The hint keeps every solution digit and places only solution digits.
void ExpectSound(const Hint& hint, const Sudoku::Board& solution)
{
    // Cells count from 0 but Sudoku::Board is indexed from 1 in both directions, hence the + 1:
    // cell 10 is read at solution[2][2].
    hint.removals.ForEach([&](Cell c, Digit d) {
        EXPECT_NE(solution[c / 9 + 1][c % 9 + 1], d)
            << hint.technique << " removes the solution digit of " << CellName(c);
    });
    if (hint.Places()) {
        EXPECT_EQ(solution[hint.cell / 9 + 1][hint.cell % 9 + 1], hint.digit) << hint.technique;
    }
}

TEST(RatingChainsTest, LengthIncrementRisesAtThresholdsFourSixEightTwelveSixteen)
{
    // complexity - 2 against the thresholds 4, 6, 8, 12, 16, 24, 32, 48, 64, 96.
    const struct {
        // The rows mostly come in pairs around a threshold, which counts only once complexity - 2
        // exceeds it: 6 - 2 = 4 still gives 0, 7 - 2 = 5 gives one tenth, and 99 - 2 = 97 has
        // passed all ten thresholds and gives ten.
        int complexity;
        int tenths;
    } table[] = {{2, 0},  {6, 0},  {7, 1},  {8, 1},  {9, 2},  {10, 2}, {11, 3}, {14, 3}, {15, 4}, {18, 4}, {19, 5},
                 {26, 5}, {27, 6}, {34, 6}, {35, 7}, {50, 7}, {51, 8}, {66, 8}, {67, 9}, {98, 9}, {99, 10}};
    for (const auto& row : table) {
        EXPECT_NEAR(rating::chains::LengthIncrement(row.complexity), row.tenths / 10.0, 1e-9) << row.complexity;
    }
}

TEST(RatingChainsTest, LengthIncrementSumsTenthsInDoublesAsTheScaleDoes)
{
    // An X-chain of 7 nodes (6.6 + 0.1) sorts before an X-cycle of 9 (6.5 + 0.1 + 0.1),
    // though both print as 6.7.
    EXPECT_LT(6.6 + rating::chains::LengthIncrement(7), 6.5 + rating::chains::LengthIncrement(9));
    // Compared exactly, not within a tolerance: the two sums above are equal on paper and differ
    // only by rounding, so another way of adding up the tenths could change which hint sorts
    // first.
    EXPECT_EQ(rating::chains::LengthIncrement(9), 0.1 + 0.1);
}

TEST(RatingChainsTest, EachKindOfChainIsFoundWithItsDifficultyAndConclusion)
{
    for (const ChainCase& chainCase : CHAIN_CASES) {
        SCOPED_TRACE(chainCase.technique);
        const CandidateGrid grid = GridOf(chainCase.grid);
        Hint hint;
        // A search that finds nothing leaves no hint worth comparing, so the test ends here and
        // the remaining cases are not run.
        ASSERT_TRUE(Find(chainCase.producer, grid, hint));
        EXPECT_EQ(hint.technique, chainCase.technique);
        EXPECT_NEAR(hint.difficulty, chainCase.difficulty, 1e-6);
        EXPECT_EQ(Conclusion(hint), chainCase.conclusion);
        EXPECT_FALSE(hint.direct);
        // At least one inference must be written out; a text with the bare conclusion would fail.
        EXPECT_NE(hint.text.find(" -> "), std::string::npos) << hint.text;
        ExpectSound(hint, SolutionOf(grid));
    }
}

TEST(RatingChainsTest, ChainTextWritesEveryNodeFromAssumptionToConclusion)
{
    Hint hint;
    ASSERT_TRUE(rating::FindStaticChains(GridOf(CHAIN_CASES[3].grid), hint));
    // The chain starts from r6c1=4 and arrives at r6c1<>4, so the assumption refutes itself and
    // the candidate is removed.
    EXPECT_EQ(hint.text, "r6c1=4 -> r6c4<>4 -> r8c4=4 -> r9c5<>4 -> r9c1=4 -> r6c1<>4 => r6c1<>4");
    // The same hint object is filled again, so the search has to replace the earlier text
    // completely. Here two branches, parted by "; ", lead from r5c5=1 to r3c1=1 and to r3c1<>1,
    // which cannot both hold.
    ASSERT_TRUE(rating::FindNishioChains(GridOf(CHAIN_CASES[6].grid), hint));
    EXPECT_EQ(hint.text, "r5c5=1 -> r5c1<>1 -> r3c1=1; r5c5=1 -> r6c6<>1 -> r3c6=1 -> r3c1<>1 => r5c5<>1");
}

TEST(RatingChainsTest, CycleTextEndsWithWhatTheCycleRemoves)
{
    // The X-, Y- and XY-cycle: the loop, then " => " and each removal as an "off" node.
    for (const ChainCase& cycle : {CHAIN_CASES[0], CHAIN_CASES[1], CHAIN_CASES[2]}) {
        SCOPED_TRACE(cycle.technique);
        Hint hint;
        ASSERT_TRUE(rating::FindStaticChains(GridOf(cycle.grid), hint));
        std::string removals = cycle.conclusion;
        // Turns the blanks between removals into ", ", so "r1c2<>3 r4c5<>6" becomes "r1c2<>3,
        // r4c5<>6". The search resumes at + 2 because the inserted text itself ends in a blank;
        // from at + 1 it would find that blank again and never finish.
        for (std::size_t at = removals.find(' '); at != std::string::npos; at = removals.find(' ', at + 2)) {
            removals.replace(at, 1, ", ");
        }
        const std::size_t arrow = hint.text.find(" => ");
        ASSERT_NE(arrow, std::string::npos) << hint.text;
        // The 4 is the length of " => ", so the comparison covers everything after the arrow and
        // extra text at the end fails too.
        EXPECT_EQ(hint.text.substr(arrow + 4), removals);
    }
    Hint hint;
    ASSERT_TRUE(rating::FindStaticChains(GridOf(CHAIN_CASES[0].grid), hint));
    // The loop closes on the node it started from, r2c5=7, and the removal r7c4<>7 hits a
    // candidate outside the loop.
    EXPECT_EQ(hint.text, "r2c5=7 -> r1c4<>7 -> r1c7=7 -> r8c7<>7 -> r7c9=7 -> r7c5<>7 -> r2c5=7 => r7c4<>7");
}

TEST(RatingChainsTest, EarlierProducersFindNothingWhereALaterOneIsNeeded)
{
    // The dynamic contradiction grid has no static, Nishio or multiple chain.
    const CandidateGrid grid = GridOf(CHAIN_CASES[9].grid);
    Hint hint;
    EXPECT_FALSE(rating::FindStaticChains(grid, hint));
    EXPECT_FALSE(rating::FindNishioChains(grid, hint));
    EXPECT_FALSE(rating::FindMultipleChains(grid, hint));
}

TEST(RatingChainsTest, DeepNestingUsesDynamicChainsAsInferences)
{
    // On the grid of the plain dynamic contradiction, with dynamic chains as inferences.
    const CandidateGrid grid = GridOf(CHAIN_CASES[9].grid);
    Hint hint;
    ASSERT_TRUE(rating::FindDeepNestedChains(grid, hint));
    EXPECT_EQ(hint.technique, "Dynamic Double Forcing Chains (+ Dynamic Forcing Chains)");
    EXPECT_NEAR(hint.difficulty, 10.7, 1e-6);
    EXPECT_EQ(Conclusion(hint), "r8c3<>3");
    ExpectSound(hint, SolutionOf(grid));
}

TEST(RatingChainsTest, NoChainHintRemovesASolutionDigitAlongASolvingPath)
{
    // Each grid is solved with singles and chains alone, every chain hint checked.
    for (const ChainCase& chainCase : CHAIN_CASES) {
        // The searches tried below stop at DynamicPlus, so a grid that needs nested chains would
        // fail their assertion.
        if (chainCase.producer == Producer::Nested) {
            continue;
        }
        SCOPED_TRACE(chainCase.technique);
        CandidateGrid grid = GridOf(chainCase.grid);
        // Taken before the grid changes, so an unsound hint is measured against the original
        // solution and cannot distort it.
        const Sudoku::Board solution = SolutionOf(grid);
        // The bound keeps a hint that changes nothing from looping forever; the check for a full
        // grid after the loop then reports it.
        for (int step = 0; step < 200 && !grid.Full(); ++step) {
            bool placed = false;
            // Stops at the first single and starts a new step, because placing a digit changes the
            // candidates of other cells.
            for (Cell c = 0; c < 81 && !placed; ++c) {
                const rating::Digits candidates = grid.Candidates(c);
                if (grid.Value(c) == 0 && rating::CountBits(candidates) == 1) {
                    // Digit d is bit d - 1, so the mask 0b000010000 has four trailing zeros and
                    // gives 5. __builtin_ctz is undefined for 0, which the test for exactly one
                    // bit rules out.
                    grid.Place(c, static_cast<Digit>(__builtin_ctz(candidates) + 1));
                    placed = true;
                }
            }
            if (placed) {
                continue;
            }
            Hint hint;
            // The || chain goes from the simplest search to the most involved and stops at the
            // first success, so hint holds the result of that search.
            ASSERT_TRUE(Find(Producer::Static, grid, hint) || Find(Producer::Nishio, grid, hint) ||
                        Find(Producer::Multiple, grid, hint) || Find(Producer::Dynamic, grid, hint) ||
                        Find(Producer::DynamicPlus, grid, hint));
            // Checked before the hint is applied, so that the failure names the technique that
            // caused it.
            ExpectSound(hint, solution);
            hint.removals.ForEach([&](Cell c, Digit d) { grid.Remove(c, d); });
            if (hint.Places()) {
                grid.Place(hint.cell, hint.digit);
            }
        }
        EXPECT_TRUE(grid.Full());
    }
}

TEST(RatingChainsTest, ASetFlagStopsTheSearch)
{
    // Raised before either search begins, so both must look at the flag themselves while running.
    std::atomic<bool> stop{true};
    Hint hint;
    EXPECT_THROW(rating::FindDynamicChains(GridOf(CHAIN_CASES[9].grid), hint, Cancellation(stop)),
                 Cancellation::Cancelled);
    // This grid has no static chain, as a test above shows, so a search that ignored the flag
    // would return false here instead of throwing.
    EXPECT_THROW(rating::FindStaticChains(GridOf(CHAIN_CASES[9].grid), hint, Cancellation(stop)),
                 Cancellation::Cancelled);
}

}  // namespace
