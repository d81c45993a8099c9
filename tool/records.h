// Puzzle records as text: a reader that turns the lines of a stream into
// boards, or says why a record cannot be read.
//
// Record forms (a line is read without its "\n", a "\r" before it and the
// spaces and tabs at its end; a UTF-8 byte order mark before the first line is
// skipped; spaces and tabs may stand before any record's line):
//   line   81 cells in row-major order, then the end of the line or a
//          separator (space, tab, ':', ',', ';', '|') and anything at all;
//   block  nine lines of nine cells, spaces and tabs between cells allowed;
//          a line of exactly nine cells starts one;
//   grid   the framed 13-line grid that BoardGrid (text_forms.h) writes (blank cells are
//          spaces); a line equal to its border starts one.
//   marks  729 characters, nine a cell in row-major order: position d of a
//          cell holds d when d is a candidate there, '.' or '0' when it is not;
//          then the end of the line or a separator. A line of at least 729
//          characters whose 82nd is a cell is read as one.
//   ss     an .ss grid: nine rows of three groups of three cells
//          between '|' ("4..|...|8.5", '|' at both ends allowed), the bands
//          parted by "-----------" or "---+---+---" (or either between '|');
//          either 11 lines, or 13 framed by "*-----------*" above and below.
//          'X' and 'x' are blanks too; spaces and tabs anywhere are skipped.
//          A line that is such a row, or the frame, starts one.
//   pm     a pencil-mark grid of 13 lines: a frame line, three rows, a
//          band line, three rows, a band line, three rows, a frame line.
//          A row is three stacks between '|', each of three cells apart by
//          spaces; a cell is its candidates (one digit: the cell's digit or
//          its one candidate). Frame and band lines hold only - + * . : ' |
//          and at least one '-' ("*-----...-----*", "|-----+-----+-----|").
//          A line of 13 characters or more from - + * . with a '-', starting
//          and ending with * + or ., starts one (even 81 of them, which would
//          be a line of blanks), unless it is the ss frame or the grid's
//          border. It reads as its 729 marks.
// A cell is '1'..'9' or a blank: '.', '0', '-', '_', '*' (and in a grid, ' ').
// Lines that hold only spaces and tabs are empty. Empty lines and lines that
// start with '#' are skipped between records; inside a block or grid a '#'
// line is skipped, while an empty line, the end of the input or a line record
// (which is then read as the next record) cuts it short: nothing after a
// broken block or grid is lost. Any other line, fitting or not, counts as one
// of its lines. A line over MAX_LINE_BYTES is refused, except a '#' line.
// A reader told one form reads only that one: a record that does not start as
// it does is its first line alone, saying what was expected.
#ifndef SUDOKU_TOOL_RECORDS_H
#define SUDOKU_TOOL_RECORDS_H

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "rating/grid.h"
#include "sudoku.h"

