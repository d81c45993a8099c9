#include "logic_solver.h"

#include <cassert>

#include "rating/rater.h"
#include "solver.h"

namespace {

typedef LogicSolver::Step Step;
typedef LogicSolver::Technique Technique;

// The technique of a hint by the producer that found it (rating/rater.cpp's order).
Technique TechniqueOf(int producer, const rating::Hint& hint)
{
    switch (producer) {
        case 0:
            return Technique::HiddenSingle;
        case 1:
            return hint.technique == "Direct Pointing" ? Technique::DirectPointing : Technique::DirectClaiming;
        case 2:
            return Technique::DirectHiddenPair;
        case 3:
            return Technique::NakedSingle;
        case 4:
            return Technique::DirectHiddenTriple;
        case 5:
            return hint.technique == "Pointing" ? Technique::Pointing : Technique::Claiming;
        case 6:
            return Technique::NakedPair;
        case 7:
            return Technique::XWing;
        case 8:
            return Technique::HiddenPair;
        case 9:
            return Technique::NakedTriple;
        case 10:
            return Technique::Swordfish;
        case 11:
            return Technique::HiddenTriple;
        case 12:
            return Technique::XYWing;
        case 13:
            return Technique::XYZWing;
        case 14:
            return Technique::UniqueRectangle;
        case 15:
            return Technique::NakedQuad;
        case 16:
            return Technique::Jellyfish;
        case 17:
            return Technique::HiddenQuad;
        case 18:
            return Technique::Bug;
        case 19:
            return Technique::AlignedPairExclusion;
        case 20:
            return Technique::ForcingChain;
        case 21:
            return Technique::AlignedTripleExclusion;
        case 22:
            return Technique::NishioForcingChain;
        case 23:
            return Technique::MultipleForcingChains;
        case 24:
            return Technique::DynamicForcingChains;
        case 25:
            return Technique::DynamicForcingChainsPlus;
        default:
            break;
    }
    return Technique::NestedForcingChains;
}

LogicSolver::StepCell StepCellOf(const rating::CandidateGrid& grid, rating::Cell c)
{
    return {static_cast<LogicSolver::Digit>(rating::RowOf(c) + 1),
            static_cast<LogicSolver::Digit>(rating::ColumnOf(c) + 1), grid.Candidates(c)};
}

// The house of a hidden single as its producer found it: a full house first,
// then boxes, columns, rows.
LogicSolver::House SingleHouse(const rating::CandidateGrid& grid, rating::Cell c, rating::Digit d)
{
    const rating::Geometry& geometry = rating::Geometry::Get();
    for (const bool fullHouse : {true, false}) {
        for (const int kind : {0, 2, 1}) {
            const rating::House h = geometry.cellHouses[c][kind];
            const unsigned places = grid.Positions(h, d);
            if ((grid.Blanks(h) == 1) == fullHouse && (places & (places - 1)) == 0) {
                const LogicSolver::HouseKind houseKind = kind == 0   ? LogicSolver::HouseKind::Box
                                                         : kind == 1 ? LogicSolver::HouseKind::Row
                                                                     : LogicSolver::HouseKind::Column;
                return {houseKind, static_cast<LogicSolver::Digit>(h % 9 + 1)};
            }
        }
    }
    return {LogicSolver::HouseKind::Box, static_cast<LogicSolver::Digit>(rating::BoxOf(c) + 1)};
}

Step StepOf(const rating::CandidateGrid& grid, int producer, const rating::Hint& hint)
{
    Step step;
    step.technique = TechniqueOf(producer, hint);
    step.difficulty = hint.difficulty;
    step.scaleName = hint.technique;
    step.text = hint.text;
    if (hint.Places()) {
        step.digit = hint.digit;
        step.cells.Add(StepCellOf(grid, hint.cell));
        if (step.technique == Technique::HiddenSingle) {
            step.houses.Add(SingleHouse(grid, hint.cell, hint.digit));
        }
        return step;
    }
    hint.removals.ForEach([&](rating::Cell c, rating::Digit d) {
        if (step.cells.count == 0 || step.removals.items[step.removals.count - 1].row != rating::RowOf(c) + 1 ||
            step.removals.items[step.removals.count - 1].column != rating::ColumnOf(c) + 1) {
            step.cells.Add(StepCellOf(grid, c));
            step.removals.Add({static_cast<LogicSolver::Digit>(rating::RowOf(c) + 1),
                               static_cast<LogicSolver::Digit>(rating::ColumnOf(c) + 1), 0});
        }
        LogicSolver::Removal& removal = step.removals.items[step.removals.count - 1];
        removal.digits = static_cast<LogicSolver::DigitSet>(removal.digits | rating::DigitBit(d));
        step.digits = static_cast<LogicSolver::DigitSet>(step.digits | rating::DigitBit(d));
    });
    return step;
}

bool Completes(const Sudoku::Board& puzzle, const Sudoku::Board& solution)
{
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            const int given = puzzle[row][column];
            const int digit = solution[row][column];
            if (digit == 0 || (given != 0 && given != digit)) {
                return false;
            }
        }
    }
    return true;
}

