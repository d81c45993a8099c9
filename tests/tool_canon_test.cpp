// convert, canon, dedupe and transform run as a process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process_runner.h"
#include "scratch_directory.h"
#include "solver.h"
#include "test_boards.h"
#include "test_support.h"
#include "text_forms.h"
#include "transform.h"

namespace {

using test_boards::BoardFromText;
using test_process::Finished;
using test_process::Output;
using test_support::Lines;

// Runs the command line tool on small record files and checks its output, diagnostics and exit
// status. Expected boards are computed in the test process with Transformation, Solver and the
// text form helpers, then compared with what the tool printed. These puzzles are shared by all the
// tests, which rely on their order and on the first three having different canonical forms. Across
// the tests, status 0 means every record was handled, 1 that some record could not be read, and 2
// that the arguments were refused.
const std::vector<std::string> PUZZLES = {
    ".23........739.....9.....43.....94.8..4..7...5..8...2.....6.5...3.97.....56.3..91",
    "5...........7....9..4.123.....3....1......9.7..1...65..154.9...4....3....92..6.35",
    "..1..8....93...7..........1...5.2..67...6315.....7..8.2....1...9.....54....83.2..",
    ".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962...7...",
};

// Input defaults to /dev/null, which is at its end from the first read, so a run that names its
// file in the arguments has nothing to wait for.
Finished RunTool(const std::vector<std::string>& arguments, const std::string& inputPath = "/dev/null")
{
    return test_process::Run(SUDOKU_TOOL_PROGRAM, arguments, inputPath, Output::Collected);
}

int StatusOf(const Finished& finished)
{
    // WEXITSTATUS has a meaning only after a normal exit. A process ended by a signal gives -1,
    // which equals no exit status and so fails every comparison.
    return WIFEXITED(finished.status) ? WEXITSTATUS(finished.status) : -1;
}

std::string LineOf(const Sudoku::Board& board)
{
    std::string line = sudoku_tool::BoardLine(board);
    // BoardLine ends its text with a line end; without it the 81 cells can take a suffix such as
    // ":a comment" or be indexed by BlockOf.
    line.pop_back();
    return line;
}

// The nine lines of a block record, cells apart.
std::string BlockOf(const std::string& line)
{
    std::string block;
    for (std::size_t row = 0; row < 9; ++row) {
        for (std::size_t column = 0; column < 9; ++column) {
            block += line[9 * row + column];
            // Column 8 closes the row, so each row takes 18 characters and the block already ends
            // in a line end. Callers add one more to leave an empty line after it.
            block += column == 8 ? '\n' : ' ';
        }
    }
    return block;
}

class ToolCanonTest : public ScratchDirectoryTest<ToolCanonTest> {};

TEST_F(ToolCanonTest, CanonAnswersTheSameForEquivalentRecordsInEveryForm)
{
    std::string input;
    std::vector<std::size_t> source;
    for (std::size_t which = 0; which < PUZZLES.size(); ++which) {
        const Sudoku::Board puzzle = BoardFromText(PUZZLES[which]);
        input += PUZZLES[which] + "\n";
        source.push_back(which);
        for (std::uint64_t index = 0; index < 3; ++index) {
            const std::string moved = LineOf(Transformation::Random(which, index).Apply(puzzle));
            // The three moved copies differ in form as well as in content: a line with a trailing
            // comment, a spaced block, and a framed grid. With the plain line before them, each
            // puzzle contributes four records.
            input += index == 0   ? moved + ":a comment\n"
                     : index == 1 ? BlockOf(moved) + "\n"
                                  : sudoku_tool::BoardGrid(BoardFromText(moved));
            source.push_back(which);
        }
    }
    input += "not a puzzle\n";
    // With two jobs the output must still follow the input order, because the lines are matched to
    // records by position below.
    const Finished finished = RunTool({"canon", "--jobs", "2", FileWith("equivalent.txt", input)});
    EXPECT_EQ(StatusOf(finished), 1);
    EXPECT_NE(finished.err.find("equivalent.txt:"), std::string::npos) << finished.err;
    const std::vector<std::string> lines = Lines(finished.out);
    // Sixteen readable records and one unreadable one make 17 lines, since canon answers "invalid"
    // in place of a record it cannot read.
    ASSERT_EQ(lines.size(), source.size() + 1);
    for (std::size_t k = 0; k < source.size(); ++k) {
        const std::size_t first = 4 * source[k];
        EXPECT_EQ(lines[k], lines[first]) << "record " << k;
        // At the start of each later group the line must differ from the last line of the group
        // before. Without this, a tool that printed one constant form would pass.
        if (k == first && k > 0) {
            EXPECT_NE(lines[k], lines[k - 1]);
        }
        EXPECT_EQ(lines[k].size(), 81U);
    }
    EXPECT_EQ(lines.back(), "invalid");
}

TEST_F(ToolCanonTest, DedupeKeepsTheFirstRecordOfEachFormAsRead)
{
    const Sudoku::Board first = BoardFromText(PUZZLES[0]);
    const Sudoku::Board second = BoardFromText(PUZZLES[1]);
    const std::string firstCopy = LineOf(Transformation::Rotate(1).Apply(first));
    const std::string secondBlock = BlockOf(LineOf(Transformation::Random(4, 4).Apply(second)));
    // The block stands before PUZZLES[1] on purpose: the record kept is the first one read, in its
    // own layout, even when it is a transformed copy.
    const std::string input = "# planted copies\n" + PUZZLES[0] + ":first\n" + firstCopy + "\n" + secondBlock + "\n" +
                              PUZZLES[1] + "\n" + "x\n" + PUZZLES[0] + "\n" + PUZZLES[2] + "\n" + firstCopy + "\n";
    const std::string path = FileWith("planted.txt", input);
    for (const char* jobs : {"1", "2"}) {
        const Finished finished = RunTool({"dedupe", "--jobs", jobs, path});
        EXPECT_EQ(StatusOf(finished), 1);
        // The unreadable record has its diagnostic and no line.
        EXPECT_EQ(finished.out, PUZZLES[0] + ":first\n" + secondBlock + PUZZLES[2] + "\n");
        EXPECT_NE(finished.err.find("planted.txt:15: "), std::string::npos) << finished.err;
    }
    const Finished counted = RunTool({"dedupe", "--count", path});
    const std::vector<std::string> lines = Lines(counted.out);
    ASSERT_EQ(lines.size(), 3U) << counted.out;
    // The counted output shows canonical forms rather than records as read, so the expected forms
    // come from running canon on the three originals.
    const Finished forms =
        RunTool({"canon", FileWith("three.txt", PUZZLES[0] + "\n" + PUZZLES[1] + "\n" + PUZZLES[2] + "\n")});
    const std::vector<std::string> formLines = Lines(forms.out);
    ASSERT_EQ(formLines.size(), 3U);
    // PUZZLES[0] occurs twice and its rotated copy twice, which makes 4; the block and PUZZLES[1]
    // make 2.
    EXPECT_EQ(lines[0], "4 " + formLines[0]);
    EXPECT_EQ(lines[1], "2 " + formLines[1]);
    EXPECT_EQ(lines[2], "1 " + formLines[2]);
}

TEST_F(ToolCanonTest, TransformDrawsByTheSeedAndTheRecordIndexOnly)
{
    std::string input;
    for (const std::string& puzzle : PUZZLES) {
        input += puzzle + "\n";
    }
    // A puzzle that repeats after the unreadable record shows whether that record still uses up an
    // index: the last line is drawn with index 5, not 4.
    input += "x\n" + PUZZLES[0] + "\n";
    const std::string path = FileWith("drawn.txt", input);
    const Finished one = RunTool({"transform", "--seed", "99", "--jobs", "1", path});
    const Finished two = RunTool({"transform", "--seed", "99", "--jobs", "2", path});
    EXPECT_EQ(one.out, two.out);
    EXPECT_EQ(one.err, two.err);
    const std::vector<std::string> lines = Lines(one.out);
    ASSERT_EQ(lines.size(), PUZZLES.size() + 2);
    EXPECT_EQ(lines[PUZZLES.size()], "invalid");
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index == PUZZLES.size()) {
            continue;
        }
        const Sudoku::Board puzzle = BoardFromText(index < PUZZLES.size() ? PUZZLES[index] : PUZZLES[0]);
        const Transformation drawn = Transformation::Random(99, index);
        EXPECT_EQ(lines[index], LineOf(drawn.Apply(puzzle))) << index;
        // The solution goes along with the puzzle.
        Sudoku::Board solution;
        Sudoku::Board movedSolution;
        ASSERT_TRUE(Solver::Solve(puzzle, solution));
        ASSERT_TRUE(Solver::Solve(BoardFromText(lines[index]), movedSolution));
        // This holds only for puzzles with a single solution; with several, the solver could
        // return one for the moved puzzle that does not correspond to the other.
        EXPECT_EQ(LineOf(movedSolution), LineOf(drawn.Apply(solution)));
    }

    const Finished drawnSeed = RunTool({"transform", path});
    // Without --seed the tool reports the seed it drew first on its error stream. The assertion
    // must come before the next line, which takes the first line and cuts off the six characters
    // of "seed: ".
    ASSERT_EQ(drawnSeed.err.compare(0, 6, "seed: "), 0) << drawnSeed.err;
    const std::string seed = Lines(drawnSeed.err)[0].substr(6);
    // Passing the reported seed back must reproduce the run exactly.
    EXPECT_EQ(RunTool({"transform", "--seed", seed, path}).out, drawnSeed.out);
}

