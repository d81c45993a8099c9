// The hint of play: the next placement a player can make on a board, with
// the steps that lead to it in words. The one place that knows which solver
// the steps come from.
#ifndef SUDOKU_TOOL_PLAY_HINT_H
#define SUDOKU_TOOL_PLAY_HINT_H

#include <string>
#include <vector>

#include "rating/hint.h"
#include "sudoku.h"

namespace sudoku_tool {

// One step a hint rests on, as the board shows it. A plain value.
struct HintStep {
    // The step in words, as explain writes it.
    std::string words;
    // The cells its reasoning uses: its pattern's, and a single's cell or house.
    rating::CellSet cells;
    // The candidates it removes.
    rating::CandidateSet removes;
};

// One placement and how it is reached. A plain value.
struct PlacementHint {
    // The cell, row and column 1..9, and the digit it takes.
    Sudoku::Digit row = 1;
    Sudoku::Digit column = 1;
    Sudoku::Digit digit = 1;
    // The placement in words, e.g. "r5c3 = 4: hidden single in box 4, after
    // pointing: 6 in box 6 row 6 removes r6c4 r6c5", "r1c1 = 1:
    // direct-pointing: 1 in box 7 column 3 leaves r1c1 = 1 (box 1)", or, when it needs a
    // guess, "r4c5 = 7 (no known technique reaches it: this needs a guess)".
    std::string words;
    // No technique the solver knows reaches a placement: the cell is the
    // blank with the fewest candidates left, its digit the solution's.
    bool needsGuess = false;
    // The eliminations the placement rests on, in the order they are made,
    // then the placement's own step; empty for a guess.
    std::vector<HintStep> steps;
};

// The cell's name as the steps write it, e.g. "r3c5"; row and column 1..9.
std::string CellName(Sudoku::Digit row, Sudoku::Digit column);

// The next placement on board, worked out from board's digits alone (no
// pencil marks): the first placing step of the logical solver's path (a
// single, a direct technique or a chain), after only the eliminations it
// rests on.
// Raises std::invalid_argument when board is full or has no single solution.
PlacementHint NextPlacement(const Sudoku::Board& board);

}  // namespace sudoku_tool

#endif
