// Pencil marks: the candidates of each cell. The answers of solve and count
// to a whole record, a pencil-mark record (records.h) included, and the marks
// form, which writes a board's candidates as the 729-character record.
#ifndef SUDOKU_TOOL_PENCIL_MARKS_H
#define SUDOKU_TOOL_PENCIL_MARKS_H

#include <cstdint>
#include <memory>
#include <string>

#include "answer.h"
#include "cancellation.h"
#include "output_form.h"
#include "records.h"
#include "solver.h"

namespace sudoku_tool {

// The candidates of board: a given's digit alone; for a blank, every digit
// that no given in its row, column or box holds.
Solver::AllowedDigits CandidatesOf(const Sudoku::Board& board);

// The 729-character record of allowed, without a line end.
std::string MarksText(const Solver::AllowedDigits& allowed);

// The cells of allowed that have a single candidate, holding it; 0 elsewhere.
Sudoku::Board SinglesOf(const Solver::AllowedDigits& allowed);

// solve (unique: solve --unique) and count on record: SolveAnswer,
// UniqueSolveAnswer and CountAnswer (commands.h) for a board; for a
// pencil-mark record the same answers with each cell held to its candidates,
// the record's marks kept in the answer.
Answer RecordSolveAnswer(const Record& record, bool unique, const Cancellation& cancel = Cancellation());
Answer RecordCountAnswer(const Record& record, std::uint64_t limit, const Cancellation& cancel = Cancellation());

// marks: each answer's candidates as its 729-character record: the answer's
// marks; for explain's hint, the candidates of its puzzle after its steps;
// or the candidates of its board; an answer with none of these, its verdict.
std::unique_ptr<FormWriter> MakeMarksWriter(const OutputSettings& settings);

}  // namespace sudoku_tool

#endif
