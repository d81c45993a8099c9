// The logical solver: solves a board as a person does, on pencil marks, one
// step at a time, on either scale: the players' scale (players/ladder.h: its
// level and score, the default) or the community's ER/EP/ED scale
// (rating/rater.h). Rates boards and explains them step by step. On the
// community's scale, when no technique applies (not seen on a puzzle with one
// solution), the rest of the board comes from the exact solver as one guess
// step; the players' scale takes such cells one at a time by brute force. A
// unit of static members only; never instantiated. Pure functions of a board
// or a candidate grid: no I/O, no shared state.
#ifndef LOGIC_SOLVER_H
#define LOGIC_SOLVER_H

#include <cstdint>
#include <string>
#include <vector>

#include "bounded-array"
#include "cancellation.h"
#include "players/ladder.h"
#include "rating/grid.h"
#include "rating/hint.h"
#include "sudoku.h"

class LogicSolver {
public:
    // Every technique either scale names, one name per idea: the community's
    // ladder (LadderRow) in the order its loop tries it, the guess, then the
    // players' scale's techniques the community's has not, in that scale's
    // order (PLAYERS_KINDS).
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
        Guess,
        FullHouse,
        LockedPair,
        LockedTriple,
        RemotePair,
        Skyscraper,
        TwoStringKite,
        EmptyRectangle,
        WWing,
        UniquenessTest1,
        UniquenessTest2,
        UniquenessTest3,
        UniquenessTest4,
        UniquenessTest5,
        UniquenessTest6,
        HiddenRectangle,
        AvoidableRectangle1,
        AvoidableRectangle2,
        FinnedXWing,
        SashimiXWing,
        FinnedSwordfish,
        SashimiSwordfish,
        FinnedJellyfish,
        SashimiJellyfish,
        SueDeCoq,
        SimpleColorsTrap,
        SimpleColorsWrap,
        MultiColors1,
        MultiColors2,
        XChain,
        XYChain,
        ContinuousNiceLoop,
        DiscontinuousNiceLoop,
        Aic,
        GroupedContinuousNiceLoop,
        GroupedDiscontinuousNiceLoop,
        GroupedAic,
        AlsXZ,
        AlsXYWing,
        AlsChain,
        FrankenXWing,
        FrankenSwordfish,
        FinnedFrankenXWing,
        FinnedFrankenSwordfish,
        MutantXWing,
        MutantSwordfish,
        FinnedMutantXWing,
        FinnedMutantSwordfish,
        ForcingChainContradiction,
        ForcingChainVerity,
        ForcingNetContradiction,
        ForcingNetVerity,
        BruteForce
    };
    static constexpr int TECHNIQUE_COUNT = static_cast<int>(Technique::BruteForce) + 1;
    // The community's ladder: Technique values up to the guess.
    static constexpr int COMMUNITY_TECHNIQUE_COUNT = static_cast<int>(Technique::Guess) + 1;

    // The scale a path follows.
    enum class Scale : std::uint8_t { Players, Community };

    // The players' scale's levels (players/ladder.h): easy only when singles finish the board.
    typedef players::Level Level;

    // Solved: the board has exactly one solution and was rated or explained.
    enum class Outcome : std::uint8_t { Solved, NoSolution, NotUnique };

    // One row of the community's ladder. A plain value of static data.
    struct LadderRow {
        Technique technique;
        // The name every form writes, lower case with hyphens ("x-wing").
        const char* name;
        // The rating scale's producer that finds it (rating/rater.h's order),
        // and the start of the scale's name for it there; null: any name of
        // that producer.
        int producer;
        const char* scaleName;
    };

    // The community's ladder, in Technique order, the guess last.
    static const std::vector<LadderRow>& Ladder();

    // One deduction. A plain value; owns its lists.
    //   a placement: digit goes to cell (removes holds nothing: the placement
    //   takes the cell's other candidates and the digit from its peers);
    //   an elimination: digit 0, removes the candidates it takes;
    //   guess: guessed the cells placed from the exact solution.
    struct Step {
        Technique technique = Technique::NakedSingle;
        // Its number on the community's scale (20.0 for the guess), on that scale's path.
        double difficulty = 0.0;
        // Its technique's score, on the players' scale's path.
        int score = 0;
        // The step as its scale has it: its name ("Hidden Single") and its
        // words after the name ("r3c5 = 7 (box 2)").
        std::string scaleName;
        std::string text;
        rating::Cell cell = 0;
        rating::Digit digit = 0;
        rating::CandidateSet removes;
        // The candidates the reasoning uses; a single's house
        // (rating::NO_HOUSE otherwise); a chain's branches (rating/hint.h).
        rating::CandidateSet pattern;
        rating::House house = rating::NO_HOUSE;
        std::vector<rating::ChainBranch> chain;
        rating::CellSet guessed;

        bool Places() const { return digit != 0; }
    };

    // Steps per technique, indexed by static_cast<int>(Technique).
    typedef nurvo::fixed_size_array<TECHNIQUE_COUNT, int, 0> TechniqueCounts;

    // The rating of a board, meaningful when outcome is Solved (otherwise
    // level is Easy and every count and number 0): the steps of each
    // technique; on the players' scale its level, score and whether brute
    // force was needed; on the community's er/ep/ed (the hardest step, the
    // hardest up to the first placement, the first step; er 20.0 when a
    // guess was needed). A plain value.
    struct Rating {
        Outcome outcome = Outcome::Solved;
        Scale scale = Scale::Players;
        Level level = Level::Easy;
        TechniqueCounts counts;
        int score = 0;
        bool bruteForce = false;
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

    // The technique's name, e.g. "naked-single", "x-wing", "guess", "skyscraper".
    static const char* TechniqueName(Technique technique);
    // The technique of a players' scale's kind of step.
    static Technique TechniqueOf(players::Kind kind);

    // The techniques of scale in the order its loop tries them.
    static const std::vector<Technique>& LadderOrder(Scale scale);

    // "easy", "medium", "hard", "unfair" or "extreme".
    static const char* LevelName(Level level);

    // Rates start on scale: no solution, not unique (two solutions found by
    // the exact solver), or the steps of each technique and the scale's
    // numbers. Raises "index out of range" when a cell holds a value above 9,
    // and Cancellation::Cancelled when cancel asks.
    static Rating Rate(const rating::CandidateGrid& start, Scale scale, const Cancellation& cancel);
    // Rate of a board of givens on the players' scale.
    static Rating Rate(const Sudoku::Board& puzzle, const Cancellation& cancel);

    // The players' rating of a puzzle known to have exactly one solution,
    // solution, which is not counted again (brute force places cells from it).
    // Requires: solution is complete and keeps every given of puzzle
    // (asserted), and it is puzzle's only solution (not checked: another
    // gives a wrong rating).
    static Rating RateUnique(const Sudoku::Board& puzzle, const Sudoku::Board& solution, const Cancellation& cancel);

    // Rate on scale, with the first stepLimit steps kept in explanation (all
    // when stepLimit is 0; the rating then stops there), the solution and the
    // candidates after them. Raises "index out of range" when a cell holds a
    // value above 9, and Cancellation::Cancelled when cancel asks: the steps
    // found before stand in explanation.
    static void Explain(const rating::CandidateGrid& start, Scale scale, int stepLimit, Explanation& explanation,
                        const Cancellation& cancel);
    // Explain of a board of givens, returned.
    static Explanation Explain(const Sudoku::Board& puzzle, Scale scale, int stepLimit, const Cancellation& cancel);

    // One line of text naming the step and its effect, e.g.
    // "hidden-single: r3c5 = 7 (box 2)" or
    // "pointing: 4 in box 1 row 2 removes r2c4 r2c7". No newline.
    static std::string DescribeStep(const Step& step);

    // "no solution", "not unique", or the level followed by name=count for
    // every technique used, in the order its scale's loop tries them, e.g.
    // "medium hidden-single=51 pointing=2".
    static std::string FormatRating(const Rating& rating);
};

static_assert(static_cast<int>(LogicSolver::Technique::Guess) + 1 == LogicSolver::COMMUNITY_TECHNIQUE_COUNT,
              "the guess ends the community's ladder");

#endif
