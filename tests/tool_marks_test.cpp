// Pencil-mark records: read, solved and counted with each cell held to its
// candidates, written by the marks form.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pencil_marks.h"
#include "process_runner.h"
#include "solver.h"
#include "test_boards.h"
#include "test_support.h"

namespace {

using test_boards::BoardFromText;
using test_process::Finished;
using test_process::Output;
using test_support::Lines;

const std::string UNIQUE = ".23........739.....9.....43.....94.8..4..7...5..8...2.....6.5...3.97.....56.3..91";
// UNIQUE's solution without its last band: 168 solutions.
const std::string SEVERAL = "423756189817394652695281743362519478984627315571843926...........................";

// Runs the program that SUDOKU_TOOL_PROGRAM names, once for each call. What one run hands to the
// next is text that the test takes from its output and passes on as input.
Finished RunTool(const std::vector<std::string>& arguments, const std::string& input)
{
    return test_process::RunOnInput(SUDOKU_TOOL_PROGRAM, arguments, input);
}

// The exit status means something only for a run that ended by exiting. A run ended by a signal
// gives -1, which equals neither 0 nor 1, so a crash fails the comparisons below.
int StatusOf(const Finished& finished)
{
    return WIFEXITED(finished.status) ? WEXITSTATUS(finished.status) : -1;
}

// marks without candidate digit at (row, column).
rating::CandidateGrid Without(rating::CandidateGrid marks, int row, int column, int digit)
{
    // Rows and columns count from 1, cells from 0 along the rows, so r9c1 is cell 8 * 9 + 0 = 72.
    // marks is a copy, so the caller's grid keeps its candidate.
    marks.Remove(static_cast<rating::Cell>((row - 1) * 9 + column - 1), static_cast<rating::Digit>(digit));
    return marks;
}

TEST(ToolMarksTest, CandidatesAreTheOnlyDigitsAllowed)
{
    const Sudoku::Board several = BoardFromText(SEVERAL);
    const rating::CandidateGrid open(several);
    Sudoku::Board first;
    ASSERT_TRUE(Solver::Solve(several, first));
    // Candidates that take away the first solution, cell by cell of the last row.
    std::vector<rating::CandidateGrid> table = {open};
    // Each of these nine grids lacks one digit of the first solution, so that solution no longer
    // counts while others may remain. A solver that ignored the candidates would go on counting
    // it.
    for (int column = 1; column <= 9; ++column) {
        table.push_back(Without(open, 9, column, first[9][column]));
    }
    // UNIQUE's one solution has 4 at r1c1, so without that candidate nothing is left. This gives
    // the loop below its case of no solution.
    table.push_back(Without(rating::CandidateGrid(BoardFromText(UNIQUE)), 1, 1, 4));
    for (const rating::CandidateGrid& allowed : table) {
        const std::string record = sudoku_tool::MarksText(allowed);
        // The limit of 1000 lies well above SEVERAL's 168 solutions, so the count is exact and not
        // cut off at the limit.
        const std::uint64_t expected = Solver::CountSolutions(allowed, 1000);
        const Finished counted = RunTool({"count"}, record + "\n");
        EXPECT_EQ(StatusOf(counted), 0) << counted.err;
        EXPECT_EQ(counted.out, std::to_string(expected) + "\n") << record;

        const Finished solved = RunTool({"solve"}, record + "\n");
        // With no solution the answer is words, which cannot be read as a board, so the cell
        // checks are left out.
        if (expected == 0) {
            EXPECT_EQ(solved.out, "no solution\n");
            continue;
        }
        const Sudoku::Board solution = BoardFromText(Lines(solved.out).at(0));
        for (int row = 1; row <= 9; ++row) {
            for (int column = 1; column <= 9; ++column) {
                const auto cell = static_cast<rating::Cell>((row - 1) * 9 + column - 1);
                const auto digit = static_cast<rating::Digit>(solution[row][column]);
                // A cell that holds a digit passes by its value, an open cell by its candidates.
                EXPECT_TRUE(allowed.Value(cell) == digit || allowed.Has(cell, digit))
                    << "r" << row << "c" << column << " of " << solved.out;
            }
        }
        // Keeping to the candidates is not enough: digits allowed one by one could still clash in
        // a row, column or box.
        EXPECT_TRUE(Sudoku::CheckBoard(solution));
    }
    // The marks of the whole grid's candidates keep exactly the puzzle's solutions.
    EXPECT_GT(Solver::CountSolutions(several, 1000), 1U);
    // The board and its marks go through different inputs but must count the same. The check
    // before this one makes sure that the count is above 1, so that agreeing on a single solution
    // would not do.
    EXPECT_EQ(RunTool({"count"}, sudoku_tool::MarksText(open) + "\n").out,
              std::to_string(Solver::CountSolutions(several, 1000)) + "\n");
}

TEST(ToolMarksTest, ConvertWritesTheCandidatesThatTheGivensLeave)
{
    const Finished converted = RunTool({"convert", "--format", "marks"}, UNIQUE + "\n");
    ASSERT_EQ(StatusOf(converted), 0) << converted.err;
    const std::string marks = Lines(converted.out).at(0);
    // A record has 81 cells of nine positions, 81 * 9 = 729. The offsets below rely on this: cell
    // c starts at 9 * c, and position d within it holds the digit d or a dot.
    ASSERT_EQ(marks.size(), 729U);
    // r1c2 is given 2; r1c1 sees 2 3 (row), 5 (column), 7 9 (box) and the rest of row 1.
    EXPECT_EQ(marks.substr(9, 9), ".2.......");
    EXPECT_EQ(marks.substr(0, 9), "1..4.6.8.");
    // Read back, the marks solve as the puzzle does and convert to themselves.
    EXPECT_EQ(RunTool({"convert", "--format", "marks"}, marks + ":tail\n").out, marks + "\n");
    // The whole outputs are compared, so --unique must accept the marks as having one solution and
    // write the same line as a plain solve of the puzzle.
    EXPECT_EQ(RunTool({"solve", "--unique"}, marks + "\n").out, RunTool({"solve"}, UNIQUE + "\n").out);
    // The line form shows the cells of one candidate.
    const std::string singles = Lines(RunTool({"convert"}, marks + "\n").out).at(0);
    for (std::size_t cell = 0; cell < 81; ++cell) {
        const std::string candidates = marks.substr(9 * cell, 9);
        // Eight dots in nine positions leave one candidate. This holds for a given and also for a
        // blank cell whose other digits are all seen, so the line form can show more digits than
        // the puzzle has givens.
        const bool single = std::count(candidates.begin(), candidates.end(), '.') == 8;
        EXPECT_EQ(singles[cell] != '.', single) << cell;
    }
}

TEST(ToolMarksTest, SubcommandsThatNeedABoardRefuseMarksAndBrokenMarksAreUnreadable)
{
    const std::string marks = sudoku_tool::MarksText(rating::CandidateGrid(BoardFromText(UNIQUE)));
    // The marks are well formed, but check still answers "invalid" with status 1. The diagnostic
    // has to give the reason, and it names the record's line.
    const Finished checked = RunTool({"check"}, marks + "\n");
    EXPECT_EQ(StatusOf(checked), 1);
    EXPECT_EQ(checked.out, "invalid\n");
    EXPECT_NE(checked.err.find(":1: pencil marks: this subcommand needs a board of givens"), std::string::npos)
        << checked.err;

    std::string broken = marks;
    broken[12] = '7';  // position 4 of r1c2 holds 7
    // The first record is wrong inside, at index 12 = 9 * 1 + 3, which is column 13 counted from
    // 1. The second is right for 729 characters and then goes on with x, where a ':' would have
    // started a tail. Two answers show that the first bad record does not end the run.
    const Finished counted = RunTool({"count"}, broken + "\n" + marks + "x\n");
    EXPECT_EQ(counted.out, "invalid\ninvalid\n");
    EXPECT_NE(counted.err.find("expected 4, . or 0 (candidate 4 of r1c2), found '7' at column 13"), std::string::npos)
        << counted.err;
    EXPECT_NE(counted.err.find("after 729 characters, found 'x' at column 730"), std::string::npos) << counted.err;
}

}  // namespace

