// The logical solver: solves a board as a person does, on pencil marks, one
// step at a time by the rating scale's solving loop (rating/rater.h): the
// first hint of the simplest technique family that has one. Rates boards by
// the hardest technique they need, on the scale (ER/EP/ED) and as a level,
// and explains them step by step. When no technique applies (not seen on a
// puzzle with one solution), the rest of the board comes from the exact
// solver as one guess step. A unit of static members only; never
// instantiated. Pure functions of a board: no I/O, no shared state.
#ifndef LOGIC_SOLVER_H
#define LOGIC_SOLVER_H

#include <cstdint>
#include <string>
#include <vector>

#include "bounded-array"
#include "cancellation.h"
#include "sudoku.h"

class LogicSolver {
public:
    typedef Sudoku::Digit Digit;
    // A set of digits: bit d - 1 stands for digit d.
    typedef std::uint16_t DigitSet;

    // The techniques in the order the solving loop tries them (the rating
    // scale's order), then the guess.
    enum class Technique : std::uint8_t {
        HiddenSingle,
        DirectPointing,
        DirectClaiming,
        DirectHiddenPair,
        NakedSingle,
        DirectHiddenTriple,
        Pointing,
        Claiming,
        NakedPair,
        XWing,
        HiddenPair,
        NakedTriple,
        Swordfish,
        HiddenTriple,
        XYWing,
        XYZWing,
        UniqueRectangle,
        NakedQuad,
        Jellyfish,
        HiddenQuad,
        Bug,
        AlignedPairExclusion,
        ForcingChain,
        AlignedTripleExclusion,
        NishioForcingChain,
        MultipleForcingChains,
        DynamicForcingChains,
        DynamicForcingChainsPlus,
        NestedForcingChains,
        Guess
    };
    static constexpr int TECHNIQUE_COUNT = 30;

    // easy: singles and the direct forms that place a digit (up to 2.3 on the
    // scale); medium: up to pointing, claiming, pairs and the x-wing (3.4);
    // hard: triples, quads, swordfish, jellyfish, wings, unique rectangles and
    // loops, BUG, aligned pair exclusion (6.2); expert: chains, aligned
    // triple exclusion, or a guess.
    enum class Level : std::uint8_t { Easy, Medium, Hard, Expert };

    // Solved: the board has exactly one solution and was rated or explained.
    enum class Outcome : std::uint8_t { Solved, NoSolution, NotUnique };

    enum class HouseKind : std::uint8_t { Row, Column, Box };

    // A row, column or box; index 1..9 (boxes numbered row-major).
    struct House {
        HouseKind kind;
        Digit index;
    };

    // A cell (row and column 1..9) and its candidates when the step was found.
    struct StepCell {
        Digit row;
        Digit column;
        DigitSet candidates;
    };

    // Candidates a step takes from one cell.
    struct Removal {
        Digit row;
        Digit column;
        DigitSet digits;
    };

    // Up to Capacity values held inline: items[0 .. count - 1] are in use,
    // the rest are zero. A plain value; owns its items.
    template <typename T, int Capacity>
    struct BoundedList {
        int count = 0;
        nurvo::fixed_size_array<Capacity, T, 0> items;

        // Raises "index out of range" when the list is full.
        void Add(const T& item) { items[count++] = item; }
        const T* begin() const { return items.begin(); }
        const T* end() const { return items.begin() + count; }
    };

    // A step names at most every cell once.
    static constexpr int MAX_STEP_CELLS = 81;
    static constexpr int MAX_STEP_HOUSES = 6;
    static constexpr int MAX_REMOVALS = 81;

