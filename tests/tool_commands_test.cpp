// The work of sudoku-tool's subcommands on one board, and the text of answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "output_form.h"
#include "test_boards.h"
#include "test_support.h"

namespace {

using sudoku_tool::Answer;
using test_boards::BoardFromText;
using test_boards::BoardText;
using test_boards::SAMPLE;
using test_boards::SAMPLE_SOLUTION;
using test_support::Lines;

// A puzzle of the data file with its number of solutions and, when that is
// one, its solution.
struct CountedPuzzle {
    // The 81 cells of the board, in the form BoardFromText takes.
    std::string puzzle;
    // May be 0, which matters where a test subtracts 1 from it.
    std::uint64_t solutions;
    // Empty when the line of the data file ends after the count.
    std::string solution;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// CountedPuzzle. Failure messages then show the puzzle instead of raw bytes.
void PrintTo(const CountedPuzzle& counted, std::ostream* out)
{
    *out << counted.puzzle << " (" << counted.solutions << " solutions)";
}

// Called to make the parameters of CountedPuzzleTest, before any of its tests runs.
std::vector<CountedPuzzle> CountedPuzzles()
{
    std::vector<CountedPuzzle> puzzles;
    std::ifstream in(SUDOKU_TEST_DATA_DIR "/tool/counted_puzzles.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // A line is 81 cells, a colon at index 81, the count from index 82 and, optionally,
        // another colon and the solution. With a count of 1 the second colon is at 83 and the
        // solution starts at 84. A line shorter than 82 characters makes substr throw.
        const std::size_t second = line.find(':', 82);
        // With no second colon the count runs to the end of the line.
        const std::string count = line.substr(82, second == std::string::npos ? std::string::npos : second - 82);
        puzzles.push_back(
            {line.substr(0, 81), std::stoull(count), second == std::string::npos ? "" : line.substr(second + 1, 81)});
    }
    // An unreadable file would simply give no puzzles, and so no tests. Fixing the number turns
    // that into a failure; change it whenever puzzles are added or removed.
    EXPECT_EQ(8u, puzzles.size()) << "cannot read " SUDOKU_TEST_DATA_DIR "/tool/counted_puzzles.txt";
    return puzzles;
}

// The answer's verdict, or its board as BoardText.
std::string Said(const Answer& answer)
{
    return (sudoku_tool::BoardOf(answer) != nullptr) ? BoardText((*sudoku_tool::BoardOf(answer)))
                                                     : sudoku_tool::AnswerLine(answer);
}

// The text the writer of form writes for answer.
std::string Written(const Answer& answer, const char* form)
{
    std::ostringstream out;
    const std::unique_ptr<sudoku_tool::FormWriter> writer =
        sudoku_tool::MakeFormWriter(sudoku_tool::OutputSettings(form));
    // Write and Finish return an empty string on success. The text is taken only after Finish, so
    // it includes whatever the writer adds at the end.
    EXPECT_EQ("", writer->Write(out, answer, sudoku_tool::BoardLabel()));
    EXPECT_EQ("", writer->Finish(out));
    return out.str();
}

// The lines of answer's explain block, without its closing empty line.
std::vector<std::string> ExplainLines(const Answer& answer)
{
    std::vector<std::string> lines = Lines(Written(answer, "explain"));
    EXPECT_TRUE(!lines.empty() && lines.back().empty());
    // EXPECT_TRUE does not stop the function, and pop_back on an empty vector is undefined, hence
    // this second check.
    if (!lines.empty()) {
        lines.pop_back();
    }
    return lines;
}

// Each TEST_P on this fixture runs once for every puzzle of the data file.
class CountedPuzzleTest : public ::testing::TestWithParam<CountedPuzzle> {};

TEST_P(CountedPuzzleTest, SolveGivesASolutionWhenThereIsOne)
{
    const CountedPuzzle& counted = GetParam();
    const Answer answer = sudoku_tool::SolveAnswer(BoardFromText(counted.puzzle), Cancellation());
    if (counted.solutions == 0) {
        EXPECT_EQ("no solution", Said(answer));
        EXPECT_TRUE(answer.failed);
        return;
    }
    // ASSERT rather than EXPECT, because the lines below dereference the board pointer.
    ASSERT_TRUE((sudoku_tool::BoardOf(answer) != nullptr)) << sudoku_tool::AnswerLine(answer);
    EXPECT_FALSE(answer.failed);
    const std::string solution = BoardText((*sudoku_tool::BoardOf(answer)));
    if (counted.solutions == 1) {
        EXPECT_EQ(counted.solution, solution);
    }
    // With several solutions any of them is right, so the result is judged by the rules and by the
    // givens it keeps. Solving again must then give that same one.
    EXPECT_TRUE(test_boards::IsCompleteGrid(solution)) << solution;
    EXPECT_TRUE(test_boards::KeepsGivens(counted.puzzle, solution)) << solution;
    EXPECT_EQ(solution, Said(sudoku_tool::SolveAnswer(BoardFromText(counted.puzzle), Cancellation())))
        << "not the same every time";
}

TEST_P(CountedPuzzleTest, UniqueSolveRefusesSeveralSolutions)
{
    const CountedPuzzle& counted = GetParam();
    const Answer answer = sudoku_tool::UniqueSolveAnswer(BoardFromText(counted.puzzle), Cancellation());
    // Here several solutions are a failure, where SolveAnswer would give one of them.
    const std::string expected = counted.solutions == 0   ? "no solution"
                                 : counted.solutions == 1 ? counted.solution
                                                          : "several solutions";
    EXPECT_EQ(expected, Said(answer));
    EXPECT_EQ(counted.solutions != 1, answer.failed);
}

// Each limit below, at and above the number of solutions.
TEST_P(CountedPuzzleTest, CountStopsAtTheLimit)
{
    const CountedPuzzle& counted = GetParam();
    const Sudoku::Board puzzle = BoardFromText(counted.puzzle);
    // For 2 solutions the limits 1, 1, 2 and 3 give "1+", "1+", "2+" and "2". For 0 solutions,
    // subtracting 1 wraps to the largest 64-bit value, which is still a valid limit and must give
    // "0".
    for (const std::uint64_t limit : {std::uint64_t{1}, counted.solutions - 1, counted.solutions, counted.solutions + 1,
                                      sudoku_tool::DEFAULT_COUNT_LIMIT}) {
        // A single solution makes the second limit 0, which CountAnswer refuses by ending the
        // process.
        if (limit == 0) {
            continue;
        }
        const Answer answer = sudoku_tool::CountAnswer(puzzle, limit, Cancellation());
        // The plus means that counting stopped at the limit, so it appears even when the limit is
        // exactly the number of solutions.
        const std::string expected =
            counted.solutions >= limit ? std::to_string(limit) + "+" : std::to_string(counted.solutions);
        EXPECT_EQ(expected, Said(answer)) << "limit " << limit;
        EXPECT_FALSE(answer.failed);
    }
}

// A rating: the level, then name=count for each technique used, in list order.
const std::regex RATING(
    "(easy|medium|hard|unfair|extreme)( full-house=[1-9][0-9]*)?( naked-single=[1-9][0-9]*)?"
    "( hidden-single=[1-9][0-9]*)?( locked-pair=[1-9][0-9]*)?( locked-triple=[1-9][0-9]*)?( pointing=[1-9][0-9]*)?"
    "( claiming=[1-9][0-9]*)?( naked-pair=[1-9][0-9]*)?( naked-triple=[1-9][0-9]*)?( hidden-pair=[1-9][0-9]*)?"
    "( hidden-triple=[1-9][0-9]*)?( naked-quad=[1-9][0-9]*)?( hidden-quad=[1-9][0-9]*)?( x-wing=[1-9][0-9]*)?"
    "( swordfish=[1-9][0-9]*)?( xy-wing=[1-9][0-9]*)?( brute-force=[1-9][0-9]*)?");

// The word a puzzle without a single solution gets from rate and explain.
std::string NoSingleSolution(std::uint64_t solutions)
{
    // Meant for counts other than 1; a count of 1 would also give "not unique", so callers test
    // for it first.
    return solutions == 0 ? "no solution" : "not unique";
}

TEST_P(CountedPuzzleTest, RateGivesTheLevelAndStepsOrWhyNot)
{
    const CountedPuzzle& counted = GetParam();
    const Answer answer = sudoku_tool::RateAnswer(rating::CandidateGrid(BoardFromText(counted.puzzle)), Cancellation());
    // A rating is always text, even for a puzzle whose solution is known.
    EXPECT_FALSE((sudoku_tool::BoardOf(answer) != nullptr));
    EXPECT_EQ(counted.solutions != 1, answer.failed);
    if (counted.solutions == 1) {
        EXPECT_TRUE(std::regex_match(sudoku_tool::AnswerLine(answer), RATING)) << sudoku_tool::AnswerLine(answer);
    } else {
        EXPECT_EQ(NoSingleSolution(counted.solutions), sudoku_tool::AnswerLine(answer));
    }
}

// The whole path ends with the solution; a step limit gives the first steps
// of that path and no solution.
TEST_P(CountedPuzzleTest, ExplainWritesTheStepsThenTheSolution)
{
    const CountedPuzzle& counted = GetParam();
    const Sudoku::Board puzzle = BoardFromText(counted.puzzle);
    const Answer answer =
        sudoku_tool::ExplainAnswer(rating::CandidateGrid(puzzle), sudoku_tool::ALL_STEPS, false, Cancellation());
    const auto* const explained = std::get_if<sudoku_tool::Explained>(&answer.value);
    // The pointer is null when the answer holds something other than an explanation, such as a
    // verdict, so it is tested before whole is read.
    EXPECT_EQ(counted.solutions == 1, explained != nullptr && explained->whole);
    EXPECT_EQ(counted.solutions != 1, answer.failed);
    if (counted.solutions != 1) {
        EXPECT_EQ(NoSingleSolution(counted.solutions), sudoku_tool::AnswerLine(answer));
        // A limit of 2 steps must not hide that the puzzle lacks a single solution: the verdict is
        // the same as for the whole path.
        EXPECT_EQ(sudoku_tool::AnswerLine(answer), sudoku_tool::AnswerLine(sudoku_tool::ExplainAnswer(
                                                       rating::CandidateGrid(puzzle), 2, false, Cancellation())));
        return;
    }
    const std::vector<std::string> lines = ExplainLines(answer);
    // At least one step and the solution. The code below needs this, as it takes the last line off
    // as the solution.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(counted.solution, lines.back());
    const std::vector<std::string> steps(lines.begin(), lines.end() - 1);
    for (const std::string& step : steps) {
        // A step is a technique's name, a colon, and text that names at least one cell, such as
        // r3c5.
        EXPECT_TRUE(std::regex_match(step, std::regex("[a-z-]+: .*r[1-9]c[1-9].*"))) << step;
    }
    // The limit is also an offset into steps, so every uniquely solvable puzzle in the data file
    // must take at least 3 steps. The last limit equals the full length and still must not bring
    // the solution line.
    for (const std::uint64_t limit : {std::uint64_t{1}, std::uint64_t{3}, std::uint64_t{steps.size()}}) {
        const Answer hint = sudoku_tool::ExplainAnswer(rating::CandidateGrid(puzzle), limit, false, Cancellation());
        EXPECT_FALSE(hint.failed);
        EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(limit)),
                  ExplainLines(hint))
            << "limit " << limit;
    }
    // A limit beyond the end of the path gives every step but, unlike ALL_STEPS, no solution.
    EXPECT_EQ(steps, ExplainLines(sudoku_tool::ExplainAnswer(rating::CandidateGrid(puzzle), steps.size() + 10, false,
                                                             Cancellation())));
}

