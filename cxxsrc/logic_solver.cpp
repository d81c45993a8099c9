#include "logic_solver.h"

#include <cassert>
#include <cstring>

#include "rating/rater.h"
#include "rating/singles.h"
#include "solver.h"

namespace {

typedef LogicSolver::Step Step;
typedef LogicSolver::Technique Technique;
typedef LogicSolver::Level Level;

// The producers of rating/rater.h's order that the ladder names.
enum Producer : int {
    HIDDEN_SINGLE,
    DIRECT_INTERSECTION,
    DIRECT_HIDDEN_PAIR,
    NAKED_SINGLE,
    DIRECT_HIDDEN_TRIPLE,
    INTERSECTION,
    NAKED_PAIR,
    X_WING,
    HIDDEN_PAIR,
    NAKED_TRIPLE,
    SWORDFISH,
    HIDDEN_TRIPLE,
    XY_WING,
    XYZ_WING,
    UNIQUENESS,
    NAKED_QUAD,
    JELLYFISH,
    HIDDEN_QUAD,
    BUG,
    ALIGNED_PAIR,
    STATIC_CHAINS,
    ALIGNED_TRIPLE,
    NISHIO,
    MULTIPLE_CHAINS,
    DYNAMIC_CHAINS,
    DYNAMIC_PLUS_CHAINS,
    NESTED_CHAINS,
    DEEP_NESTED_CHAINS,
    NO_PRODUCER = -1
};
static_assert(DEEP_NESTED_CHAINS + 1 == rating::PRODUCER_COUNT, "the ladder knows every producer");

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The ladder row of a hint by the producer that found it and the scale's name.
Technique TechniqueOf(int producer, const rating::Hint& hint)
{
    const int nested = producer == DEEP_NESTED_CHAINS ? NESTED_CHAINS : producer;
    for (const LogicSolver::LadderRow& row : LogicSolver::Ladder()) {
        if (row.producer == nested && (row.scaleName == nullptr || StartsWith(hint.technique, row.scaleName))) {
            return row.technique;
        }
    }
    assert(false && "every hint has a row");
    return Technique::Guess;
}

// The candidates a placement takes besides its cell's other candidates and
// its digit from the cell's peers.
rating::CandidateSet BeyondPlacement(const rating::CandidateGrid& grid, const rating::Hint& hint)
{
    const rating::Geometry& geometry = rating::Geometry::Get();
    rating::CandidateSet beyond;
    hint.removals.ForEach([&](rating::Cell c, rating::Digit d) {
        if (c != hint.cell && !(d == hint.digit && geometry.peerSet[hint.cell].Contains(c)) && grid.Has(c, d)) {
            beyond.Add(c, d);
        }
    });
    return beyond;
}

Step StepOf(const rating::CandidateGrid& grid, int producer, rating::Hint& hint)
{
    Step step;
    step.technique = TechniqueOf(producer, hint);
    step.difficulty = hint.difficulty;
    step.scaleName = hint.technique;
    step.text = hint.text;
    step.pattern = hint.pattern;
    step.house = hint.house;
    step.chain = std::move(hint.chain);
    if (hint.Places()) {
        step.cell = hint.cell;
        step.digit = hint.digit;
        if (!hint.direct) {
            step.removes = BeyondPlacement(grid, hint);
        }
    } else {
        step.removes = hint.removals;
    }
    return step;
}

Step GuessStep(const rating::CandidateGrid& grid)
{
    Step step;
    step.technique = Technique::Guess;
    step.scaleName = "Guess";
    step.difficulty = 20.0;
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        if (grid.Value(static_cast<rating::Cell>(c)) == 0) {
            step.guessed.Add(static_cast<rating::Cell>(c));
        }
    }
    return step;
}

