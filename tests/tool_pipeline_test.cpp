// sudoku-tool's record loop, run in-process on string streams: answers in
// input order, diagnostics, files, exit status and output that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "commands.h"
#include "pipeline.h"
#include "records.h"
#include "test_boards.h"
#include "text_forms.h"

namespace {

using sudoku_tool::OutputSettings;
using sudoku_tool::RunRecords;
using sudoku_tool::Streams;
using test_boards::BoardFromText;
using test_boards::SAMPLE;
using test_boards::SAMPLE_SOLUTION;

const std::string COUNTED = SUDOKU_TEST_DATA_DIR "/tool/counted_puzzles.txt";
// No file of this name may be added to the test data: the tests below expect opening it to fail.
const std::string MISSING = SUDOKU_TEST_DATA_DIR "/tool/no-such-file.txt";
const std::string MIXED = SUDOKU_TEST_DATA_DIR "/tool/mixed_puzzles.txt";

// The answers (and diagnostics) of one in-process run.
struct Outcome {
    sudoku_tool::ExitStatus status;
    std::string output;
    // Stays empty when a test lets the run write answers and diagnostics to one stream to see
    // their order.
    std::string diagnostics;
};

// An empty list of files reads input, as the name "-" does. Both outputs are kept apart here, so
// tests of the order between them call RunRecords themselves with one shared stream.
Outcome RunInProcess(const std::vector<std::string>& files, const sudoku_tool::Work& work, const char* format,
                     const std::string& input, const sudoku_tool::RunSettings& settings = sudoku_tool::RunSettings())
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const sudoku_tool::ExitStatus status =
        RunRecords(files, work, OutputSettings{format}, Streams{in, out, err}, settings);
    return {status, out.str(), err.str()};
}

sudoku_tool::RunSettings Jobs(unsigned jobs)
{
    sudoku_tool::RunSettings settings;
    settings.jobs = jobs;
    return settings;
}

TEST(RunRecordsTest, AnswersEveryRecordInOrderAndGoesOnAfterABadOne)
{
    const std::string input = SAMPLE + "\n# comment\nx\n\n" + sudoku_tool::BoardGrid(BoardFromText(SAMPLE)) +
                              SAMPLE.substr(0, 80) + "\n" + SAMPLE + ":1\n";
    const Outcome outcome = RunInProcess({}, sudoku_tool::SolveAnswer, "line", input);
    EXPECT_EQ(SAMPLE_SOLUTION + "\ninvalid\n" + SAMPLE_SOLUTION + "\ninvalid\n" + SAMPLE_SOLUTION + "\n",
              outcome.output);
    EXPECT_EQ(
        "-:3: expected a cell (1-9, or one of . 0 - _ * for a blank), found 'x' at column 1\n"
        "-:19: expected 81 cells, found 80\n",
        outcome.diagnostics);
    // One unreadable record settles the status, although good records follow it.
    EXPECT_EQ(sudoku_tool::ExitStatus::Failure, outcome.status);
}

TEST(RunRecordsTest, DiagnosticComesJustBeforeItsAnswer)
{
    // One stream takes both outputs, since two separate ones could not show which was written
    // first.
    std::istringstream in(SAMPLE + "\nx\n" + SAMPLE + "\n");
    std::ostringstream shared;
    EXPECT_EQ(sudoku_tool::ExitStatus::Failure,
              RunRecords({"-"}, sudoku_tool::CheckAnswer, OutputSettings{"line"}, Streams{in, shared, shared}));
    EXPECT_EQ(
        "incomplete\n"
        "-:2: expected a cell (1-9, or one of . 0 - _ * for a blank), found 'x' at column 1\n"
        "invalid\n"
        "incomplete\n",
        shared.str());
}