namespace {

TEST(ToolMarksTest, ExplainWritesTheCandidatesAfterItsSteps)
{
    Sudoku::Board solution;
    ASSERT_TRUE(Solver::Solve(BoardFromText(UNIQUE), solution));
    std::string before = sudoku_tool::MarksText(rating::CandidateGrid(BoardFromText(UNIQUE)));
    // Each pass starts again from the puzzle and takes one step more than the last. The marks
    // before and after therefore differ by the work of a single step, and the first pass compares
    // with the puzzle's own candidates.
    for (int steps = 1; steps <= 12; ++steps) {
        const Finished hint =
            RunTool({"explain", "--steps", std::to_string(steps), "--format", "marks"}, UNIQUE + "\n");
        ASSERT_EQ(StatusOf(hint), 0) << hint.err;
        const std::string after = Lines(hint.out).at(0);
        ASSERT_EQ(after.size(), 729U);
        EXPECT_NE(after, before) << "step " << steps << " changes the candidates";
        for (std::size_t k = 0; k < 729; ++k) {
            // k = 12 is digit 12 % 9 + 1 = 4 in cell 12 / 9 = 1, which is r1c2. The solution's
            // board counts rows and columns from 1, hence the + 1 in its indices.
            const int digit = static_cast<int>(k % 9) + 1;
            const int cell = static_cast<int>(k / 9);
            // A step may turn a digit into a dot but never a dot into a digit.
            EXPECT_TRUE(after[k] == '.' || before[k] != '.') << "candidate " << digit << " comes back at " << cell;
            // A step that took away a digit of the solution would be unsound, even if the marks it
            // left looked plausible.
            if (solution[cell / 9 + 1][cell % 9 + 1] == digit) {
                EXPECT_EQ(after[k], '0' + digit) << "the solution's " << digit << " is taken from cell " << cell;
            }
        }
        // Handed on, the hint solves to the puzzle's solution.
        EXPECT_EQ(RunTool({"solve", "--unique"}, after + "\n").out, RunTool({"solve"}, UNIQUE + "\n").out);
        before = after;
    }
}

}  // namespace

