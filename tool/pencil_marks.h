// Pencil marks: the candidates of each cell, as the engine's candidate grid.
// The answers of solve, count, rate and explain to a whole record, a
// pencil-mark record (records.h) included, and the marks form, which writes
// a grid's candidates as the 729-character record.
#ifndef SUDOKU_TOOL_PENCIL_MARKS_H
#define SUDOKU_TOOL_PENCIL_MARKS_H

#include <cstdint>
#include <memory>
#include <string>

#include "answer.h"
#include "cancellation.h"
#include "output_form.h"
#include "rating/grid.h"
#include "records.h"

namespace sudoku_tool {

// The 729-character record of grid, without a line end: a cell's digit
// alone, or its candidates.
std::string MarksText(const rating::CandidateGrid& grid);

// The cells of grid that hold a digit or a single candidate, holding it; 0 elsewhere.
Sudoku::Board SinglesOf(const rating::CandidateGrid& grid);

// The grid a record's work starts from: a pencil-mark record's marks, or the
// candidates of its board's givens.
rating::CandidateGrid StartOf(const Record& record);

// answer, marked with record's marks when record is a pencil-mark record.
Answer MarkedAnswer(Answer answer, const Record& record);

// solve (unique: solve --unique) and count on record: SolveAnswer,
// UniqueSolveAnswer and CountAnswer (commands.h) for a board; for a
// pencil-mark record the same answers with each cell held to its candidates,
// the record's marks kept in the answer.
Answer RecordSolveAnswer(const Record& record, bool unique, const Cancellation& cancel);
Answer RecordCountAnswer(const Record& record, std::uint64_t limit, const Cancellation& cancel);

// The pencil-mark grid of grid, 13 lines each ending in "\n": a frame line
// ("*---...---*"), rows of three stacks between '|' (each cell its digit or
// its candidates, every column as wide as its widest cell), band lines
// ("|---+---+---|") after the third and sixth rows, the frame line.
std::string PencilMarkGrid(const rating::CandidateGrid& grid);

// pm: the candidates marks shows for each answer as its pencil-mark grid, or
// its line; then an empty line.
std::unique_ptr<FormWriter> MakePencilMarkGridWriter(const OutputSettings& settings);

// marks: each answer's candidates as its 729-character record: the answer's
// marks; for explain's hint, the candidates after its steps; or the
// candidates of its board; an answer with none of these, its line.
std::unique_ptr<FormWriter> MakeMarksWriter(const OutputSettings& settings);

}  // namespace sudoku_tool

#endif