TEST(RunRecordsTest, AllGoodIsQuietSuccess)
{
    // The last record has no newline at its end and must still be answered. An incomplete board is
    // a proper answer, not a failure.
    const Outcome outcome = RunInProcess({"-"}, sudoku_tool::CheckAnswer, "line", SAMPLE + "\n" + SAMPLE_SOLUTION);
    EXPECT_EQ("incomplete\ncomplete\n", outcome.output);
    EXPECT_EQ("", outcome.diagnostics);
    EXPECT_EQ(sudoku_tool::ExitStatus::Success, outcome.status);
}

TEST(RunRecordsTest, GridFormatWritesBoardsAsGridsAndWordsWithAnEmptyLine)
{
    // The extra digit makes a record of 82 cells, which cannot be read. In the grid format its
    // word is followed by an empty line, so that answers stay apart as grids do.
    const Outcome outcome = RunInProcess({}, sudoku_tool::SolveAnswer, "grid", SAMPLE + "\n" + "1" + SAMPLE + "\n");
    EXPECT_EQ(sudoku_tool::BoardGrid(BoardFromText(SAMPLE_SOLUTION)) + "invalid\n\n", outcome.output);
}

TEST(RunRecordsTest, FilesInOrderAndAMissingOneSaidAndSkipped)
{
    // COUNTED stands on both sides of the missing file and of standard input, so the run has to go
    // on after the failure and be able to read one file twice.
    const Outcome outcome = RunInProcess(
        {COUNTED, MISSING, "-", COUNTED},
        [](const Sudoku::Board& b, const Cancellation&) { return sudoku_tool::CountAnswer(b, 2, Cancellation()); },
        "line", SAMPLE + "\n");
    const std::string counted = "1\n1\n1\n0\n0\n2+\n2+\n2+\n";
    EXPECT_EQ(counted + "1\n" + counted, outcome.output);
    EXPECT_EQ("sudoku-tool: " + MISSING + ": cannot open: " + std::strerror(ENOENT) + "\n", outcome.diagnostics);
    // All other records are answered, but the file that could not be opened still makes the status
    // Error.
    EXPECT_EQ(sudoku_tool::ExitStatus::Error, outcome.status);
}

TEST(RunRecordsTest, FileNamedInTheDiagnosticWithTheLineOfTheRecord)
{
    const Outcome outcome = RunInProcess({"-", COUNTED}, sudoku_tool::SolveAnswer, "line", "\n\n1234\n");
    EXPECT_EQ("-:3: expected 81 cells, found 4\n", outcome.diagnostics);
    EXPECT_EQ(sudoku_tool::ExitStatus::Failure, outcome.status);
}

// An output that fails with error: at every write, or, when failAtFlush, only
// when flushed with something written (it then keeps what is written).
class FailingOutput : public std::streambuf {
public:
    FailingOutput(int error, bool failAtFlush) : _error(error), _failAtFlush(failAtFlush) {}

protected:
    // The buffer has no room of its own, so each character written arrives here. errno is set just
    // before the failure because the expected message takes its reason from it.
    int_type overflow(int_type c) override
    {
        if (!_failAtFlush) {
            errno = _error;
            return traits_type::eof();
        }
        // The character is dropped; noting that something was written is enough for sync to fail
        // later.
        _written = true;
        return c;
    }

    // A flush with nothing written succeeds, so a run that flushes early is not stopped for it.
    // Returning -1 makes the stream's flush set its error state.
    int sync() override
    {
        if (!_written) {
            return 0;
        }
        errno = _error;
        return -1;
    }

private:
    int _error;
    bool _failAtFlush;
    bool _written = false;
};

struct FailureCase {
    const char* name;
    // The errno value to fail with. With 0 there is no reason to give, and the message is expected
    // to end without one.
    int error;
    bool failAtFlush;
    sudoku_tool::ExitStatus status;
    std::string diagnostics;
};

// GoogleTest finds this by overload when it prints a parameter, so a failing case shows its name
// instead of its raw bytes.
void PrintTo(const FailureCase& failureCase, std::ostream* out)
{
    *out << failureCase.name;
}

