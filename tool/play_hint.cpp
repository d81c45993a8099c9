#include "play_hint.h"

#include <stdexcept>
#include <vector>

#include "logic_solver.h"

namespace sudoku_tool {

namespace {

typedef LogicSolver::Step Step;
typedef LogicSolver::Technique Technique;
typedef LogicSolver::DigitSet DigitSet;

DigitSet Bit(Sudoku::Digit digit)
{
    return static_cast<DigitSet>(1U << (digit - 1U));
}

bool InHouse(const LogicSolver::House& house, Sudoku::Digit row, Sudoku::Digit column)
{
    switch (house.kind) {
        case LogicSolver::HouseKind::Row:
            return row == house.index;
        case LogicSolver::HouseKind::Column:
            return column == house.index;
        case LogicSolver::HouseKind::Box:
            break;
    }
    return (row - 1) / 3 * 3 + (column - 1) / 3 + 1 == house.index;
}

// True when the technique reads every candidate of the cells it names; the
// others read only their digits' candidates in the houses they name.
bool ReadsWholeCells(Technique technique)
{
    return technique == Technique::NakedSingle || technique == Technique::NakedPair ||
           technique == Technique::NakedTriple || technique == Technique::NakedQuad || technique == Technique::XYWing;
}

// How many of step's houses, from the first, its deduction reads: the box
// of a pointing, the line of a claiming, the base lines of a fish, all of
// the others'.
int HousesRead(const Step& step)
{
    switch (step.technique) {
        case Technique::Pointing:
        case Technique::Claiming:
            return 1;
        case Technique::XWing:
        case Technique::Swordfish:
            return step.houses.count / 2;
        default:
            break;
    }
    return step.houses.count;
}

// True when step's deduction may rest on candidate digit of the cell.
bool RestsOn(const Step& step, Sudoku::Digit row, Sudoku::Digit column, Sudoku::Digit digit)
{
    if (ReadsWholeCells(step.technique)) {
        for (const LogicSolver::StepCell& cell : step.cells) {
            if (cell.row == row && cell.column == column) {
                return true;
            }
        }
        return false;
    }
    if (digit != step.digit && (step.digits & Bit(digit)) == 0) {
        return false;
    }
    for (int k = 0; k < HousesRead(step); ++k) {
        if (InHouse(step.houses.items[k], row, column)) {
            return true;
        }
    }
    return false;
}

// True when elimination removes a candidate that a kept step rests on.
bool Supports(const Step& elimination, const std::vector<const Step*>& kept)
{
    for (const LogicSolver::Removal& removal : elimination.removals) {
        for (Sudoku::Digit digit = 1; digit <= 9; ++digit) {
            if ((removal.digits & Bit(digit)) == 0) {
                continue;
            }
            for (const Step* step : kept) {
                if (RestsOn(*step, removal.row, removal.column, digit)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// "row 4", "column 4" or "box 4".
std::string HouseName(const LogicSolver::House& house)
{
    std::string kind = "box ";
    if (house.kind == LogicSolver::HouseKind::Row) {
        kind = "row ";
    } else if (house.kind == LogicSolver::HouseKind::Column) {
        kind = "column ";
    }
    return kind + std::to_string(house.index);
}

// The single steps[placement] in words, after the eliminations before it
// that it rests on, directly or through one another.
PlacementHint Placement(const std::vector<Step>& steps, std::size_t placement)
{
    const Step& single = steps[placement];
    PlacementHint hint;
    hint.row = single.cells.items[0].row;
    hint.column = single.cells.items[0].column;
    hint.digit = single.digit;
    hint.words = CellName(hint.row, hint.column) + " = " + std::to_string(hint.digit) + ": " +
                 (single.technique == Technique::NakedSingle ? "naked single"
                                                             : "hidden single in " + HouseName(single.houses.items[0]));
    std::vector<const Step*> kept = {&single};
    for (std::size_t k = placement; k-- > 0;) {
        if (Supports(steps[k], kept)) {
            kept.push_back(&steps[k]);
        }
    }
    for (std::size_t k = kept.size(); k-- > 1;) {
        hint.words += (k + 1 == kept.size() ? ", after " : "; then ") + LogicSolver::DescribeStep(*kept[k]);
    }
    return hint;
}

// The blank with the fewest candidates left after the eliminations
// steps[0 .. guess - 1] (the first in row-major order among equals), its
// digit taken from solution.
PlacementHint Guess(const Sudoku::Board& board, const Sudoku::Board& solution, const std::vector<Step>& steps,
                    std::size_t guess)
{
    nurvo::fixed_size_array<9, nurvo::fixed_size_array<9, DigitSet, 1>, 1> candidates;
    for (Sudoku::Digit row = 1; row <= 9; ++row) {
        for (Sudoku::Digit column = 1; column <= 9; ++column) {
            if (board[row][column] != 0) {
                continue;
            }
            DigitSet open = 0;
            for (Sudoku::Digit digit = 1; digit <= 9; ++digit) {
                if (Sudoku::CheckOneCell(board, row, column, digit)) {
                    open = static_cast<DigitSet>(open | Bit(digit));
                }
            }
            candidates[row][column] = open;
        }
    }
    for (std::size_t k = 0; k < guess; ++k) {
        for (const LogicSolver::Removal& removal : steps[k].removals) {
            DigitSet& open = candidates[removal.row][removal.column];
            open = static_cast<DigitSet>(open & ~removal.digits);
        }
    }
    PlacementHint hint;
    hint.needsGuess = true;
    int fewest = 10;
    for (Sudoku::Digit row = 1; row <= 9; ++row) {
        for (Sudoku::Digit column = 1; column <= 9; ++column) {
            const int count = __builtin_popcount(candidates[row][column]);
            if (board[row][column] == 0 && count < fewest) {
                fewest = count;
                hint.row = row;
                hint.column = column;
            }
        }
    }
    hint.digit = solution[hint.row][hint.column];
    hint.words = CellName(hint.row, hint.column) + " = " + std::to_string(hint.digit) +
                 " (no known technique reaches it: this needs a guess)";
    return hint;
}

}  // namespace

std::string CellName(Sudoku::Digit row, Sudoku::Digit column)
{
    return "r" + std::to_string(row) + "c" + std::to_string(column);
}

PlacementHint NextPlacement(const Sudoku::Board& board)
{
    const LogicSolver::Explanation explanation = LogicSolver::Explain(board);
    if (explanation.rating.outcome != LogicSolver::Outcome::Solved || explanation.steps.empty()) {
        throw std::invalid_argument("a hint needs a board with one solution and a blank");
    }
    const std::vector<Step>& steps = explanation.steps;
    std::size_t next = 0;
    for (; next < steps.size(); ++next) {
        const Technique technique = steps[next].technique;
        if (technique == Technique::NakedSingle || technique == Technique::HiddenSingle) {
            return Placement(steps, next);
        }
        if (technique == Technique::Guess) {
            break;
        }
    }
    return Guess(board, explanation.solution, steps, next);
}

}  // namespace sudoku_tool
