/*
 * Turns the solving of one puzzle into a list of steps and a rating, on either of two scales. A
 * start grid first has its solutions counted, and only one with exactly one solution is walked. A
 * walk hands control to an engine loop, whose callback turns each find into a Step, counts it, and
 * passes it with the grid before it to a visitor that can stop the walk. The ladder table ties
 * techniques to producers and names, and a second table built from it gives the players' kinds
 * their techniques. The community walk closes a stuck grid from the known solution, so the
 * solution must be found before walking.
 */
#include "logic_solver.h"

#include <cassert>
#include <cstring>

#include "rating/rater.h"
#include "rating/singles.h"
#include "solver.h"

namespace {

typedef LogicSolver::Step Step;
typedef LogicSolver::Technique Technique;

// The producers of rating/rater.h's order that the ladder names.
enum Producer : int {
    // The values count up from 0 and are compared with the producer index that rating::Solve hands
    // to its callback, so an entry can be moved or inserted only together with the engine's order.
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
    // Lies below every real index, so the ladder's Guess row can never match a hint that a
    // producer found.
    NO_PRODUCER = -1
};
// Compares only the number of entries. Two swapped entries would still pass, so a change of order
// has to be carried over by hand.
static_assert(DEEP_NESTED_CHAINS + 1 == rating::PRODUCER_COUNT, "the ladder knows every producer");

// A text shorter than the prefix gives false, because compare then sees strings of different
// length; an empty prefix matches every text.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The ladder row of a hint by the producer that found it and the scale's name.
Technique TechniqueOf(int producer, const rating::Hint& hint)
{
    // Deep nested chains have no row of their own and share the one for nested chains.
    const int nested = producer == DEEP_NESTED_CHAINS ? NESTED_CHAINS : producer;
    for (const LogicSolver::LadderRow& row : LogicSolver::Ladder()) {
        // The first matching row wins, so the rows of one producer that test a name must stand
        // before its row with a null scaleName, which takes the rest. For DIRECT_INTERSECTION, a
        // hint named "Direct Pointing" stops at the first of two rows, and any other name falls
        // through to direct-claiming.
        if (row.producer == nested && (row.scaleName == nullptr || StartsWith(hint.technique, row.scaleName))) {
            return row.technique;
        }
    }
    // Reached only when a producer lacks a catch-all row. With assertions off, such a hint is
    // counted as a guess.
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
        // Keeps a removal only if the placement doesn't imply it and the candidate is still there.
        // With 5 placed in the top left cell, removing 5 from another cell of that row is dropped
        // as implied, while removing 7 from that same cell is kept if 7 is still a candidate.
        if (c != hint.cell && !(d == hint.digit && geometry.peerSet[hint.cell].Contains(c)) && grid.Has(c, d)) {
            beyond.Add(c, d);
        }
    });
    return beyond;
}

// The hint is taken by non-const reference because its chain is moved out below; the caller can't
// count on hint.chain afterwards.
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
        // A direct hint reports its placement alone and leaves removes empty.
        if (!hint.direct) {
            step.removes = BeyondPlacement(grid, hint);
        }
    } else {
        // A hint that places nothing passes on its removals whole, and the step's cell and digit
        // keep their defaults.
        step.removes = hint.removals;
    }
    return step;
}

// Builds the closing step for a grid that no technique advances. It lists the cells without a
// value but not their digits, which ApplyGuess later reads from the solution; grid itself is
// unchanged.
Step GuessStep(const rating::CandidateGrid& grid)
{
    Step step;
    step.technique = Technique::Guess;
    step.scaleName = "Guess";
    // WalkCommunity copies this value into ed and ep when they have no earlier placement to go by;
    // er is left as the engine returned it.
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
    // Cells count rows and columns from 0 and a Sudoku::Board from 1, hence the two +1: cell 0
    // reads solution[1][1].
    guess.guessed.ForEach(
        [&](rating::Cell c) { grid.Place(c, solution[rating::RowOf(c) + 1][rating::ColumnOf(c) + 1]); });
}

// True when solution has no empty cell and agrees with each given. It doesn't test rows, columns
// and boxes, nor whether the solution is the only one.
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

