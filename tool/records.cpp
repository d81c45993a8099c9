#include "records.h"

#include <cassert>
#include <cstdio>
#include <exception>
#include <string>
#include <system_error>

#include "text_forms.h"

namespace sudoku_tool {

namespace {

typedef std::char_traits<char> Traits;

const std::string GRID_ROW_EXAMPLE = "| 1 2 3 | 4   6 | 7 8 9 |";
const std::size_t GRID_LINES = 13;
// UTF-8's byte order mark, which some editors put at the start of a file.
const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";
const std::string CELL_ALPHABET = "1-9, or one of . 0 - _ * for a blank";

// The value of a cell character: 1..9 for a digit, 0 for a blank, -1 when c
// is no cell.
int CellValue(char c)
{
    if (c >= '1' && c <= '9') {
        return c - '0';
    }
    if (c == '.' || c == '0' || c == '-' || c == '_' || c == '*') {
        return 0;
    }
    return -1;
}

// True for a character that may follow the 81 cells of a line record.
bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ':' || c == ',' || c == ';' || c == '|';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// A character as a diagnostic names it.
std::string Described(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
        return "a NUL byte";
    }
    if (c == ' ') {
        return "a space";
    }
    if (c == '\t') {
        return "a tab";
    }
    if (c == '\r') {
        return "a carriage return";
    }
    if (byte > 0x20 && byte < 0x7f) {
        return std::string("'") + c + "'";
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned>(byte));
    return std::string(byte < 0x80 ? "the control byte " : "the non-ASCII byte ") + hex;
}

// What stands at 0-based position of line: a character, or the line's end.
std::string DescribedAt(const std::string& line, std::size_t position)
{
    const std::string column = " at column " + std::to_string(position + 1);
    if (position >= line.size()) {
        return "the end of the line" + column;
    }
    return Described(line[position]) + column;
}

bool IsEmptyLine(const std::string& line)
{
    for (const char c : line) {
        if (!IsSpace(c)) {
            return false;
        }
    }
    return true;
}

// The spaces and tabs that a line starts with.
std::size_t Indent(const std::string& line)
{
    std::size_t indent = 0;
    while (indent < line.size() && IsSpace(line[indent])) {
        ++indent;
    }
    return indent;
}

bool IsComment(const std::string& line)
{
    const std::size_t indent = Indent(line);
    return indent < line.size() && line[indent] == '#';
}

bool IsGridBorder(const std::string& line)
{
    return line.compare(Indent(line), std::string::npos, GRID_BORDER.data(), GRID_BORDER.size()) == 0;
}

// The number of cells of a line that holds only cells, spaces and tabs; -1
// for any other line.
int CellsOfBlockRow(const std::string& line)
{
    int cells = 0;
    for (const char c : line) {
        if (CellValue(c) >= 0) {
            ++cells;
        } else if (!IsSpace(c)) {
            return -1;
        }
    }
    return cells;
}

// Reads a line record into b. Returns what is wrong with it, or "".
std::string ParseLineRecord(const std::string& line, Sudoku::Board& b)
{
    std::size_t position = Indent(line);
    for (int cell = 0; cell < 81; ++cell, ++position) {
        if (position == line.size()) {
            return "expected 81 cells, found " + std::to_string(cell);
        }
        const char c = line[position];
        if (IsSeparator(c)) {
            return "expected 81 cells, found " + std::to_string(cell) + " before " + DescribedAt(line, position);
        }
        const int value = CellValue(c);
        if (value < 0) {
            return "expected a cell (" + CELL_ALPHABET + "), found " + DescribedAt(line, position);
        }
        b[cell / 9 + 1][cell % 9 + 1] = static_cast<unsigned char>(value);
    }
    if (position < line.size() && !IsSeparator(line[position])) {
        return "expected the end of the line or a separator after 81 cells, found " + DescribedAt(line, position);
    }
    return "";
}

// The characters of a pencil-mark record: nine a cell.
const std::size_t MARKS_CHARACTERS = 729;

// True when line is to be read as a pencil-mark record: long enough, and a
// cell where a line record ends.
bool IsMarksLine(const std::string& line)
{
    return line.size() >= MARKS_CHARACTERS && CellValue(line[81]) >= 0;
}

// Reads a pencil-mark record into allowed. Returns what is wrong, or "".
std::string ParseMarksRecord(const std::string& line, Solver::AllowedDigits& allowed)
{
    for (std::size_t position = 0; position < MARKS_CHARACTERS; ++position) {
        const int cell = static_cast<int>(position / 9);
        const int digit = static_cast<int>(position % 9) + 1;
        const char c = line[position];
        if (c == '0' + digit) {
            allowed[cell / 9 + 1][cell % 9 + 1] |= static_cast<Solver::DigitSet>(1U << (digit - 1));
        } else if (c != '.' && c != '0') {
            return "pencil marks: expected " + std::to_string(digit) + ", . or 0 (candidate " + std::to_string(digit) +
                   " of r" + std::to_string(cell / 9 + 1) + "c" + std::to_string(cell % 9 + 1) + "), found " +
                   DescribedAt(line, position);
        }
    }
    if (line.size() > MARKS_CHARACTERS && !IsSeparator(line[MARKS_CHARACTERS])) {
        return "pencil marks: expected the end of the line or a separator after 729 characters, found " +
               DescribedAt(line, MARKS_CHARACTERS);
    }
    return "";
}

// Reads line 0..8 of a block, row 1..9, into b. Returns what is wrong, or "".
std::string ParseBlockRow(const std::string& line, std::size_t blockLine, Sudoku::Board& b)
{
    const int row = static_cast<int>(blockLine) + 1;
    int column = 0;
    for (std::size_t position = 0; position < line.size(); ++position) {
        const char c = line[position];
        if (IsSpace(c)) {
            continue;
        }
        const int value = CellValue(c);
        if (value < 0) {
            return "expected a cell (" + CELL_ALPHABET + ") or a space, found " + DescribedAt(line, position);
        }
        if (++column <= 9) {
            b[row][column] = static_cast<unsigned char>(value);
        }
    }
    if (column != 9) {
        return "expected 9 cells, found " + std::to_string(column);
    }
    return "";
}

// Reads line 0..12 of a framed grid into b. Returns what is wrong, or "".
std::string ParseGridLine(const std::string& line, std::size_t gridLine, Sudoku::Board& b)
{
    const std::size_t indent = Indent(line);
    if (gridLine % 4 == 0) {
        if (IsGridBorder(line)) {
            return "";
        }
        std::size_t position = 0;
        while (indent + position < line.size() && position < GRID_BORDER.size() &&
               line[indent + position] == GRID_BORDER[position]) {
            ++position;
        }
        return "expected the border '" + std::string(GRID_BORDER) + "', found " + DescribedAt(line, indent + position);
    }
    const int row = static_cast<int>(gridLine - gridLine / 4);
    const std::string expected = "expected a grid row such as '" + GRID_ROW_EXAMPLE + "', found ";
    int column = 0;
    for (std::size_t position = 0; position < GRID_ROW_EXAMPLE.size(); ++position) {
        if (indent + position == line.size()) {
            return expected + DescribedAt(line, indent + position);
        }
        const char c = line[indent + position];
        bool fits = false;
        if (position % 8 == 0) {
            fits = c == '|';
        } else if (position % 2 == 1) {
            fits = c == ' ';
        } else {
            const int value = c == ' ' ? 0 : CellValue(c);
            fits = value >= 0;
            if (fits) {
                b[row][++column] = static_cast<unsigned char>(value);
            }
        }
        if (!fits) {
            return expected + DescribedAt(line, indent + position);
        }
    }
    if (line.size() - indent > GRID_ROW_EXAMPLE.size()) {
        return expected + DescribedAt(line, indent + GRID_ROW_EXAMPLE.size());
    }
    return "";
}

// True when line is a whole line record: 81 cells, then the end of the line or a separator.
bool IsLineRecord(const std::string& line)
{
    Sudoku::Board ignored;
    return ParseLineRecord(line, ignored).empty();
}

std::string TooLongProblem(std::uint64_t bytes)
{
    return "expected a line of at most " + std::to_string(MAX_LINE_BYTES) + " bytes, found " + std::to_string(bytes) +
           " bytes";
}

}  // namespace

