// The BUG producer on puzzles whose type-3 naked set once took solved cells
// as members: every step keeps the solution and the loop solves the puzzle.
#include <gtest/gtest.h>

#include <string>

#include "rating/rater.h"
#include "test_boards.h"

namespace {

class RatingBugTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RatingBugTest, EveryStepKeepsTheSolution)
{
    Sudoku::Board solution;
    int step = 0;
    std::string firstWrongStep;
    // Cells count rows and columns from 0 while the board is indexed from 1, hence the + 1 on
    // both.
    const auto solved = [&solution](rating::Cell cell) {
        return solution[rating::RowOf(cell) + 1][rating::ColumnOf(cell) + 1];
    };
    // The visitor reads solution while the rating is still running, so RatePuzzle has to fill it
    // before it reports the first step.
    const rating::Rating rating = rating::RatePuzzle(
        test_boards::BoardFromText(GetParam()),
        [&](const rating::CandidateGrid&, const rating::Hint& hint) {
            ++step;
            bool keeps = !hint.Places() || solved(hint.cell) == hint.digit;
            // A direct hint is judged by its placement alone; for the others, a single removal
            // that hits the solution's digit clears keeps.
            if (!hint.direct) {
                hint.removals.ForEach([&](rating::Cell cell, rating::Digit d) { keeps = keeps && solved(cell) != d; });
            }
            // An empty string means no wrong step so far. Only the first is kept, since later ones
            // may merely follow from it.
            if (!keeps && firstWrongStep.empty()) {
                firstWrongStep = "step " + std::to_string(step) + " " + hint.technique + ": " + hint.text;
            }
        },
        Cancellation(), &solution);
    EXPECT_EQ("", firstWrongStep);
    EXPECT_EQ(rating::Outcome::Rated, rating.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    SolvedCellsInTheHouse, RatingBugTest,
    ::testing::Values("..14.7...5.....6.....8.....4.86...7.....2.3...........63..5...........41.2.......",
                      ".1.....9......4....6..8.2....3.92.5..2.8...1.6...1.4........5......39...2...5186."));

}  // namespace
