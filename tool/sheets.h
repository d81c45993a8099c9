// The printable sheet forms: one HTML page to print, a standalone SVG
// document a board (to the output or to files of a directory), and CSV. Their
// writers hold state across answers: the page a board falls on, the solutions
// kept for the end.
#ifndef SUDOKU_TOOL_SHEETS_H
#define SUDOKU_TOOL_SHEETS_H

#include <memory>

#include "output_form.h"

namespace sudoku_tool {

// html: one self-contained page, four puzzles a page, the solutions (with
// settings.solutions) smaller on the pages after them.
std::unique_ptr<FormWriter> MakeHtmlWriter(const OutputSettings& settings);

// svg: a standalone SVG document a board, one after another; with
// settings.directory each to a file of its own there instead: 0001.svg,
// 0002.svg, ... and, with solutions, 0001-solution.svg, ...
std::unique_ptr<FormWriter> MakeSvgWriter(const OutputSettings& settings);

// csv: nine lines of nine comma-separated cells a board, then an empty line.
std::unique_ptr<FormWriter> MakeCsvWriter(const OutputSettings& settings);

}  // namespace sudoku_tool

#endif