RecordReader::RecordReader(std::istream& input) : _input(input), _lineBytes(0), _lineNumber(0), _lineHeld(false)
{
    assert(input.rdbuf() != nullptr);
    _line.reserve(MAX_LINE_BYTES + 1);
}

bool RecordReader::ReadLine()
{
    if (_lineHeld) {
        _lineHeld = false;
        return true;
    }
    _line.clear();
    _lineBytes = 0;
    if (!_readError.empty()) {
        return false;
    }
    std::streambuf* const source = _input.rdbuf();
    bool endOfInput = true;
    char last = '\n';
    try {
        for (Traits::int_type next = source->sbumpc(); !Traits::eq_int_type(next, Traits::eof());
             next = source->sbumpc()) {
            endOfInput = false;
            const char c = Traits::to_char_type(next);
            if (c == '\n') {
                break;
            }
            if (_line.size() <= MAX_LINE_BYTES) {
                _line += c;
            }
            ++_lineBytes;
            last = c;
        }
    } catch (const std::system_error& error) {
        _readError = error.code().message();
        return false;
    } catch (const std::exception& error) {
        _readError = error.what();
        return false;
    }
    if (endOfInput) {
        return false;
    }
    if (last == '\r') {
        if (_line.size() == _lineBytes) {
            _line.pop_back();
        }
        --_lineBytes;
    }
    // A byte order mark before the first line, and spaces and tabs at the end
    // of any line, are not part of it.
    if (_lineNumber == 0 && _line.compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0) {
        _line.erase(0, BYTE_ORDER_MARK.size());
        _lineBytes -= BYTE_ORDER_MARK.size();
    }
    if (_line.size() == _lineBytes) {
        while (!_line.empty() && IsSpace(_line.back())) {
            _line.pop_back();
            --_lineBytes;
        }
    }
    ++_lineNumber;
    return true;
}