TEST_F(ToolCanonTest, NamedTransformationsApplyInTheOrderGiven)
{
    const std::string path = FileWith("one.txt", PUZZLES[0] + "\n");
    const Sudoku::Board puzzle = BoardFromText(PUZZLES[0]);
    struct Case {
        std::vector<std::string> options;
        Transformation expected;
    };
    Transformation relabel;
    ASSERT_TRUE(Transformation::ParseRelabel("219876543", relabel));
    // Rotate counts quarter turns, so 90 degrees is Rotate(1) and 270 is Rotate(3). The pair of
    // cases with rotation and mirroring exchanged gives different boards, which exposes options
    // applied in a fixed order. The last case repeats --rotate, so a later use must not replace an
    // earlier one.
    const std::vector<Case> cases = {
        {{"--transpose"}, Transformation::Transpose()},
        {{"--rotate", "90"}, Transformation::Rotate(1)},
        {{"--rotate", "270"}, Transformation::Rotate(3)},
        {{"--mirror", "rows"}, Transformation::MirrorRows()},
        {{"--mirror", "columns"}, Transformation::MirrorColumns()},
        {{"--rotate", "90", "--mirror", "rows"}, Transformation::Rotate(1).Then(Transformation::MirrorRows())},
        {{"--mirror", "rows", "--rotate", "90"}, Transformation::MirrorRows().Then(Transformation::Rotate(1))},
        {{"--rotate", "90", "--relabel", "219876543", "--rotate", "180", "--transpose"},
         Transformation::Rotate(1).Then(relabel).Then(Transformation::Rotate(2)).Then(Transformation::Transpose())},
    };
    for (const Case& named : cases) {
        std::vector<std::string> arguments = {"transform"};
        arguments.insert(arguments.end(), named.options.begin(), named.options.end());
        arguments.push_back(path);
        const Finished finished = RunTool(arguments);
        EXPECT_EQ(StatusOf(finished), 0) << finished.err;
        EXPECT_EQ(finished.err, "");
        EXPECT_EQ(finished.out, LineOf(named.expected.Apply(puzzle)) + "\n") << named.options[0];
    }
    // The refused relabelings have eight digits, and nine with 1 twice and no 9. The last entry
    // combines a seed with a named transformation, which are each accepted alone.
    for (const std::vector<std::string>& refused :
         std::vector<std::vector<std::string>>{{"--relabel", "12345678"},
                                               {"--relabel", "112345678"},
                                               {"--rotate", "45"},
                                               {"--mirror", "diagonal"},
                                               {"--seed", "3", "--transpose"}}) {
        std::vector<std::string> arguments = {"transform"};
        arguments.insert(arguments.end(), refused.begin(), refused.end());
        arguments.push_back(path);
        const Finished finished = RunTool(arguments);
        EXPECT_EQ(StatusOf(finished), 2) << refused[0];
        EXPECT_EQ(finished.out, "");
    }
}

