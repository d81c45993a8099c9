// The puzzle generator: puzzle `index` of the sequence that `seed` defines.
// Each attempt draws a complete grid from the engine (Sudoku::InitBoard after
// srand) and carves it: givens are taken away in a random order of the unit's
// own, each removal kept only while the puzzle keeps exactly one solution.
// With a pattern, or fewer than MIN_CLUES clues, an attempt is instead one
// PatternSearch attempt (on a random pattern of that many cells for a clue
// target) and draws no grid. A unit of static members only; never instantiated.
//
// Random numbers: the grid comes from the C library's one process-wide rand
// sequence; DrawGrid is the only operation that touches it. Generate runs
// DrawGrid inside the caller's guard (withEngineRandom), which must keep every
// other use of rand out for its duration: a lock for a threaded caller, a plain
// call (RunUnguarded) for a single-threaded one. Everything else is pure and
// safe to run on several threads at once. Puzzle `index` depends on seed and
// index only (and on the platform's rand), whichever threads run it.
#ifndef GENERATOR_H
#define GENERATOR_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cancellation.h"
#include "logic_solver.h"
#include "pattern_search.h"
#include "sudoku.h"

class Generator {
public:
    // The fewest givens a carved clue target may ask for.
    static constexpr int MIN_CLUES = 25;
    // The fewest givens a clue target may ask for: below MIN_CLUES the
    // pattern search makes the puzzles. No puzzle of fewer has one solution.
    static constexpr int FEWEST_CLUES = 17;
    // A clue target of none: carve until no given can go (a minimal puzzle).
    static constexpr int MINIMAL = 0;
    // Attempts before Generate gives up, unless the options say otherwise.
    static constexpr int MAX_ATTEMPTS = 1000;
    // With unbiased, puzzles of this many givens or more are always kept.
    static constexpr int UNBIASED_KEPT_FROM = 28;

    // A band of ER on the rating scale, in tenths: low to high, both kept;
    // high ER_UNBOUNDED for "low and up".
    struct ErRange {
        int lowTenths = 0;
        int highTenths = 0;
    };
    static constexpr int ER_UNBOUNDED = 1000;

    // The symmetries a puzzle's givens may keep: none; a half turn; a quarter
    // turn; the columns reversed; rows and columns swapped (the transpose);
    // all eight of the square's.
    enum class Symmetry : std::uint8_t { None, Rotate180, Rotate90, Mirror, Diagonal, Dihedral };

    // The cells (0..80 row-major) of each orbit of symmetry: the cells it
    // maps one to another, ascending; the orbits ordered by their first cell.
    static const std::vector<std::vector<int>>& Orbits(Symmetry symmetry);

    // True when a puzzle of clues givens can keep symmetry: clues is a sum of
    // the sizes of some of its orbits.
    static bool CluesKeep(Symmetry symmetry, int clues);

    // What to generate. A plain value.
    struct Options {
        // MINIMAL, or the exact number of givens, FEWEST_CLUES..81; below
        // MIN_CLUES each puzzle is minimal too.
        int clues = MINIMAL;
        // Remove givens an orbit of symmetry at a time (Orbits): under a half
        // turn (r,c) with (10-r,10-c), the centre alone. A minimal symmetric
        // puzzle has no removable orbit.
        Symmetry symmetry = Symmetry::None;
        // When set, only puzzles that LogicSolver rates from level to
        // highestLevel (at least level).
        bool levelRequired = false;
        LogicSolver::Level level = LogicSolver::Level::Easy;
        LogicSolver::Level highestLevel = LogicSolver::Level::Easy;
        // When set, only puzzles whose path on the players' scale takes a
        // step of each of these techniques (at least one each).
        std::vector<LogicSolver::Technique> techniques;
        // When clear (and no level or technique is required), puzzles are
        // not rated: the result's rating stays blank.
        bool rated = true;
        // When set, only puzzles whose ER (rating::RateGrid) lies in er.
        bool erRequired = false;
        ErRange er;
        // When set, givens exactly on pattern's cells (not minimal, as a
        // rule); clues is MINIMAL and symmetry None.
        bool patternRequired = false;
        PatternSearch::Pattern pattern;
        // When set, minimal puzzles whose counts of givens follow those of
        // all minimal puzzles: a carved puzzle of n < UNBIASED_KEPT_FROM
        // givens is kept with the probability UnbiasedKeep(n); clues is
        // MINIMAL and symmetry None.
        bool unbiased = false;
        // Attempts before giving up, 1 or more.
        int attempts = MAX_ATTEMPTS;
    };
    // The chance that the unbiased draw keeps a carved minimal puzzle of
    // givens givens: the mean importance weight of carving's paths to such
    // puzzles (the chance of the path when each given is as likely as any
    // other to go next, over its chance when carving; times the number of
    // ways to choose the givens), relative to that of UNBIASED_KEPT_FROM
    // givens; 1 from there on.
    static double UnbiasedKeep(int givens);

