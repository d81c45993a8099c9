#include "play_hint.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "logic_solver.h"
#include "rating/hint.h"

namespace sudoku_tool {

namespace {

typedef LogicSolver::Step Step;
typedef LogicSolver::Technique Technique;
typedef rating::Digits DigitSet;

// The steps the first search for a placement takes; a board that needs more
// is explained again with four times as many.
constexpr int FIRST_STEP_LIMIT = 32;
// The eliminations a hint names at most; beyond, it counts them.
constexpr std::size_t MAX_NAMED_STEPS = 3;

DigitSet Bit(Sudoku::Digit digit)
{
    return static_cast<DigitSet>(1U << (digit - 1U));
}

bool InHouse(rating::House house, rating::Cell cell)
{
    return rating::Geometry::Get().houseSet[house].Contains(cell);
}

// What a step's deduction reads, as its words name it: the cells it names
// (every candidate of them) and, in the houses it names, its digits.
struct Reading {
    std::vector<rating::Cell> cells;
    std::vector<rating::House> houses;
    DigitSet digits = 0;
};

bool IsDigit(char c)
{
    return c >= '1' && c <= '9';
}

// True when the digit at k starts a list of digits followed by " in "
// ("4 in r1c2", "2,8,9 in r7c1").
bool BeforeIn(const std::string& text, std::size_t k)
{
    std::size_t end = k + 1;
    while (end + 1 < text.size() && text[end] == ',' && IsDigit(text[end + 1])) {
        end += 2;
    }
    return text.compare(end, 4, " in ") == 0;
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
            reading.cells.push_back(static_cast<rating::Cell>((premise[k + 1] - '1') * 9 + premise[k + 3] - '1'));
            k += 3;
        } else if (IsDigit(c) &&
                   (inSet || (k > 0 && (premise[k - 1] == '=' || premise[k - 1] == '>')) || BeforeIn(premise, k))) {
            addDigit(c);
        }
    }
    // Each kind's word and its first house.
    const std::pair<const char*, int> kinds[] = {{"row", 9}, {"column", 18}, {"box", 0}};
    for (const auto& kind : kinds) {
        const std::string word = kind.first;
        for (std::size_t at = premise.find(word); at != std::string::npos; at = premise.find(word, at + 1)) {
            std::size_t k = at + word.size() + (premise.compare(at + word.size(), 1, "s") == 0 ? 1 : 0);
            if (k >= premise.size() || premise[k] != ' ') {
                continue;
            }
            for (++k; k < premise.size() && IsDigit(premise[k]); k += 2) {
                reading.houses.push_back(static_cast<rating::House>(kind.second + premise[k] - '1'));
                if (k + 1 >= premise.size() || premise[k + 1] != ',') {
                    break;
                }
            }
        }
    }
    return reading;
}

// True when step's deduction may rest on candidate digit of cell: a single
// on the candidates of its cell or of its house, any other step on what its
// words name.
bool RestsOn(const Step& step, rating::Cell cell, rating::Digit digit)
{
    if (step.technique == Technique::NakedSingle || step.technique == Technique::FullHouse) {
        return step.cell == cell;
    }
    if (step.technique == Technique::HiddenSingle) {
        return digit == step.digit && InHouse(step.house, cell);
    }
    const Reading reading = ReadingOf(step);
    for (const rating::Cell named : reading.cells) {
        if (named == cell) {
            return true;
        }
    }
    if ((reading.digits & Bit(digit)) == 0) {
        return false;
    }
    for (const rating::House house : reading.houses) {
        if (InHouse(house, cell)) {
            return true;
        }
    }
    return false;
}

// True when elimination removes a candidate that a kept step rests on.
bool Supports(const Step& elimination, const std::vector<const Step*>& kept)
{
    bool supports = false;
    elimination.removes.ForEach([&](rating::Cell cell, rating::Digit digit) {
        for (const Step* step : kept) {
            supports = supports || RestsOn(*step, cell, digit);
        }
    });
    return supports;
}

