// The solving loop against the reference ratings of the calibration list, and
// every applied step against the puzzle's solution.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "rating/rater.h"
#include "test_boards.h"

namespace {

struct Calibrated {
    std::string puzzle;
    std::string reference;  // ER/EP/ED
};

// The calibration puzzles whose reference ER is at most maxER (timeouts left out).
std::vector<Calibrated> CalibrationUpTo(double maxER)
{
    std::ifstream in(SUDOKU_TEST_DATA_DIR "/rating/se_calibration.txt");
    std::vector<Calibrated> list;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.size() < 83 || line.compare(82, 7, "timeout") == 0) {
            continue;
        }
        if (std::atof(line.c_str() + 82) <= maxER) {
            list.push_back({line.substr(0, 81), line.substr(82)});
        }
    }
    return list;
}

// Reference ER of the puzzles the suite rates: up to the dynamic chains (the
// rest, rated 9.0 and up, goes to the benchmark), a few milliseconds each.
constexpr double FAST_ER = 8.9;

TEST(RatingCalibrationTest, RatesAsTheReference)
{
    const std::vector<Calibrated> list = CalibrationUpTo(FAST_ER);
    ASSERT_GE(list.size(), 100U);
    for (const Calibrated& c : list) {
        const rating::Rating rating = rating::RatePuzzle(test_boards::BoardFromText(c.puzzle));
        EXPECT_EQ(c.reference, rating::FormatRating(rating)) << c.puzzle;
        EXPECT_EQ(rating::Outcome::Rated, rating.outcome) << c.puzzle;
    }
}

TEST(RatingCalibrationTest, NestedChainsRateAsTheReference)
{
    // Decided in nested forcing chains (a second each): a nested chain counts
    // once for each branch that uses it, and an "off" node of a cell's one
    // digit rests on the cell's deleted candidates.
    const Calibrated CASES[] = {
        {"........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3", "10.3/1.2/1.2"},
        {"...4.67....7.....6....7..512..........4.1.5...9.2....8.3.......8....3.9...6.4.1..", "11.1/11.1/2.6"},
    };
    for (const Calibrated& c : CASES) {
        EXPECT_EQ(c.reference, rating::FormatRating(rating::RatePuzzle(test_boards::BoardFromText(c.puzzle))))
            << c.puzzle;
    }
}

TEST(RatingCalibrationTest, EveryStepKeepsTheSolution)
{
    for (const Calibrated& c : CalibrationUpTo(FAST_ER)) {
        Sudoku::Board solution;
        int step = 0;
        rating::RatePuzzle(
            test_boards::BoardFromText(c.puzzle),
            [&](const rating::CandidateGrid& before, const rating::Hint& hint) {
                ++step;
                const auto solved = [&solution](rating::Cell cell) {
                    return solution[rating::RowOf(cell) + 1][rating::ColumnOf(cell) + 1];
                };
                if (hint.Places()) {
                    EXPECT_EQ(solved(hint.cell), hint.digit) << c.puzzle << " step " << step << " " << hint.text;
                }
                if (!hint.direct) {
                    hint.removals.ForEach([&](rating::Cell cell, rating::Digit d) {
                        EXPECT_NE(solved(cell), d) << c.puzzle << " step " << step << " " << hint.text;
                    });
                }
                rating::CandidateGrid after = before;
                rating::ApplyHint(after, hint);
                EXPECT_FALSE(after == before) << c.puzzle << " step " << step << " changes nothing";
            },
            Cancellation(), &solution);
    }
}

TEST(RatingLoopTest, FirstStepIsEdHardestUpToFirstPlacementIsEp)
{
    // The medium example: 28 singles, then pointing 2.6, XY-Wing 4.2 and a unique rectangle 4.5.
    const Sudoku::Board puzzle =
        test_boards::BoardFromText("....3..4...3..46..4..951...6..7..48..4..6..3..52..3..9...195..6..54..3...9..8....");
    std::vector<double> difficulties;
    const rating::Rating rating = rating::RatePuzzle(
        puzzle,
        [&](const rating::CandidateGrid&, const rating::Hint& hint) { difficulties.push_back(hint.difficulty); });
    EXPECT_EQ("4.5/1.2/1.2", rating::FormatRating(rating));
    EXPECT_EQ(static_cast<int>(difficulties.size()), rating.steps);
    EXPECT_EQ(58, rating.steps);
}

TEST(RatingLoopTest, EliminationsBeforeTheFirstPlacementCountForEp)
{
    // Its first step is a pointing, its first placement a naked single.
    const rating::Rating rating = rating::RatePuzzle(test_boards::BoardFromText(
        "..5...987.4..5...1..7......2...48....9.1.....6..2.....3..6..2.......9.7.......5.."));
    EXPECT_EQ("2.3", rating::FormatDifficulty(rating.ep));
    EXPECT_EQ("2.3", rating::FormatDifficulty(rating.ed));
}

TEST(RatingLoopTest, PuzzlesWithoutOneSolutionAreNotRated)
{
    Sudoku::Board empty;
    EXPECT_EQ(rating::Outcome::NotUnique, rating::RatePuzzle(empty).outcome);
    Sudoku::Board broken;
    broken[1][1] = 5;
    broken[1][2] = 5;
    EXPECT_EQ(rating::Outcome::NoSolution, rating::RatePuzzle(broken).outcome);
}

TEST(RatingLoopTest, AFullGridTakesNoStep)
{
    rating::CandidateGrid grid(test_boards::BoardFromText(
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179"));
    const rating::Rating rating = rating::RateGrid(grid);
    EXPECT_EQ(0, rating.steps);
    EXPECT_EQ("0.0/0.0/0.0", rating::FormatRating(rating));
}

TEST(RatingLoopTest, PrintsTenthsAsTheScale)
{
    EXPECT_EQ("6.7", rating::FormatDifficulty(6.6 + 0.1));
    EXPECT_EQ("6.7", rating::FormatDifficulty(6.5 + (0.1 + 0.1)));
    EXPECT_EQ("1.2", rating::FormatDifficulty(1.2));
    EXPECT_EQ("10.5", rating::FormatDifficulty(10.5));
    EXPECT_EQ("20.0", rating::FormatDifficulty(20.0));
}

TEST(RatingLoopTest, DeadlineStopsTheRating)
{
    const Cancellation expired = Cancellation().WithDeadline(Cancellation::Clock::now());
    try {
        rating::RatePuzzle(test_boards::BoardFromText(
                               "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"),
                           rating::StepVisitor(), expired);
        FAIL() << "not cancelled";
    } catch (const Cancellation::Cancelled& cancelled) {
        EXPECT_EQ(Cancellation::Reason::TimedOut, cancelled.reason);
    }
}

}  // namespace