namespace sudoku_tool {

// The longest line read, in bytes, not counting its "\n" and a "\r" before it.
const std::size_t MAX_LINE_BYTES = 4096;

// The record forms a reader takes: Any of them, told apart by their first
// line, or one alone (--input-format).
enum class InputForm : std::uint8_t { Any, Line, Block, Grid, Marks, SimpleSudoku, PencilMarkGrid };

// The name --input-format gives each form but Any, in the order of InputForm.
const std::vector<std::string>& InputFormNames();

// The form named name (one of InputFormNames()); Any for any other name.
InputForm InputFormNamed(const std::string& name);

// The form a RecordReader made without one reads: Any until set. The command
// line sets it once, before any record is read. Safe to call from any thread.
void SetDefaultInputForm(InputForm form);
InputForm DefaultInputForm();

// One record of the input. A plain value.
struct Record {
    // The line the record starts on, counted from 1.
    std::uint64_t line = 0;
    // True when board holds the record's cells; false when problem says why
    // the record cannot be read.
    bool readable = false;
    // The cells, 0 for a blank; all blank when the record is not readable.
    Sudoku::Board board;
    // True for a readable pencil-mark record: marks holds its candidates
    // (rating::CandidateGrid::FromMarks) and board is all blank.
    bool marked = false;
    rating::CandidateGrid marks;
    // What was expected and what was found; empty when readable.
    std::string problem;
    // The record's lines as read, each ending in "\n" (without a "\r" before
    // it and without the '#' lines inside a block or grid); a line over
    // MAX_LINE_BYTES keeps its first MAX_LINE_BYTES + 1 bytes.
    std::string text;
};

// The cells of a block or grid being read (records.cpp): digits, or
// candidates for a pencil-mark grid.
struct RecordCells;

// Reads the records of a stream one at a time. Holds a reference to the
// stream, which must outlive it, and a read buffer of its own of a fixed size,
// however long the lines of the input are: it reads ahead only what the stream
// has at hand, and takes the bytes it read from the stream.
class RecordReader {
public:
    // The read buffer of a reader of a stream, and the smallest one: it holds
    // the kept part of a line and one byte more.
    static constexpr std::size_t STREAM_BUFFER_BYTES = std::size_t{64} * 1024;
    static constexpr std::size_t SMALLEST_BUFFER_BYTES = MAX_LINE_BYTES + 2;

    // Reads records of form from input through a read buffer of bufferBytes
    // (a reader of one short text wants the smallest).
    // Requires: input has a stream buffer; bufferBytes >= SMALLEST_BUFFER_BYTES (asserted).
    explicit RecordReader(std::istream& input, InputForm form = DefaultInputForm(),
                          std::size_t bufferBytes = STREAM_BUFFER_BYTES);

    // Reads the next record. Returns true with record written, or false (record
    // unchanged) at the end of the input or when the stream could not be read
    // (ReadError says why). A record that cannot be read is still a record.
    bool Next(Record& record);

    // True when more input is at hand: the next byte can be read without waiting.
    bool InputWaiting() const;

    // Why reading stopped before the end of the input; empty when it has not.
    const std::string& ReadError() const { return _readError; }

private:
    // Reads the next line into _line, _lineBytes and _lineNumber, or keeps
    // the current one when it is held. Returns false at the end of the input or
    // on a read error.
    bool ReadLine();

    // Appends to _buffer[_end, ...) what the stream has at hand, or waits for
    // one byte when it has none; raises what the stream raises. Returns the
    // bytes read: 0 at the end of the input. Requires: _end < _buffer.size().
    std::size_t ReadMore();

    // True when the current line is over MAX_LINE_BYTES.
    bool LineTooLong() const { return _lineBytes > MAX_LINE_BYTES; }

    // Reads line index (0-based) of a block or grid into cells. Returns what
    // is wrong with the line, or "".
    typedef std::string (*LineParser)(std::string_view line, std::size_t index, RecordCells& cells);

    // Reads the rest of a block or grid of count lines whose first line was
    // just read, parsing each with parse into cells. '#' lines are skipped.
    // An empty line (taken), the end of the input or a whole line record that
    // parse refuses (held for the next record) ends the record early. Writes
    // the first problem found, named by kind, to record.problem.
    void ReadLines(Record& record, const char* kind, std::size_t count, LineParser parse, RecordCells& cells);

    // Reads the record that the current line starts as _form says.
    void ReadRecord(Record& record);

    const InputForm _form;

    std::istream& _input;
    // Bytes read from the stream; _buffer[_begin, _end) are not yet taken.
    std::vector<char> _buffer;
    std::size_t _begin = 0;
    std::size_t _end = 0;
    // The current line: its first MAX_LINE_BYTES + 1 bytes at most, in
    // _buffer; valid until the next line is read.
    std::string_view _line;
    // The length of the whole current line.
    std::uint64_t _lineBytes;
    std::uint64_t _lineNumber;
    // True when the current line ended a block or grid early and starts the next record.
    bool _lineHeld;
    std::string _readError;
};

}  // namespace sudoku_tool

#endif