namespace {

// Pencil-mark records rated on the scale from their candidates as they stand,
// against the reference's ratings of the same records.
TEST(ToolMarksTest, ScaleRatesMarksAsTheReference)
{
    // A line of data is a record of 729 characters, one separating character and the expected
    // answer. Empty lines and lines starting with # are passed over.
    std::ifstream in(SUDOKU_TEST_DATA_DIR "/rating/se_marks_calibration.txt");
    std::string records;
    std::string expected;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // The separator at index 729 goes to neither side: the record ends before it and the
        // answer starts at 730.
        records += line.substr(0, 729) + "\n";
        expected += line.substr(730) + "\n";
    }
    // A file that cannot be opened yields no lines and would leave both strings empty, so the
    // number of records is checked before the outputs are compared.
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 200);
    const Finished rated = RunTool({"rate", "--se"}, records);
    EXPECT_EQ(StatusOf(rated), 0) << rated.err;
    EXPECT_EQ(rated.out, expected);
}

// explain and rate take the candidates where a player stands; a hint writes
// the candidates after its steps, and the community's path goes on from them
// as it would have.
TEST(ToolMarksTest, ExplainAndRateGoOnFromMarks)
{
    const std::string after =
        Lines(RunTool({"explain", "--se", "--steps", "2", "--format", "marks"}, UNIQUE + "\n").out).at(0);
    ASSERT_EQ(after.size(), 729U) << after;
    const std::vector<std::string> whole = Lines(RunTool({"explain", "--se"}, UNIQUE + "\n").out);
    const std::vector<std::string> rest = Lines(RunTool({"explain", "--se"}, after + "\n").out);
    // explain writes a line for each step, so starting two steps later must leave out two lines
    // and no more. The lines that remain are then compared one by one, the last one included.
    ASSERT_EQ(rest.size() + 2, whole.size());
    EXPECT_EQ(std::vector<std::string>(whole.begin() + 2, whole.end()), rest);

    // Without --se the steps may come in another order or by other techniques, so of this path
    // only the last line, the solution, is compared with the one above.
    const std::string playersAfter =
        Lines(RunTool({"explain", "--steps", "2", "--format", "marks"}, UNIQUE + "\n").out).at(0);
    ASSERT_EQ(playersAfter.size(), 729U) << playersAfter;
    const Finished explained = RunTool({"explain"}, playersAfter + "\n");
    EXPECT_EQ(StatusOf(explained), 0) << explained.err;
    const std::vector<std::string> path = Lines(explained.out);
    // At least one step has to come before the solution, or explain would not have gone on from
    // the marks.
    ASSERT_GE(path.size(), 2U);
    EXPECT_EQ(whole.back(), path.back()) << "the same solution";
    const Finished rated = RunTool({"rate"}, playersAfter + "\n");
    EXPECT_EQ(StatusOf(rated), 0) << rated.err;
    // rfind from position 0 tests for a prefix. The text after "unfair " is left open.
    EXPECT_EQ(Lines(rated.out).at(0).rfind("unfair ", 0), 0U) << rated.out;
}

}  // namespace
