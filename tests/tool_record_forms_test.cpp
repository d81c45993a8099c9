// The record forms collectors paste: .ss grids and
// pencil-mark grids, told apart without a flag or read as --input-format
// says; each broken one refused with what was expected and what was found.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "pencil_marks.h"
#include "records.h"
#include "test_boards.h"

namespace {

using sudoku_tool::InputForm;
using sudoku_tool::Record;
using sudoku_tool::RecordReader;
using test_boards::BoardFromText;
using test_boards::BoardText;
using test_boards::SAMPLE;

// Reads records until Next returns false. A broken record is returned like a good one, with its
// problem filled in, so the size of the result counts both kinds.
std::vector<Record> ReadAll(const std::string& text, InputForm form = InputForm::Any)
{
    std::istringstream input(text);
    // The reader works on input, which is declared first and so outlives it.
    RecordReader reader(input, form);
    std::vector<Record> records;
    Record record;
    while (reader.Next(record)) {
        // Stores a copy, since record is filled again by the next call.
        records.push_back(record);
    }
    return records;
}

// SAMPLE as an .ss file holds it, bands parted by dashes.
const std::string SS_PLAIN =
    "7..|1..|.9.\n"
    ".94|6..|..2\n"
    "1.3|.9.|..6\n"
    "-----------\n"
    ".1.|.7.|...\n"
    "..5|...|1..\n"
    "...|.8.|.6.\n"
    "-----------\n"
    "2..|.1.|5.3\n"
    "3..|..5|94.\n"
    ".7.|..8|..1\n";

// Framed, with X for a blank.
const std::string SS_FRAMED =
    "*-----------*\n"
    "|7XX|1XX|X9X|\n"
    "|X94|6XX|XX2|\n"
    "|1X3|X9X|XX6|\n"
    "|---+---+---|\n"
    "|X1X|X7X|XXX|\n"
    "|XX5|XXX|1XX|\n"
    "|XXX|X8X|X6X|\n"
    "|---+---+---|\n"
    "|2XX|X1X|5X3|\n"
    "|3XX|XX5|94X|\n"
    "|X7X|XX8|XX1|\n"
    "*-----------*\n";

// As forums print it: spaced, zeros for blanks, a comment above.
const std::string SS_SPACED =
    "# from a thread\n"
    " 7 0 0 | 1 0 0 | 0 9 0\n"
    " 0 9 4 | 6 0 0 | 0 0 2\n"
    " 1 0 3 | 0 9 0 | 0 0 6\n"
    "-------+-------+-------\n"
    " 0 1 0 | 0 7 0 | 0 0 0\n"
    " 0 0 5 | 0 0 0 | 1 0 0\n"
    " 0 0 0 | 0 8 0 | 0 6 0\n"
    "-------+-------+-------\n"
    " 2 0 0 | 0 1 0 | 5 0 3\n"
    " 3 0 0 | 0 0 5 | 9 4 0\n"
    " 0 7 0 | 0 0 8 | 0 0 1\n";

// SAMPLE's candidates, columns as wide as their widest cell.
const std::string PM_STARRED =
    "*------------------------------------------------------*\n"
    "| 7    2568  268  | 1     2345 234   | 348  9     458  |\n"
    "| 58   9     4    | 6     35   37    | 378  13578 2    |\n"
    "| 1    258   3    | 24578 9    247   | 478  578   6    |\n"
    "|-----------------+------------------+-----------------|\n"
    "| 4689 1     2689 | 23459 7    23469 | 2348 2358  4589 |\n"
    "| 4689 23468 5    | 2349  2346 23469 | 1    2378  4789 |\n"
    "| 49   234   279  | 23459 8    12349 | 2347 6     4579 |\n"
    "|-----------------+------------------+-----------------|\n"
    "| 2    468   689  | 479   1    4679  | 5    78    3    |\n"
    "| 3    68    168  | 27    26   5     | 9    4     78   |\n"
    "| 4569 7     69   | 2349  2346 8     | 26   2     1    |\n"
    "*------------------------------------------------------*\n";

// The same candidates with dotted corners, colon band lines and wide columns,
// indented, with trailing spaces.
const std::string PM_DOTTED =
    "  .---------------------.----------------------.---------------------.  \n"
    "  | 7     2568   268    | 1      2345   234    | 348    9      458   |\n"
    "  | 58    9      4      | 6      35     37     | 378    13578  2     |\n"
    "  | 1     258    3      | 24578  9      247    | 478    578    6     |\n"
    "  :---------------------+----------------------+---------------------:\n"
    "  | 4689  1      2689   | 23459  7      23469  | 2348   2358   4589  |\n"
    "  | 4689  23468  5      | 2349   2346   23469  | 1      2378   4789  |\n"
    "  | 49    234    279    | 23459  8      12349  | 2347   6      4579  |\n"
    "  :---------------------+----------------------+---------------------:\n"
    "  | 2     468    689    | 479    1      4679   | 5      78     3     |\n"
    "  | 3     68     168    | 27     26     5      | 9      4      78    |\n"
    "  | 4569  7      69     | 2349   2346   8      | 26     2      1     |\n"
    "  '---------------------'----------------------'---------------------'\n";

// Worked on by hand: r1c2 lost 2 and 5, r4c1 lost 8, r9c1 lost 6.
const std::string PM_WORKED =
    "+-------------------------------------------------------+\n"
    "| 7    68    268  | 1     2345 234   | 348  9     458  |\n"
    "| 58   9     4    | 6     35   37    | 378  13578 2    |\n"
    "| 1    258   3    | 24578 9    247   | 478  578   6    |\n"
    "|-----------------+------------------+-----------------|\n"
    "| 469  1     2689 | 23459 7    23469 | 2348 2358  4589 |\n"
    "| 4689 23468 5    | 2349  2346 23469 | 1    2378  4789 |\n"
    "| 49   234   279  | 23459 8    12349 | 2347 6     4579 |\n"
    "|-----------------+------------------+-----------------|\n"
    "| 2    468   689  | 479   1    4679  | 5    78    3    |\n"
    "| 3    68    168  | 27    26   5     | 9    4     78   |\n"
    "| 459  7     69   | 2349  2346 8     | 26   2     1    |\n"
    "+-------------------------------------------------------+\n";

// The 729 marks of the candidates of SAMPLE, less those taken away by hand.
std::string SampleMarks(const std::vector<std::pair<int, int>>& removed = {})
{
    // Starts from the candidates the givens of SAMPLE leave, which is what the starred and dotted
    // grids above spell out.
    rating::CandidateGrid grid(BoardFromText(SAMPLE));
    for (const auto& [cell, digit] : removed) {
        // Cells count from 0 row by row: {27, 8} takes the 8 from r4c1, as 27 = 3 * 9 + 0, and
        // {72, 6} takes the 6 from r9c1.
        grid.Remove(static_cast<rating::Cell>(cell), static_cast<rating::Digit>(digit));
    }
    // The same writer turns a record's marks into text in the test, so both sides compare in one
    // notation.
    return sudoku_tool::MarksText(grid);
}

// One text form and what reading it must give. A case fills either board or marks and leaves the
// other empty; the test uses the empty board to tell a pencil-mark grid from an .ss grid.
struct FormCase {
    const char* name;
    std::string input;
    // The board read (81 cells, '0' a blank), or empty for a pencil-mark grid.
    std::string board;
    // The marks read, for a pencil-mark grid.
    std::string marks;
};

// gtest finds this overload through the type of its argument and shows the case's name in
// messages. Without it gtest would fall back to printing the bytes of the struct.
void PrintTo(const FormCase& formCase, std::ostream* out)
{
    *out << formCase.name;
}

class RecordFormTest : public ::testing::TestWithParam<FormCase> {};

// Reads each sample both with the form detected and with the form given, and expects the same
// records from the two ways.
TEST_P(RecordFormTest, ReadsTheSampleWithoutAFlagAndWhenForced)
{
    const FormCase& sample = GetParam();
    // An empty board marks a pencil-mark case, so the forced form needs no field of its own.
    const InputForm forced = sample.board.empty() ? InputForm::PencilMarkGrid : InputForm::SimpleSudoku;
    for (const InputForm form : {InputForm::Any, forced}) {
        // Twice, then (read as any form) a line record: the reader ends each
        // where it should.
        const bool any = form == InputForm::Any;
        // The first copy is followed by an empty line. The second runs straight into the line
        // record, so there the reader has to know the end of the grid from the grid itself. The
        // line record is left out under a forced form, which would refuse it.
        const std::vector<Record> records =
            ReadAll(sample.input + "\n" + sample.input + (any ? std::string(81, '.') + "\n" : ""), form);
        // The size is asserted before records[0] to records[2] are read.
        ASSERT_EQ(any ? 3U : 2U, records.size());
        for (std::size_t k = 0; k < 2; ++k) {
            const Record& record = records[k];
            EXPECT_EQ("", record.problem);
            EXPECT_TRUE(record.readable);
            // A pencil-mark grid leaves the board blank, even in cells that show one candidate;
            // what was read is in marks alone.
            EXPECT_EQ(!sample.board.empty() ? sample.board : std::string(81, '0'), BoardText(record.board));
            // This flag says which of board and marks holds the content of a record.
            EXPECT_EQ(sample.board.empty(), record.marked);
            if (record.marked) {
                EXPECT_EQ(sample.marks, sudoku_tool::MarksText(record.marks));
            }
        }
        if (any) {
            // The 81 dots after the second copy must come out as a record of their own, neither
            // swallowed by the grid nor cut.
            EXPECT_EQ("", records[2].problem);
        }
    }
}

// Passed through the board and back, so that it has the notation of the boards it is compared
// with.
const std::string SAMPLE_BOARD = BoardText(BoardFromText(SAMPLE));

// The three .ss layouts must give one board, and the starred and dotted grids one set of marks, so
// the layout cannot matter. The worked grid lacks four candidates that the givens would allow,
// which proves that marks are taken from the text and not worked out again. Names become part of
// the test names, where gtest accepts letters, digits and underscores and wants no repeats.
INSTANTIATE_TEST_SUITE_P(Samples, RecordFormTest,
                         ::testing::Values(FormCase{"SimpleSudokuPlain", SS_PLAIN, SAMPLE_BOARD, ""},
                                           FormCase{"SimpleSudokuFramed", SS_FRAMED, SAMPLE_BOARD, ""},
                                           FormCase{"SimpleSudokuSpaced", SS_SPACED, SAMPLE_BOARD, ""},
                                           FormCase{"PencilMarksStarred", PM_STARRED, "", SampleMarks()},
                                           FormCase{"PencilMarksDotted", PM_DOTTED, "", SampleMarks()},
                                           FormCase{"PencilMarksWorked", PM_WORKED, "",
                                                    SampleMarks({{1, 2}, {1, 5}, {27, 8}, {72, 6}})}),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// text with its line k (0-based) replaced by line.
std::string WithLine(const std::string& text, std::size_t k, const std::string& line)
{
    std::istringstream lines(text);
    std::string changed;
    std::string next;
    for (std::size_t n = 0; std::getline(lines, next); ++n) {
        // getline drops the newline, so it is put back after every line, the replaced one
        // included.
        changed += (n == k ? line : next) + "\n";
    }
    return changed;
}

// An input with at least one record that needs care, and the complete list of records it must
// give. Listing the good records too shows how much of the text a broken one uses up.
struct BrokenCase {
    const char* name;
    std::string input;
    // Any lets the reader tell the form from the text; the other values fix it, and the Forced
    // cases show that a record of another form is then refused and not read.
    InputForm form;
    // The line each record starts on and its problem ("" for one read).
    std::vector<std::pair<std::uint64_t, std::string>> records;
};

// Shows the case's name in gtest's messages in place of raw bytes.
void PrintTo(const BrokenCase& brokenCase, std::ostream* out)
{
    *out << brokenCase.name;
}

class BrokenRecordFormTest : public ::testing::TestWithParam<BrokenCase> {};

// Checks position, message and readability of each record, and that a broken record neither hides
// the next one nor falls apart into several.
TEST_P(BrokenRecordFormTest, SaysWhereAndWhatWasExpected)
{
    const std::vector<Record> records = ReadAll(GetParam().input, GetParam().form);
    // A different count ends the test here, as the loop uses k for both lists.
    ASSERT_EQ(GetParam().records.size(), records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        SCOPED_TRACE("record " + std::to_string(k + 1));
        EXPECT_EQ(GetParam().records[k].first, records[k].line);
        // Compared in full, so the wording, the line and the column are fixed by these tests.
        // Columns count from 1, and a line that ends too soon is reported one past its last
        // character: an 11-character band line fails at column 12.
        EXPECT_EQ(GetParam().records[k].second, records[k].problem);
        // A record is readable exactly when it has no problem.
        EXPECT_EQ(GetParam().records[k].second.empty(), records[k].readable);
    }
}

// Both cases that use this replace line k = 2. In "1.3|.9.|.y6" the y is the tenth character,
// hence column 10; in "1.3|.9|..6" a bar stands at column 7 where the third cell of the stack
// should be.
const std::string SS_ROW = "ss grid: line 3: expected a row such as '4..|...|8.5', found ";
// These cases replace line k = 6, the row of r5. Stack 3 begins after the bar at column 38, and
// its last cell starts at column 51, so the x of "45x9" and the second 5 of "4559" are both at
// column 53.
const std::string PM_ROW = "pencil-mark grid: line 7: ";

INSTANTIATE_TEST_SUITE_P(
    Broken, BrokenRecordFormTest,
    ::testing::Values(
        BrokenCase{"SimpleSudokuLetterInARow",
                   WithLine(SS_PLAIN, 2, "1.3|.9.|.y6") + SAMPLE + "\n",
                   InputForm::Any,
                   {{1, SS_ROW + "'y' at column 10"}, {12, ""}}},
        BrokenCase{"SimpleSudokuTwoCellsInAStack",
                   WithLine(SS_PLAIN, 2, "1.3|.9|..6"),
                   InputForm::Any,
                   {{1, SS_ROW + "'|' at column 7"}}},
        BrokenCase{"SimpleSudokuBandLineOfTwoParts",
                   WithLine(SS_PLAIN, 7, "-----+-----"),
                   InputForm::Any,
                   {{1,
                     "ss grid: line 8: expected a band line such as '-----------' or '---+---+---', found the "
                     "end of the line at column 12"}}},
        BrokenCase{"SimpleSudokuBandMissing",
                   WithLine(SS_PLAIN, 3, ".1.|.7.|..."),
                   InputForm::Any,
                   {{1,
                     "ss grid: line 4: expected a band line such as '-----------' or '---+---+---', found '.' at "
                     "column 1"}}},
        BrokenCase{"SimpleSudokuFrameBroken",
                   WithLine(SS_FRAMED, 12, "*----------"),
                   InputForm::Any,
                   {{1,
                     "ss grid: line 13: expected the frame '*-----------*', found the end of the line at column "
                     "12"}}},
        BrokenCase{"SimpleSudokuCutShortByALineRecord",
                   SS_PLAIN.substr(0, 24) + SAMPLE + "\n",
                   InputForm::Any,
                   {{1, "ss grid: expected 11 lines, found 2 before a line of 81 cells"}, {3, ""}}},
        BrokenCase{"PencilMarksLetterInACell",
                   WithLine(PM_STARRED, 6, "| 49   234   279  | 23459 8    12349 | 2347 6     45x9 |"),
                   InputForm::Any,
                   {{1, PM_ROW + "expected a candidate 1-9 of r5c9, found 'x' at column 53"}}},
        BrokenCase{"PencilMarksCandidateTwice",
                   WithLine(PM_STARRED, 6, "| 49   234   279  | 23459 8    12349 | 2347 6     4559 |"),
                   InputForm::Any,
                   {{1, PM_ROW + "expected each candidate of r5c9 once, found '5' at column 53 again"}}},
        BrokenCase{"PencilMarksStackOfTwo",
                   WithLine(PM_STARRED, 6, "| 49   234   279  | 23459 8          | 2347 6     4579 |"),
                   InputForm::Any,
                   {{1, PM_ROW + "expected 3 cells in stack 2, found 2 before '|' at column 38"}}},
        BrokenCase{"PencilMarksBandLineWithALetter",
                   WithLine(PM_STARRED, 8, "|-----------------+-------o----------+-----------------|"),
                   InputForm::Any,
                   {{1,
                     "pencil-mark grid: line 9: expected a line of - + * . : ' | such as '*-------*' or "
                     "'|---+---|', found 'o' at column 27"}}},
        BrokenCase{"PencilMarksCutShortByAnEmptyLine",
                   PM_STARRED.substr(0, std::size_t{57} * 5) + "\n" + SAMPLE + "\n",
                   InputForm::Any,
                   {{1, "pencil-mark grid: expected 13 lines, found 5 before an empty line"}, {7, ""}}},
        BrokenCase{"ForcedSimpleSudokuRefusesALine",
                   SAMPLE + "\n" + SS_PLAIN,
                   InputForm::SimpleSudoku,
                   {{1,
                     "ss grid: expected a row such as '4..|...|8.5' or the frame '*-----------*', found '1' at "
                     "column 4"},
                    {2, ""}}},
        BrokenCase{"ForcedPencilMarksRefuseABlock",
                   "7..1...9.\n" + PM_STARRED,
                   InputForm::PencilMarkGrid,
                   {{1,
                     "pencil-mark grid: expected a line of - + * . : ' | such as '*-------*' or "
                     "'|---+---|', found '7' at column 1"},
                    {2, ""}}},
        BrokenCase{"ForcedLineRefusesAnSsRow",
                   "7..|1..|.9.\n",
                   InputForm::Line,
                   {{1, "expected 81 cells, found 3 before '|' at column 4"}}},
        BrokenCase{"ForcedBlockRefusesALine",
                   SAMPLE + "\n",
                   InputForm::Block,
                   {{1, "block of nine lines: expected 9 cells, found 81"}}},
        BrokenCase{"ForcedGridRefusesALine",
                   SAMPLE + "\n",
                   InputForm::Grid,
                   {{1, "framed grid: expected the border '+-------+-------+-------+', found '7' at column 1"}}},
        BrokenCase{"ForcedMarksRefuseALine",
                   SAMPLE + "\n",
                   InputForm::Marks,
                   {{1, "pencil marks: expected 729 characters, found 81"}}},
        BrokenCase{"NineDashesStayABlockRow",
                   "---------\n" + SAMPLE.substr(9, 9) + "\n" +
                       "---------\n---------\n---------\n---------\n"
                       "---------\n---------\n---------\n",
                   InputForm::Any,
                   {{1, ""}}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace
