// The progress line's text: items done, rate, time elapsed, and with a total
// what is left and an estimate of the time it takes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

#include "progress.h"

namespace {

// Checks the progress text against a table of exact strings: one parameterized test formats each
// row's counts and elapsed time, and the row's name labels the result.
struct TextCase {
    const char* name;
    std::uint64_t done;
    // 0 stands for no total: the expected text then has no "of", "left" or "to go" part.
    std::uint64_t total;
    std::chrono::milliseconds elapsed;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes.
void PrintTo(const TextCase& textCase, std::ostream* out)
{
    *out << textCase.name;
}

class ProgressTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ProgressTextTest, SaysDoneRateElapsedAndWhatIsLeft)
{
    const TextCase& textCase = GetParam();
    EXPECT_EQ(textCase.text,
              sudoku_tool::ProgressLine::Text("puzzles", textCase.done, textCase.total, textCase.elapsed));
}

// Fractions are cut, so 2500 ms reads 0:00:02. Hours pins the estimate to the uncut rate: 36000 in
// 3723 s is 9.67/s, printed as 9/s, but 36000 left at 9/s would give 1:06:40. With nothing done
// there is no rate to divide by, hence no estimate. Names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressTextTest,
    ::testing::Values(TextCase{"NoTotal", 48000, 0, std::chrono::milliseconds(2500),
                               "48000 puzzles, 19200/s, 0:00:02 elapsed"},
                      TextCase{"Total", 1200, 5000, std::chrono::milliseconds(8000),
                               "1200 of 5000 puzzles, 150/s, 0:00:08 elapsed, 3800 left, about 0:00:25 to go"},
                      TextCase{"Hours", 36000, 72000, std::chrono::milliseconds(3723000),
                               "36000 of 72000 puzzles, 9/s, 1:02:03 elapsed, 36000 left, about 1:02:03 to go"},
                      TextCase{"NothingDoneYet", 0, 10, std::chrono::milliseconds(1500),
                               "0 of 10 puzzles, 0/s, 0:00:01 elapsed, 10 left"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
