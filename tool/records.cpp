#include "records.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>

#include "text_forms.h"

namespace sudoku_tool {

namespace {

typedef std::char_traits<char> Traits;

const std::string GRID_ROW_EXAMPLE = "| 1 2 3 | 4   6 | 7 8 9 |";
const std::size_t GRID_LINES = 13;
// UTF-8's byte order mark, which some editors put at the start of a file.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
const std::string CELL_ALPHABET = "1-9, or one of . 0 - _ * for a blank";
// The bytes read from the stream at a time; a line over it keeps only its
// first MAX_LINE_BYTES + 1 bytes, so any line fits.
const std::size_t READ_BUFFER_BYTES = std::size_t{64} * 1024;
static_assert(READ_BUFFER_BYTES > MAX_LINE_BYTES + 1, "the kept part of a line fits the read buffer");

// What a byte is to a record: the value of a cell character (1..9 for a
// digit, 0 for a blank, -1 for no cell), and whether it may follow the 81
// cells of a line record.
struct CharacterClass {
    signed char cellValue = -1;
    bool separator = false;
};

constexpr std::array<CharacterClass, 256> MakeCharacterClasses()
{
    std::array<CharacterClass, 256> classes{};
    for (char digit = '1'; digit <= '9'; ++digit) {
        classes[static_cast<unsigned char>(digit)].cellValue = static_cast<signed char>(digit - '0');
    }
    for (const char blank : {'.', '0', '-', '_', '*'}) {
        classes[static_cast<unsigned char>(blank)].cellValue = 0;
    }
    for (const char separator : {' ', '\t', ':', ',', ';', '|'}) {
        classes[static_cast<unsigned char>(separator)].separator = true;
    }
    return classes;
}

constexpr std::array<CharacterClass, 256> CHARACTER_CLASSES = MakeCharacterClasses();

// The value of a cell character: 1..9 for a digit, 0 for a blank, -1 when c
// is no cell.
int CellValue(char c)
{
    return CHARACTER_CLASSES[static_cast<unsigned char>(c)].cellValue;
}

// True for a character that may follow the 81 cells of a line record.
bool IsSeparator(char c)
{
    return CHARACTER_CLASSES[static_cast<unsigned char>(c)].separator;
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
std::string DescribedAt(std::string_view line, std::size_t position)
{
    const std::string column = " at column " + std::to_string(position + 1);
    if (position >= line.size()) {
        return "the end of the line" + column;
    }
    return Described(line[position]) + column;
}

bool IsEmptyLine(std::string_view line)
{
    for (const char c : line) {
        if (!IsSpace(c)) {
            return false;
        }
    }
    return true;
}

// The spaces and tabs that a line starts with.
std::size_t Indent(std::string_view line)
{
    std::size_t indent = 0;
    while (indent < line.size() && IsSpace(line[indent])) {
        ++indent;
    }
    return indent;
}

bool IsComment(std::string_view line)
{
    const std::size_t indent = Indent(line);
    return indent < line.size() && line[indent] == '#';
}

bool IsGridBorder(std::string_view line)
{
    return line.compare(Indent(line), std::string::npos, GRID_BORDER.data(), GRID_BORDER.size()) == 0;
}

// True when line holds nine cells and nothing else but spaces and tabs.
bool IsBlockRow(std::string_view line)
{
    int cells = 0;
    for (const char c : line) {
        if (CellValue(c) >= 0) {
            if (++cells > 9) {
                return false;
            }
        } else if (!IsSpace(c)) {
            return false;
        }
    }
    return cells == 9;
}

// What is wrong with a line record whose cell count, 0..80, holds no cell.
std::string LineRecordProblem(std::string_view line, std::size_t position, std::size_t cell)
{
    if (position == line.size()) {
        return "expected 81 cells, found " + std::to_string(cell);
    }
    if (IsSeparator(line[position])) {
        return "expected 81 cells, found " + std::to_string(cell) + " before " + DescribedAt(line, position);
    }
    return "expected a cell (" + CELL_ALPHABET + "), found " + DescribedAt(line, position);
}

// Reads a line record into b. Returns what is wrong with it, or "".
std::string ParseLineRecord(std::string_view line, Sudoku::Board& b)
{
    const std::size_t indent = Indent(line);
    const char* const text = line.data() + indent;
    const std::size_t available = std::min<std::size_t>(line.size() - indent, 81);
    std::array<unsigned char, 81> cells{};
    std::size_t cell = 0;
    for (; cell < available; ++cell) {
        const signed char value = CHARACTER_CLASSES[static_cast<unsigned char>(text[cell])].cellValue;
        if (value < 0) {
            break;
        }
        cells[cell] = static_cast<unsigned char>(value);
    }
    if (cell < 81) {
        return LineRecordProblem(line, indent + cell, cell);
    }
    const std::size_t position = indent + 81;
    if (position < line.size() && CellValue(line[position]) >= 0) {
        std::size_t run = position;
        while (run < line.size() && CellValue(line[run]) >= 0) {
            ++run;
        }
        return "expected 81 cells or 729 pencil marks, found " + std::to_string(run - indent) + " cells";
    }
    if (position < line.size() && !IsSeparator(line[position])) {
        return "expected the end of the line or a separator after 81 cells, found " + DescribedAt(line, position);
    }
    for (int row = 1; row <= 9; ++row) {
        std::memcpy(b[row].data(), &cells[static_cast<std::size_t>(row - 1) * 9], 9);
    }
    return "";
}

// The characters of a pencil-mark record: nine a cell.
const std::size_t MARKS_CHARACTERS = 729;

// True when line is to be read as a pencil-mark record: long enough, and a
// cell where a line record ends.
bool IsMarksLine(std::string_view line)
{
    return line.size() >= MARKS_CHARACTERS && CellValue(line[81]) >= 0;
}

// Reads a pencil-mark record into marks. Returns what is wrong, or "".
std::string ParseMarksRecord(std::string_view line, rating::CandidateGrid& marks)
{
    nurvo::fixed_size_array<rating::CELL_COUNT, rating::Digits, 0> candidates;
    for (std::size_t position = 0; position < MARKS_CHARACTERS; ++position) {
        const int cell = static_cast<int>(position / 9);
        const int digit = static_cast<int>(position % 9) + 1;
        const char c = line[position];
        if (c == '0' + digit) {
            candidates[cell] =
                static_cast<rating::Digits>(candidates[cell] | rating::DigitBit(static_cast<rating::Digit>(digit)));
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
    marks = rating::CandidateGrid::FromMarks(candidates);
    return "";
}

// Reads line 0..8 of a block, row 1..9, into b. Returns what is wrong, or "".
std::string ParseBlockRow(std::string_view line, std::size_t blockLine, Sudoku::Board& b)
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
std::string ParseGridLine(std::string_view line, std::size_t gridLine, Sudoku::Board& b)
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
bool IsLineRecord(std::string_view line)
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

RecordReader::RecordReader(std::istream& input)
    : _input(input), _buffer(READ_BUFFER_BYTES), _lineBytes(0), _lineNumber(0), _lineHeld(false)
{
    assert(input.rdbuf() != nullptr);
}

std::size_t RecordReader::ReadMore()
{
    std::streambuf* const source = _input.rdbuf();
    const std::size_t room = _buffer.size() - _end;
    const std::streamsize atHand = source->in_avail();
    if (atHand > 0) {
        const auto wanted = static_cast<std::streamsize>(std::min<std::size_t>(room, static_cast<std::size_t>(atHand)));
        return static_cast<std::size_t>(source->sgetn(&_buffer[_end], wanted));
    }
    const Traits::int_type next = source->sbumpc();
    if (Traits::eq_int_type(next, Traits::eof())) {
        return 0;
    }
    _buffer[_end] = Traits::to_char_type(next);
    return 1;
}

bool RecordReader::ReadLine()
{
    if (_lineHeld) {
        _lineHeld = false;
        return true;
    }
    _line = std::string_view();
    _lineBytes = 0;
    if (!_readError.empty()) {
        return false;
    }
    // The line is _buffer[_begin, lineEnd); bytes past its first
    // MAX_LINE_BYTES + 1 are dropped as they come, their count kept.
    std::size_t scanned = _begin;
    std::uint64_t dropped = 0;
    char lastDropped = '\0';
    std::size_t lineEnd = 0;
    bool newline = false;
    try {
        for (;;) {
            const void* const found = std::memchr(_buffer.data() + scanned, '\n', _end - scanned);
            if (found != nullptr) {
                lineEnd = static_cast<std::size_t>(static_cast<const char*>(found) - _buffer.data());
                newline = true;
                break;
            }
            if (_end - _begin > MAX_LINE_BYTES + 1) {
                dropped += _end - _begin - (MAX_LINE_BYTES + 1);
                lastDropped = _buffer[_end - 1];
                _end = _begin + MAX_LINE_BYTES + 1;
            }
            if (_end == _buffer.size()) {
                std::memmove(_buffer.data(), _buffer.data() + _begin, _end - _begin);
                _end -= _begin;
                _begin = 0;
            }
            scanned = _end;
            const std::size_t read = ReadMore();
            if (read == 0) {
                lineEnd = _end;
                break;
            }
            _end += read;
        }
    } catch (const std::system_error& error) {
        _readError = error.code().message();
        return false;
    } catch (const std::exception& error) {
        _readError = error.what();
        return false;
    }
    const std::size_t inBuffer = lineEnd - _begin;
    if (!newline && inBuffer == 0 && dropped == 0) {
        return false;
    }
    _lineBytes = inBuffer + dropped;
    _line = std::string_view(_buffer.data() + _begin, std::min<std::size_t>(inBuffer, MAX_LINE_BYTES + 1));
    const bool lastWasDropped = dropped > 0 && inBuffer == MAX_LINE_BYTES + 1;
    const char last = lastWasDropped ? lastDropped : (inBuffer > 0 ? _buffer[lineEnd - 1] : '\n');
    _begin = newline ? lineEnd + 1 : lineEnd;
    if (last == '\r') {
        if (_line.size() == _lineBytes) {
            _line.remove_suffix(1);
        }
        --_lineBytes;
    }
    // A byte order mark before the first line, and spaces and tabs at the end
    // of any line, are not part of it.
    if (_lineNumber == 0 && _line.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
        _line.remove_prefix(BYTE_ORDER_MARK.size());
        _lineBytes -= BYTE_ORDER_MARK.size();
    }
    if (_line.size() == _lineBytes) {
        while (!_line.empty() && IsSpace(_line.back())) {
            _line.remove_suffix(1);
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
        record.line = _lineNumber;
        record.board = Sudoku::Board();
        record.marked = false;
        record.marks = rating::CandidateGrid();
        record.problem.clear();
        record.text.assign(_line.data(), _line.size());
        record.text += '\n';
        if (LineTooLong()) {
            record.problem = TooLongProblem(_lineBytes);
        } else if (IsGridBorder(_line)) {
            ReadLines(record, "framed grid", GRID_LINES, ParseGridLine);
        } else if (IsBlockRow(_line)) {
            ReadLines(record, "block of nine lines", 9, ParseBlockRow);
        } else if (IsMarksLine(_line)) {
            record.problem = ParseMarksRecord(_line, record.marks);
            record.marked = record.problem.empty();
        } else {
            record.problem = ParseLineRecord(_line, record.board);
        }
        record.readable = record.problem.empty();
        if (!record.readable) {
            record.board = Sudoku::Board();
            record.marks = rating::CandidateGrid();
        }
        return true;
    }
    return false;
}

bool RecordReader::InputWaiting() const
{
    return _lineHeld || (_readError.empty() && (_begin < _end || _input.rdbuf()->in_avail() > 0));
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
        record.text.append(_line.data(), _line.size());
        record.text += '\n';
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