bool RecordReader::Next(Record& record)
{
    while (ReadLine()) {
        if (IsComment(_line) || (!LineTooLong() && IsEmptyLine(_line))) {
            continue;
        }
        Record next;
        next.line = _lineNumber;
        next.text = _line + '\n';
        if (LineTooLong()) {
            next.problem = TooLongProblem(_lineBytes);
        } else if (IsGridBorder(_line)) {
            ReadLines(next, "framed grid", GRID_LINES, ParseGridLine);
        } else if (CellsOfBlockRow(_line) == 9) {
            ReadLines(next, "block of nine lines", 9, ParseBlockRow);
        } else if (IsMarksLine(_line)) {
            next.problem = ParseMarksRecord(_line, next.allowed);
            next.marked = next.problem.empty();
        } else {
            next.problem = ParseLineRecord(_line, next.board);
        }
        next.readable = next.problem.empty();
        if (!next.readable) {
            next.board = Sudoku::Board();
            next.allowed = Solver::AllowedDigits();
        }
        record = next;
        return true;
    }
    return false;
}

bool RecordReader::InputWaiting() const
{
    return _lineHeld || (_readError.empty() && _input.rdbuf()->in_avail() > 0);
}

void RecordReader::ReadLines(Record& record, const char* kind, std::size_t count, LineParser parse)
{
    std::string problem = parse(_line, 0, record.board);
    std::size_t read = 1;
    while (read < count) {
        const bool more = ReadLine();
        if (more && IsComment(_line)) {
            continue;
        }
        const char* cutBefore = nullptr;
        if (!more) {
            cutBefore = "the end of the input";
        } else if (!LineTooLong() && IsEmptyLine(_line)) {
            cutBefore = "an empty line";
        } else if (!LineTooLong() && IsLineRecord(_line)) {
            cutBefore = "a line of 81 cells";
            _lineHeld = true;
        }
        if (cutBefore != nullptr) {
            if (problem.empty()) {
                problem = "expected " + std::to_string(count) + " lines, found " + std::to_string(read) + " before " +
                          cutBefore;
            }
            break;
        }
        record.text += _line + '\n';
        const std::string lineProblem = LineTooLong() ? TooLongProblem(_lineBytes) : parse(_line, read, record.board);
        if (problem.empty() && !lineProblem.empty()) {
            problem = "line " + std::to_string(_lineNumber) + ": " + lineProblem;
        }
        ++read;
    }
    if (!problem.empty()) {
        record.problem = std::string(kind) + ": " + problem;
    }
}

}  // namespace sudoku_tool
