// minimize and check --minimal as run: minimize's puzzles are minimal and
// keep the solution; check --minimal names exactly the givens that could go.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process_runner.h"
#include "rating/hint.h"
#include "solver.h"
#include "test_boards.h"
#include "test_support.h"

namespace {

using test_boards::BoardFromText;
using test_boards::BoardText;
using test_boards::SAMPLE;
using test_boards::SAMPLE_SOLUTION;
using test_process::Finished;
using test_process::Output;
using test_support::Lines;

const std::string OTHER_UNIQUE = ".23........739.....9.....43.....94.8..4..7...5..8...2.....6.5...3.97.....56.3..91";

Finished RunTool(const std::vector<std::string>& arguments, const std::string& input)
{
    return test_process::RunOnInput(SUDOKU_TOOL_PROGRAM, arguments, input);
}

// Counting up to 2 is enough to tell one solution from several. A puzzle with none or several
// fails the test here, but the function still returns a board's text, because EXPECT_EQ does not
// leave it.
std::string SolutionOf(const std::string& puzzle)
{
    Sudoku::Board solution;
    EXPECT_EQ(1U, Solver::CountSolutions(BoardFromText(puzzle), 2, &solution));
    return BoardText(solution);
}

// puzzle with the solution's digit in every step-th cell from first.
std::string Padded(const std::string& puzzle, std::size_t first, std::size_t step)
{
    const std::string solution = SolutionOf(puzzle);
    std::string padded = puzzle;
    // Cells that are already given get the same digit again, so overlap does no harm. With first 1
    // and step 2 the cells are 1, 3, up to 79, forty in all. Digits of the solution keep it the
    // only one, while those put in blank cells are givens that could go.
    for (std::size_t cell = first; cell < padded.size(); cell += step) {
        padded[cell] = solution[cell];
    }
    return padded;
}

// The givens of puzzle whose removal alone keeps one solution, found by
// counting, as check --minimal names them.
std::string CountedAnswer(const std::string& puzzle)
{
    std::string names;
    for (std::size_t cell = 0; cell < 81; ++cell) {
        if (puzzle[cell] == '.' || puzzle[cell] == '0') {
            continue;
        }
        std::string without = puzzle;
        without[cell] = '.';
        // Each given is taken from the full puzzle, not from what earlier removals left. Two
        // givens named together may therefore not both be removable. Removing a given cannot lose
        // a solution, so for a puzzle with one solution the count is 1 or reaches the limit of 2.
        if (Solver::CountSolutions(BoardFromText(without), 2) == 1) {
            names += " " + rating::CellName(static_cast<rating::Cell>(cell));
        }
    }
    // Each name brings its own leading space, so the names follow the colon directly. They come in
    // cell order, which the comparison with the tool's output relies on.
    return names.empty() ? "minimal" : "not minimal:" + names;
}

// Built at the first call, which comes from a running test, since Padded solves puzzles and
// reports failures through EXPECT_EQ. The last entry is a full grid, where minimize has the most
// to take away.
const std::vector<std::string>& PaddedPuzzles()
{
    static const std::vector<std::string> puzzles = {
        SAMPLE, OTHER_UNIQUE, Padded(SAMPLE, 0, 3), Padded(SAMPLE, 4, 7), Padded(OTHER_UNIQUE, 1, 2), SAMPLE_SOLUTION,
    };
    return puzzles;
}

TEST(ToolMinimizeTest, EachPuzzleComesOutMinimalWithItsSolution)
{
    std::string input;
    for (const std::string& puzzle : PaddedPuzzles()) {
        input += puzzle + "\n";
    }
    // The second run sets a seed and three threads. The puzzles may differ from the first run's,
    // but the same properties must hold.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"minimize"}, {"minimize", "--seed", "11", "--jobs", "3"}}) {
        const Finished finished = RunTool(arguments, input);
        EXPECT_EQ(0, test_process::ExitStatus(finished)) << finished.err;
        const std::vector<std::string> lines = Lines(finished.out);
        // The lines are matched with the puzzles by index below, so a wrong number of them has to
        // end the test here.
        ASSERT_EQ(PaddedPuzzles().size(), lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::string& given = PaddedPuzzles()[k];
            EXPECT_EQ(SolutionOf(given), SolutionOf(lines[k])) << lines[k];
            // Minimality is judged by removing givens and counting, not by asking the tool's own
            // check.
            EXPECT_EQ("minimal", CountedAnswer(lines[k])) << lines[k];
            for (std::size_t cell = 0; cell < 81; ++cell) {
                // A given that is left must stand in the input with the same digit: minimize may
                // blank cells but not fill or change them.
                if (lines[k][cell] != '.') {
                    EXPECT_EQ(given[cell], lines[k][cell]) << "a given that was not in " << given;
                }
            }
        }
    }
}