// Carries out the guess on grid: its cells from solution.
void ApplyGuess(rating::CandidateGrid& grid, const Step& guess, const Sudoku::Board& solution)
{
    guess.guessed.ForEach(
        [&](rating::Cell c) { grid.Place(c, solution[rating::RowOf(c) + 1][rating::ColumnOf(c) + 1]); });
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

// Counts step into rating's techniques and level.
void Count(const Step& step, LogicSolver::Rating& rating)
{
    ++rating.counts[static_cast<int>(step.technique)];
    const Level level = LogicSolver::LevelOf(step.technique);
    if (level > rating.level) {
        rating.level = level;
    }
}

// Solves grid by the scale's loop (rating::Solve), counting each step into
// rating and passing it with the grid before it to onStep (false from onStep
// stops); the rest from solution as one guess when no technique applies.
template <typename OnStep>
void Walk(rating::CandidateGrid& grid, const Sudoku::Board& solution, LogicSolver::Rating& rating,
          const Cancellation& cancel, OnStep onStep)
{
    bool stopped = false;
    const rating::Rating scale = rating::Solve(
        grid,
        [&](const rating::CandidateGrid& before, rating::Hint& hint, int producer) {
            const Step step = StepOf(before, producer, hint);
            Count(step, rating);
            stopped = !onStep(before, step);
            return !stopped;
        },
        cancel);
    rating.er = scale.er;
    rating.ep = scale.ep;
    rating.ed = scale.ed;
    if (scale.outcome != rating::Outcome::Stuck || stopped) {
        return;
    }
    const Step guess = GuessStep(grid);
    Count(guess, rating);
    // The guess places: it is the first placement when none came before.
    if (scale.steps == 0) {
        rating.ed = guess.difficulty;
    }
    if (rating.ep == 0.0) {
        rating.ep = guess.difficulty;
    }
    onStep(static_cast<const rating::CandidateGrid&>(grid), guess);
    ApplyGuess(grid, guess, solution);
}

// True when naked and hidden singles alone finish start; counts holds the
// steps of each (hidden singles first, as the scale's loop tries them).
bool SolvedBySingles(rating::CandidateGrid grid, LogicSolver::TechniqueCounts& counts, const Cancellation& cancel)
{
    rating::Hint hint;
    while (!grid.Full()) {
        cancel.Check();
        Technique technique = Technique::HiddenSingle;
        if (!rating::FindHiddenSingle(grid, hint, cancel)) {
            technique = Technique::NakedSingle;
            if (!rating::FindNakedSingle(grid, hint, cancel)) {
                return false;
            }
        }
        ++counts[static_cast<int>(technique)];
        grid.Place(hint.cell, hint.digit);
    }
    return true;
}

// A path that reached only the medium level may be one singles alone
// finish: such a board is easy, rated by its singles-only solve.
void SettleEasy(const rating::CandidateGrid& start, LogicSolver::Rating& rating, const Cancellation& cancel)
{
    if (rating.level > Level::Medium) {
        return;
    }
    LogicSolver::TechniqueCounts singles;
    if (SolvedBySingles(start, singles, cancel)) {
        rating.level = Level::Easy;
        rating.counts = singles;
    } else if (rating.level < Level::Medium) {
        rating.level = Level::Medium;
    }
}

// Proves start has one solution (written to solution) or says which outcome it has.
LogicSolver::Outcome OutcomeOf(const rating::CandidateGrid& start, Sudoku::Board& solution, const Cancellation& cancel)
{
    const std::uint64_t solutions = Solver::CountSolutions(start, 2, &solution, cancel);
    if (solutions == 1) {
        return LogicSolver::Outcome::Solved;
    }
    solution = Sudoku::Board();
    return solutions == 0 ? LogicSolver::Outcome::NoSolution : LogicSolver::Outcome::NotUnique;
}

}  // namespace

const std::vector<LogicSolver::LadderRow>& LogicSolver::Ladder()
{
    static const std::vector<LadderRow> ladder = {
        {Technique::HiddenSingle, "hidden-single", Level::Easy, HIDDEN_SINGLE, nullptr},
        {Technique::DirectPointing, "direct-pointing", Level::Medium, DIRECT_INTERSECTION, "Direct Pointing"},
        {Technique::DirectClaiming, "direct-claiming", Level::Medium, DIRECT_INTERSECTION, nullptr},
        {Technique::DirectHiddenPair, "direct-hidden-pair", Level::Medium, DIRECT_HIDDEN_PAIR, nullptr},
        {Technique::NakedSingle, "naked-single", Level::Easy, NAKED_SINGLE, nullptr},
        {Technique::DirectHiddenTriple, "direct-hidden-triple", Level::Medium, DIRECT_HIDDEN_TRIPLE, nullptr},
        {Technique::Pointing, "pointing", Level::Medium, INTERSECTION, "Pointing"},
        {Technique::Claiming, "claiming", Level::Medium, INTERSECTION, nullptr},
        {Technique::NakedPair, "naked-pair", Level::Medium, NAKED_PAIR, nullptr},
        {Technique::XWing, "x-wing", Level::Medium, X_WING, nullptr},
        {Technique::HiddenPair, "hidden-pair", Level::Medium, HIDDEN_PAIR, nullptr},
        {Technique::NakedTriple, "naked-triple", Level::Hard, NAKED_TRIPLE, nullptr},
        {Technique::Swordfish, "swordfish", Level::Hard, SWORDFISH, nullptr},
        {Technique::HiddenTriple, "hidden-triple", Level::Hard, HIDDEN_TRIPLE, nullptr},
        {Technique::XYWing, "xy-wing", Level::Hard, XY_WING, nullptr},
        {Technique::XYZWing, "xyz-wing", Level::Hard, XYZ_WING, nullptr},
        {Technique::UniqueRectangle, "unique-rectangle", Level::Hard, UNIQUENESS, "Unique Rectangle"},
        {Technique::UniqueLoop, "unique-loop", Level::Hard, UNIQUENESS, nullptr},
        {Technique::NakedQuad, "naked-quad", Level::Hard, NAKED_QUAD, nullptr},
        {Technique::Jellyfish, "jellyfish", Level::Hard, JELLYFISH, nullptr},
        {Technique::HiddenQuad, "hidden-quad", Level::Hard, HIDDEN_QUAD, nullptr},
        {Technique::Bug, "bug", Level::Hard, BUG, nullptr},
        {Technique::AlignedPairExclusion, "aligned-pair-exclusion", Level::Hard, ALIGNED_PAIR, nullptr},
        {Technique::GeneralizedXWing, "generalized-x-wing", Level::Expert, STATIC_CHAINS, "Generalized X-Wing"},
        {Technique::BidirectionalXCycle, "bidirectional-x-cycle", Level::Expert, STATIC_CHAINS,
         "Bidirectional X-Cycle"},
        {Technique::BidirectionalYCycle, "bidirectional-y-cycle", Level::Expert, STATIC_CHAINS,
         "Bidirectional Y-Cycle"},
        {Technique::TurbotFish, "turbot-fish", Level::Expert, STATIC_CHAINS, "Turbot Fish"},
        {Technique::ForcingXChain, "forcing-x-chain", Level::Expert, STATIC_CHAINS, "Forcing X-Chain"},
        {Technique::BidirectionalCycle, "bidirectional-cycle", Level::Expert, STATIC_CHAINS, "Bidirectional Cycle"},
        {Technique::ForcingChain, "forcing-chain", Level::Expert, STATIC_CHAINS, nullptr},
        {Technique::AlignedTripleExclusion, "aligned-triple-exclusion", Level::Expert, ALIGNED_TRIPLE, nullptr},
        {Technique::NishioForcingChain, "nishio-forcing-chain", Level::Expert, NISHIO, nullptr},
        {Technique::MultipleForcingChains, "multiple-forcing-chains", Level::Expert, MULTIPLE_CHAINS, nullptr},
        {Technique::DynamicForcingChains, "dynamic-forcing-chains", Level::Expert, DYNAMIC_CHAINS, nullptr},
        {Technique::DynamicForcingChainsPlus, "dynamic-forcing-chains-plus", Level::Expert, DYNAMIC_PLUS_CHAINS,
         nullptr},
        {Technique::NestedForcingChains, "nested-forcing-chains", Level::Expert, NESTED_CHAINS, nullptr},
        {Technique::Guess, "guess", Level::Expert, NO_PRODUCER, nullptr},
    };
    return ladder;
}

