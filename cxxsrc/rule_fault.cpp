#include "rule_fault.h"

namespace {

// The cell at position 1..9 of the unit, counted left to right in a row, top
// to bottom in a column and row-major in a square.
Sudoku::DigitWithBlank CellOfUnit(const Sudoku::Board& b, RuleFault::Unit unit, Sudoku::Digit index,
                                  Sudoku::Digit position)
{
    if (unit == RuleFault::ROW) {
        return b[index][position];
    }
    if (unit == RuleFault::COLUMN) {
        return b[position][index];
    }
    return Sudoku::DigitInSquare(b, index, position);
}

}  // namespace

std::optional<RuleFault> RuleFault::First(const Sudoku::Board& b)
{
    for (const Unit unit : {ROW, COLUMN, SQUARE}) {
        for (Sudoku::Digit index = 1; index <= 9; ++index) {
            nurvo::fixed_size_array<9, bool, 1> seen;
            for (Sudoku::Digit position = 1; position <= 9; ++position) {
                const Sudoku::DigitWithBlank digit = CellOfUnit(b, unit, index, position);
                if (digit == 0) {
                    continue;
                }
                if (seen[digit]) {
                    return RuleFault{unit, index, digit};
                }
                seen[digit] = true;
            }
        }
    }
    return std::nullopt;
}
