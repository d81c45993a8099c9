#include "play_hint.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "logic_solver.h"

namespace sudoku_tool {

namespace {

typedef LogicSolver::Step Step;
typedef LogicSolver::Technique Technique;
typedef LogicSolver::DigitSet DigitSet;

// The steps the first search for a placement takes; a board that needs more
// is explained again with four times as many.
constexpr int FIRST_STEP_LIMIT = 32;
// The eliminations a hint names at most; beyond, it counts them.
constexpr std::size_t MAX_NAMED_STEPS = 3;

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

// What a step's deduction reads, as its words name it: the cells it names
// (every candidate of them) and, in the houses it names, its digits.
struct Reading {
    std::vector<std::pair<Sudoku::Digit, Sudoku::Digit>> cells;
    std::vector<LogicSolver::House> houses;
    DigitSet digits = 0;
};

bool IsDigit(char c)
{
    return c >= '1' && c <= '9';
}

// The step's words up to what it concludes (" removes", " leaves", " =>").
Reading ReadingOf(const Step& step)
{
    std::string premise = step.text;
    for (const char* conclusion : {" removes ", " leaves ", " => "}) {
        premise = premise.substr(0, premise.find(conclusion));
    }
    Reading reading;
    const auto addDigit = [&reading](char c) {
        reading.digits = static_cast<DigitSet>(reading.digits | Bit(static_cast<Sudoku::Digit>(c - '0')));
    };
    bool inSet = false;
    for (std::size_t k = 0; k < premise.size(); ++k) {
        const char c = premise[k];
        inSet = c == '{' || (inSet && c != '}');
        if (c == 'r' && k + 3 < premise.size() && IsDigit(premise[k + 1]) && premise[k + 2] == 'c' &&
            IsDigit(premise[k + 3])) {
            reading.cells.emplace_back(premise[k + 1] - '0', premise[k + 3] - '0');
            k += 3;
        } else if (IsDigit(c) && (inSet || (k > 0 && (premise[k - 1] == '=' || premise[k - 1] == '>')) ||
                                  premise.compare(k + 1, 4, " in ") == 0)) {
            addDigit(c);
        }
    }
    const std::pair<const char*, LogicSolver::HouseKind> kinds[] = {{"row", LogicSolver::HouseKind::Row},
                                                                    {"column", LogicSolver::HouseKind::Column},
                                                                    {"box", LogicSolver::HouseKind::Box}};
    for (const auto& kind : kinds) {
        const std::string word = kind.first;
        for (std::size_t at = premise.find(word); at != std::string::npos; at = premise.find(word, at + 1)) {
            std::size_t k = at + word.size() + (premise.compare(at + word.size(), 1, "s") == 0 ? 1 : 0);
            if (k >= premise.size() || premise[k] != ' ') {
                continue;
            }
            for (++k; k < premise.size() && IsDigit(premise[k]); k += 2) {
                reading.houses.push_back({kind.second, static_cast<Sudoku::Digit>(premise[k] - '0')});
                if (k + 1 >= premise.size() || premise[k + 1] != ',') {
                    break;
                }
            }
        }
    }
    return reading;
}

// True when step's deduction may rest on candidate digit of the cell: a
// single on the candidates of its cell or of its house, any other step on
// what its words name.
bool RestsOn(const Step& step, Sudoku::Digit row, Sudoku::Digit column, Sudoku::Digit digit)
{
    const LogicSolver::StepCell& first = step.cells.items[0];
    if (step.technique == Technique::NakedSingle) {
        return first.row == row && first.column == column;
    }
    if (step.technique == Technique::HiddenSingle) {
        return digit == step.digit && InHouse(step.houses.items[0], row, column);
    }
    const Reading reading = ReadingOf(step);
    for (const auto& cell : reading.cells) {
        if (cell.first == row && cell.second == column) {
            return true;
        }
    }
    if ((reading.digits & Bit(digit)) == 0) {
        return false;
    }
    for (const LogicSolver::House& house : reading.houses) {
        if (InHouse(house, row, column)) {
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

// The placement steps[placement] in words, after the eliminations before it
// that it rests on, directly or through one another.
PlacementHint Placement(const std::vector<Step>& steps, std::size_t placement)
{
    const Step& single = steps[placement];
    PlacementHint hint;
    hint.row = single.cells.items[0].row;
    hint.column = single.cells.items[0].column;
    hint.digit = single.digit;
    hint.words = CellName(hint.row, hint.column) + " = " + std::to_string(hint.digit) + ": ";
    if (single.technique == Technique::NakedSingle) {
        hint.words += "naked single";
    } else if (single.technique == Technique::HiddenSingle) {
        hint.words += "hidden single in " + HouseName(single.houses.items[0]);
    } else {
        hint.words += LogicSolver::DescribeStep(single);
    }
    std::vector<const Step*> kept = {&single};
    for (std::size_t k = placement; k-- > 0;) {
        if (Supports(steps[k], kept)) {
            kept.push_back(&steps[k]);
        }
    }
    if (kept.size() - 1 > MAX_NAMED_STEPS) {
        hint.words += ", after " + std::to_string(kept.size() - 1) + " eliminations (explain names them)";
        return hint;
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
    // The scale's path up to its first placement, solved no further.
    for (int stepLimit = FIRST_STEP_LIMIT;; stepLimit *= 4) {
        const LogicSolver::Explanation explanation = LogicSolver::Explain(board, Cancellation(), stepLimit);
        if (explanation.rating.outcome != LogicSolver::Outcome::Solved || explanation.steps.empty()) {
            throw std::invalid_argument("a hint needs a board with one solution and a blank");
        }
        const std::vector<Step>& steps = explanation.steps;
        for (std::size_t next = 0; next < steps.size(); ++next) {
            if (steps[next].technique == Technique::Guess) {
                return Guess(board, explanation.solution, steps, next);
            }
            if (steps[next].digit != 0) {
                return Placement(steps, next);
            }
        }
        if (static_cast<int>(steps.size()) < stepLimit) {
            throw std::invalid_argument("a hint needs a board with one solution and a blank");
        }
    }
}

}  // namespace sudoku_tool