const char* LogicSolver::TechniqueName(Technique technique)
{
    return Ladder().at(static_cast<std::size_t>(technique)).name;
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
    return Ladder().at(static_cast<std::size_t>(technique)).level;
}

LogicSolver::Rating LogicSolver::Rate(const rating::CandidateGrid& start, const Cancellation& cancel)
{
    Rating rating;
    Sudoku::Board solution;
    rating.outcome = OutcomeOf(start, solution, cancel);
    if (rating.outcome != Outcome::Solved) {
        return rating;
    }
    rating::CandidateGrid grid = start;
    Walk(grid, solution, rating, cancel, [](const rating::CandidateGrid&, const Step&) { return true; });
    SettleEasy(start, rating, cancel);
    return rating;
}

LogicSolver::Rating LogicSolver::Rate(const Sudoku::Board& puzzle, const Cancellation& cancel)
{
    return Rate(rating::CandidateGrid(puzzle), cancel);
}

LogicSolver::Rating LogicSolver::RateUnique(const Sudoku::Board& puzzle, const Sudoku::Board& solution,
                                            const Cancellation& cancel)
{
    assert(Completes(puzzle, solution));
    Rating rating;
    const rating::CandidateGrid start(puzzle);
    rating::CandidateGrid grid = start;
    Walk(grid, solution, rating, cancel,
         [](const rating::CandidateGrid&, const Step& step) { return LevelOf(step.technique) != Level::Expert; });
    SettleEasy(start, rating, cancel);
    return rating;
}

void LogicSolver::Explain(const rating::CandidateGrid& start, int stepLimit, Explanation& explanation,
                          const Cancellation& cancel)
{
    explanation.rating.outcome = OutcomeOf(start, explanation.solution, cancel);
    if (explanation.rating.outcome != Outcome::Solved) {
        return;
    }
    explanation.after = start;
    Walk(explanation.after, explanation.solution, explanation.rating, cancel,
         [&](const rating::CandidateGrid&, const Step& step) {
             explanation.steps.push_back(step);
             return stepLimit == 0 || static_cast<int>(explanation.steps.size()) < stepLimit;
         });
    SettleEasy(start, explanation.rating, cancel);
}

LogicSolver::Explanation LogicSolver::Explain(const Sudoku::Board& puzzle, const Cancellation& cancel, int stepLimit)
{
    Explanation explanation;
    Explain(rating::CandidateGrid(puzzle), stepLimit, explanation, cancel);
    return explanation;
}

std::string LogicSolver::DescribeStep(const Step& step)
{
    const std::string name = std::string(TechniqueName(step.technique)) + ": ";
    if (step.technique == Technique::Guess) {
        return name + "the remaining " + std::to_string(step.guessed.Count()) + " cells from the exact solver";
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