// No naming function is given, so the tests are numbered by the puzzle's place in the data file.
INSTANTIATE_TEST_SUITE_P(DataFile, CountedPuzzleTest, ::testing::ValuesIn(CountedPuzzles()));

TEST(ExplainAnswerTest, CompleteBoardIsItsOwnSolutionAndNeedsNoHint)
{
    const Sudoku::Board complete = BoardFromText(SAMPLE_SOLUTION);
    // With no step to take, the whole path is just the board, a hint says "complete", and the
    // rating is the lowest level with no technique counts after it.
    EXPECT_EQ(SAMPLE_SOLUTION, Said(sudoku_tool::ExplainAnswer(rating::CandidateGrid(complete), sudoku_tool::ALL_STEPS,
                                                               false, Cancellation())));
    EXPECT_EQ("complete", Said(sudoku_tool::ExplainAnswer(rating::CandidateGrid(complete), 1, false, Cancellation())));
    EXPECT_EQ("easy", Said(sudoku_tool::RateAnswer(rating::CandidateGrid(complete), Cancellation())));
}

// Written as explain writes them, answers are blocks that end with an empty line.
TEST(ExplainAnswerTest, AnswerTextEndsWithAnEmptyLine)
{
    const std::string text = Written(
        sudoku_tool::ExplainAnswer(rating::CandidateGrid(BoardFromText(SAMPLE)), 2, false, Cancellation()), "explain");
    // The two steps asked for, one a line, then the empty line that closes the block.
    EXPECT_TRUE(std::regex_match(text, std::regex("[a-z-]+: [^\n]+\n[a-z-]+: [^\n]+\n\n"))) << text;
}

