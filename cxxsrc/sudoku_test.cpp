/*
 * Runs the solver end to end for inspection by eye: a fixed puzzle and a freshly generated board
 * are printed, then the puzzle is completed in place and the outcome reported.
 */
#include "sudoku_test.h"

#include <iostream>

namespace {

// clang-format off
const unsigned char SAMPLE[9][9] = {
    {7, 0, 0, 1, 0, 0, 0, 9, 0},
    {0, 9, 4, 6, 0, 0, 0, 0, 2},
    {1, 0, 3, 0, 9, 0, 0, 0, 6},
    {0, 1, 0, 0, 7, 0, 0, 0, 0},
    {0, 0, 5, 0, 0, 0, 1, 0, 0},
    {0, 0, 0, 0, 8, 0, 0, 6, 0},
    {2, 0, 0, 0, 1, 0, 5, 0, 3},
    {3, 0, 0, 0, 0, 5, 9, 4, 0},
    {0, 7, 0, 0, 0, 8, 0, 0, 1},
};
// clang-format on

}  // namespace

void WriteSampleBoard(Sudoku::Board& b)
{
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            // Boards count from 1 and the sample from 0: cell (1, 1) takes SAMPLE[0][0], which is
            // 7.
            b[row][column] = SAMPLE[row - 1][column - 1];
        }
    }
}

void SudokuTest()
{
    Sudoku::Board b1;
    WriteSampleBoard(b1);
    Sudoku::Board b2;
    bool unableToFinish = false;
    Sudoku::InitBoard(b2);
    Sudoku::DisplayBoard(b1);
    Sudoku::DisplayBoard(b2);
    // FinishBoard writes into b1, so the puzzle had to be printed before this.
    Sudoku::FinishBoard(b1, unableToFinish);
    WriteCompletion(b1, unableToFinish);
}

void WriteCompletion(Sudoku::BoardRef b1, bool unableToFinish)
{
    if (unableToFinish) {
        std::cout << "B1 cannot be finished" << std::endl;
    } else {
        std::cout << "B1 completed:" << std::endl;
        Sudoku::DisplayBoard(b1);
    }
}
