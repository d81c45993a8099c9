// sudoku-tool rate --hodoku: the level and score of the players' scale, run as a process.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "process_runner.h"
#include "scratch_directory.h"
#include "test_support.h"

namespace {

using test_process::ExitStatus;
using test_process::Finished;
using test_support::Lines;

// Runs the rate subcommand as a child process and compares its output, diagnostics and exit status
// with fixed texts. The tests that rate puzzles write them to a scratch file with FileWith, pass
// its path to RunTool and read the Finished result that comes back. Standard input is /dev/null,
// so a run that fell back to reading it would meet the end of input at once and not hang.
Finished RunTool(const std::vector<std::string>& arguments)
{
    return test_process::Run(SUDOKU_TOOL_PROGRAM, arguments, "/dev/null", test_process::Output::Collected);
}

class ToolPlayersRateTest : public ScratchDirectoryTest<ToolPlayersRateTest> {};

TEST_F(ToolPlayersRateTest, AnswersLevelAndScoreAsTheReference)
{
    struct Rated {
        const char* puzzle;
        const char* rating;
    };
    // One puzzle of each level, and levels raised by the caps: a singles-only
    // path of 801 and more is medium, a medium path of 1036 hard, an unfair
    // one of 2536 extreme.
    const std::vector<Rated> rated = {
        {".4..9.8...92.....3.......6.95..4.6.1.1..7.25.2.7.5................2.19....348.7..", "easy 300"},
        {"1.....3.8.7.4..............2.3.1...........958.........5.6...7.....8.2...4.......", "medium 806"},
        {"4.....8.5.3..........7......2.....6.....5.4......1.......6.3.7.5..2.....1.9......", "hard 1036"},
        {".....6..9.41.92.8.6....4...1...28..4.2.5.....78...96......7...8.3.....27..6...9..", "hard 670"},
        {"2.5....3...1.75..287.......7...9.....3....8..4986..........21.9....3.65..8..6..23", "hard 1106"},
        {"3...1.5..7.9.5.3..5.2.8..1..9...5.7.....9.8..4.5..3.....1.....2.8....6.........34", "unfair 1064"},
        {"1.....9...64..1.7..7..4.......3.....3.89..5....7....2.....6.7.9.....4.1....129.3.", "unfair 1628"},
        {".47.8...1............6..7..6....357......5....1..6....28..4.....9.1...4.....2.69.", "extreme 2536"},
        {"..7..5....9..6...1.2.........6.4...9..2....5..4.573..6.......6..7.4...9.4..39..85", "extreme 5924"},
        {"1..4...8..5...9..2..9.........6..8.36.......4....41.6...2.7.5...7.......8..3...4.",
         "extreme 30340 brute-force"},
    };
    // Input and expected text grow in the same loop, so the answer to row k must come out as line
    // k: one comparison of the whole text checks the order as well.
    std::string input;
    std::string expected;
    for (const Rated& r : rated) {
        input += std::string(r.puzzle) + "\n";
        expected += std::string(r.rating) + "\n";
    }
    const Finished good = RunTool({"rate", "--hodoku", FileWith("rated.txt", input)});
    EXPECT_EQ(expected, good.out);
    EXPECT_EQ("", good.err);
    EXPECT_EQ(0, ExitStatus(good));
}

TEST_F(ToolPlayersRateTest, PuzzlesWithoutOneSolutionAreFailures)
{
    // A board of 81 blanks has many solutions, two 1s side by side in row 1 allow none, and xyz is
    // no record. The easy puzzle comes last to show that the three failures do not stop the run,
    // though they make its status 1.
    const std::string several(81, '.');
    const std::string broken = "11" + std::string(79, '.');
    const std::string easy = ".4..9.8...92.....3.......6.95..4.6.1.1..7.25.2.7.5................2.19....348.7..";
    const Finished bad =
        RunTool({"rate", "--hodoku", FileWith("bad.txt", several + "\n" + broken + "\nxyz\n" + easy + "\n")});
    EXPECT_EQ("not unique\nno solution\ninvalid\neasy 300\n", bad.out);
    EXPECT_EQ(1, ExitStatus(bad));
}

TEST_F(ToolPlayersRateTest, JsonGivesLevelScoreAndBruteForce)
{
    const std::string easy = ".4..9.8...92.....3.......6.95..4.6.1.1..7.25.2.7.5................2.19....348.7..";
    const Finished rated = RunTool({"rate", "--hodoku", "--format", "json", FileWith("json.txt", easy + "\n")});
    const nlohmann::json first = nlohmann::json::parse(Lines(rated.out).at(0));
    EXPECT_EQ("easy", first.at("level"));
    // The comparison is between JSON values, so the score must be a number and not the string
    // "300"; in the same way bruteForce must be a boolean.
    EXPECT_EQ(300, first.at("score"));
    EXPECT_EQ(false, first.at("bruteForce"));
}

TEST_F(ToolPlayersRateTest, TakesOneScaleAtATime)
{
    const Finished both = RunTool({"rate", "--hodoku", "--se"});
    // No file is given, so status 2 has to come from the two options alone.
    EXPECT_EQ(2, ExitStatus(both));
    EXPECT_NE(std::string::npos, both.err.find("--se")) << both.err;
}

}  // namespace