    enum class Failure : std::uint8_t {
        None,
        // No grid could be carved down to the clue target.
        CluesNotReached,
        // Grids reached the clue target but none rated at the level.
        LevelNotReached,
        // Grids reached the clue target but no ER lay in the band.
        ErNotReached,
        // Grids reached the clue target but no path used every technique asked.
        TechniquesNotUsed,
        // No puzzle was found on the pattern.
        PatternNotFilled,
        // No carved puzzle was kept by the unbiased draw.
        UnbiasedNotKept
    };

    // The outcome of Generate. A plain value. On success (failure None):
    // puzzle, the grid it was carved from, the 0-based attempt that made it
    // and, when rated, the puzzle's rating for its level
    // (LogicSolver::RateUnique). On failure: attempt is the options' attempts
    // and the boards are blank.
    struct Result {
        Failure failure = Failure::None;
        Sudoku::Board puzzle;
        Sudoku::Board grid;
        int attempt = 0;
        LogicSolver::Rating rating;
    };

    // Runs the action under the caller's guard of the engine's rand sequence.
    typedef std::function<void(const std::function<void()>&)> EngineRandomGuard;

    // Runs action directly: the guard for a caller that uses one thread.
    static void RunUnguarded(const std::function<void()>& action);

    // The key of one attempt: seed, index and attempt mixed by splitmix64.
    // Requires: attempt >= 0.
    static std::uint64_t AttemptKey(std::uint64_t seed, std::uint64_t index, int attempt);

    // The srand seed of the attempt with that key.
    static unsigned GridSeed(std::uint64_t key);

    // A random complete grid: srand(gridSeed), then Sudoku::InitBoard.
    // Not thread-safe: reseeds and draws from the process-wide rand sequence;
    // the caller keeps every other use of rand out until it returns.
    static Sudoku::Board DrawGrid(unsigned gridSeed);

    // grid with givens removed in the order drawn from key, each removal kept
    // only when the puzzle keeps exactly one solution, until options.clues
    // givens remain (the removals stop there) or every given (pair, when
    // symmetric) has been tried. Without a clue target the result is minimal.
    // Pure and thread-safe. options.level is not looked at. Raises
    // Cancellation::Cancelled when cancel asks it to stop.
    // Requires: grid is a complete grid that obeys the rules; options.clues
    // is MINIMAL or MIN_CLUES..81 (both asserted); no pattern, not unbiased.
    static Sudoku::Board Carve(const Sudoku::Board& grid, std::uint64_t key, const Options& options,
                               const Cancellation& cancel = Cancellation());

    // Puzzle index of the sequence seed: for attempt 0, 1, ... draws the
    // grid (inside withEngineRandom) and carves it, until the puzzle has
    // exactly options.clues givens (when set) and options.level (when
    // required); gives up after options.attempts attempts. A pattern, or a
    // clue target below MIN_CLUES, takes PatternSearch attempts instead and
    // never calls withEngineRandom. Raises Cancellation::Cancelled when
    // cancel asks it to stop.
    // Requires: options.clues is MINIMAL or FEWEST_CLUES..81; attempts >= 1;
    // a pattern of FEWEST_CLUES cells or more (asserted).
    static Result Generate(std::uint64_t seed, std::uint64_t index, const Options& options,
                           const EngineRandomGuard& withEngineRandom, const Cancellation& cancel = Cancellation());

    // One line naming why generation failed, e.g. "no grid in 1000 attempts
    // could be carved to 25 clues"; "" for a success.
    static std::string DescribeFailure(const Result& result, const Options& options);

    // The number of givens of board.
    static int CountGivens(const Sudoku::Board& board);
};

#endif
