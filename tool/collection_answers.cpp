/*
 * Wraps the board that convert, canon or transform makes of one record in an answer. BoardAnswerOf
 * builds it with the same board as value and as givens; convert then blanks the givens for a
 * pencil-mark record and, when asked, has AddSolution fill in the Converted value already there.
 */
#include "collection_answers.h"

#include <cstdint>
#include <string>

#include "canon.h"
#include "pencil_marks.h"
#include "solver.h"

namespace sudoku_tool {

namespace {

Answer BoardAnswerOf(const Sudoku::Board& board)
{
    Answer answer;
    answer.value = Converted{board, false, Sudoku::Board(), Verdict::NoSolution};
    answer.givens = board;
    return answer;
}

// The solution of converted's record when it has exactly one, or why it has none.
void AddSolution(std::uint64_t solutions, const Sudoku::Board& solution, Answer& answer)
{
    Converted& converted = std::get<Converted>(answer.value);
    converted.hasSolution = solutions == 1;
    // Only a count of exactly 1 keeps the solution; for 0 or 2 a fresh board replaces whatever the
    // search left.
    converted.solution = converted.hasSolution ? solution : Sudoku::Board();
    converted.withoutSolution = solutions == 0 ? Verdict::NoSolution : Verdict::SeveralSolutions;
}

}  // namespace

Answer ConvertAnswer(const Record& record, bool withSolution, const Cancellation& cancel)
{
    Answer answer = BoardAnswerOf(record.marked ? SinglesOf(record.marks) : record.board);
    if (record.marked) {
        answer.givens = Sudoku::Board();
        answer = MarkedAnswer(answer, record);
    }
    if (withSolution) {
        Sudoku::Board solution;
        // A limit of 2 is enough to tell none, one and several apart.
        const std::uint64_t solutions = record.marked ? Solver::CountSolutions(record.marks, 2, &solution, cancel)
                                                      : Solver::CountSolutions(record.board, 2, &solution, cancel);
        AddSolution(solutions, solution, answer);
    }
    return answer;
}

Answer CanonAnswer(const Sudoku::Board& board, const Cancellation& /*cancel*/)
{
    // One search's buffers a thread, reused from record to record.
    thread_local Canon canon;
    const std::string form = canon.FormOf(board);
    Sudoku::Board formBoard;
    for (int cell = 0; cell < Canon::CELLS; ++cell) {
        const char character = form[static_cast<std::size_t>(cell)];
        // Cells run from 0 to 80 by rows while board indexes start at 1: cell 40 lands at row 5,
        // column 5.
        formBoard[cell / 9 + 1][cell % 9 + 1] = static_cast<unsigned char>(character == '.' ? 0 : character - '0');
    }
    return BoardAnswerOf(formBoard);
}

Answer TransformAnswer(const Sudoku::Board& board, const Transformation& transformation)
{
    return BoardAnswerOf(transformation.Apply(board));
}

}  // namespace sudoku_tool