TEST(CountAnswerTest, EmptyBoardStopsAtTheLimit)
{
    // Shows that DEFAULT_COUNT_LIMIT is 1000; changing it means changing this text.
    EXPECT_EQ("1000+",
              Said(sudoku_tool::CountAnswer(Sudoku::Board(), sudoku_tool::DEFAULT_COUNT_LIMIT, Cancellation())));
}

TEST(CountAnswerTest, LimitZeroIsRefused)
{
    // The call is expected to end the process, so GoogleTest runs it in a child and looks for this
    // text in its error output.
    EXPECT_DEATH(sudoku_tool::CountAnswer(Sudoku::Board(), 0, Cancellation()), "limit >= 1");
}

TEST(SolveAnswerTest, BoardBreakingTheRulesHasNoSolution)
{
    Sudoku::Board b = BoardFromText(test_boards::SAMPLE);
    // Board indices start at 1, so this is row 1, column 2. The solution has 7 in column 1 of that
    // row and 5 here.
    b[1][2] = 7;
    EXPECT_EQ("no solution", Said(sudoku_tool::SolveAnswer(b, Cancellation())));
    EXPECT_EQ("no solution", Said(sudoku_tool::UniqueSolveAnswer(b, Cancellation())));
    // The count is below the limit of 2, so there is no plus.
    EXPECT_EQ("0", Said(sudoku_tool::CountAnswer(b, 2, Cancellation())));
}