    // One deduction. A plain value; owns its lists.
    //   a placement: digit placed at cells[0];
    //   an elimination: cells = the cells losing candidates, removals = what each loses;
    //   guess: guessedCells cells placed from the exact solution.
    // difficulty, scaleName and text are the step as the rating scale has it
    // ("Hidden Single", 1.2, "r3c5 = 7 (box 2)"); houses is unused.
    struct Step {
        Technique technique = Technique::NakedSingle;
        Digit digit = 0;
        DigitSet digits = 0;
        int guessedCells = 0;
        double difficulty = 0.0;
        std::string scaleName;
        std::string text;
        BoundedList<StepCell, MAX_STEP_CELLS> cells;
        BoundedList<House, MAX_STEP_HOUSES> houses;
        BoundedList<Removal, MAX_REMOVALS> removals;
    };

    // Steps per technique, indexed by static_cast<int>(Technique).
    typedef nurvo::fixed_size_array<TECHNIQUE_COUNT, int, 0> TechniqueCounts;

    // The rating of a board. level, counts and er/ep/ed (the scale's hardest
    // step, hardest up to the first placement, first step; er 20.0 when a
    // guess was needed) are meaningful when outcome is Solved; otherwise level
    // is Easy and every count and difficulty 0. A plain value.
    struct Rating {
        Outcome outcome = Outcome::Solved;
        Level level = Level::Easy;
        TechniqueCounts counts;
        double er = 0.0;
        double ep = 0.0;
        double ed = 0.0;
    };

    // A board's rating, its steps in order and its solution (all blank unless
    // the outcome is Solved; steps then empty). Owns its steps.
    struct Explanation {
        Rating rating;
        std::vector<Step> steps;
        Sudoku::Board solution;
    };

    // The technique's name, e.g. "naked-single", "x-wing", "guess".
    static const char* TechniqueName(Technique technique);

    // "easy", "medium", "hard" or "expert".
    static const char* LevelName(Level level);

    // The lowest level whose boards may need the technique.
    static Level LevelOf(Technique technique);

    // Rates puzzle: no solution, not unique (two solutions found by the exact
    // solver), or the level and the number of steps of each technique.
    // Raises "index out of range" when a cell holds a value above 9, and
    // Cancellation::Cancelled when cancel asks.
    static Rating Rate(const Sudoku::Board& puzzle, const Cancellation& cancel = Cancellation());

    // The level of a puzzle known to have exactly one solution, solution,
    // which is not counted again (a guess places cells from it): Rate, but
    // stopped at the first expert step, the chains being the slow part (counts
    // and er, ep, ed then cover the steps up to it).
    // Requires: solution is complete and keeps every given of puzzle
    // (asserted), and it is puzzle's only solution (not checked: another
    // gives a wrong rating).
    static Rating RateUnique(const Sudoku::Board& puzzle, const Sudoku::Board& solution,
                             const Cancellation& cancel = Cancellation());

    // Rate, with the first stepLimit steps kept (all when stepLimit is 0; the
    // rating then stops there) and the solution.
    // Raises "index out of range" when a cell holds a value above 9, and
    // Cancellation::Cancelled when cancel asks.
    static Explanation Explain(const Sudoku::Board& puzzle, const Cancellation& cancel = Cancellation(),
                               int stepLimit = 0);

    // One line of text naming the step and its effect, e.g.
    // "hidden-single: r3c5 = 7 (box 2)" or
    // "pointing: 4 in box 1 row 2 removes r2c4 r2c7". No newline.
    static std::string DescribeStep(const Step& step);

    // "no solution", "not unique", or the level followed by name=count for
    // every technique used, in technique order, e.g.
    // "medium hidden-single=51 pointing=2".
    static std::string FormatRating(const Rating& rating);
};

static_assert(sizeof(LogicSolver::DigitSet) * 8 >= 9, "a digit set holds nine bits");
static_assert(static_cast<int>(LogicSolver::Technique::Guess) + 1 == LogicSolver::TECHNIQUE_COUNT,
              "the guess is the last technique");
static_assert(sizeof(LogicSolver::Removal) == 4, "a removal is a cell and a digit set");

#endif
