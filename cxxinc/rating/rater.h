// The solving loop of the rating scale: solves a puzzle one hint at a time,
// always applying the first hint of the first producer (in the scale's fixed
// order) that has one, and rates it by the difficulties of the hints applied:
// ER the hardest of all, EP the hardest up to the first placement, ED the
// first. Pure functions of their arguments; no shared state.
#ifndef RATING_RATER_H
#define RATING_RATER_H

#include <cstdint>
#include <functional>
#include <string>

#include "cancellation.h"
#include "rating/grid.h"
#include "rating/hint.h"
#include "sudoku.h"

namespace rating {

// Rated: solved to the end. Stuck: no producer had a hint (er is then 20.0,
// as the scale has it). NoSolution, NotUnique: not rated.
enum class Outcome : std::uint8_t { Rated, Stuck, NoSolution, NotUnique };

// A plain value. er, ep and ed stay 0.0 until reached.
struct Rating {
    Outcome outcome = Outcome::Rated;
    double er = 0.0;
    double ep = 0.0;
    double ed = 0.0;
    int steps = 0;
};

// Receives each hint as it is applied, with the grid before it.
typedef std::function<void(const CandidateGrid& before, const Hint& hint)> StepVisitor;

// The number of producers, in scale order (hidden single first, deep nested chains last).
constexpr int PRODUCER_COUNT = 28;

// The first hint of the first producer that has one, as the loop would apply
// it next. False when none has one (or the grid is full).
bool FindNextHint(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// As FindNextHint; the number (0 .. PRODUCER_COUNT - 1) of the producer that
// found the hint, or -1.
int FindNextHintProducer(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());

// Applies hint: its removals (unless direct), then its placement.
void ApplyHint(CandidateGrid& grid, const Hint& hint);

// The solving loop every client drives: until grid is full, finds the next
// hint, folds it into the rating, passes it with the grid before it and its
// producer to visit (which may take the hint's chain), applies it, and stops
// after it when visit returns false; Stuck (er 20.0) when no producer has one.
// The grid ends as the loop left it. Raises Cancellation::Cancelled when
// cancel asks: the hints visited before stand.
typedef std::function<bool(const CandidateGrid& before, Hint& hint, int producer)> HintVisitor;
Rating Solve(CandidateGrid& grid, const HintVisitor& visit, const Cancellation& cancel);

// Solve to the end, calling visit (when set) for each hint.
Rating RateGrid(CandidateGrid& grid, const StepVisitor& visit = StepVisitor(),
                const Cancellation& cancel = Cancellation());

// Rates puzzle after proving with the exact solver that it has exactly one
// solution (written to solution when given); NoSolution or NotUnique otherwise,
// also for givens that break the rules.
// Raises "index out of range" when a cell holds a value above 9.
Rating RatePuzzle(const Sudoku::Board& puzzle, const StepVisitor& visit = StepVisitor(),
                  const Cancellation& cancel = Cancellation(), Sudoku::Board* solution = nullptr);

// A difficulty with one decimal as the scale prints it: tenths =
// floor((value + 0.05) * 10), e.g. 6.699999999999999 gives "6.7".
std::string FormatDifficulty(double value);
// "8.3/8.3/2.6".
std::string FormatRating(const Rating& rating);

}  // namespace rating

#endif
