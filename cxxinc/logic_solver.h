// The logical solver: solves a board as a person does, on pencil marks (the
// candidates of every blank cell), taking at each step the simplest technique
// that makes progress. When no technique applies, the rest of the board comes
// from the exact solver as one guess step, so every board finishes quickly.
// Rates boards by the hardest technique they need and explains them step by
// step. A unit of static members only; never instantiated. Pure functions of
// a board: no I/O, no shared state.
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

    // The techniques, simplest first: the order in which they are tried.
    enum class Technique : std::uint8_t {
        NakedSingle,
        HiddenSingle,
        Pointing,
        Claiming,
        NakedPair,
        HiddenPair,
        NakedTriple,
        HiddenTriple,
        NakedQuad,
        HiddenQuad,
        XWing,
        Swordfish,
        XYWing,
        Guess
    };
    static constexpr int TECHNIQUE_COUNT = 14;

    // easy: singles only; medium: up to pointing, claiming and pairs; hard:
    // up to triples, quads, x-wing, swordfish and xy-wing; expert: a guess.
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

    // The most cells a step names: a swordfish's nine.
    static constexpr int MAX_STEP_CELLS = 9;
    // The most houses a step names: a swordfish's three base and three cover lines.
    static constexpr int MAX_STEP_HOUSES = 6;
    // The most cells a step removes candidates from: a swordfish's three cover
    // lines outside its three base lines.
    static constexpr int MAX_REMOVALS = 18;

    // One deduction. A plain value; owns its lists.
    //   singles:    digit placed at cells[0]; a hidden single names its house.
    //   pointing:   digit, houses = {box, line}; claiming: houses = {line, box}.
    //   subsets:    digits = the subset's digits, cells = the subset's cells,
    //               houses = {the house}.
    //   x-wing, swordfish: digit, cells = the pattern, houses = base lines
    //               then cover lines.
    //   xy-wing:    digit = the one removed, cells = {pivot, wing, wing}.
    //   guess:      guessedCells cells placed from the exact solution.
    // Every technique but the singles and the guess lists its removals.
    struct Step {
        Technique technique = Technique::NakedSingle;
        Digit digit = 0;
        DigitSet digits = 0;
        int guessedCells = 0;
        BoundedList<StepCell, MAX_STEP_CELLS> cells;
        BoundedList<House, MAX_STEP_HOUSES> houses;
        BoundedList<Removal, MAX_REMOVALS> removals;
    };

    // Steps per technique, indexed by static_cast<int>(Technique).
    typedef nurvo::fixed_size_array<TECHNIQUE_COUNT, int, 0> TechniqueCounts;

    // The rating of a board. level and counts are meaningful when outcome is
    // Solved; otherwise level is Easy and every count 0. A plain value.
    struct Rating {
        Outcome outcome = Outcome::Solved;
        Level level = Level::Easy;
        TechniqueCounts counts;
    };

    // A board's rating, its steps in order and its solution (all blank unless
    // the outcome is Solved; steps then empty). Owns its steps. A solved
    // board has at most 81 placements plus one step per elimination, each
    // removing at least one of at most 729 candidates: at most 810 steps.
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
    // Raises "index out of range" when a cell holds a value above 9.
    static Rating Rate(const Sudoku::Board& puzzle, const Cancellation& cancel = Cancellation());

    // Rate for a puzzle known to have exactly one solution, solution, which is
    // not counted again (a guess places cells from it).
    // Requires: solution is complete and keeps every given of puzzle
    // (asserted), and it is puzzle's only solution (not checked: another
    // gives a wrong rating).
    static Rating RateUnique(const Sudoku::Board& puzzle, const Sudoku::Board& solution,
                             const Cancellation& cancel = Cancellation());

    // Rate, with every step kept and the solution.
    // Raises "index out of range" when a cell holds a value above 9.
    static Explanation Explain(const Sudoku::Board& puzzle, const Cancellation& cancel = Cancellation());

    // One line of text naming the step, its cells (as r3c5) and its effect,
    // e.g. "hidden-single: r3c5 = 7 (box 2)" or
    // "pointing: 4 in box 1 row 2 removes r2c4 r2c7". No newline.
    static std::string DescribeStep(const Step& step);

    // "no solution", "not unique", or the level followed by name=count for
    // every technique used, in technique order, e.g.
    // "medium naked-single=20 hidden-single=31 pointing=2".
    static std::string FormatRating(const Rating& rating);
};

static_assert(sizeof(LogicSolver::DigitSet) * 8 >= 9, "a digit set holds nine bits");
static_assert(static_cast<int>(LogicSolver::Technique::Guess) + 1 == LogicSolver::TECHNIQUE_COUNT,
              "the guess is the last technique");
static_assert(sizeof(LogicSolver::Removal) == 4, "a removal is a cell and a digit set");

#endif