// Solves puzzle by the scale's loop, counting each step into rating and
// passing it to onStep (false from onStep stops); the rest from solution
// as one guess when no technique applies.
template <typename OnStep>
void RunUnique(const Sudoku::Board& puzzle, const Sudoku::Board& solution, LogicSolver::Rating& rating,
               const Cancellation& cancel, OnStep onStep)
{
    rating::CandidateGrid grid(puzzle);
    rating::Hint hint;
    bool placed = false;
    bool first = true;
    while (!grid.Full()) {
        cancel.Check();
        const int producer = rating::FindNextHintProducer(grid, hint, cancel);
        Step step;
        if (producer < 0) {
            step.technique = Technique::Guess;
            step.scaleName = "Guess";
            step.difficulty = 20.0;
            for (int c = 0; c < rating::CELL_COUNT; ++c) {
                const rating::Cell cell = static_cast<rating::Cell>(c);
                if (grid.Value(cell) == 0) {
                    step.cells.Add(StepCellOf(grid, cell));
                    ++step.guessedCells;
                }
            }
        } else {
            step = StepOf(grid, producer, hint);
        }
        ++rating.counts[static_cast<int>(step.technique)];
        const LogicSolver::Level level = LogicSolver::LevelOf(step.technique);
        if (level > rating.level) {
            rating.level = level;
        }
        if (first || step.difficulty > rating.er) {
            rating.er = step.difficulty;
        }
        if (first) {
            rating.ed = step.difficulty;
            first = false;
        }
        if (!placed && (step.technique == Technique::Guess || hint.Places())) {
            placed = true;
            rating.ep = rating.er;
        }
        const bool more = onStep(step);
        if (producer < 0) {
            for (int c = 0; c < rating::CELL_COUNT; ++c) {
                const rating::Cell cell = static_cast<rating::Cell>(c);
                if (grid.Value(cell) == 0) {
                    grid.Place(cell, solution[rating::RowOf(cell) + 1][rating::ColumnOf(cell) + 1]);
                }
            }
        } else {
            rating::ApplyHint(grid, hint);
        }
        if (!more) {
            return;
        }
    }
}

template <typename OnStep>
LogicSolver::Rating Run(const Sudoku::Board& puzzle, Sudoku::Board& solution, const Cancellation& cancel, OnStep onStep)
{
    LogicSolver::Rating rating;
    const std::uint64_t solutions = Solver::CountSolutions(puzzle, 2, &solution, cancel);
    if (solutions != 1) {
        rating.outcome = solutions == 0 ? LogicSolver::Outcome::NoSolution : LogicSolver::Outcome::NotUnique;
        solution = Sudoku::Board();
        return rating;
    }
    RunUnique(puzzle, solution, rating, cancel, onStep);
    return rating;
}

}  // namespace