HintStep HintStepOf(const Step& step)
{
    HintStep shown;
    shown.words = LogicSolver::DescribeStep(step);
    step.pattern.ForEach([&shown](rating::Cell cell, rating::Digit) { shown.cells.Add(cell); });
    if (step.house != rating::NO_HOUSE) {
        shown.cells = shown.cells | rating::Geometry::Get().houseSet[step.house];
    }
    if (step.Places()) {
        shown.cells.Add(step.cell);
    }
    shown.removes = step.removes;
    return shown;
}

// The placement steps[placement] in words, after the eliminations before it
// that it rests on, directly or through one another.
PlacementHint Placement(const std::vector<Step>& steps, std::size_t placement)
{
    const Step& single = steps[placement];
    PlacementHint hint;
    hint.row = static_cast<Sudoku::Digit>(rating::RowOf(single.cell) + 1);
    hint.column = static_cast<Sudoku::Digit>(rating::ColumnOf(single.cell) + 1);
    hint.digit = single.digit;
    hint.words = CellName(hint.row, hint.column) + " = " + std::to_string(hint.digit) + ": ";
    if (single.technique == Technique::NakedSingle) {
        hint.words += "naked single";
    } else if (single.technique == Technique::FullHouse) {
        hint.words += "full house in " + rating::HouseName(single.house);
    } else if (single.technique == Technique::HiddenSingle) {
        hint.words += "hidden single in " + rating::HouseName(single.house);
    } else {
        hint.words += LogicSolver::DescribeStep(single);
    }
    std::vector<const Step*> kept = {&single};
    for (std::size_t k = placement; k-- > 0;) {
        if (Supports(steps[k], kept)) {
            kept.push_back(&steps[k]);
        }
    }
    // kept holds the placement, then its eliminations from the last back.
    for (std::size_t k = kept.size(); k-- > 1;) {
        hint.steps.push_back(HintStepOf(*kept[k]));
    }
    hint.steps.push_back(HintStepOf(single));
    if (kept.size() - 1 > MAX_NAMED_STEPS) {
        hint.words += ", after " + std::to_string(kept.size() - 1) + " eliminations";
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
    rating::CandidateGrid candidates(board);
    for (std::size_t k = 0; k < guess; ++k) {
        steps[k].removes.ForEach(
            [&candidates](rating::Cell cell, rating::Digit digit) { candidates.Remove(cell, digit); });
    }
    PlacementHint hint;
    hint.needsGuess = true;
    int fewest = 10;
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        const auto cell = static_cast<rating::Cell>(c);
        const int count = __builtin_popcount(candidates.Candidates(cell));
        if (candidates.Value(cell) == 0 && count < fewest) {
            fewest = count;
            hint.row = static_cast<Sudoku::Digit>(rating::RowOf(cell) + 1);
            hint.column = static_cast<Sudoku::Digit>(rating::ColumnOf(cell) + 1);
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
        const LogicSolver::Explanation explanation =
            LogicSolver::Explain(board, LogicSolver::Scale::Players, stepLimit, Cancellation());
        if (explanation.rating.outcome != LogicSolver::Outcome::Solved || explanation.steps.empty()) {
            throw std::invalid_argument("a hint needs a board with one solution and a blank");
        }
        const std::vector<Step>& steps = explanation.steps;
        for (std::size_t next = 0; next < steps.size(); ++next) {
            if (steps[next].technique == Technique::Guess || steps[next].technique == Technique::BruteForce) {
                return Guess(board, explanation.solution, steps, next);
            }
            if (steps[next].Places()) {
                return Placement(steps, next);
            }
        }
        if (static_cast<int>(steps.size()) < stepLimit) {
            throw std::invalid_argument("a hint needs a board with one solution and a blank");
        }
    }
}

}  // namespace sudoku_tool
