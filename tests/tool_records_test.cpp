// The record reader and the board writers of sudoku-tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ios>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "records.h"
#include "test_boards.h"
#include "text_forms.h"

namespace {

using sudoku_tool::BoardGrid;
using sudoku_tool::BoardLine;
using sudoku_tool::Record;
using sudoku_tool::RecordReader;
using test_boards::BoardFromText;
using test_boards::BoardText;
using test_boards::SAMPLE;
using test_boards::SAMPLE_SOLUTION;

// SAMPLE with blank for each blank cell.
std::string SampleWithBlank(char blank)
{
    std::string cells = SAMPLE;
    for (char& c : cells) {
        // SAMPLE writes its blanks as 0, so only those characters change and the givens stay.
        c = c == '0' ? blank : c;
    }
    return cells;
}

// SAMPLE as a line record.
const std::string SAMPLE_LINE = SampleWithBlank('.');

// SAMPLE as a block of nine lines, with spaces between some cells.
const std::string SAMPLE_BLOCK =
    "7..1...9.\n"
    ".946....2\n"
    "1.3.9...6\n"
    ".1. .7. ...\n"
    "..5 ... 1..\n"
    "... .8. .6.\n"
    "2 . . . 1 . 5 . 3\n"
    "3....594.\n"
    ".7...8..1\n";

// A record as the reader should give it: cells in BoardText form, or the problem.
struct Expected {
    // The line of the input, from 1, where the record starts; comments and empty lines before it
    // count.
    std::uint64_t line;
    // Empty for a record that cannot be read, which ExpectRecords takes to mean a board of 81
    // blanks.
    std::string cells;
    // Empty for a record that can be read; ExpectRecords derives the expected readable flag from
    // this.
    std::string problem;
};

// A record that must be read, holding cells.
Expected Board(std::uint64_t line, const std::string& cells)
{
    return {line, cells, ""};
}

// A record that must be refused, with the exact message.
Expected Invalid(std::uint64_t line, const std::string& problem)
{
    return {line, "", problem};
}

// Collects records to the end of the input. The stream overload serves the tests that bring their
// own stream buffer; the text overload below passes through it.
std::vector<Record> ReadAll(std::istream& input)
{
    RecordReader reader(input);
    std::vector<Record> records;
    Record record;
    while (reader.Next(record)) {
        records.push_back(record);
    }
    // Next returns false at a read error as well as at the end, so without this check a list cut
    // short by an error could pass for a complete one.
    EXPECT_EQ("", reader.ReadError());
    return records;
}

std::vector<Record> ReadAll(const std::string& text)
{
    std::istringstream input(text);
    return ReadAll(input);
}

// Returns void because ASSERT_EQ leaves the function with a plain return. After a wrong count the
// caller goes on, but no record is compared.
void ExpectRecords(const std::vector<Expected>& expected, const std::vector<Record>& records)
{
    ASSERT_EQ(expected.size(), records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        SCOPED_TRACE("record " + std::to_string(k + 1));
        EXPECT_EQ(expected[k].line, records[k].line);
        EXPECT_EQ(expected[k].problem, records[k].problem);
        EXPECT_EQ(expected[k].problem.empty(), records[k].readable);
        // A refused record must hold a blank board, so digits read before the fault do not leak
        // out of it.
        EXPECT_EQ(expected[k].cells.empty() ? std::string(81, '0') : expected[k].cells, BoardText(records[k].board));
    }
}

// One input text with the records it must give. Line, block and grid suites share this type and
// the one test below.
struct ReaderCase {
    const char* name;
    std::string input;
    std::vector<Expected> records;
};

// Shows the case's name in gtest's messages in place of raw bytes.
void PrintTo(const ReaderCase& readerCase, std::ostream* out)
{
    *out << readerCase.name;
}

class RecordReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(RecordReaderTest, ReadsTheRecordsInOrder)
{
    ExpectRecords(GetParam().records, ReadAll(GetParam().input));
}

// Blank cells in the notation of BoardText, which writes a blank as 0.
const std::string EMPTY_BOARD(81, '0');
// The start of the message for a bad cell in a line record; the cases add what was found and its
// column.
const std::string CELL_ALPHABET = "expected a cell (1-9, or one of . 0 - _ * for a blank), found ";

// After 81 cells a colon, space, tab, comma, semicolon or bar ends the record, and what follows
// may be any bytes. That case gives its string a length of 5, since a NUL in the middle would
// otherwise end it. A carriage return is dropped before a newline but refused at column 81 with a
// cell after it. 728 characters are neither 81 cells nor 729 marks, so they are refused with both
// sizes named.
INSTANTIATE_TEST_SUITE_P(
    Lines, RecordReaderTest,
    ::testing::Values(
        ReaderCase{"EveryBlankCharacter",
                   SampleWithBlank('.') + "\n" + SampleWithBlank('0') + "\n" + SampleWithBlank('-') + "\n" +
                       SampleWithBlank('_') + "\n" + SampleWithBlank('*') + "\n",
                   {Board(1, SAMPLE), Board(2, SAMPLE), Board(3, SAMPLE), Board(4, SAMPLE), Board(5, SAMPLE)}},
        ReaderCase{"RestAfterASeparatorNotExamined",
                   SAMPLE_LINE + ":1:" + SAMPLE_SOLUTION + "\n" + SAMPLE_LINE + " x\n" + SAMPLE_LINE + "\tx\n" +
                       SAMPLE_LINE + ",x\n" + SAMPLE_LINE + ";x\n" + SAMPLE_LINE + std::string("|\xff\0x\n", 5),
                   {Board(1, SAMPLE), Board(2, SAMPLE), Board(3, SAMPLE), Board(4, SAMPLE), Board(5, SAMPLE),
                    Board(6, SAMPLE)}},
        ReaderCase{"CommentsAndEmptyLinesSkippedAndCounted",
                   "# a comment\n\n \t\n" + SAMPLE_LINE + "\n#" + SAMPLE_LINE + "\n\n" + SAMPLE_SOLUTION + "\n",
                   {Board(4, SAMPLE), Board(7, SAMPLE_SOLUTION)}},
        ReaderCase{"CarriageReturnsAndNoLastNewline",
                   SAMPLE_LINE + "\r\n\r\n" + SAMPLE_SOLUTION,
                   {Board(1, SAMPLE), Board(3, SAMPLE_SOLUTION)}},
        ReaderCase{"TooFewCells",
                   SAMPLE_LINE.substr(0, 80) + "\n" + SAMPLE_LINE.substr(0, 80) + ":5\n",
                   {Invalid(1, "expected 81 cells, found 80"),
                    Invalid(2, "expected 81 cells, found 80 before ':' at column 81")}},
        ReaderCase{"TooManyCells",
                   SAMPLE_LINE + "5\n" + std::string(728, '.') + "\n" + SAMPLE_LINE + "12:x\n",
                   {Invalid(1, "expected 81 cells or 729 pencil marks, found 82 cells"),
                    Invalid(2, "expected 81 cells or 729 pencil marks, found 728 cells"),
                    Invalid(3, "expected 81 cells or 729 pencil marks, found 83 cells")}},
        ReaderCase{
            "CharactersOutsideTheAlphabet",
            "x" + SAMPLE_LINE.substr(1) + "\n" + SAMPLE_LINE.substr(0, 40) + std::string(1, '\0') +
                SAMPLE_LINE.substr(41) + "\n" + "\xc3\xa9" + SAMPLE_LINE.substr(2) + "\n" + SAMPLE_LINE.substr(0, 80) +
                "\r5\n" + "\x01" + SAMPLE_LINE.substr(1) + "\n",
            {Invalid(1, CELL_ALPHABET + "'x' at column 1"), Invalid(2, CELL_ALPHABET + "a NUL byte at column 41"),
             Invalid(3, CELL_ALPHABET + "the non-ASCII byte 0xc3 at column 1"),
             Invalid(4, CELL_ALPHABET + "a carriage return at column 81"),
             Invalid(5, CELL_ALPHABET + "the control byte 0x01 at column 1")}},
        ReaderCase{"BadRecordsLoseNothingAround",
                   SAMPLE_LINE + "\nnonsense\n" + SAMPLE_SOLUTION + "\n",
                   {Board(1, SAMPLE), Invalid(2, CELL_ALPHABET + "'n' at column 1"), Board(3, SAMPLE_SOLUTION)}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Blocks, RecordReaderTest,
    ::testing::Values(
        ReaderCase{"WithAndWithoutSpaces",
                   SAMPLE_BLOCK + "\n" + SAMPLE_BLOCK + SAMPLE_LINE + "\n",
                   {Board(1, SAMPLE), Board(11, SAMPLE), Board(20, SAMPLE)}},
        ReaderCase{"CommentLineInside",
                   "7..1...9.\n.946....2\n# here\n1.3.9...6\r\n" + SAMPLE_BLOCK.substr(30),
                   {Board(1, SAMPLE)}},
        ReaderCase{
            "CutShortByAnEmptyLine",
            "7..1...9.\n.946....2\n\n" + SAMPLE_LINE + "\n",
            {Invalid(1, "block of nine lines: expected 9 lines, found 2 before an empty line"), Board(4, SAMPLE)}},
        ReaderCase{"CutShortByALineRecordWhichIsRead",
                   "123456789\n" + SAMPLE_LINE + "\n" + SAMPLE_SOLUTION + "\n",
                   {Invalid(1, "block of nine lines: expected 9 lines, found 1 before a line of 81 cells"),
                    Board(2, SAMPLE), Board(3, SAMPLE_SOLUTION)}},
        ReaderCase{"CutShortByTheEnd",
                   "\n\n7..1...9.\n.946....2\n1.3.9...6\n",
                   {Invalid(3, "block of nine lines: expected 9 lines, found 3 before the end of the input")}},
        ReaderCase{"RowWithEightCells",
                   "7..1...9.\n.946....\n" + SAMPLE_BLOCK.substr(20) + SAMPLE_LINE + "\n",
                   {Invalid(1, "block of nine lines: line 2: expected 9 cells, found 8"), Board(10, SAMPLE)}},
        ReaderCase{"RowWithALetter",
                   SAMPLE_BLOCK.substr(0, 20) + "1.3.9..x6\n" + SAMPLE_BLOCK.substr(30),
                   {Invalid(1,
                            "block of nine lines: line 3: expected a cell (1-9, or one of . 0 - _ * for a blank) or a "
                            "space, found 'x' at column 8")}},
        ReaderCase{"NineCellsWithASeparatorIsNoBlock",
                   "7..1...9.:\n",
                   {Invalid(1, "expected 81 cells, found 9 before ':' at column 10")}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// SAMPLE framed as DisplayBoard writes it.
std::string SampleGrid()
{
    return BoardGrid(BoardFromText(SAMPLE));
}

// SampleGrid with its line k (0-based) replaced by line.
std::string SampleGridWithLine(std::size_t k, const std::string& line)
{
    std::istringstream lines(SampleGrid());
    std::string grid;
    std::string next;
    // A k beyond the last line would change nothing, and the case would then see an intact grid.
    for (std::size_t n = 0; std::getline(lines, next); ++n) {
        // Each line gets back the newline that getline removed.
        grid += (n == k ? line : next) + "\n";
    }
    return grid;
}

const std::string GRID_ROW = "framed grid: line 3: expected a grid row such as '| 1 2 3 | 4   6 | 7 8 9 |', found ";

INSTANTIATE_TEST_SUITE_P(
    Grids, RecordReaderTest,
    ::testing::Values(
        ReaderCase{"AsDisplayBoardWritesThem", SampleGrid() + SampleGrid(), {Board(1, SAMPLE), Board(15, SAMPLE)}},
        ReaderCase{"BlankAlphabetInCells", SampleGridWithLine(1, "| 7 . 0 | 1 - _ | * 9   |"), {Board(1, SAMPLE)}},
        ReaderCase{"CutShortByAnEmptyLine",
                   SampleGrid().substr(0, std::size_t{26} * 6) + "\n" + SAMPLE_LINE + "\n",
                   {Invalid(1, "framed grid: expected 13 lines, found 6 before an empty line"), Board(8, SAMPLE)}},
        ReaderCase{"CutShortByALineRecordWhichIsRead",
                   SampleGrid().substr(0, std::size_t{26} * 3) + SAMPLE_LINE,
                   {Invalid(1, "framed grid: expected 13 lines, found 3 before a line of 81 cells"), Board(4, SAMPLE)}},
        ReaderCase{"RowWithALetter",
                   SampleGridWithLine(2, "|   9 4 | 6 x   |     2 |") + SAMPLE_LINE,
                   {Invalid(1, GRID_ROW + "'x' at column 13"), Board(15, SAMPLE)}},
        ReaderCase{"RowCutShort",
                   SampleGridWithLine(2, "|   9 4 | 6"),
                   {Invalid(1, GRID_ROW + "the end of the line at column 12")}},
        ReaderCase{"RowTooLong",
                   SampleGridWithLine(2, "|   9 4 | 6     |     2 | 5"),
                   {Invalid(1, GRID_ROW + "a space at column 26")}},
        ReaderCase{"BrokenBorder",
                   SampleGridWithLine(4, "+-------+-------+------"),
                   {Invalid(1,
                            "framed grid: line 5: expected the border '+-------+-------+-------+', found the end of "
                            "the line at column 24")}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// Lines up to MAX_LINE_BYTES are read whatever they hold; longer ones are
// refused, and so is a block or grid that holds one.
// Every line of text with indent before it and tail after it.
std::string Framed(const std::string& text, const std::string& indent, const std::string& tail)
{
    std::istringstream lines(text);
    std::string framed;
    // The empty line at the end of a framed grid is kept, and becomes a line of nothing but indent
    // and tail.
    for (std::string line; std::getline(lines, line);) {
        // Indentation counts in reported columns: an x at column 13 is named at column 17 after
        // four spaces.
        framed += indent;
        framed += line;
        framed += tail;
        // Added after the tail, so the tail really stands at the end of the line; a last line
        // without a newline gains one.
        framed += '\n';
    }
    return framed;
}

// Text as people paste it: indented, with spaces and tabs at the ends of its
// lines, after a byte order mark.
INSTANTIATE_TEST_SUITE_P(
    Pasted, RecordReaderTest,
    ::testing::Values(ReaderCase{"TrailingSpacesAndTabs",
                                 Framed(SAMPLE_LINE + "\n" + SAMPLE_BLOCK + SampleGrid(), "", " \t "),
                                 {Board(1, SAMPLE), Board(2, SAMPLE), Board(11, SAMPLE)}},
                      ReaderCase{"Indented",
                                 Framed(SAMPLE_LINE + "\n" + SAMPLE_BLOCK + SampleGrid() + "# note\n", "  \t  ", ""),
                                 {Board(1, SAMPLE), Board(2, SAMPLE), Board(11, SAMPLE)}},
                      ReaderCase{"ByteOrderMark", "\xEF\xBB\xBF" + SAMPLE_LINE + "\n", {Board(1, SAMPLE)}},
                      ReaderCase{"ByteOrderMarkBeforeAGrid", "\xEF\xBB\xBF" + SampleGrid(), {Board(1, SAMPLE)}},
                      ReaderCase{"ByteOrderMarkOnlyAtTheStart",
                                 SAMPLE_LINE + "\n\xEF\xBB\xBF" + SAMPLE_LINE + "\n",
                                 {Board(1, SAMPLE), Invalid(2, CELL_ALPHABET + "the non-ASCII byte 0xef at column 1")}},
                      ReaderCase{"IndentedRowWithALetterNamesItsColumn",
                                 Framed(SampleGridWithLine(2, "|   9 4 | 6 x   |     2 |"), "    ", ""),
                                 {Invalid(1, GRID_ROW + "'x' at column 17")}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// Tries a line of exactly the limit and one a byte longer, each with both line endings, then the
// longer one as a comment and inside a block.
TEST(RecordReaderLengthTest, RefusesLinesOverTheLimit)
{
    const std::size_t limit = sudoku_tool::MAX_LINE_BYTES;
    // 81 cells and the colon are 82 bytes, so limit - 82 more bytes reach the limit exactly: 82 +
    // 4014 = 4096.
    const std::string longest = SAMPLE_LINE + ":" + std::string(limit - 82, 'z');
    const std::string tooLong = longest + "z";
    const std::string input = longest + "\n" + tooLong + "\n" + longest + "\r\n" + tooLong + "\r\n" + "#" + tooLong +
                              "\n" + "7..1...9.\n" + tooLong + "\n" + SAMPLE_BLOCK.substr(20) + SAMPLE_SOLUTION;
    // The carriage return is not counted: the line of 4096 bytes is still read with one, and the
    // longer line is reported with 4097 bytes under either ending.
    const std::string refused = "expected a line of at most 4096 bytes, found 4097 bytes";
    ExpectRecords({Board(1, SAMPLE), Invalid(2, refused), Board(3, SAMPLE), Invalid(4, refused),
                   Invalid(6, "block of nine lines: line 7: " + refused), Board(15, SAMPLE_SOLUTION)},
                  ReadAll(input));
}

// A stream buffer that hands its text out a few bytes at a time, as a pipe does.
class TricklingBuffer : public std::streambuf {
public:
    // piece must be at least 1, since underflow has to leave a character to read.
    TricklingBuffer(std::string text, std::size_t piece) : _text(std::move(text)), _piece(piece)
    {
        // Three equal pointers make an empty get area, so the first read already calls underflow.
        // They point into the member, as the parameter has been moved from.
        setg(&_text[0], &_text[0], &_text[0]);
    }

protected:
    // The stream calls this when the get area is used up. It must return the next character
    // without consuming it, or eof.
    int_type underflow() override
    {
        // The end of the get area has reached the end of the text, so nothing is left to hand out.
        if (egptr() == &_text[0] + _text.size()) {
            return traits_type::eof();
        }
        const std::size_t given = static_cast<std::size_t>(egptr() - &_text[0]);
        // The new area starts where the last one ended, and min keeps it inside the text: 10 bytes
        // in pieces of 7 come as 7 and then 3.
        setg(egptr(), egptr(), egptr() + std::min(_piece, _text.size() - given));
        // to_int_type keeps a byte such as 0xff apart from eof, which a plain conversion from a
        // signed char would not.
        return traits_type::to_int_type(*gptr());
    }

private:
    // The get area points into this string, so it must not change while the buffer is in use.
    std::string _text;
    std::size_t _piece;
};

// Lines far over the limit and over any read-ahead, with "\r" and spaces at
// their ends, read whole and in pieces that cut lines anywhere.
TEST(RecordReaderLengthTest, ReadsHugeLinesAlikeInAnyPieces)
{
    // 81 + 1 + 150000 = 150082 bytes, far above the limit of 4096.
    const std::string huge = SAMPLE_LINE + ":" + std::string(150000, 'z');
    // By line: 1 a record after the byte order mark, 2 too long, 3 a comment, 4 a record, 5 too
    // long, 6 to 14 the block, and 15 too long without a newline at its end.
    const std::string input = "\xEF\xBB\xBF" + SAMPLE_LINE + " \r\n" + huge + " \r\n#" + huge + "\n" + SAMPLE_LINE +
                              "\t\r\n" + huge + "\r\n" + SAMPLE_BLOCK + huge;
    const std::string refused =
        "expected a line of at most 4096 bytes, found " + std::to_string(huge.size() + 1) + " bytes";
    const std::string refusedLast =
        "expected a line of at most 4096 bytes, found " + std::to_string(huge.size()) + " bytes";
    // Read from one complete string, this result is checked against fixed values first and then
    // serves as the standard for the reads in pieces.
    const std::vector<Record> whole = ReadAll(input);
    ExpectRecords({Board(1, SAMPLE), Invalid(2, refused), Board(4, SAMPLE), Invalid(5, refusedLast), Board(6, SAMPLE),
                   Invalid(15, refusedLast)},
                  whole);
    // The kept text has lost the byte order mark, the trailing space and the carriage return, and
    // ends in a plain newline.
    EXPECT_EQ(SAMPLE_LINE + "\n", whole[0].text);
    // Of an overlong line only the first 4097 bytes are kept, one more than the limit, although
    // the message gives the full length.
    EXPECT_EQ(huge.substr(0, sudoku_tool::MAX_LINE_BYTES + 1) + "\n", whole[1].text);
    // Single bytes split the byte order mark and every line ending, 4097 is one above the limit,
    // and 70000 is still less than half of a huge line.
    for (const std::size_t piece : {1, 7, 4097, 70000}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        TricklingBuffer buffer(input, piece);
        // The stream uses buffer without owning it, so buffer is declared first and destroyed
        // last.
        std::istream stream(&buffer);
        const std::vector<Record> pieces = ReadAll(stream);
        ASSERT_EQ(whole.size(), pieces.size());
        for (std::size_t k = 0; k < whole.size(); ++k) {
            EXPECT_EQ(whole[k].line, pieces[k].line);
            EXPECT_EQ(whole[k].problem, pieces[k].problem);
            EXPECT_EQ(whole[k].text, pieces[k].text);
            EXPECT_EQ(BoardText(whole[k].board), BoardText(pieces[k].board));
        }
    }
}

// A stream buffer that yields text, then fails as a file does when it cannot be read.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string text) : _text(std::move(text))
    {
        // The whole text is readable from the start, so underflow is first called when all of it
        // has been consumed.
        setg(&_text[0], &_text[0], &_text[0] + _text.size());
    }

protected:
    int_type underflow() override
    {
        // The exception carries EIO as its error code, and the test expects the message of that
        // same code from ReadError.
        throw std::ios_base::failure("read failed", std::error_code(EIO, std::generic_category()));
    }

private:
    std::string _text;
};

TEST(RecordReaderErrorTest, StopsAtAReadErrorAndSaysWhy)
{
    // One complete record, then 20 cells of a line that the error cuts off. Those cells must not
    // come out as a record with too few cells, because the line was never seen whole.
    FailingBuffer buffer(SAMPLE_LINE + "\n" + SAMPLE_LINE.substr(0, 20));
    std::istream input(&buffer);
    RecordReader reader(input);
    Record record;
    ASSERT_TRUE(reader.Next(record));
    EXPECT_EQ(SAMPLE, BoardText(record.board));
    EXPECT_FALSE(reader.Next(record));
    // Compared with the system's own text for EIO, so the test does not depend on its wording.
    EXPECT_EQ(std::error_code(EIO, std::generic_category()).message(), reader.ReadError());
    // The reader stays at its end after an error; a further call gives no record.
    EXPECT_FALSE(reader.Next(record));
}

TEST(RecordReaderWaitingTest, InputWaitingWhileTextRemains)
{
    std::istringstream input(SAMPLE_LINE + "\n" + SAMPLE_LINE + "\n");
    RecordReader reader(input);
    Record record;
    ASSERT_TRUE(reader.Next(record));
    // Asking must not use anything up: the next call to Next still finds the second record.
    EXPECT_TRUE(reader.InputWaiting());
    ASSERT_TRUE(reader.Next(record));
    // The last newline went with the second record, so nothing is waiting.
    EXPECT_FALSE(reader.InputWaiting());
}

// The writers against the engine's display, for boards with blanks, digits and
// values above 9.
TEST(BoardWriterTest, GridIsWhatDisplayBoardWrites)
{
    for (const Sudoku::Board& b :
         {BoardFromText(SAMPLE), BoardFromText(SAMPLE_SOLUTION), Sudoku::Board(), test_boards::CellNamedBoard()}) {
        std::string displayed;
        {
            // The inner block confines the capture to the call of DisplayBoard; the text is copied
            // out before the capture object ends.
            const test_boards::CoutCapture capture;
            Sudoku::DisplayBoard(b);
            displayed = capture.Text();
        }
        EXPECT_EQ(displayed, BoardGrid(b));
    }
}

TEST(BoardWriterTest, LineHoldsTheCellsInRowMajorOrder)
{
    // Blanks are written as dots, although SAMPLE itself has zeros.
    EXPECT_EQ(SampleWithBlank('.') + "\n", BoardLine(BoardFromText(SAMPLE)));
    EXPECT_EQ(SAMPLE_SOLUTION + "\n", BoardLine(BoardFromText(SAMPLE_SOLUTION)));
}

TEST(BoardWriterTest, WrittenBoardsReadBackUnchanged)
{
    for (const std::string& cells : {SAMPLE, SAMPLE_SOLUTION, EMPTY_BOARD}) {
        const Sudoku::Board b = BoardFromText(cells);
        ExpectRecords({Board(1, cells), Board(2, cells), Board(16, cells)},
                      ReadAll(BoardLine(b) + BoardGrid(b) + BoardLine(b)));
    }
}

}  // namespace
