// The forms collectors trade in, as run: --format sdk and pm read back to
// the same puzzles and marks, rate --se --format ed, and --input-format with
// its located diagnostics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pencil_marks.h"
#include "process_runner.h"
#include "scratch_directory.h"
#include "test_boards.h"
#include "test_support.h"
#include "text_forms.h"

namespace {

using test_boards::BoardFromText;
using test_boards::SAMPLE;
using test_boards::SAMPLE_SOLUTION;
using test_process::Finished;
using test_process::Output;
using test_support::Lines;

// A second puzzle as a bare line of 81 cells; its first cell is blank, and WorkedMarks strikes a
// mark there.
const std::string OTHER_UNIQUE = ".23........739.....9.....43.....94.8..4..7...5..8...2.....6.5...3.97.....56.3..91";
// The first 54 cells are six finished rows and the last 27 are blank. Swapping whole rows among
// the last three keeps a finished grid valid, so at least 3! = 6 solutions exist.
const std::string SEVERAL = SAMPLE_SOLUTION.substr(0, 54) + std::string(27, '.');

// Collected output is what lets the tests read out and err from the result.
Finished RunTool(const std::vector<std::string>& arguments)
{
    return test_process::Run(SUDOKU_TOOL_PROGRAM, arguments, "/dev/null", Output::Collected);
}

// The base supplies FileWith, which puts text under a name and returns the path to hand to the
// tool.
class CollectorFormTest : public ScratchDirectoryTest<CollectorFormTest> {};

// Puzzles as lines with '.' blanks, and the same puzzles worked on by hand
// as pencil marks.
std::string Puzzles()
{
    // BoardLine ends its own line, which is why OTHER_UNIQUE follows below without a "\n" before
    // it.
    const std::string sample = sudoku_tool::BoardLine(BoardFromText(SAMPLE));
    return sample + OTHER_UNIQUE + "\n" + SEVERAL + "\n" + SAMPLE_SOLUTION + "\n";
}

std::string WorkedMarks()
{
    // Striking marks by hand gives a state that the givens alone do not tell. A form that kept
    // only the givens, and worked the marks out again on reading, would lose it. Cells count from
    // 0 here, so 80 is the last one.
    rating::CandidateGrid worked(BoardFromText(SAMPLE));
    worked.Remove(1, 2);
    worked.Remove(1, 5);
    worked.Remove(80, 1);
    rating::CandidateGrid other(BoardFromText(OTHER_UNIQUE));
    other.Remove(0, 4);
    // Unlike BoardLine, MarksText leaves the line open, so each record gets its "\n" here.
    return sudoku_tool::MarksText(worked) + "\n" + sudoku_tool::MarksText(other) + "\n";
}

TEST_F(CollectorFormTest, SdkReadsBackToTheSamePuzzles)
{
    const std::string puzzles = FileWith("puzzles.txt", Puzzles());
    const Finished sdk = RunTool({"convert", "--format", "sdk", puzzles});
    EXPECT_EQ(0, test_process::ExitStatus(sdk)) << sdk.err;
    // Without --format, convert writes plain lines, so its output can be compared with the input
    // text itself. This first run has to recognise the form unaided; the next one is told it.
    EXPECT_EQ(Puzzles(), RunTool({"convert", FileWith("puzzles.sdk", sdk.out)}).out);
    EXPECT_EQ(Puzzles(), RunTool({"convert", "--input-format", "block", FileWith("puzzles.sdk", sdk.out)}).out);

    const Finished solved = RunTool({"solve", "--format", "sdk", puzzles});
    // Answers must survive the trip too: solving to sdk and converting back has to give what solve
    // writes directly.
    EXPECT_EQ(RunTool({"solve", puzzles}).out, RunTool({"convert", FileWith("solved.sdk", solved.out)}).out);

    const Finished generated = RunTool({"generate", "--seed", "3", "--count", "5", "--format", "sdk"});
    EXPECT_EQ(5U * 11, Lines(generated.out).size()) << "a #D line, nine rows and an empty line a puzzle";
    // Both runs need the same seed and count, or they would not be expected to give the same
    // puzzles.
    EXPECT_EQ(RunTool({"generate", "--seed", "3", "--count", "5"}).out,
              RunTool({"convert", FileWith("generated.sdk", generated.out)}).out);
}

TEST_F(CollectorFormTest, PencilMarkGridsReadBackToTheSameMarks)
{
    // The first text holds bare puzzles, the second holds marks with some struck out, so both
    // kinds of record go through the grid form.
    for (const std::string& text : {Puzzles(), WorkedMarks()}) {
        const std::string records = FileWith("records.txt", text);
        const Finished grids = RunTool({"convert", "--format", "pm", records});
        EXPECT_EQ(0, test_process::ExitStatus(grids)) << grids.err;
        const std::string gridFile = FileWith("records.pm", grids.out);
        // The comparison is made in the marks form because plain lines would not show a lost or
        // added candidate.
        EXPECT_EQ(RunTool({"convert", "--format", "marks", records}).out,
                  RunTool({"convert", "--format", "marks", gridFile}).out);
        EXPECT_EQ(RunTool({"convert", "--format", "marks", records}).out,
                  RunTool({"convert", "--format", "marks", "--input-format", "pm", gridFile}).out);
    }
    const std::string puzzle = FileWith("puzzle.txt", SAMPLE + "\n");
    // Both explain runs stop at the same 4 steps, so the grid read back must carry the same marks
    // as those written directly.
    const Finished hint = RunTool({"explain", "--steps", "4", "--format", "pm", puzzle});
    EXPECT_EQ(RunTool({"explain", "--steps", "4", "--format", "marks", puzzle}).out,
              RunTool({"convert", "--format", "marks", FileWith("hint.pm", hint.out)}).out);
}

TEST_F(CollectorFormTest, EdWritesEachPuzzleWithItsRatingOnTheScale)
{
    // Seven records of one line each: four puzzles, two sets of marks and one that cannot be read.
    // One line a record is what lets index k below pair a record with its rating and its ed line.
    const std::string input = Puzzles() + WorkedMarks() + "nonsense\n";
    const std::string records = FileWith("rate.txt", input);
    const std::vector<std::string> puzzles = Lines(input);
    const std::vector<std::string> ratings = Lines(RunTool({"rate", "--se", records}).out);
    const Finished ed = RunTool({"rate", "--se", "--format", "ed", records});
    const std::vector<std::string> lines = Lines(ed.out);
    ASSERT_EQ(puzzles.size(), lines.size());
    // The last line is left out because the unreadable record gives only "invalid", with no puzzle
    // in front; it is checked after the loop.
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        // A slash tells a rating from a verdict in words. A rating follows " ED=", a verdict only
        // a space.
        const bool rated = ratings[k].find('/') != std::string::npos;
        // A record of 81 characters is a puzzle and is expected with its blanks as BoardLine
        // writes them; a longer one is marks and is expected unchanged. The later substr(0, 81)
        // drops the line end that BoardLine adds.
        const std::string puzzle = puzzles[k].size() == 81 ? sudoku_tool::BoardLine(BoardFromText(puzzles[k])) : "";
        EXPECT_EQ((puzzle.empty() ? puzzles[k] : puzzle.substr(0, 81)) + (rated ? " ED=" : " ") + ratings[k], lines[k]);
    }
    EXPECT_EQ("invalid", lines.back());
    // Records that fail give exit status 1 after the others are written, while wrong usage gives 2
    // and writes no answers.
    EXPECT_EQ(1, test_process::ExitStatus(ed));