TEST(ToolMinimizeTest, TheSeedAndTheRecordsIndexDecideTheOrder)
{
    // The same full grid twice, so that any difference between the two answers has to come from
    // the record's place in the input.
    const std::string twice = SAMPLE_SOLUTION + "\n" + SAMPLE_SOLUTION + "\n";
    const Finished once = RunTool({"minimize", "--seed", "5", "--jobs", "1"}, twice);
    const Finished again = RunTool({"minimize", "--seed", "5", "--jobs", "4"}, twice);
    // The number of threads must not show in the output, or a seed would not repeat a run.
    EXPECT_EQ(once.out, again.out);
    const std::vector<std::string> lines = Lines(once.out);
    ASSERT_EQ(2U, lines.size());
    EXPECT_NE(lines[0], lines[1]);
    // Without --seed the first answer must differ from that of seed 5, which shows that the option
    // has an effect.
    EXPECT_NE(Lines(RunTool({"minimize"}, twice).out)[0], lines[0]);
}

TEST(ToolMinimizeTest, CheckMinimalNamesExactlyTheGivensThatCouldGo)
{
    std::string input;
    std::string expected;
    for (const std::string& puzzle : PaddedPuzzles()) {
        input += puzzle + "\n";
        expected += CountedAnswer(puzzle) + "\n";
    }
    const Finished finished = RunTool({"check", "--minimal"}, input);
    EXPECT_EQ(expected, finished.out);
    // A single puzzle that is not minimal is enough for status 1, and the padded ones are not.
    EXPECT_EQ(1, test_process::ExitStatus(finished));
    const Finished minimal = RunTool({"check", "--minimal"}, SAMPLE + "\n");
    // Whether SAMPLE is minimal is found by counting here rather than assumed, and the expected
    // status follows from it.
    EXPECT_EQ(CountedAnswer(SAMPLE) == "minimal" ? 0 : 1, test_process::ExitStatus(minimal));
}

TEST(ToolMinimizeTest, PuzzlesWithoutOneSolutionGetTheirVerdict)
{
    // Six full rows, 6 * 9 = 54 digits, and a blank last band that can be filled in more than one
    // way. The next record fails for another reason: it has two 1s in row 1.
    const std::string several = SAMPLE_SOLUTION.substr(0, 54) + std::string(27, '.');
    const std::string broken = "11" + SAMPLE.substr(2);
    // 729 dots have the length of a pencil-mark record, so the third record is refused as marks
    // and not as a board of the wrong length.
    const std::string input = several + "\n" + broken + "\n" + std::string(729, '.') + "\n";
    // Both subcommands must give the same three verdicts, but only check needs an option to look
    // at minimality.
    for (const char* subcommand : {"minimize", "check"}) {
        std::vector<std::string> arguments = {subcommand};
        if (std::string(subcommand) == "check") {
            arguments.emplace_back("--minimal");
        }
        const Finished finished = RunTool(arguments, input);
        EXPECT_EQ("several solutions\nno solution\ninvalid\n", finished.out) << subcommand;
        EXPECT_NE(std::string::npos, finished.err.find(":3: pencil marks")) << finished.err;
        EXPECT_EQ(1, test_process::ExitStatus(finished));
    }
}

}  // namespace
