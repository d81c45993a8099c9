// The text of one board on a printable sheet: its caption, its HTML figure,
// its SVG document, its CSV block, and the HTML page's opening and closing.
// Pure functions of their arguments.
#ifndef SUDOKU_TOOL_SHEET_MARKUP_H
#define SUDOKU_TOOL_SHEET_MARKUP_H

#include <string>

#include "answer.h"
#include "output_form.h"

namespace sudoku_tool {

// What a sheet shows of an answer: the puzzle as answered, or its solution.
enum class Side { PUZZLE, SOLUTION };

// What one board of a sheet shows: cells (0 for a blank) with the givens
// marked, or, when hasBoard is false, verdict. A plain value.
struct SheetBoard {
    // side of answer: for the puzzle its board; for the solution its solution
    // (solve's answers: their board), or the verdict that says why it has none.
    SheetBoard(const Answer& answer, Side side);

    // True when the cell at (row, column), 1..9 each, holds a given.
    bool IsGiven(int row, int column) const;

    bool hasBoard;
    Sudoku::Board cells;
    Sudoku::Board givens;
    std::string verdict;
};

// The caption of a board: "Puzzle 7 · seed 42, medium" ("Solution 7 · ..."
// for the solution side), or "Puzzle 7" when label has no details. Plain
// text, UTF-8.
std::string Caption(Side side, const BoardLabel& label);

// text with & < > " ' written as character references, for HTML and SVG
// text and attribute values; bytes that are not well-formed UTF-8, and
// control characters, are each written as U+FFFD. The result is valid UTF-8
// whatever text holds.
std::string EscapeMarkup(const std::string& text);

// The start of the HTML page, up to and including "<body>\n".
std::string HtmlStart();

// The end of the HTML page, from "</body>".
std::string HtmlEnd();

// The opening and closing of one page section of the HTML page (four boards).
std::string HtmlPageStart(Side side);
std::string HtmlPageEnd();

// One board of the HTML page: a figure with its caption and a 9x9 table (or
// the verdict in its place).
std::string HtmlFigure(const SheetBoard& board, const std::string& caption);

// A standalone SVG document for board, its first line starting with "<svg ",
// ending in "</svg>\n", its title the caption.
std::string SvgDocument(const SheetBoard& board, const std::string& caption);

// Nine lines of nine comma-separated fields (a digit, or empty for a blank)
// or the verdict as one field on one line, each block followed by an empty line.
std::string CsvBlock(const SheetBoard& board);

}  // namespace sudoku_tool

#endif