TEST_F(ToolCanonTest, ConvertWritesRecordsUnsolvedInTheFormAsked)
{
    const std::string grid = sudoku_tool::BoardGrid(BoardFromText(PUZZLES[1]));
    const std::string path = FileWith("mixed.txt", PUZZLES[0] + ":tail\n" + BlockOf(PUZZLES[2]) + "\n" + grid + "x\n");
    const Finished lines = RunTool({"convert", path});
    EXPECT_EQ(StatusOf(lines), 1);
    // Records keep their input order, 0, 2, 1, and the ":tail" comment is dropped, whereas dedupe
    // prints such a comment back.
    EXPECT_EQ(lines.out, PUZZLES[0] + "\n" + PUZZLES[2] + "\n" + PUZZLES[1] + "\ninvalid\n");
    const Finished grids = RunTool({"convert", "--format", "grid", path});
    // The grid must start right after the two earlier ones, so the offset also shows that nothing
    // else was written before it. A missing grid gives npos and fails too.
    EXPECT_EQ(grids.out.find(grid), sudoku_tool::BoardGrid(BoardFromText(PUZZLES[0])).size() +
                                        sudoku_tool::BoardGrid(BoardFromText(PUZZLES[2])).size());

    // Each puzzle's solution follows the puzzles.
    const Finished sheet = RunTool({"convert", "--format", "csv", "--solutions", path});
    Sudoku::Board solution;
    ASSERT_TRUE(Solver::Solve(BoardFromText(PUZZLES[0]), solution));
    std::string firstRow;
    for (int column = 1; column <= 9; ++column) {
        // Board indices run from 1 to 9, and the comma goes before every digit but the first,
        // giving nine digits and eight commas.
        firstRow += std::string(column == 1 ? "" : ",") + static_cast<char>('0' + solution[1][column]);
    }
    EXPECT_NE(sheet.out.find(firstRow), std::string::npos) << sheet.out;
    // The same option that works with csv above is refused when no format is given.
    EXPECT_EQ(StatusOf(RunTool({"convert", "--solutions", path})), 2);
}

}  // namespace
