// The answers of convert, canon and transform to one record: pure functions
// of their arguments, safe to run on several threads at once (canon keeps one
// search's buffers a thread). Apart from collections.h so that programs
// without the command line (the bindings) use them too.
#ifndef SUDOKU_TOOL_COLLECTION_ANSWERS_H
#define SUDOKU_TOOL_COLLECTION_ANSWERS_H

#include "answer.h"
#include "cancellation.h"
#include "records.h"
#include "sudoku.h"
#include "transform.h"

namespace sudoku_tool {

// convert: the board as read, its givens the board; for a pencil-mark record
// its marks, the board holding the cells of one candidate. With withSolution,
// its solution when it has exactly one.
Answer ConvertAnswer(const Record& record, bool withSolution, const Cancellation& cancel = Cancellation());

// canon: the canonical form of the board (canon.h) as the answer's board.
Answer CanonAnswer(const Sudoku::Board& board, const Cancellation& cancel = Cancellation());

// transform: the board transformed as the answer's board.
Answer TransformAnswer(const Sudoku::Board& board, const Transformation& transformation);

}  // namespace sudoku_tool

#endif
