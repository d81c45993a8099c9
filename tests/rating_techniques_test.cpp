// Each technique of the rating scale on a puzzle whose rated path needs it:
// the step at which it is applied, its difficulty and its words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rating/rater.h"
#include "rating_cases.h"
#include "test_boards.h"

namespace {

using rating_cases::TechniqueCase;
using rating_cases::TECHNIQUES;

class RatingTechniqueTest : public testing::TestWithParam<TechniqueCase> {};

TEST_P(RatingTechniqueTest, AppliedAtItsStepWithItsDifficulty)
{
    const TechniqueCase& c = GetParam();
    std::vector<std::string> steps;
    rating::RatePuzzle(
        test_boards::BoardFromText(c.puzzle), [&steps](const rating::CandidateGrid&, const rating::Hint& hint) {
            steps.push_back(rating::FormatDifficulty(hint.difficulty) + " " + hint.technique + ": " + hint.text);
        });
    ASSERT_GE(static_cast<int>(steps.size()), c.step);
    EXPECT_EQ(c.expected, steps[c.step - 1]);
}

INSTANTIATE_TEST_SUITE_P(Techniques, RatingTechniqueTest, testing::ValuesIn(TECHNIQUES),
                         [](const testing::TestParamInfo<TechniqueCase>& info) { return info.param.name; });

}  // namespace
