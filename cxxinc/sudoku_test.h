// The test unit: a shorter run of the demonstration sequence.
#ifndef SUDOKU_TEST_H
#define SUDOKU_TEST_H

#include "sudoku.h"

// Writes the 81 cells of the fixed sample board into b, row by row, blanks
// included. The sample board breaks no rule and has exactly one completion.
void WriteSampleBoard(Sudoku::Board& b);

// Writes "B1 cannot be finished", or "B1 completed:" and the grid of b1.
void WriteCompletion(Sudoku::BoardRef b1, bool unableToFinish);

// Generates a random board, shows the sample board and the generated one,
// completes the sample board and shows the result (or that it cannot be
// finished). Writes no labels and no rule lines; does not seed the generator.
void SudokuTest();

#endif
