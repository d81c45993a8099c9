/*
 * Reads sudoku puzzles from a stream, one record at a time, in six text forms. Next gets lines
 * from ReadLine, skips empty lines and comments, and gives the first line of a record to
 * ReadRecord, which picks the form by that line and the form asked for. Forms of several lines go
 * through ReadLines, which calls a parser with each line and its index. The parsers return what is
 * wrong as text, empty when nothing is. A bad record is still delivered, with its problem and
 * without cells, and reading goes on behind it.
 */
#include "records.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "text_forms.h"

namespace sudoku_tool {

// Collects the cells of a record that spans several lines. Blocks, framed grids and ss grids fill
// board, pencil-mark grids fill candidates, and ReadRecord hands on the one that applies once all
// lines have proved good. It stands outside the unnamed namespace because RecordReader::ReadLines
// has it as a parameter.
struct RecordCells {
    Sudoku::Board board;
    nurvo::fixed_size_array<rating::CELL_COUNT, rating::Digits, 0> candidates;
};

namespace {

typedef std::char_traits<char> Traits;

// More than an example: its 25 characters set the length that ParseGridLine checks a row against.
// The gap in the middle box shows that a space may stand for a blank.
const std::string GRID_ROW_EXAMPLE = "| 1 2 3 | 4   6 | 7 8 9 |";
// Nine rows and four borders.
const std::size_t GRID_LINES = 13;
// UTF-8's byte order mark, which some editors put at the start of a file.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
const std::string CELL_ALPHABET = "1-9, or one of . 0 - _ * for a blank";
// The bytes read from the stream at a time; a line over it keeps only its
// first MAX_LINE_BYTES + 1 bytes, so any line fits.

// What a byte is to a record: the value of a cell character (1..9 for a
// digit, 0 for a blank, -1 for no cell), and whether it may follow the 81
// cells of a line record.
struct CharacterClass {
    signed char cellValue = -1;
    bool separator = false;
};

// Runs at compile time, so classing a character costs one table lookup. Bytes not named here keep
// -1 and false, those above 127 among them. No character is in both groups: '-' and '_' are
// blanks, so neither can end a line record.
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
    // The cast matters where char is signed: a byte such as 0xEF would otherwise give a negative
    // index.
    return CHARACTER_CLASSES[static_cast<unsigned char>(c)].cellValue;
}

// True for a character that may follow the 81 cells of a line record.
bool IsSeparator(char c)
{
    return CHARACTER_CLASSES[static_cast<unsigned char>(c)].separator;
}

bool IsSpace(char c)
{
    // A carriage return is not among them. ReadLine takes one off the end of a line, and elsewhere
    // it is treated as a character like any other.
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
    // Printable characters are quoted as they are. What a terminal would not show is given by its
    // code, so the byte 0x7f reads "the control byte 0x7f".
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
    // Positions count from 0 and the columns of a message from 1, so position 81 reads "at column
    // 82". A parser that ran out of text may pass line.size(), which is described as the end of
    // the line.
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
    // For a line of nothing but blanks the indent equals the size, so the bound has to be tested
    // before the character.
    return indent < line.size() && line[indent] == '#';
}

bool IsGridBorder(std::string_view line)
{
    // Compares all that follows the indent, so a border with more text behind it does not match.
    return line.compare(Indent(line), std::string::npos, GRID_BORDER.data(), GRID_BORDER.size()) == 0;
}

// True when line holds nine cells and nothing else but spaces and tabs.
bool IsBlockRow(std::string_view line)
{
    int cells = 0;
    for (const char c : line) {
        if (CellValue(c) >= 0) {
            // Giving up at the tenth cell tells a block row from a line record, which has 81. The
            // cells may stand together or apart: "53..7...." and "5 3 . . 7 . . . ." both pass.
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
    // Three cases: the line ended early, a separator came early, or a foreign character stands
    // where a cell should. Fifty cells and a ';' give "expected 81 cells, found 50 before ';' at
    // column 51".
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
    // The cells are gathered here and copied to b after the last check, so a refused line leaves b
    // as it was.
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
    // A cell right after the 81st means this is no line record. The whole run is counted for the
    // message, so 100 digits read "found 100 cells".
    if (position < line.size() && CellValue(line[position]) >= 0) {
        std::size_t run = position;
        while (run < line.size() && CellValue(line[run]) >= 0) {
            ++run;
        }
        return "expected 81 cells or 729 pencil marks, found " + std::to_string(run - indent) + " cells";
    }
    // Only the character right after the cells is checked; behind a separator the line may hold
    // anything.
    if (position < line.size() && !IsSeparator(line[position])) {
        return "expected the end of the line or a separator after 81 cells, found " + DescribedAt(line, position);
    }
    for (int row = 1; row <= 9; ++row) {
        // Board rows count from 1 and the gathered cells from 0: row 1 takes cells 0 to 8, row 9
        // takes 72 to 80.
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
    // Position 81 holds a separator in an unindented line record, so such a record with a long
    // text behind it is not taken for pencil marks. The size test comes first to keep the index in
    // range.
    return line.size() >= MARKS_CHARACTERS && CellValue(line[81]) >= 0;
}

// Reads a pencil-mark record into marks. Returns what is wrong, or "".
std::string ParseMarksRecord(std::string_view line, rating::CandidateGrid& marks)
{
    nurvo::fixed_size_array<rating::CELL_COUNT, rating::Digits, 0> candidates;
    for (std::size_t position = 0; position < MARKS_CHARACTERS; ++position) {
        // Each cell has nine places, one for each digit in order. Position 100 is place 1 of cell
        // 11, which is candidate 2 of r2c3.
        const int cell = static_cast<int>(position / 9);
        const int digit = static_cast<int>(position % 9) + 1;
        const char c = line[position];
        // A digit counts only at its own place; '.' or '0' there says that the candidate is out. A
        // 5 at the place of 4 is therefore a fault, not a candidate.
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
    // Reached when the whole line has fit, so marks is left alone by a line with a problem.
    marks = rating::CandidateGrid::FromMarks(candidates);
    return "";
}

// Reads line 0..8 of a block, row 1..9, into cells. Returns what is wrong, or "".
std::string ParseBlockRow(std::string_view line, std::size_t blockLine, RecordCells& cells)
{
    Sudoku::Board& b = cells.board;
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
        // The count runs on past 9 for the message below, while the write stops there to stay
        // inside the row.
        if (++column <= 9) {
            b[row][column] = static_cast<unsigned char>(value);
        }
    }
    if (column != 9) {
        return "expected 9 cells, found " + std::to_string(column);
    }
    return "";
}

// Reads line 0..12 of a framed grid into cells. Returns what is wrong, or "".
std::string ParseGridLine(std::string_view line, std::size_t gridLine, RecordCells& cells)
{
    Sudoku::Board& b = cells.board;
    const std::size_t indent = Indent(line);
    if (gridLine % 4 == 0) {
        if (IsGridBorder(line)) {
            return "";
        }
        // The line is already known to differ, so this walk serves the message alone: it stops at
        // the first character that does not match, or behind the border when there is extra text.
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
        // Bars stand at 0, 8, 16 and 24, spaces at the odd positions, and cells at the other even
        // ones: positions 2, 4 and 6 are columns 1 to 3, and position 10 is column 4.
        if (position % 8 == 0) {
            fits = c == '|';
        } else if (position % 2 == 1) {
            fits = c == ' ';
        } else {
            // A space at a cell's place is a blank here, although the shared table does not class
            // a space as a cell.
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
    // All the positions up to the closing bar have fit, so anything still behind it is what the
    // message names.
    if (line.size() - indent > GRID_ROW_EXAMPLE.size()) {
        return expected + DescribedAt(line, indent + GRID_ROW_EXAMPLE.size());
    }
    return "";
}

// Skips the spaces and tabs of line from position on.
std::size_t SkipSpaces(std::string_view line, std::size_t position)
{
    while (position < line.size() && IsSpace(line[position])) {
        ++position;
    }
    return position;
}

const std::string SS_ROW_EXAMPLE = "4..|...|8.5";
const std::string SS_FRAME = "*-----------*";
// Nine rows and two band lines; the framed form adds a line above and one below.
const std::size_t SS_LINES = 11;
const std::size_t FRAMED_SS_LINES = 13;

// The value of a cell of an ss grid, where 'X' is a blank too; -1 for no cell.
int SimpleSudokuCellValue(char c)
{
    // Kept out of the shared table, so the other forms go on refusing an 'X'.
    return c == 'X' || c == 'x' ? 0 : CellValue(c);
}

// Larger than any position in a line, so it cannot be mistaken for a fault at 0 or at the line's
// end.
const std::size_t NO_FAULT = std::string::npos;

// Reads an ss row, 0-based, into cells. Returns the position of the first
// character that does not fit, or NO_FAULT.
std::size_t SimpleSudokuRowFault(std::string_view line, int row, RecordCells& cells)
{
    // Walks the row from left to right: an outer bar that may be missing, three stacks of three
    // cells with a bar required between stacks, and a closing bar that may be missing. Blanks may
    // stand between all of these, so "4..|...|8.5" and "| 4 . . | . . . | 8 . 5 |" both fit.
    std::size_t position = SkipSpaces(line, 0);
    if (position < line.size() && line[position] == '|') {
        ++position;
    }
    for (int stack = 0; stack < 3; ++stack) {
        if (stack > 0) {
            position = SkipSpaces(line, position);
            if (position == line.size() || line[position] != '|') {
                return position;
            }
            ++position;
        }
        for (int k = 0; k < 3; ++k) {
            position = SkipSpaces(line, position);
            // The end of the line counts as no cell, so a missing cell and a wrong character leave
            // by the same return. The position then tells which it was.
            const int value = position < line.size() ? SimpleSudokuCellValue(line[position]) : -1;
            if (value < 0) {
                return position;
            }
            // Written as the row is read, so a faulty row leaves some cells behind; ReadRecord
            // does not use them once there is a problem. The board counts from 1: stack 2 with k 0
            // is column 7.
            cells.board[row + 1][stack * 3 + k + 1] = static_cast<unsigned char>(value);
            ++position;
        }
    }
    position = SkipSpaces(line, position);
    if (position < line.size() && line[position] == '|') {
        position = SkipSpaces(line, position + 1);
    }
    return position == line.size() ? NO_FAULT : position;
}

// Reads an ss row, 0-based, into cells. Returns what is wrong, or "".
std::string ParseSimpleSudokuRow(std::string_view line, int row, RecordCells& cells)
{
    const std::size_t fault = SimpleSudokuRowFault(line, row, cells);
    return fault == NO_FAULT ? ""
                             : "expected a row such as '" + SS_ROW_EXAMPLE + "', found " + DescribedAt(line, fault);
}

bool IsSimpleSudokuRow(std::string_view line)
{
    // Runs the real parser on cells that are thrown away, so this test and the later reading
    // cannot disagree.
    RecordCells ignored;
    return ParseSimpleSudokuRow(line, 0, ignored).empty();
}

// The characters of line but spaces and tabs, each with its position.
std::vector<std::pair<char, std::size_t>> Compact(std::string_view line)
{
    std::vector<std::pair<char, std::size_t>> compact;
    for (std::size_t position = 0; position < line.size(); ++position) {
        if (!IsSpace(line[position])) {
            // The position goes along with the character, so a message can still name the column
            // in the line as it was written.
            compact.emplace_back(line[position], position);
        }
    }
    return compact;
}

// What is wrong with an ss band line, or "": dashes in one run or three
// parted by '+' ("-----------", "---+---+---", "------+-------+------"),
// between '|' or not.
std::string SimpleSudokuBandProblem(std::string_view line)
{
    const std::string expected = "expected a band line such as '-----------' or '---+---+---', found ";
    const std::vector<std::pair<char, std::size_t>> compact = Compact(line);
    std::size_t first = 0;
    std::size_t last = compact.size();
    // An opening bar asks for a closing one. The size test is needed because in a line of a single
    // '|' the same character would pass for both.
    if (!compact.empty() && compact.front().first == '|') {
        if (compact.size() < 2 || compact.back().first != '|') {
            return expected + DescribedAt(line, line.size());
        }
        first = 1;
        last = compact.size() - 1;
    }
    int junctions = 0;
    bool dashes = false;
    // dashes tells whether the current run has a dash yet, and a '+' is taken only after one and
    // at most twice. So "---+---+---" ends with two junctions and passes, while "--++--" fails at
    // its second '+'.
    for (std::size_t k = first; k < last; ++k) {
        const char c = compact[k].first;
        if (c == '-') {
            dashes = true;
        } else if (c == '+' && dashes && junctions < 2) {
            ++junctions;
            dashes = false;
        } else {
            return expected + DescribedAt(line, compact[k].second);
        }
    }
    // One junction means two runs, where one or three are allowed, and no dashes means that the
    // last run is empty. The fault is put at the closing bar when there is one, otherwise at the
    // line's end.
    if (!dashes || junctions == 1) {
        return expected + DescribedAt(line, last < compact.size() ? compact[last].second : line.size());
    }
    return "";
}

bool IsSimpleSudokuFrame(std::string_view line)
{
    return line.substr(Indent(line)) == SS_FRAME;
}

std::string SimpleSudokuFrameProblem(std::string_view line)
{
    const std::size_t indent = Indent(line);
    std::size_t position = 0;
    while (indent + position < line.size() && position < SS_FRAME.size() &&
           line[indent + position] == SS_FRAME[position]) {
        // As with the border of a framed grid, the count stops at the first character that differs
        // from the frame.
        ++position;
    }
    return "expected the frame '" + SS_FRAME + "', found " + DescribedAt(line, indent + position);
}

// Reads line 0..10 of an ss grid into cells: rows, and band lines at 3 and 7.
std::string ParseSimpleSudokuLine(std::string_view line, std::size_t index, RecordCells& cells)
{
    if (index % 4 == 3) {
        return SimpleSudokuBandProblem(line);
    }
    return ParseSimpleSudokuRow(line, static_cast<int>(index - index / 4), cells);
}

// Reads line 0..12 of a framed ss grid into cells: the frame at 0 and 12,
// band lines at 4 and 8, rows between.
std::string ParseFramedSimpleSudokuLine(std::string_view line, std::size_t index, RecordCells& cells)
{
    if (index == 0 || index == FRAMED_SS_LINES - 1) {
        return IsSimpleSudokuFrame(line) ? "" : SimpleSudokuFrameProblem(line);
    }
    if (index % 4 == 0) {
        return SimpleSudokuBandProblem(line);
    }
    return ParseSimpleSudokuRow(line, static_cast<int>(index - index / 4 - 1), cells);
}

const std::size_t PM_LINES = 13;
// What frame and band lines of a pencil-mark grid are made of.
constexpr std::string_view PM_RULE_CHARACTERS = "-+*.:'|";

// True when line starts a pencil-mark grid: 13 characters or more from
// - + * ., a '-' among them, starting and ending with * + or ., and not the
// frame of another form.
bool IsPencilMarkFrame(std::string_view line)
{
    const std::string_view frame = line.substr(Indent(line));
    const auto corner = [](char c) { return c == '*' || c == '+' || c == '.'; };
    // The size is tested first because front and back need a line that is not empty.
    if (frame.size() < SS_FRAME.size() || !corner(frame.front()) || !corner(frame.back()) ||
        frame.find('-') == std::string_view::npos || frame.find_first_not_of("-+*.") != std::string_view::npos) {
        return false;
    }
    // The frame of an ss grid meets all the conditions above, so it has to be ruled out by name.
    return !IsSimpleSudokuFrame(line) && !IsGridBorder(line);
}

// What is wrong with a frame or band line of a pencil-mark grid, or "".
std::string PencilMarkRuleProblem(std::string_view line)
{
    // Asks for less than IsPencilMarkFrame: neither length nor corners count. A line such as
    // '|---+---|' is therefore good between rows, and also as the first line when the form was
    // named, but it does not start a pencil-mark grid by itself.
    const std::size_t indent = Indent(line);
    const std::string expected = "expected a line of - + * . : ' | such as '*-------*' or '|---+---|', found ";
    const std::size_t other = line.find_first_not_of(PM_RULE_CHARACTERS, indent);
    if (indent == line.size() || other != std::string_view::npos) {
        return expected + DescribedAt(line, other == std::string_view::npos ? line.size() : other);
    }
    if (line.find('-', indent) == std::string_view::npos) {
        return "expected a line with '-', found none up to " + DescribedAt(line, line.size());
    }
    return "";
}

// Reads a pencil-mark row, 0-based, into cells. Returns what is wrong, or "".
std::string ParsePencilMarkRow(std::string_view line, int row, RecordCells& cells)
{
    std::size_t position = Indent(line);
    if (position == line.size() || line[position] != '|') {
        return "expected a row of three stacks between '|', found " + DescribedAt(line, position);
    }
    ++position;
    for (int stack = 0; stack < 3; ++stack) {
        for (int k = 0; k < 3; ++k) {
            const int column = stack * 3 + k;
            const std::string cellName = "r" + std::to_string(row + 1) + "c" + std::to_string(column + 1);
            position = SkipSpaces(line, position);
            // A bar or the line's end where a cell should start means that the stack is short.
            // After this test at least one character belongs to the cell, so no cell ends up
            // without candidates.
            if (position == line.size() || line[position] == '|') {
                return "expected 3 cells in stack " + std::to_string(stack + 1) + ", found " + std::to_string(k) +
                       " before " + DescribedAt(line, position);
            }
            rating::Digits candidates = 0;
            // A cell is a run of digits up to a blank or a bar, in any order: "15" and "51" give
            // the same candidates.
            for (; position < line.size() && !IsSpace(line[position]) && line[position] != '|'; ++position) {
                const char c = line[position];
                if (c < '1' || c > '9') {
                    return "expected a candidate 1-9 of " + cellName + ", found " + DescribedAt(line, position);
                }
                const rating::Digits bit = rating::DigitBit(static_cast<rating::Digit>(c - '0'));
                // Setting a bit twice would hide a repeated digit, so it is looked for before the
                // bit is added.
                if ((candidates & bit) != 0) {
                    return "expected each candidate of " + cellName + " once, found " + DescribedAt(line, position) +
                           " again";
                }
                candidates = static_cast<rating::Digits>(candidates | bit);
            }
            // Cells run along the rows from 0, the same numbering as in ParseMarksRecord: row 2
            // and column 4 make cell 22, which is r3c5.
            cells.candidates[row * 9 + column] = candidates;
        }
        position = SkipSpaces(line, position);
        if (position == line.size() || line[position] != '|') {
            return "expected '|' after the 3 cells of stack " + std::to_string(stack + 1) + ", found " +
                   DescribedAt(line, position);
        }
        ++position;
    }
    // No blanks need skipping after the last bar, since ReadLine has already taken them off the
    // end of the line.
    return position == line.size() ? "" : "expected the end of the row, found " + DescribedAt(line, position);
}

// Reads line 0..12 of a pencil-mark grid into cells: frame and band lines at
// 0, 4, 8 and 12, rows between.
std::string ParsePencilMarkLine(std::string_view line, std::size_t index, RecordCells& cells)
{
    if (index % 4 == 0) {
        return PencilMarkRuleProblem(line);
    }
    return ParsePencilMarkRow(line, static_cast<int>(index - index / 4 - 1), cells);
}

// True when line is a whole line record: 81 cells, then the end of the line or a separator.
bool IsLineRecord(std::string_view line)
{
    // ReadLines uses this to notice that a new record has begun inside an unfinished one.
    Sudoku::Board ignored;
    return ParseLineRecord(line, ignored).empty();
}

std::string TooLongProblem(std::uint64_t bytes)
{
    return "expected a line of at most " + std::to_string(MAX_LINE_BYTES) + " bytes, found " + std::to_string(bytes) +
           " bytes";
}

}  // namespace

static_assert(static_cast<int>(InputForm::PencilMarkGrid) == 6, "InputFormNames() names the forms after Any in order");

const std::vector<std::string>& InputFormNames()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names = {"line", "block", "grid", "marks", "ss", "pm"};
    return names;
}

namespace {

// Atomic, so one thread may set it while others read it. Relaxed order is enough, as no other data
// is handed over with it.
std::atomic<InputForm> defaultInputForm{InputForm::Any};

}  // namespace

InputForm InputFormNamed(const std::string& name)
{
    const std::vector<std::string>& names = InputFormNames();
    const auto found = std::find(names.begin(), names.end(), name);
    // The cast relies on the names standing in the order of the enumerators after Any, so a new
    // form needs its name at the same place. An unknown name gives Any, so a caller that must
    // refuse it has to look in InputFormNames.
    return found == names.end() ? InputForm::Any : static_cast<InputForm>(found - names.begin() + 1);
}

void SetDefaultInputForm(InputForm form)
{
    defaultInputForm.store(form, std::memory_order_relaxed);
}

InputForm DefaultInputForm()
{
    return defaultInputForm.load(std::memory_order_relaxed);
}

RecordReader::RecordReader(std::istream& input, InputForm form, std::size_t bufferBytes)
    : _form(form), _input(input), _buffer(bufferBytes), _lineBytes(0), _lineNumber(0), _lineHeld(false)
{
    assert(input.rdbuf() != nullptr);
    // The buffer must hold more than the MAX_LINE_BYTES + 1 bytes that ReadLine keeps of a long
    // line, or ReadMore would be left without room. With NDEBUG these checks vanish and the duty
    // is the caller's alone.
    assert(bufferBytes >= SMALLEST_BUFFER_BYTES);
}

std::size_t RecordReader::ReadMore()
{
    // Works on the stream buffer itself. An exception from it then reaches the handlers in
    // ReadLine, where the stream's own read functions would turn it into a state flag.
    std::streambuf* const source = _input.rdbuf();
    const std::size_t room = _buffer.size() - _end;
    // Takes what is already at hand, and waits for a single byte when nothing is. A line that
    // comes through a pipe or from a keyboard is thus handed on when it is complete, not when the
    // buffer is full.
    const std::streamsize atHand = source->in_avail();
    if (atHand > 0) {
        const auto wanted = static_cast<std::streamsize>(std::min<std::size_t>(room, static_cast<std::size_t>(atHand)));
        return static_cast<std::size_t>(source->sgetn(&_buffer[_end], wanted));
    }
    // A count of 0 or less does not prove the end of the input, so one byte is asked for, which
    // may wait.
    const Traits::int_type next = source->sbumpc();
    if (Traits::eq_int_type(next, Traits::eof())) {
        return 0;
    }
    _buffer[_end] = Traits::to_char_type(next);
    return 1;
}

bool RecordReader::ReadLine()
{
    // ReadLines gave this line back. The view, the length and the line number still describe it,
    // so it is delivered again without being counted twice.
    if (_lineHeld) {
        _lineHeld = false;
        return true;
    }
    _line = std::string_view();
    _lineBytes = 0;
    // A read error is final: later calls end here and do not touch the stream.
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
            // Looks only at the bytes that came since the last round, so a long line is not
            // searched from its start each time.
            const void* const found = std::memchr(_buffer.data() + scanned, '\n', _end - scanned);
            if (found != nullptr) {
                lineEnd = static_cast<std::size_t>(static_cast<const char*>(found) - _buffer.data());
                newline = true;
                break;
            }
            // Moving the end back keeps the memory for a line bounded however long it is. One byte
            // over the limit is enough to know that it is too long; the count and the last byte
            // are kept for the length and for the test for '\r' below.
            if (_end - _begin > MAX_LINE_BYTES + 1) {
                dropped += _end - _begin - (MAX_LINE_BYTES + 1);
                lastDropped = _buffer[_end - 1];
                _end = _begin + MAX_LINE_BYTES + 1;
            }
            if (_end == _buffer.size()) {
                // Moves the unfinished line to the front to make room behind it. Views into the
                // buffer do not survive this, so text that must last has to be copied before the
                // next call.
                std::memmove(_buffer.data(), _buffer.data() + _begin, _end - _begin);
                _end -= _begin;
                _begin = 0;
            }
            // Has to follow the move, which changes where the unread part begins.
            scanned = _end;
            const std::size_t read = ReadMore();
            if (read == 0) {
                // The input ended without a newline; what is there is the last line.
                lineEnd = _end;
                break;
            }
            _end += read;
        }
    } catch (const std::system_error& error) {
        // The part of the line read so far is not delivered. This handler stands before the
        // general one because std::system_error is itself a std::exception, and its code gives the
        // plainer message.
        _readError = error.code().message();
        return false;
    } catch (const std::exception& error) {
        _readError = error.what();
        return false;
    }
    const std::size_t inBuffer = lineEnd - _begin;
    // Nothing behind the last newline is the end and not one more empty line.
    if (!newline && inBuffer == 0 && dropped == 0) {
        return false;
    }
    // _lineBytes is the length of the whole line and _line shows at most its kept part, so the two
    // being equal means that nothing was cut off.
    _lineBytes = inBuffer + dropped;
    _line = std::string_view(_buffer.data() + _begin, std::min<std::size_t>(inBuffer, MAX_LINE_BYTES + 1));
    // When the newline comes right after bytes were dropped, the line's last byte is no longer in
    // the buffer, and lastDropped stands in. A line without bytes gets '\n', which cannot be a
    // line's own byte.
    const bool lastWasDropped = dropped > 0 && inBuffer == MAX_LINE_BYTES + 1;
    const char last = lastWasDropped ? lastDropped : (inBuffer > 0 ? _buffer[lineEnd - 1] : '\n');
    _begin = newline ? lineEnd + 1 : lineEnd;
    if (last == '\r') {
        // The view loses the '\r' only when it reaches the end of the line, but the length loses
        // it in any case, so "\r\n" uses up nothing of the limit.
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
    // The end of a line that was cut is not in view, so its blanks stay in the count.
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
        // Only the start of an overlong line is at hand, so it is not called empty because that
        // part is blank. A comment shows at its start and is skipped at any length.
        if (IsComment(_line) || (!LineTooLong() && IsEmptyLine(_line))) {
            continue;
        }
        record.line = _lineNumber;
        // The caller may pass the same record again, so what the last one left is cleared before
        // any parser runs.
        record.board = Sudoku::Board();
        record.marked = false;
        record.marks = rating::CandidateGrid();
        record.problem.clear();
        // Copied, because _line points into the buffer that the next ReadLine may move or
        // overwrite. ReadLines appends the further lines of the record.
        record.text.assign(_line.data(), _line.size());
        record.text += '\n';
        if (LineTooLong()) {
            record.problem = TooLongProblem(_lineBytes);
        } else {
            ReadRecord(record);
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
    // Looks without waiting: a line given back, bytes in the buffer, or bytes the stream has at
    // hand. They may be less than a whole line, so Next can still wait after a true.
    return _lineHeld || (_readError.empty() && (_begin < _end || _input.rdbuf()->in_avail() > 0));
}

namespace {

const char* const BLOCK = "block of nine lines";
const char* const GRID = "framed grid";
const char* const SIMPLE_SUDOKU = "ss grid";
const char* const PENCIL_MARK_GRID = "pencil-mark grid";

// A record that does not start as kind does: its first line alone.
std::string NotStartedProblem(const char* kind, const std::string& problem)
{
    return std::string(kind) + ": " + problem;
}

}  // namespace

void RecordReader::ReadRecord(Record& record)
{
    // The branches go from first lines that are easy to tell, the frames, to the line record,
    // which takes whatever is left when the form is Any. With a form named, only its own branches
    // can match, and the last four branches explain why the first line does not start that form.
    RecordCells cells;
    const bool any = _form == InputForm::Any;
    bool marked = false;
    if ((any || _form == InputForm::Grid) && IsGridBorder(_line)) {
        ReadLines(record, GRID, GRID_LINES, ParseGridLine, cells);
    } else if ((any || _form == InputForm::SimpleSudoku) && IsSimpleSudokuFrame(_line)) {
        ReadLines(record, SIMPLE_SUDOKU, FRAMED_SS_LINES, ParseFramedSimpleSudokuLine, cells);
    } else if ((any && IsPencilMarkFrame(_line)) ||
               (_form == InputForm::PencilMarkGrid && PencilMarkRuleProblem(_line).empty())) {
        ReadLines(record, PENCIL_MARK_GRID, PM_LINES, ParsePencilMarkLine, cells);
        marked = true;
    } else if ((any || _form == InputForm::Block) && IsBlockRow(_line)) {
        ReadLines(record, BLOCK, 9, ParseBlockRow, cells);
    } else if ((any || _form == InputForm::SimpleSudoku) && IsSimpleSudokuRow(_line)) {
        ReadLines(record, SIMPLE_SUDOKU, SS_LINES, ParseSimpleSudokuLine, cells);
    } else if ((any && IsMarksLine(_line)) || _form == InputForm::Marks) {
        // With the form named, a line of any length gets here, and ParseMarksRecord reads 729
        // characters without testing for the end, so the length is checked first. Under Any this
        // has to come before the line record, which would refuse the 82nd cell.
        record.problem = _line.size() < MARKS_CHARACTERS
                             ? "pencil marks: expected " + std::to_string(MARKS_CHARACTERS) + " characters, found " +
                                   std::to_string(_line.size())
                             : ParseMarksRecord(_line, record.marks);
        record.marked = record.problem.empty();
        return;
    } else if (any || _form == InputForm::Line) {
        record.problem = ParseLineRecord(_line, record.board);
        // The forms of one line write to the record themselves, so they leave before the copying
        // from cells at the end.
        return;
    } else if (_form == InputForm::Block) {
        record.problem = NotStartedProblem(BLOCK, ParseBlockRow(_line, 0, cells));
    } else if (_form == InputForm::Grid) {
        record.problem = NotStartedProblem(GRID, ParseGridLine(_line, 0, cells));
    } else if (_form == InputForm::SimpleSudoku) {
        // The row test above has failed, so SimpleSudokuRowFault returns a real position here and
        // not NO_FAULT.
        record.problem = NotStartedProblem(
            SIMPLE_SUDOKU, "expected a row such as '" + SS_ROW_EXAMPLE + "' or the frame '" + SS_FRAME + "', found " +
                               DescribedAt(_line, SimpleSudokuRowFault(_line, 0, cells)));
    } else {
        record.problem = NotStartedProblem(PENCIL_MARK_GRID, PencilMarkRuleProblem(_line));
    }
    // Whatever the parsers put into cells before the fault is dropped here.
    if (!record.problem.empty()) {
        return;
    }
    if (marked) {
        record.marks = rating::CandidateGrid::FromMarks(cells.candidates);
        record.marked = true;
    } else {
        record.board = cells.board;
    }
}

void RecordReader::ReadLines(Record& record, const char* kind, std::size_t count, LineParser parse, RecordCells& cells)
{
    // The first line is already in _line, since ReadRecord judged the form by it. After a fault
    // the loop goes on to the end of the record, so that the remaining lines are not taken for
    // records of their own; the first problem is the one reported.
    std::string problem = parse(_line, 0, cells);
    std::size_t read = 1;
    while (read < count) {
        const bool more = ReadLine();
        // A comment between the lines is passed over: it does not count as a line of the record
        // and does not enter its text.
        if (more && IsComment(_line)) {
            continue;
        }
        const char* cutBefore = nullptr;
        std::string lineProblem;
        if (!more) {
            cutBefore = "the end of the input";
        } else if (LineTooLong()) {
            lineProblem = TooLongProblem(_lineBytes);
        } else if (IsEmptyLine(_line)) {
            cutBefore = "an empty line";
        } else {
            // Called even after an earlier problem, because a line that does not fit is what leads
            // to the test for a new record.
            lineProblem = parse(_line, read, cells);
            if (!lineProblem.empty() && IsLineRecord(_line)) {
                cutBefore = "a line of 81 cells";
                // This line starts the next record, so it is held back and the next ReadLine
                // returns it once more.
                _lineHeld = true;
            }
        }
        if (cutBefore != nullptr) {
            // An earlier fault says more than the missing lines do, so it is kept. Otherwise a
            // framed grid that stops after five lines reads "expected 13 lines, found 5 before an
            // empty line".
            if (problem.empty()) {
                problem = "expected " + std::to_string(count) + " lines, found " + std::to_string(read) + " before " +
                          cutBefore;
            }
            break;
        }
        record.text.append(_line.data(), _line.size());
        record.text += '\n';
        if (problem.empty() && !lineProblem.empty()) {
            // The number is the line's place in the input, not in the record, so skipped comments
            // are counted in it. A fault in the record's first line gets no number, as record.line
            // already has it.
            problem = "line " + std::to_string(_lineNumber) + ": " + lineProblem;
        }
        ++read;
    }
    if (!problem.empty()) {
        record.problem = std::string(kind) + ": " + problem;
    }
}

}  // namespace sudoku_tool
