// The demonstration program run as a whole process; SudokuTest and the closing lines in-process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "sudoku_test.h"
#include "test_boards.h"

namespace {

const char* const SAMPLE_GRID = R"(+-------+-------+-------+
| 7     | 1     |   9   |
|   9 4 | 6     |     2 |
| 1   3 |   9   |     6 |
+-------+-------+-------+
|   1   |   7   |       |
|     5 |       | 1     |
|       |   8   |   6   |
+-------+-------+-------+
| 2     |   1   | 5   3 |
| 3     |     5 | 9 4   |
|   7   |     8 |     1 |
+-------+-------+-------+

)";

const char* const COMPLETED_GRID = R"(+-------+-------+-------+
| 7 5 6 | 1 3 2 | 8 9 4 |
| 8 9 4 | 6 5 7 | 3 1 2 |
| 1 2 3 | 8 9 4 | 7 5 6 |
+-------+-------+-------+
| 6 1 2 | 5 7 3 | 4 8 9 |
| 4 8 5 | 2 6 9 | 1 3 7 |
| 9 3 7 | 4 8 1 | 2 6 5 |
+-------+-------+-------+
| 2 4 8 | 9 1 6 | 5 7 3 |
| 3 6 1 | 7 2 5 | 9 4 8 |
| 5 7 9 | 3 4 8 | 6 2 1 |
+-------+-------+-------+

)";

// Stands for the 13 lines of the generated grid in an expected text.
const std::string GENERATED_GRID_LINE = "<generated grid>";
const std::string GENERATED_GRID = GENERATED_GRID_LINE + "\n";

const std::string BORDER = "+-------+-------+-------+";

// The lines of text, without their "\n"; a last line without "\n" is kept as it is.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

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

struct Finished {
    int status;
    std::string out;
    std::string err;
};

// Where the program's standard output goes.
enum class Output { Collected, FullDevice, Closed };

// Runs the program with arguments (after its own name), no shell involved,
// collecting standard error and, when output is Collected, standard output.
Finished RunProgram(const std::vector<std::string>& arguments, Output output = Output::Collected)
{
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2 failed: " << errno;
        return {-1, "", ""};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (output) {
        case Output::Collected:
            posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
            break;
        case Output::FullDevice:
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
            break;
        case Output::Closed:
            posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
            break;
    }
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);

    std::string program = SUDOKU_PROGRAM;
    std::vector<std::string> argumentStorage = arguments;
    std::vector<char*> argv = {&program[0]};
    for (std::string& argument : argumentStorage) {
        argv.push_back(&argument[0]);
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawnError = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    Finished finished{-1, "", ""};
    if (spawnError != 0) {
        ADD_FAILURE() << "posix_spawn failed: " << spawnError;
        close(outPipe[0]);
        close(errPipe[0]);
        return finished;
    }

    pollfd streams[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* texts[2] = {&finished.out, &finished.err};
    int open = 2;
    while (open > 0) {
        if (poll(streams, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            ADD_FAILURE() << "poll failed: " << errno;
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (streams[k].fd < 0 || streams[k].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = read(streams[k].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[k]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(streams[k].fd);
                streams[k].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& stream : streams) {
        if (stream.fd >= 0) {
            close(stream.fd);
        }
    }
    while (waitpid(pid, &finished.status, 0) < 0 && errno == EINTR) {
    }
    return finished;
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