    const Finished misused = RunTool({"rate", "--format", "ed", records});
    EXPECT_EQ(2, test_process::ExitStatus(misused));
    EXPECT_EQ("", misused.out);
    EXPECT_NE(std::string::npos, misused.err.find("--format: ed writes the ratings of the scale: it needs --se"))
        << misused.err;
}

TEST_F(CollectorFormTest, InputFormatReadsOneFormAndLocatesWhatItRefuses)
{
    const std::string ss =
        "*-----------*\n|7..|1..|.9.|\n|.94|6..|..2|\n|1.3|.9.|..6|\n|---+---+---|\n|.1.|.7.|...|\n"
        "|..5|...|1..|\n|...|.8.|.6.|\n|---+---+---|\n|2..|.1.|5.3|\n|3..|..5|94.|\n|.7.|..8|..1|\n*-----------*\n";
    const std::string file = FileWith("mixed.txt", ss + SAMPLE + "\n");
    // Without a forced form one file may mix forms: the grid and the line are both solved.
    const Finished any = RunTool({"solve", file});
    EXPECT_EQ(SAMPLE_SOLUTION + "\n" + SAMPLE_SOLUTION + "\n", any.out);
    const Finished forced = RunTool({"solve", "--input-format", "ss", file});
    EXPECT_EQ(SAMPLE_SOLUTION + "\ninvalid\n", forced.out);
    // The plain line starts with three cells and then a '1', where an ss row needs a '|'. Hence
    // column 4. The refused record still gets its "invalid" in the output, so answers stay in step
    // with records.
    EXPECT_EQ(file +
                  ":14: ss grid: expected a row such as '4..|...|8.5' or the frame '*-----------*', found '1' at "
                  "column 4\n",
              forced.err);
    const Finished unknown = RunTool({"count", "--input-format", "sadman", file});
    EXPECT_EQ(2, test_process::ExitStatus(unknown));
    EXPECT_NE(std::string::npos, unknown.err.find("--input-format: sadman not in {line,block,grid,marks,ss,pm}"))
        << unknown.err;
}

}  // namespace
