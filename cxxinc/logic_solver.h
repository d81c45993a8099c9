// The logical solver: solves a board as a person does, on pencil marks, one
// step at a time by the rating scale's solving loop (rating/rater.h): the
// first hint of the simplest technique family that has one. Rates boards by
// the hardest technique they need, on the scale (ER/EP/ED) and as a level,
// and explains them step by step. When no technique applies (not seen on a
// puzzle with one solution), the rest of the board comes from the exact
// solver as one guess step. A unit of static members only; never
// instantiated. Pure functions of a board or a candidate grid: no I/O, no
// shared state.
#ifndef LOGIC_SOLVER_H
#define LOGIC_SOLVER_H

#include <cstdint>
#include <string>
#include <vector>

#include "bounded-array"
#include "cancellation.h"
#include "rating/grid.h"
#include "rating/hint.h"
#include "sudoku.h"

class LogicSolver {
public:
    // The techniques, one per row of the ladder (LadderRow), in the order
    // the solving loop tries them, then the guess.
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
        UniqueLoop,
        NakedQuad,
        Jellyfish,
        HiddenQuad,
        Bug,
        AlignedPairExclusion,
        GeneralizedXWing,
        BidirectionalXCycle,
        BidirectionalYCycle,
        TurbotFish,
        ForcingXChain,
        BidirectionalCycle,
        ForcingChain,
        AlignedTripleExclusion,
        NishioForcingChain,
        MultipleForcingChains,
        DynamicForcingChains,
        DynamicForcingChainsPlus,
        NestedForcingChains,
        Guess
    };
    static constexpr int TECHNIQUE_COUNT = 37;

    // easy: a solver placing only naked and hidden singles, in any order,
    // finishes the board; medium: up to the direct forms, pointing, claiming,
    // pairs and the x-wing (3.4 on the scale); hard: triples, quads, swordfish,
    // jellyfish, wings, unique rectangles and loops, BUG, aligned pair
    // exclusion (6.2); expert: chains, cycles, aligned triple exclusion, or a
    // guess.
    enum class Level : std::uint8_t { Easy, Medium, Hard, Expert };

    // Solved: the board has exactly one solution and was rated or explained.
    enum class Outcome : std::uint8_t { Solved, NoSolution, NotUnique };

    // One row of the ladder. A plain value of static data.
    struct LadderRow {
        Technique technique;
        // The name every form writes, lower case with hyphens ("x-wing").
        const char* name;
        // The lowest level whose boards may need the technique.
        Level level;
        // The rating scale's producer that finds it (rating/rater.h's order),
        // and the start of the scale's name for it there; null: any name of
        // that producer.
        int producer;
        const char* scaleName;
    };

    // The ladder, in Technique order, the guess last.
    static const std::vector<LadderRow>& Ladder();

    // One deduction. A plain value; owns its lists.
    //   a placement: digit goes to cell (removes holds nothing: the placement
    //   takes the cell's other candidates and the digit from its peers);
    //   an elimination: digit 0, removes the candidates it takes;
    //   guess: guessed the cells placed from the exact solution.
    struct Step {
        Technique technique = Technique::NakedSingle;
        // Its number on the rating scale (20.0 for the guess).
        double difficulty = 0.0;
        // The step as the rating scale has it: its name ("Hidden Single")
        // and its words after the name ("r3c5 = 7 (box 2)").
        std::string scaleName;
        std::string text;
        rating::Cell cell = 0;
        rating::Digit digit = 0;
        rating::CandidateSet removes;
        // The candidates the reasoning uses; a hidden single's house
        // (rating::NO_HOUSE otherwise); a chain's branches (rating/hint.h).
        rating::CandidateSet pattern;
        rating::House house = rating::NO_HOUSE;
        std::vector<rating::ChainBranch> chain;
        rating::CellSet guessed;

        bool Places() const { return digit != 0; }
    };

    // Steps per technique, indexed by static_cast<int>(Technique).
    typedef nurvo::fixed_size_array<TECHNIQUE_COUNT, int, 0> TechniqueCounts;

    // The rating of a board. level, counts and er/ep/ed (the scale's hardest
    // step, hardest up to the first placement, first step; er 20.0 when a
    // guess was needed) are meaningful when outcome is Solved; otherwise level
    // is Easy and every count and difficulty 0. An easy board's counts are
    // those of its singles-only solve. A plain value.
    struct Rating {
        Outcome outcome = Outcome::Solved;
        Level level = Level::Easy;
        TechniqueCounts counts;
        double er = 0.0;
        double ep = 0.0;
        double ed = 0.0;
    };

    // A board's rating, its steps in order, its solution and the candidates
    // after the last step kept (all blank unless the outcome is Solved; steps
    // then empty). Owns its steps.
    struct Explanation {
        Rating rating;
        std::vector<Step> steps;
        Sudoku::Board solution;
        rating::CandidateGrid after;
    };

    // The technique's name, e.g. "naked-single", "x-wing", "guess".
    static const char* TechniqueName(Technique technique);

    // "easy", "medium", "hard" or "expert".
    static const char* LevelName(Level level);

    // The lowest level whose boards may need the technique.
    static Level LevelOf(Technique technique);

    // Rates start: no solution, not unique (two solutions found by the exact
    // solver), or the level and the number of steps of each technique.
    // Raises "index out of range" when a cell holds a value above 9, and
    // Cancellation::Cancelled when cancel asks.
    static Rating Rate(const rating::CandidateGrid& start, const Cancellation& cancel);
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

    // Rate, with the first stepLimit steps kept in explanation (all when
    // stepLimit is 0; the rating then stops there), the solution and the
    // candidates after them. Raises "index out of range" when a cell holds a
    // value above 9, and Cancellation::Cancelled when cancel asks: the steps
    // found before stand in explanation.
    static void Explain(const rating::CandidateGrid& start, int stepLimit, Explanation& explanation,
                        const Cancellation& cancel);
    // Explain of a board of givens, returned.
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

static_assert(static_cast<int>(LogicSolver::Technique::Guess) + 1 == LogicSolver::TECHNIQUE_COUNT,
              "the guess is the last technique");

#endif