class OutputFailureTest : public ::testing::TestWithParam<FailureCase> {};

// A closed pipe ends the run quietly; any other failure says so on one line.
// Either way no more records are answered.
TEST_P(OutputFailureTest, StopsAtOnce)
{
    const FailureCase& failure = GetParam();
    std::string input;
    // Far more records than a run should get through after its first failed write, so that
    // stopping early can be seen in the number answered.
    for (int k = 0; k < 1000; ++k) {
        input += SAMPLE + "\n";
    }
    std::istringstream in(input);
    FailingOutput buffer(failure.error, failure.failAtFlush);
    std::ostream out(&buffer);
    std::ostringstream err;
    int answered = 0;
    const sudoku_tool::Work work = [&answered](const Sudoku::Board& b, const Cancellation&) {
        ++answered;
        return sudoku_tool::CheckAnswer(b, Cancellation());
    };
    EXPECT_EQ(failure.status, RunRecords({}, work, OutputSettings{"line"}, Streams{in, out, err}));
    EXPECT_EQ(failure.diagnostics, err.str());
    // When only the flush fails, the writes before it look good and all records may rightly be
    // answered, so there is no bound to check.
    if (!failure.failAtFlush) {
        EXPECT_LT(answered, 1000);
    }
}

// Each kind of failure is tried at the first write and at the flush, as an error may show up only
// at the end. EPIPE counts as success without a message, ENOSPC as an error with its reason.
INSTANTIATE_TEST_SUITE_P(
    Failures, OutputFailureTest,
    ::testing::Values(FailureCase{"ClosedPipe", EPIPE, false, sudoku_tool::ExitStatus::Success, ""},
                      FailureCase{"ClosedPipeAtTheEnd", EPIPE, true, sudoku_tool::ExitStatus::Success, ""},
                      FailureCase{"DiskFull", ENOSPC, false, sudoku_tool::ExitStatus::Error,
                                  std::string("sudoku-tool: cannot write the output: ") + std::strerror(ENOSPC) + "\n"},
                      FailureCase{"DiskFullAtTheEnd", ENOSPC, true, sudoku_tool::ExitStatus::Error,
                                  std::string("sudoku-tool: cannot write the output: ") + std::strerror(ENOSPC) + "\n"},
                      FailureCase{"UnknownError", 0, false, sudoku_tool::ExitStatus::Error,
                                  "sudoku-tool: cannot write the output\n"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

struct WorkCase {
    const char* name;
    sudoku_tool::Work work;
    const char* format;
};

void PrintTo(const WorkCase& workCase, std::ostream* out)
{
    *out << workCase.name;
}

class JobsTest : public ::testing::TestWithParam<WorkCase> {};

// Several threads give the answers and diagnostics of one, byte for byte and
// in the same order relative to each other (one stream takes both), for a few
// hundred records among which some cannot be read, from files and standard input.
TEST_P(JobsTest, OutputIsTheSameForAnyNumberOfThreads)
{
    // Read as binary, so that standard input gets the same bytes that the run reads from the file
    // itself.
    std::ifstream mixed(MIXED, std::ios::binary);
    const std::string input((std::istreambuf_iterator<char>(mixed)), std::istreambuf_iterator<char>());
    // A line of 81 cells and its newline takes 82 bytes, so this asks for more than 300 such
    // lines. With a small or missing file the threads would have too little to get out of order.
    ASSERT_GT(input.size(), 300 * 82u);
    // Streams are made afresh for each run, since reading uses up the input. Answers and
    // diagnostics share one stream, and Outcome's diagnostics stay empty.
    const auto run = [&input](unsigned jobs) {
        std::istringstream in(input);
        std::ostringstream shared;
        const sudoku_tool::ExitStatus status = RunRecords(
            {MIXED, "-"}, GetParam().work, OutputSettings{GetParam().format}, Streams{in, shared, shared}, Jobs(jobs));
        return Outcome{status, shared.str(), ""};
    };
    const Outcome one = run(1);
    std::istringstream lines(one.output);
    int diagnostics = 0;
    for (std::string line; std::getline(lines, line);) {
        // Diagnostics are known by the source's name at the start of the line, the file's path or
        // "-".
        diagnostics += line.rfind(MIXED + ":", 0) == 0 || line.rfind("-:", 0) == 0 ? 1 : 0;
    }
    // Without this check the comparison below could pass on input that has no unreadable records
    // and so tests nothing about the order of diagnostics.
    EXPECT_EQ(2 * 13, diagnostics) << "13 in each copy of the file";
    for (const unsigned jobs : {2U, 4U}) {
        const Outcome several = run(jobs);
        EXPECT_EQ(one.status, several.status) << jobs << " jobs";
        // EXPECT_TRUE on the comparison keeps two outputs of hundreds of lines out of the failure
        // message.
        EXPECT_TRUE(one.output == several.output) << jobs << " jobs: the output differs";
    }
}

// The grid case has answers of several lines, which would show lines of different records getting
// mixed.
INSTANTIATE_TEST_SUITE_P(Subcommands, JobsTest,
                         ::testing::Values(WorkCase{"Solve", sudoku_tool::SolveAnswer, "line"},
                                           WorkCase{"SolveUniqueGrid", sudoku_tool::UniqueSolveAnswer, "grid"},
                                           WorkCase{"Count",
                                                    [](const Sudoku::Board& b, const Cancellation&) {
                                                        return sudoku_tool::CountAnswer(b, 3, Cancellation());
                                                    },
                                                    "line"},
                                           WorkCase{"Check", sudoku_tool::CheckAnswer, "line"}),
                         [](const ::testing::TestParamInfo<WorkCase>& info) { return std::string(info.param.name); });

// A closed pipe ends the run quietly but keeps the status earned before it:
// a failure, or a file that could not be read.
TEST(OutputFailureTest, ClosedPipeKeepsTheStatusEarnedBefore)
{
    std::string many;
    for (int k = 0; k < 1000; ++k) {
        many += SAMPLE + "\n";
    }
    struct Case {
        std::vector<std::string> files;
        std::string input;
        sudoku_tool::ExitStatus status;
    };
    // A closed pipe alone would give Success. Here the unreadable first record must leave Failure,
    // and the file that cannot be opened must leave Error.
    for (const Case& run : {Case{{"-"}, "x\n" + many, sudoku_tool::ExitStatus::Failure},
                            Case{{MISSING, "-"}, many, sudoku_tool::ExitStatus::Error}}) {
        std::istringstream in(run.input);
        // Fails only at a flush, so the first record can be answered and earn its status before
        // the pipe turns out to be closed.
        FailingOutput buffer(EPIPE, true);
        std::ostream out(&buffer);
        std::ostringstream err;
        EXPECT_EQ(run.status.Code(),
                  RunRecords(run.files, sudoku_tool::SolveAnswer, OutputSettings{"line"}, Streams{in, out, err}).Code())
            << err.str();
    }
}

// Answers with a problem write it on the diagnostics, in order, and nothing on the output.
TEST(RunIndicesTest, AnswersEachIndexInOrderForAnyNumberOfThreads)
{
    // Index 5 gives 25, while 10 % 7 = 3 makes 10 a failure with the problem "puzzle 10: none".
    // The answer is computed from the index alone, so it does not matter which thread does it.
    const sudoku_tool::IndexWork work = [](std::uint64_t index, const Cancellation&) {
        sudoku_tool::Answer answer;
        if (index % 7 == 3) {
            answer.failed = true;
            answer.problem = "puzzle " + std::to_string(index) + ": none";
        } else {
            answer.value = sudoku_tool::Counted{index * index, false};
        }
        return answer;
    };
    std::string expected;
    // RunIndices takes a first index and a number of indices: 5 and 100 cover 5 to 104. The
    // failures are spread over this range, so the shared stream shows problems and answers in
    // turn.
    for (std::uint64_t index = 5; index < 105; ++index) {
        expected += index % 7 == 3 ? "sudoku-tool: puzzle " + std::to_string(index) + ": none\n"
                                   : std::to_string(index * index) + "\n";
    }
    for (const unsigned jobs : {1U, 2U, 4U}) {
        std::istringstream in;
        std::ostringstream shared;
        EXPECT_EQ(sudoku_tool::ExitStatus::Failure, sudoku_tool::RunIndices(5, 100, work, OutputSettings{"line"},
                                                                            Streams{in, shared, shared}, Jobs(jobs)));
        EXPECT_EQ(expected, shared.str()) << jobs << " jobs";
    }
}

// The threads of this process.
std::size_t ThreadCount()
{
    std::size_t count = 0;
    // Linux keeps one directory here for each thread of the process.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        count += task.is_directory() ? 1 : 0;
    }
    return count;
}

// More jobs than hardware threads start no more threads than the hardware runs.
TEST(RunRecordsTest, NoMoreThreadsThanTheHardwareRuns)
{
    std::string input;
    for (int k = 0; k < 4000; ++k) {
        input += SAMPLE + "\n";
    }
    // Threads that were there before the run, the test's own among them, are not the run's doing
    // and are allowed for in the bound below.
    const std::size_t before = ThreadCount();
    std::atomic<std::size_t> most{0};
    std::atomic<int> answered{0};
    const sudoku_tool::Work work = [&](const Sudoku::Board& b, const Cancellation& cancel) {
        // Listing the directory for each record would be slow, so every hundredth answer takes a
        // sample, 40 in all for 4000 records.
        if (++answered % 100 == 0) {
            const std::size_t now = ThreadCount();
            std::size_t seen = most.load();
            // Keeps the largest number seen by any thread. A failed exchange loads the current
            // value into seen, so the loop ends once now is stored or another thread has stored at
            // least as much.
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
        }
        return sudoku_tool::SolveAnswer(b, cancel);
    };
    const Outcome outcome = RunInProcess({}, work, "line", input, Jobs(sudoku_tool::MAX_JOBS));
    EXPECT_EQ(sudoku_tool::ExitStatus::Success, outcome.status);
    // hardware_concurrency may return 0 when the number is not known; one thread is allowed then.
    EXPECT_LE(most.load(), before + std::max(1U, std::thread::hardware_concurrency()));
}

// A few records are answered on every thread at once, also when they are
// fewer than a batch holds: each record's work waits until all have started
// (for at most a minute, a bound on a wait that must end, not a measure).
TEST(RunRecordsTest, FewRecordsAreAnsweredOnEveryThreadAtOnce)
{
    // As many records as threads, so that all can be in work together only if each thread takes
    // exactly one. Four at most keeps the test small on large machines.
    const unsigned threads = std::min(4U, std::max(1U, std::thread::hardware_concurrency()));
    std::string input;
    for (unsigned k = 0; k < threads; ++k) {
        input += SAMPLE + "\n";
    }
    std::atomic<unsigned> started{0};
    std::atomic<unsigned> metAll{0};
    const sudoku_tool::Work work = [&](const Sudoku::Board& b, const Cancellation& cancel) {
        ++started;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        // Holds this record until the others have started too. The deadline turns a run that works
        // one by one into a failed test instead of one that hangs.
        while (started.load() < threads && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Counts the records that saw all others started. With four records answered in turn, the
        // first three would time out and only the last would count, giving 1 instead of 4.
        metAll += started.load() >= threads ? 1 : 0;
        return sudoku_tool::SolveAnswer(b, cancel);
    };
    const Outcome outcome = RunInProcess({}, work, "line", input, Jobs(threads));
    EXPECT_EQ(sudoku_tool::ExitStatus::Success, outcome.status);
    EXPECT_EQ(threads, metAll.load()) << "records answered one after another";
}

// An interruption stops the run: no more is read or written, and the status says so.
TEST(InterruptionTest, StopsTheRunWithStatus130)
{
    std::string input;
    for (int k = 0; k < 1000; ++k) {
        input += SAMPLE + "\n";
    }
    std::atomic<bool> interrupted{false};
    std::atomic<int> answered{0};
    const sudoku_tool::Work work = [&](const Sudoku::Board& b, const Cancellation&) {
        // The increment is atomic, so exactly one record sees 100 and raises the flag, from inside
        // the work and while the other thread may be busy.
        if (++answered == 100) {
            interrupted = true;
        }
        return sudoku_tool::CheckAnswer(b, Cancellation());
    };
    sudoku_tool::RunSettings settings = Jobs(2);
    // The settings hold a pointer, so the flag has to outlive the run.
    settings.interrupted = &interrupted;
    const Outcome outcome = RunInProcess({}, work, "line", input, settings);
    EXPECT_EQ(sudoku_tool::ExitStatus::Interrupted, outcome.status);
    // Records already in work when the flag goes up may still be finished, so the test asks only
    // that the run stops before the end.
    EXPECT_LT(answered.load(), 1000);
    // Less than 100 answers may be written, although 100 were started: the answers pending at the
    // interruption are dropped.
    EXPECT_LT(outcome.output.size(), 100 * std::string("incomplete\n").size());
    EXPECT_EQ("", outcome.diagnostics);
}

// On a terminal a progress line is drawn with "\r" and taken away for each
// diagnostic and at the end.
TEST(ProgressTest, LineIsDrawnAndClearedAroundDiagnostics)
{
    // One thread keeps the count that the progress line shows predictable, as the pattern below
    // expects exactly 64 records.
    sudoku_tool::RunSettings settings = Jobs(1);
    settings.progress = true;
    // With both times at zero the line is drawn without waiting, however fast the run is.
    settings.progressTiming = {std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    std::string input;
    for (int k = 0; k < 200; ++k) {
        input += (k == 150 ? std::string("x") : SAMPLE) + "\n";
    }
    const Outcome outcome = RunInProcess({}, sudoku_tool::CheckAnswer, "line", input, settings);
    // The rate depends on the machine, so the pattern leaves its number open.
    EXPECT_TRUE(std::regex_search(outcome.diagnostics, std::regex("\r64 records, [0-9]+/s, 0:00:00 elapsed")))
        << outcome.diagnostics;
    EXPECT_EQ(std::string::npos, outcome.diagnostics.find("left")) << "no total is known";
    const std::size_t diagnostic = outcome.diagnostics.find("-:151:");
    ASSERT_NE(std::string::npos, diagnostic) << outcome.diagnostics;
    // Clearing means going back to the start of the line, writing spaces over it and going back
    // again. The text before the diagnostic has to end with this, or the message would be mixed
    // with what is left of the progress line.
    EXPECT_TRUE(std::regex_search(outcome.diagnostics.substr(0, diagnostic), std::regex("\r +\r$")))
        << "the line is cleared before the diagnostic";
    EXPECT_TRUE(std::regex_search(outcome.diagnostics, std::regex("\r +\r$"))) << "the line is cleared at the end";
}

TEST(FinishOutputTest, KeepsTheStatusWhenTheOutputIsWritten)
{
    std::ostringstream out;
    std::ostringstream err;
    out << "text";
    // A status of Failure goes in and must come out again: output that was written well neither
    // improves the status nor adds a message.
    EXPECT_EQ(sudoku_tool::ExitStatus::Failure, sudoku_tool::FinishOutput(out, err, sudoku_tool::ExitStatus::Failure));
    EXPECT_EQ("", err.str());
}

}  // namespace