// Counts step into rating's techniques.
void Count(const Step& step, LogicSolver::Rating& rating)
{
    ++rating.counts[static_cast<int>(step.technique)];
}

// Solves grid by the community's loop (rating::Solve), counting each step
// into rating and passing it with the grid before it to onStep (false from
// onStep stops); the rest from solution as one guess when no technique
// applies.
template <typename OnStep>
void WalkCommunity(rating::CandidateGrid& grid, const Sudoku::Board& solution, LogicSolver::Rating& rating,
                   const Cancellation& cancel, OnStep onStep)
{
    // Remembers that onStep ended the walk, so that an early stop is not followed by a guess.
    bool stopped = false;
    const rating::Rating scale = rating::Solve(
        grid,
        [&](const rating::CandidateGrid& before, rating::Hint& hint, int producer) {
            const Step step = StepOf(before, producer, hint);
            // Counted before onStep is asked, so the step on which the visitor stops is in the
            // counts too.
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
    // An ep still at 0.0 takes the guess's difficulty. A grid stuck before its first step thus
    // ends with ed at 20.0, and with ep at 20.0 as well if the engine left it at zero.
    if (rating.ep == 0.0) {
        rating.ep = guess.difficulty;
    }
    // The visitor must see the grid as it was before the guess, so this call comes before
    // ApplyGuess. Its result is ignored because no step follows.
    onStep(static_cast<const rating::CandidateGrid&>(grid), guess);
    ApplyGuess(grid, guess, solution);
}

// The players' step as a step of either path.
Step StepOf(const players::Step& found, int rung)
{
    Step step;
    step.technique = LogicSolver::TechniqueOf(found.kind);
    // The score belongs to the ladder rung that made the find, not to the kind, so rung must be
    // the index the engine passed with this step. The difficulty field stays at its default on
    // this path.
    step.score = players::Ladder()[rung].score;
    step.scaleName = players::NamesOf(found.kind).wording;
    step.text = found.text;
    // Cell and digit are set only for a step that is exactly one placement and nothing else. With
    // two placements, or a placement beside eliminations, both keep their defaults.
    if (found.placements.size() == 1 && found.eliminations.empty()) {
        step.cell = found.placements[0].cell;
        step.digit = found.placements[0].digit;
    }
    for (const players::Candidate& elimination : found.eliminations) {
        step.removes.Add(elimination.cell, elimination.digit);
    }
    step.pattern = found.pattern;
    step.house = found.house;
    step.chain = found.chain;
    return step;
}

// The players' board a start grid loads as: a puzzle's plain candidates as
// the scale loads its givens, other marks as they stand.
players::Board PlayersBoardOf(const rating::CandidateGrid& start)
{
    const Sudoku::Board givens = start.ToBoard();
    // Rebuilding a grid from the placed digits alone shows whether start holds more than they
    // imply. If one further candidate has been struck out, the grids differ and the marks are
    // loaded as they stand; otherwise the digits are enough.
    return rating::CandidateGrid(givens) == start ? players::Board(givens) : players::Board::FromMarks(start);
}

// Solves start by the players' loop (players::Solve) into rating, passing
// each step with the candidates before it to onStep (false stops); the
// candidates after the last step go to after.
template <typename OnStep>
void WalkPlayers(const rating::CandidateGrid& start, const Sudoku::Board& solution, LogicSolver::Rating& rating,
                 rating::CandidateGrid& after, const Cancellation& cancel, OnStep onStep)
{
    // The walk works on a board of its own, so start is unchanged. The after grid is written once
    // at the end, also when onStep stopped early.
    players::Board board = PlayersBoardOf(start);
    const players::Rating scale = players::Solve(
        board, solution,
        [&](const players::Board& before, players::Step& found, int rung) {
            const Step step = StepOf(found, rung);
            Count(step, rating);
            return onStep(before.Grid(), step);
        },
        cancel);
    rating.level = scale.level;
    rating.score = scale.score;
    rating.bruteForce = scale.bruteForce;
    after = board.Grid();
}

// Proves start has one solution (written to solution) or says which outcome it has.
LogicSolver::Outcome OutcomeOf(const rating::CandidateGrid& start, Sudoku::Board& solution, const Cancellation& cancel)
{
    // Counting up to 2 is enough to tell none, one and several apart, and spares the search from
    // listing the rest.
    const std::uint64_t solutions = Solver::CountSolutions(start, 2, &solution, cancel);
    if (solutions == 1) {
        return LogicSolver::Outcome::Solved;
    }
    // Clears whatever the search wrote, so that one of several solutions can't be taken for the
    // answer.
    solution = Sudoku::Board();
    return solutions == 0 ? LogicSolver::Outcome::NoSolution : LogicSolver::Outcome::NotUnique;
}

}  // namespace

// Row order matters to the lookup by producer, which takes the first match. The names have a
// second use: a players' kind with the same name is mapped to the same technique, so renaming a
// row can split one technique into two.
const std::vector<LogicSolver::LadderRow>& LogicSolver::Ladder()
{
    // Built on the first call and kept for the whole run, so references to it and to its rows stay
    // valid.
    static const std::vector<LadderRow> ladder = {
        {Technique::HiddenSingle, "hidden-single", HIDDEN_SINGLE, nullptr},
        {Technique::DirectPointing, "direct-pointing", DIRECT_INTERSECTION, "Direct Pointing"},
        {Technique::DirectClaiming, "direct-claiming", DIRECT_INTERSECTION, nullptr},
        {Technique::DirectHiddenPair, "direct-hidden-pair", DIRECT_HIDDEN_PAIR, nullptr},
        {Technique::NakedSingle, "naked-single", NAKED_SINGLE, nullptr},
        {Technique::DirectHiddenTriple, "direct-hidden-triple", DIRECT_HIDDEN_TRIPLE, nullptr},
        {Technique::Pointing, "pointing", INTERSECTION, "Pointing"},
        {Technique::Claiming, "claiming", INTERSECTION, nullptr},
        {Technique::NakedPair, "naked-pair", NAKED_PAIR, nullptr},
        {Technique::XWing, "x-wing", X_WING, nullptr},
        {Technique::HiddenPair, "hidden-pair", HIDDEN_PAIR, nullptr},
        {Technique::NakedTriple, "naked-triple", NAKED_TRIPLE, nullptr},
        {Technique::Swordfish, "swordfish", SWORDFISH, nullptr},
        {Technique::HiddenTriple, "hidden-triple", HIDDEN_TRIPLE, nullptr},
        {Technique::XYWing, "xy-wing", XY_WING, nullptr},
        {Technique::XYZWing, "xyz-wing", XYZ_WING, nullptr},
        {Technique::UniqueRectangle, "unique-rectangle", UNIQUENESS, "Unique Rectangle"},
        {Technique::UniqueLoop, "unique-loop", UNIQUENESS, nullptr},
        {Technique::NakedQuad, "naked-quad", NAKED_QUAD, nullptr},
        {Technique::Jellyfish, "jellyfish", JELLYFISH, nullptr},
        {Technique::HiddenQuad, "hidden-quad", HIDDEN_QUAD, nullptr},
        {Technique::Bug, "bug", BUG, nullptr},
        {Technique::AlignedPairExclusion, "aligned-pair-exclusion", ALIGNED_PAIR, nullptr},
        {Technique::GeneralizedXWing, "generalized-x-wing", STATIC_CHAINS, "Generalized X-Wing"},
        {Technique::BidirectionalXCycle, "bidirectional-x-cycle", STATIC_CHAINS, "Bidirectional X-Cycle"},
        {Technique::BidirectionalYCycle, "bidirectional-y-cycle", STATIC_CHAINS, "Bidirectional Y-Cycle"},
        {Technique::TurbotFish, "turbot-fish", STATIC_CHAINS, "Turbot Fish"},
        {Technique::ForcingXChain, "forcing-x-chain", STATIC_CHAINS, "Forcing X-Chain"},
        {Technique::BidirectionalCycle, "bidirectional-cycle", STATIC_CHAINS, "Bidirectional Cycle"},
        {Technique::ForcingChain, "forcing-chain", STATIC_CHAINS, nullptr},
        {Technique::AlignedTripleExclusion, "aligned-triple-exclusion", ALIGNED_TRIPLE, nullptr},
        {Technique::NishioForcingChain, "nishio-forcing-chain", NISHIO, nullptr},
        {Technique::MultipleForcingChains, "multiple-forcing-chains", MULTIPLE_CHAINS, nullptr},
        {Technique::DynamicForcingChains, "dynamic-forcing-chains", DYNAMIC_CHAINS, nullptr},
        {Technique::DynamicForcingChainsPlus, "dynamic-forcing-chains-plus", DYNAMIC_PLUS_CHAINS, nullptr},
        {Technique::NestedForcingChains, "nested-forcing-chains", NESTED_CHAINS, nullptr},
        {Technique::Guess, "guess", NO_PRODUCER, nullptr},
    };
    return ladder;
}

namespace {

// The technique of every players' kind, by name; players-only techniques in their order.
struct PlayersTechniques {
    // Indexed by kind; names below is indexed by technique and covers both ladders.
    nurvo::fixed_size_array<players::KIND_COUNT, Technique, 0> ofKind;
    nurvo::fixed_size_array<LogicSolver::TECHNIQUE_COUNT, const char*, 0> names;

    PlayersTechniques()
    {
        // The ladder's names go in first because the search below compares against them.
        for (const LogicSolver::LadderRow& row : LogicSolver::Ladder()) {
            names[static_cast<int>(row.technique)] = row.name;
        }
        // The indices from here on belong to techniques that only the players' ladder has.
        int next = LogicSolver::COMMUNITY_TECHNIQUE_COUNT;
        for (int kind = 0; kind < players::KIND_COUNT; ++kind) {
            const char* name = players::NamesOf(static_cast<players::Kind>(kind)).name;
            int technique = 0;
            // The comparison reads the name of every community technique up to the match, so each
            // of them needs a ladder row; a null entry would reach strcmp.
            while (technique < LogicSolver::COMMUNITY_TECHNIQUE_COUNT && std::strcmp(names[technique], name) != 0) {
                ++technique;
            }
            // No ladder name matched, so the kind takes the next free index. The first such kind
            // gets COMMUNITY_TECHNIQUE_COUNT and the second one more, which means the enum must
            // list these techniques in the order of their kinds.
            if (technique == LogicSolver::COMMUNITY_TECHNIQUE_COUNT) {
                technique = next++;
                names[technique] = name;
            }
            ofKind[kind] = static_cast<Technique>(technique);
        }
        assert(next == LogicSolver::TECHNIQUE_COUNT && "a technique for every players' kind");
    }

    static const PlayersTechniques& Get()
    {
        // Building the table on first use lets it call Ladder() without depending on the
        // initialization order of globals.
        static const PlayersTechniques techniques;
        return techniques;
    }
};

}  // namespace

const char* LogicSolver::TechniqueName(Technique technique)
{
    return PlayersTechniques::Get().names[static_cast<int>(technique)];
}

// A kind whose name is on both ladders gives the same technique as the community path, so both
// scales count it in the same slot.
LogicSolver::Technique LogicSolver::TechniqueOf(players::Kind kind)
{
    return PlayersTechniques::Get().ofKind[static_cast<int>(kind)];
}

// The players' order follows the kinds and the community's follows the enum values. The first call
// builds both lists, whichever scale is asked for, and the returned reference stays valid.
const std::vector<LogicSolver::Technique>& LogicSolver::LadderOrder(Scale scale)
{
    static const std::vector<Technique> players = [] {
        std::vector<Technique> order;
        order.reserve(players::KIND_COUNT);
        for (int kind = 0; kind < players::KIND_COUNT; ++kind) {
            order.push_back(TechniqueOf(static_cast<players::Kind>(kind)));
        }
        return order;
    }();
    static const std::vector<Technique> community = [] {
        std::vector<Technique> order;
        order.reserve(COMMUNITY_TECHNIQUE_COUNT);
        for (int technique = 0; technique < COMMUNITY_TECHNIQUE_COUNT; ++technique) {
            order.push_back(static_cast<Technique>(technique));
        }
        return order;
    }();
    return scale == Scale::Players ? players : community;
}

const char* LogicSolver::LevelName(Level level)
{
    return players::LevelName(level);
}

LogicSolver::Rating LogicSolver::Rate(const rating::CandidateGrid& start, Scale scale, const Cancellation& cancel)
{
    // Serves as a holder for the solution and the final grid that the walks need; only its rating
    // is returned.
    Explanation explanation;
    explanation.rating.scale = scale;
    explanation.rating.outcome = OutcomeOf(start, explanation.solution, cancel);
    if (explanation.rating.outcome != Outcome::Solved) {
        return explanation.rating;
    }
    // Never stops the walk and stores nothing, so the whole solve is counted without keeping its
    // steps.
    const auto everyStep = [](const rating::CandidateGrid&, const Step&) { return true; };
    if (scale == Scale::Players) {
        WalkPlayers(start, explanation.solution, explanation.rating, explanation.after, cancel, everyStep);
    } else {
        // WalkCommunity changes the grid it is given, so it gets a copy.
        rating::CandidateGrid grid = start;
        WalkCommunity(grid, explanation.solution, explanation.rating, cancel, everyStep);
    }
    return explanation.rating;
}

LogicSolver::Rating LogicSolver::Rate(const Sudoku::Board& puzzle, const Cancellation& cancel)
{
    return Rate(rating::CandidateGrid(puzzle), Scale::Players, cancel);
}

// Skips the solution count that Rate makes, so the caller must already know that solution is the
// puzzle's only one; the assertion checks just that it fills in the givens. The scale and outcome
// of the returned rating keep their defaults.
LogicSolver::Rating LogicSolver::RateUnique(const Sudoku::Board& puzzle, const Sudoku::Board& solution,
                                            const Cancellation& cancel)
{
    assert(Completes(puzzle, solution));
    Rating rating;
    rating::CandidateGrid after;
    WalkPlayers(rating::CandidateGrid(puzzle), solution, rating, after, cancel,
                [](const rating::CandidateGrid&, const Step&) { return true; });
    return rating;
}

// Steps are appended without clearing, so the caller should pass a fresh explanation. As they go
// straight into the caller's object, those found so far remain there if the walk ends by an
// exception.
void LogicSolver::Explain(const rating::CandidateGrid& start, Scale scale, int stepLimit, Explanation& explanation,
                          const Cancellation& cancel)
{
    explanation.rating.scale = scale;
    explanation.rating.outcome = OutcomeOf(start, explanation.solution, cancel);
    if (explanation.rating.outcome != Outcome::Solved) {
        return;
    }
    const auto keep = [&](const rating::CandidateGrid&, const Step& step) {
        explanation.steps.push_back(step);
        // The step is stored before the test, so a limit of 3 gives true at sizes 1 and 2, then
        // false at 3, and exactly three steps are kept. Zero means no limit. The counts cover only
        // the steps walked.
        return stepLimit == 0 || static_cast<int>(explanation.steps.size()) < stepLimit;
    };
    // The community walk solves this grid in place, so it must hold start beforehand; the players'
    // walk overwrites it at its end.
    explanation.after = start;
    if (scale == Scale::Players) {
        WalkPlayers(start, explanation.solution, explanation.rating, explanation.after, cancel, keep);
    } else {
        WalkCommunity(explanation.after, explanation.solution, explanation.rating, cancel, keep);
    }
}

LogicSolver::Explanation LogicSolver::Explain(const Sudoku::Board& puzzle, Scale scale, int stepLimit,
                                              const Cancellation& cancel)
{
    Explanation explanation;
    Explain(rating::CandidateGrid(puzzle), scale, stepLimit, explanation, cancel);
    return explanation;
}

std::string LogicSolver::DescribeStep(const Step& step)
{
    const std::string name = std::string(TechniqueName(step.technique)) + ": ";
    // GuessStep sets no text, so the sentence is built from the number of cells: 30 of them give
    // "guess: the remaining 30 cells from the exact solver".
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
    // Follows the order of the rating's own scale and skips zero counts, adding parts such as "
    // hidden-single=40" after the level.
    for (const Technique technique : LadderOrder(rating.scale)) {
        const int count = rating.counts[static_cast<int>(technique)];
        if (count > 0) {
            text += " " + std::string(TechniqueName(technique)) + "=" + std::to_string(count);
        }
    }
    return text;
}
