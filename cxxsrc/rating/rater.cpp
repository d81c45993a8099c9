/*
 * Rates a sudoku by solving it one hint at a time. A fixed table of finders is tried in order on
 * the candidate grid, and the first that succeeds fills the Hint. The visitor sees that hint
 * against the unchanged grid, then ApplyHint changes the grid and the search starts again from the
 * top of the table. RatePuzzle first makes sure that there is exactly one solution, then goes
 * through RateGrid to Solve, which gathers the ratings.
 */
#include "rating/rater.h"

#include "rating/chains.h"
#include "rating/exclusion.h"
#include "rating/fish.h"
#include "rating/singles.h"
#include "rating/subsets.h"
#include "rating/uniqueness.h"
#include "rating/wings.h"
#include "solver.h"

namespace rating {

namespace {

typedef bool (*Producer)(const CandidateGrid&, Hint&, const Cancellation&);

// A finder's position is both its priority and the index that FindNextHintProducer returns and
// Solve's visitor receives, so moving an entry can change ratings and does change those indexes.
// PRODUCER_COUNT must equal the length of the list, since the fill loop does not check it.
const nurvo::fixed_size_array<PRODUCER_COUNT, Producer, 0>& Producers()
{
    static const nurvo::fixed_size_array<PRODUCER_COUNT, Producer, 0> producers = [] {
        nurvo::fixed_size_array<PRODUCER_COUNT, Producer, 0> list;
        int next = 0;
        for (const Producer producer : {FindHiddenSingle,
                                        FindDirectIntersection,
                                        FindDirectHiddenPair,
                                        FindNakedSingle,
                                        FindDirectHiddenTriplet,
                                        FindIntersection,
                                        FindNakedPair,
                                        FindXWing,
                                        FindHiddenPair,
                                        FindNakedTriplet,
                                        FindSwordfish,
                                        FindHiddenTriplet,
                                        FindXYWing,
                                        FindXYZWing,
                                        FindUniqueLoops,
                                        FindNakedQuad,
                                        FindJellyfish,
                                        FindHiddenQuad,
                                        FindBug,
                                        FindAlignedPairExclusion,
                                        FindStaticChains,
                                        FindAlignedTripletExclusion,
                                        FindNishioChains,
                                        FindMultipleChains,
                                        FindDynamicChains,
                                        FindDynamicPlusChains,
                                        FindNestedChains,
                                        FindDeepNestedChains}) {
            list[next++] = producer;
        }
        return list;
    }();
    return producers;
}

}  // namespace

int FindNextHintProducer(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    const auto& producers = Producers();
    for (int index = 0; index < PRODUCER_COUNT; ++index) {
        if (producers[index](grid, hint, cancel)) {
            return index;
        }
    }
    return -1;
}

bool FindNextHint(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    return FindNextHintProducer(grid, hint, cancel) >= 0;
}

void ApplyHint(CandidateGrid& grid, const Hint& hint)
{
    // The removals of a direct hint only explain its placement and stay in the grid as candidates;
    // applying them would change what later finders see.
    if (!hint.direct) {
        hint.removals.ForEach([&grid](Cell c, Digit d) { grid.Remove(c, d); });
    }
    if (hint.Places()) {
        grid.Place(hint.cell, hint.digit);
    }
}

Rating Solve(CandidateGrid& grid, const HintVisitor& visit, const Cancellation& cancel)
{
    // Steps of 2.6 (removal), 1.5 (placement) and 4.0 give ed 2.6, ep 2.6 and er 4.0. A grid that
    // is already full returns with no step counted.
    Rating rating;
    bool placed = false;
    Hint hint;
    while (!grid.Full()) {
        cancel.Check();
        const int producer = FindNextHintProducer(grid, hint, cancel);
        if (producer < 0) {
            rating.outcome = Outcome::Stuck;
            // This replaces whatever er was reached so far, while ep and ed keep their values.
            rating.er = 20.0;
            return rating;
        }
        if (rating.steps == 0) {
            rating.ed = hint.difficulty;
            rating.er = hint.difficulty;
        } else if (hint.difficulty > rating.er) {
            rating.er = hint.difficulty;
        }
        if (!placed && hint.Places()) {
            placed = true;
            // er already includes this step, so ep is the maximum up to and including the first
            // placement.
            rating.ep = rating.er;
        }
        ++rating.steps;
        const bool more = visit(grid, hint, producer);
        // Applied even when the visitor asks to stop, so the grid includes the last hint it was
        // shown.
        ApplyHint(grid, hint);
        if (!more) {
            break;
        }
    }
    return rating;
}

Rating RateGrid(CandidateGrid& grid, const StepVisitor& visit, const Cancellation& cancel)
{
    return Solve(
        grid,
        [&visit](const CandidateGrid& before, Hint& hint, int) {
            if (visit) {
                visit(before, hint);
            }
            return true;
        },
        cancel);
}

Rating RatePuzzle(const Sudoku::Board& puzzle, const StepVisitor& visit, const Cancellation& cancel,
                  Sudoku::Board* solution)
{
    Sudoku::Board found;
    // The result matters only as none, one or more, so a limit of 2 is enough.
    const std::uint64_t solutions = Solver::CountSolutions(puzzle, 2, &found, cancel);
    Rating rating;
    if (solutions != 1) {
        rating.outcome = solutions == 0 ? Outcome::NoSolution : Outcome::NotUnique;
        return rating;
    }
    if (solution != nullptr) {
        *solution = found;
    }
    CandidateGrid grid(puzzle);
    return RateGrid(grid, visit, cancel);
}

std::string FormatDifficulty(double value)
{
    // Adding 0.05 before truncating rounds to the nearest tenth and absorbs binary error: 4.6
    // becomes about 46.5, then 46 and "4.6".
    const int tenths = static_cast<int>((value + 0.05) * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string FormatRating(const Rating& rating)
{
    return FormatDifficulty(rating.er) + "/" + FormatDifficulty(rating.ep) + "/" + FormatDifficulty(rating.ed);
}

}  // namespace rating