struct CheckCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    std::string cells;
    // The expected text; when it starts with "broken" the answer must be marked as failed as well.
    std::string said;
};

void PrintTo(const CheckCase& checkCase, std::ostream* out)
{
    *out << checkCase.name;
}

// SAMPLE_SOLUTION with the cell at 0-based index set to digit.
std::string SolutionWith(std::size_t index, char digit)
{
    // A copy, so the shared constant stays as it is for the other tests.
    std::string cells = test_boards::SAMPLE_SOLUTION;
    cells[index] = digit;
    return cells;
}

class CheckAnswerTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckAnswerTest, SaysCompleteIncompleteOrTheFirstFault)
{
    const Answer answer = sudoku_tool::CheckAnswer(BoardFromText(GetParam().cells), Cancellation());
    EXPECT_EQ(GetParam().said, Said(answer));
    // rfind from position 0 can only match at the start, which makes it a prefix test. An
    // incomplete board is not a failure.
    EXPECT_EQ(GetParam().said.rfind("broken", 0) == 0, answer.failed);
}

// CompleteButBroken changes index 48, row 6 and column 4. A finished grid already has an 8 in
// both, so both now break, and the row is the one reported. Column uses indices 17 and 80, the
// ends of rows 2 and 9. Box uses 60 and 71, row 7 column 7 and row 8 column 9, which share box 9
// but neither row nor column.
INSTANTIATE_TEST_SUITE_P(
    Boards, CheckAnswerTest,
    ::testing::Values(CheckCase{"Complete", test_boards::SAMPLE_SOLUTION, "complete"},
                      CheckCase{"Incomplete", test_boards::SAMPLE, "incomplete"},
                      CheckCase{"Empty", std::string(81, '.'), "incomplete"},
                      CheckCase{"CompleteButBroken", SolutionWith(9 * 5 + 3, '8'), "broken: 8 twice in row 6"},
                      CheckCase{"Row", "5.......5" + std::string(72, '.'), "broken: 5 twice in row 1"},
                      CheckCase{"Column", std::string(17, '.') + "4" + std::string(62, '.') + "4",
                                "broken: 4 twice in column 9"},
                      CheckCase{"Box", std::string(60, '.') + "3" + std::string(10, '.') + "3" + std::string(9, '.'),
                                "broken: 3 twice in box 9"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(TextFormsTest, BoardsAndVerdictsInEachForm)
{
    Answer solved;
    solved.value = sudoku_tool::Solved{BoardFromText(test_boards::SAMPLE_SOLUTION)};
    Answer verdict;
    verdict.value = sudoku_tool::Verdict::NoSolution;
    EXPECT_EQ(test_boards::SAMPLE_SOLUTION + "\n", Written(solved, "line"));
    EXPECT_EQ("no solution\n", Written(verdict, "line"));
    // The grid and explain forms close each answer with an empty line, even a verdict; the line
    // form does not.
    EXPECT_EQ("no solution\n\n", Written(verdict, "grid"));
    EXPECT_EQ("no solution\n\n", Written(verdict, "explain"));
    const std::string grid = Written(solved, "grid");
    EXPECT_EQ(0u, grid.rfind("+-------+-------+-------+\n| 7 5 6 | 1 3 2 | 8 9 4 |\n", 0)) << grid;
    // Four borders and nine rows make 13 lines of 25 characters and a line end each; the extra 1
    // is the closing empty line, 339 in all.
    EXPECT_EQ(13 * 26u + 1u, grid.size()) << grid;
}

TEST(InvalidAnswerTest, IsAFailureSayingInvalid)
{
    const Answer answer = sudoku_tool::InvalidAnswer();
    EXPECT_EQ("invalid", Said(answer));
    EXPECT_TRUE(answer.failed);
}

}  // namespace
