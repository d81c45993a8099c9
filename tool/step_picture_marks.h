// What one picture of explain's html and svg forms marks on the grid
// (step_picture.h): the candidates its steps remove, place and rest on and
// their cells, and what a step's words add where its fields leave it out: a
// fish's base and cover lines and its fins, the cell sets an ALS step, a Sue
// de Coq or a colouring tells apart, and the links of a single-digit pattern
// or a w-wing whose step carries no chain. Pure functions of their arguments.
#ifndef SUDOKU_TOOL_STEP_PICTURE_MARKS_H
#define SUDOKU_TOOL_STEP_PICTURE_MARKS_H

#include <vector>

#include "rating/grid.h"
#include "rating/hint.h"
#include "step_picture.h"

namespace sudoku_tool {

// A plain value; owns its lists.
struct PictureMarks {
    rating::CandidateSet removed;
    rating::CandidateSet placed;
    rating::CandidateSet cause;
    // The cells of the cause candidates; a single's house.
    rating::CellSet causeCells;
    // A fish's fins, base and cover lines (houses: a Franken or mutant fish's may be boxes).
    rating::CellSet fins;
    std::vector<rating::House> baseLines;
    std::vector<rating::House> coverLines;
    // The sets of cells the words name, in their order: each ALS of an ALS
    // step, Sue de Coq's three, each colour of a colouring.
    std::vector<rating::CellSet> sets;
    // The chain drawn: the step's own, or the one its words name.
    std::vector<rating::ChainBranch> chain;
};

// The marks of picture; of a group of singles, its steps' candidates and cells alone.
PictureMarks MarksOf(const PictureSteps& picture);

}  // namespace sudoku_tool

#endif
