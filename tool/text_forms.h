// The text forms: a board as a line of 81 cells or as the framed grid, and
// the writers of the line, grid and explain forms. Nothing is held back.
#ifndef SUDOKU_TOOL_TEXT_FORMS_H
#define SUDOKU_TOOL_TEXT_FORMS_H

#include <memory>
#include <string>
#include <string_view>

#include "logic_solver.h"
#include "output_form.h"
#include "sudoku.h"

namespace sudoku_tool {

// The top and bottom line of the framed grid and of each of its bands.
constexpr std::string_view GRID_BORDER = "+-------+-------+-------+";

// The 81 cells in row-major order and "\n"; a blank as '.', any other value v
// as the character '0' + v.
std::string BoardLine(const Sudoku::Board& b);

// Writes BoardLine(b) into text, reusing its capacity.
void WriteBoardLine(const Sudoku::Board& b, std::string& text);

// The board exactly as Sudoku::DisplayBoard writes it: a framed 13-line grid
// and an empty line.
std::string BoardGrid(const Sudoku::Board& b);

// Writes BoardGrid(b) into text, reusing its capacity.
void WriteBoardGrid(const Sudoku::Board& b, std::string& text);

// A step as the rating scale writes it: its difficulty, the scale's name in
// lower case and its words ("7.3 forcing chain: ... => r1c1<>3").
std::string ScaleStepLine(const LogicSolver::Step& step);

// line: a board as its BoardLine, any other answer as its verdict on a line.
std::unique_ptr<FormWriter> MakeLineWriter(const OutputSettings& settings);

// grid: a board as its BoardGrid, any other answer as its verdict on a line
// followed by an empty line.
std::unique_ptr<FormWriter> MakeGridWriter(const OutputSettings& settings);

// The board as nine lines of nine cells, '.' a blank, each ending in "\n".
void WriteBoardBlock(const Sudoku::Board& b, std::string& text);

// sdk: a board as its block, after a '#D' line of its details when it has
// any (generate's seed and level), then an empty line; any other answer as
// its verdict on a line followed by an empty line.
std::unique_ptr<FormWriter> MakeSdkWriter(const OutputSettings& settings);

// ed: a rating on the scale as "PUZZLE ED=ER/EP/ED", PUZZLE the record's
// 81 cells or, for a pencil-mark record, its 729 marks; any other answer as
// "PUZZLE VERDICT", or the verdict alone for a record that cannot be read.
std::unique_ptr<FormWriter> MakeEdWriter(const OutputSettings& settings);

// explain: a block of lines ending with an empty line: each step as
// LogicSolver::DescribeStep gives it (on the scale: its difficulty, the
// scale's name and words), then the answer's line (AnswerLine: the solution
// of a whole path, "timeout", "stuck") when it has one; an answer without
// steps, its line alone.
std::unique_ptr<FormWriter> MakeExplainWriter(const OutputSettings& settings);

}  // namespace sudoku_tool

#endif
