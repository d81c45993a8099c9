// The first rule a board breaks: a digit that a row, a column or a square holds
// twice. A plain value (the unit, its number and the digit); First finds it.
#ifndef RULE_FAULT_H
#define RULE_FAULT_H

#include <optional>

#include "sudoku.h"

class RuleFault {
public:
    // The kind of unit that holds the digit twice.
    enum Unit { ROW, COLUMN, SQUARE };

    // The first fault of b: rows 1..9 are scanned, then columns 1..9, then
    // squares 1..9 (numbered row-major, as the engine numbers them); within a
    // unit the cells in order (a square's row-major), and the fault is the
    // first cell whose digit an earlier cell of the unit holds. Blanks are
    // ignored. Returns nothing when no unit holds a digit twice.
    // Raises "index out of range" when a cell holds a value above 9.
    static std::optional<RuleFault> First(const Sudoku::Board& b);

    Unit unit = ROW;
    // The unit's number, 1..9.
    Sudoku::Digit index = 1;
    // The digit the unit holds twice, 1..9.
    Sudoku::Digit digit = 1;
};

#endif
