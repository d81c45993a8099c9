// The demonstration program run as a whole process; SudokuTest and the closing lines in-process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "process_runner.h"
#include "sudoku_test.h"
#include "test_boards.h"
#include "test_support.h"

namespace {

using test_boards::COMPLETED_GRID;
using test_boards::SAMPLE_GRID;
using test_process::Finished;
using test_process::Output;
using test_support::Lines;

// Stands for the 13 lines of the generated grid in an expected text.
const std::string GENERATED_GRID_LINE = "<generated grid>";
const std::string GENERATED_GRID = GENERATED_GRID_LINE + "\n";

const std::string BORDER = "+-------+-------+-------+";

// The 81 digits of a generated grid at lines[first..first+12], checking its
// frame, its spacing and that every cell holds a digit; empty if the shape is wrong.
std::string GridDigits(const std::vector<std::string>& lines, std::size_t first)
{
    std::string digits;
    for (std::size_t k = 0; k < 13; ++k) {
        const std::string& line = lines[first + k];
        if (k % 4 == 0) {
            EXPECT_EQ(BORDER, line) << "grid line " << k;
            continue;
        }
        EXPECT_EQ(25u, line.size()) << "grid line " << k << ": " << line;
        for (std::size_t column = 0; column < line.size(); ++column) {
            const char c = line[column];
            if (column % 8 == 0) {
                EXPECT_EQ('|', c) << "grid line " << k << ": " << line;
            } else if (column % 2 == 0) {
                EXPECT_TRUE(c >= '1' && c <= '9') << "grid line " << k << ": " << line;
                digits += c;
            } else {
                EXPECT_EQ(' ', c) << "grid line " << k << ": " << line;
            }
        }
    }
    return digits;
}

// Compares output with expected line by line; the GENERATED_GRID placeholder
// matches any 13-line grid of a complete board that satisfies the rules.
void ExpectOutput(const std::string& expected, const std::string& output)
{
    ASSERT_FALSE(output.empty());
    EXPECT_EQ('\n', output.back());
    const std::vector<std::string> expectedLines = Lines(expected);
    const std::vector<std::string> lines = Lines(output);
    ASSERT_EQ(expectedLines.size() + 12, lines.size()) << output;
    std::size_t line = 0;
    for (const std::string& expectedLine : expectedLines) {
        if (expectedLine == GENERATED_GRID_LINE) {
            const std::string digits = GridDigits(lines, line);
            EXPECT_TRUE(test_boards::IsCompleteGrid(digits)) << "generated board breaks the rules: " << digits;
            line += 13;
        } else {
            EXPECT_EQ(expectedLine, lines[line]) << "line " << line + 1;
            ++line;
        }
    }
}

const std::string PROGRAM_OUTPUT = std::string("Board1:\n") + SAMPLE_GRID + "Board2:\n" + GENERATED_GRID +
                                   "\n"
                                   "B1 Satisfies Rules: TRUE\n"
                                   "B2 Satisfies Rules: TRUE\n"
                                   "B1 completed:\n" +
                                   COMPLETED_GRID;

const std::string SUDOKU_TEST_OUTPUT =
    std::string(SAMPLE_GRID) + GENERATED_GRID + "\n" + "B1 completed:\n" + COMPLETED_GRID;

// Runs the program with arguments (after its own name), no shell involved,
// collecting standard error and, when output is Collected, standard output.
Finished RunProgram(const std::vector<std::string>& arguments, Output output = Output::Collected)
{
    return test_process::Run(SUDOKU_PROGRAM, arguments, "/dev/null", output);
}

struct ArgumentCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const ArgumentCase& argumentCase, std::ostream* out)
{
    *out << argumentCase.name << " (" << argumentCase.arguments.size() << " arguments)";
}

class DemonstrationTest : public ::testing::TestWithParam<ArgumentCase> {};

// Arguments are never read: whatever they are, only the generated board varies.
TEST_P(DemonstrationTest, WritesTheFixedSequenceAndExitsWithZero)
{
    const Finished finished = RunProgram(GetParam().arguments);
    ASSERT_TRUE(WIFEXITED(finished.status)) << "status " << finished.status << "\n" << finished.err;
    EXPECT_EQ(0, WEXITSTATUS(finished.status));
    EXPECT_EQ("", finished.err);
    EXPECT_EQ(47u, Lines(finished.out).size());
    ExpectOutput(PROGRAM_OUTPUT, finished.out);
}

INSTANTIATE_TEST_SUITE_P(Arguments, DemonstrationTest,
                         ::testing::Values(ArgumentCase{"None", {}},
                                           ArgumentCase{"Several", {"a", "-", "--", "--version", "1", "B1"}},
                                           ArgumentCase{"Help", {"--help"}}, ArgumentCase{"Empty", {""}},
                                           ArgumentCase{"Long", {std::string(100000, 'z')}},
                                           ArgumentCase{"OddBytes", {"\xff\xfe", "\t\n", "%s%n%d"}}),
                         [](const ::testing::TestParamInfo<ArgumentCase>& info) {
                             return std::string(info.param.name);
                         });

struct OutputFailureCase {
    const char* name;
    Output output;
};

void PrintTo(const OutputFailureCase& failureCase, std::ostream* out)
{
    *out << failureCase.name;
}

class DemonstrationOutputFailureTest : public ::testing::TestWithParam<OutputFailureCase> {};

// Output that cannot be written is reported, once, and the run does not count as a success.
TEST_P(DemonstrationOutputFailureTest, ReportsOneLineOnStandardErrorAndExitsWithNonZero)
{
    if (GetParam().output == Output::FullDevice && access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "this system has no writable /dev/full";
    }
    const Finished finished = RunProgram({}, GetParam().output);
    ASSERT_TRUE(WIFEXITED(finished.status)) << "status " << finished.status << "\n" << finished.err;
    EXPECT_NE(0, WEXITSTATUS(finished.status));
    EXPECT_EQ("sudoku: error writing standard output\n", finished.err);
}

INSTANTIATE_TEST_SUITE_P(Outputs, DemonstrationOutputFailureTest,
                         ::testing::Values(OutputFailureCase{"FullDevice", Output::FullDevice},
                                           OutputFailureCase{"Closed", Output::Closed}),
                         [](const ::testing::TestParamInfo<OutputFailureCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SudokuTestProcedureTest, WritesGridsAndCompletionWithoutLabels)
{
    std::string output;
    {
        const test_boards::CoutCapture capture;
        SudokuTest();
        output = capture.Text();
    }
    EXPECT_EQ(43u, Lines(output).size());
    ExpectOutput(SUDOKU_TEST_OUTPUT, output);
}

struct CompletionCase {
    const char* name;
    bool unableToFinish;
    std::string expected;
};

// The closing lines depend on the flag alone: a board that cannot be finished is not shown.
TEST(WriteCompletionTest, WritesTheClosingLinesForTheFlag)
{
    const CompletionCase CASES[] = {
        {"cannot be finished", true, "B1 cannot be finished\n"},
        {"completed", false, std::string("B1 completed:\n") + COMPLETED_GRID},
    };
    for (const CompletionCase& c : CASES) {
        SCOPED_TRACE(c.name);
        Sudoku::Board b1 = test_boards::BoardFromText(test_boards::SAMPLE_SOLUTION);
        std::string output;
        {
            const test_boards::CoutCapture capture;
            WriteCompletion(b1, c.unableToFinish);
            output = capture.Text();
        }
        EXPECT_EQ(c.expected, output);
    }
}

}  // namespace