const char* LogicSolver::TechniqueName(Technique technique)
{
    switch (technique) {
        case Technique::HiddenSingle:
            return "hidden-single";
        case Technique::DirectPointing:
            return "direct-pointing";
        case Technique::DirectClaiming:
            return "direct-claiming";
        case Technique::DirectHiddenPair:
            return "direct-hidden-pair";
        case Technique::NakedSingle:
            return "naked-single";
        case Technique::DirectHiddenTriple:
            return "direct-hidden-triple";
        case Technique::Pointing:
            return "pointing";
        case Technique::Claiming:
            return "claiming";
        case Technique::NakedPair:
            return "naked-pair";
        case Technique::XWing:
            return "x-wing";
        case Technique::HiddenPair:
            return "hidden-pair";
        case Technique::NakedTriple:
            return "naked-triple";
        case Technique::Swordfish:
            return "swordfish";
        case Technique::HiddenTriple:
            return "hidden-triple";
        case Technique::XYWing:
            return "xy-wing";
        case Technique::XYZWing:
            return "xyz-wing";
        case Technique::UniqueRectangle:
            return "unique-rectangle";
        case Technique::NakedQuad:
            return "naked-quad";
        case Technique::Jellyfish:
            return "jellyfish";
        case Technique::HiddenQuad:
            return "hidden-quad";
        case Technique::Bug:
            return "bug";
        case Technique::AlignedPairExclusion:
            return "aligned-pair-exclusion";
        case Technique::ForcingChain:
            return "forcing-chain";
        case Technique::AlignedTripleExclusion:
            return "aligned-triple-exclusion";
        case Technique::NishioForcingChain:
            return "nishio-forcing-chain";
        case Technique::MultipleForcingChains:
            return "multiple-forcing-chains";
        case Technique::DynamicForcingChains:
            return "dynamic-forcing-chains";
        case Technique::DynamicForcingChainsPlus:
            return "dynamic-forcing-chains-plus";
        case Technique::NestedForcingChains:
            return "nested-forcing-chains";
        case Technique::Guess:
            break;
    }
    return "guess";
}

const char* LogicSolver::LevelName(Level level)
{
    switch (level) {
        case Level::Easy:
            return "easy";
        case Level::Medium:
            return "medium";
        case Level::Hard:
            return "hard";
        case Level::Expert:
            break;
    }
    return "expert";
}

LogicSolver::Level LogicSolver::LevelOf(Technique technique)
{
    if (technique <= Technique::NakedSingle) {
        return Level::Easy;
    }
    if (technique <= Technique::HiddenPair) {
        return Level::Medium;
    }
    if (technique <= Technique::AlignedPairExclusion) {
        return Level::Hard;
    }
    return Level::Expert;
}

LogicSolver::Rating LogicSolver::Rate(const Sudoku::Board& puzzle, const Cancellation& cancel)
{
    Sudoku::Board solution;
    return Run(puzzle, solution, cancel, [](const Step&) { return true; });
}

LogicSolver::Rating LogicSolver::RateUnique(const Sudoku::Board& puzzle, const Sudoku::Board& solution,
                                            const Cancellation& cancel)
{
    assert(Completes(puzzle, solution));
    Rating rating;
    RunUnique(puzzle, solution, rating, cancel,
              [](const Step& step) { return LevelOf(step.technique) != Level::Expert; });
    return rating;
}

LogicSolver::Explanation LogicSolver::Explain(const Sudoku::Board& puzzle, const Cancellation& cancel, int stepLimit)
{
    Explanation explanation;
    explanation.rating = Run(puzzle, explanation.solution, cancel, [&](const Step& step) {
        explanation.steps.push_back(step);
        return stepLimit == 0 || static_cast<int>(explanation.steps.size()) < stepLimit;
    });
    return explanation;
}

std::string LogicSolver::DescribeStep(const Step& step)
{
    const std::string name = std::string(TechniqueName(step.technique)) + ": ";
    if (step.technique == Technique::Guess) {
        return name + "the remaining " + std::to_string(step.guessedCells) + " cells from the exact solver";
    }
    return name + step.text;
}

std::string LogicSolver::FormatRating(const Rating& rating)
{
    if (rating.outcome == Outcome::NoSolution) {
        return "no solution";
    }
    if (rating.outcome == Outcome::NotUnique) {
        return "not unique";
    }
    std::string text = LevelName(rating.level);
    for (int technique = 0; technique < TECHNIQUE_COUNT; ++technique) {
        if (rating.counts[technique] > 0) {
            text += " " + std::string(TechniqueName(static_cast<Technique>(technique))) + "=" +
                    std::to_string(rating.counts[technique]);
        }
    }
    return text;
}
