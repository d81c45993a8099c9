// The exact solver: solutions, counts and limits, rule-breaking boards, values
// out of range, agreement with the engine's completion search, solutions
// that avoid a digit in a cell, cells narrowed to allowed digits, and
// cancellation.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "cancellation.h"
#include "solver.h"
#include "sudoku.h"
#include "test_boards.h"
#include "test_support.h"

namespace {

using test_boards::BoardFromText;
using test_boards::BoardText;
using test_boards::CellNamedBoard;
using test_boards::IsCompleteGrid;
using test_boards::KeepsGivens;
using test_boards::SAMPLE;
using test_boards::SAMPLE_SOLUTION;
using test_support::ConstraintMessage;
using test_support::INDEX_OUT_OF_RANGE;
using test_support::SameBoard;

using Board = Sudoku::Board;

// The 81 cells in reading order, all blank.
const std::string EMPTY(81, '.');

// A puzzle with its number of solutions and, for exactly one, that solution.
struct CountedPuzzle {
    std::string cells;
    std::uint64_t solutions = 0;
    std::string solution;
};

// The lines of a data file that are not empty and not comments.
std::vector<std::string> DataLines(const std::string& path)
{
    std::ifstream in(path);
    // EXPECT records the failure but lets the function go on, since ASSERT cannot be used where a
    // value is returned. The caller then gets an empty list, which its own check of the size
    // reports as well.
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Only a # in the first position marks a comment.
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

// Lines "puzzle:count[:solution]".
std::vector<CountedPuzzle> CountedPuzzles(const std::string& path)
{
    std::vector<CountedPuzzle> puzzles;
    for (const std::string& line : DataLines(path)) {
        CountedPuzzle puzzle;
        // The cells fill positions 0 to 80, a colon stands at 81 and the count starts at 82. In a
        // line ending ":1:" and a solution, the second colon is at 83, so the count is the one
        // character at 82 and the solution starts at 84. Without a second colon end is npos, end -
        // 82 is still larger than the line, and substr takes the rest as the count; solution then
        // stays empty.
        puzzle.cells = line.substr(0, 81);
        const std::string::size_type end = line.find(':', 82);
        puzzle.solutions = std::strtoull(line.substr(82, end - 82).c_str(), nullptr, 10);
        if (end != std::string::npos) {
            puzzle.solution = line.substr(end + 1);
        }
        puzzles.push_back(puzzle);
    }
    return puzzles;
}

// True when grid is complete, obeys the rules and keeps the givens of puzzle.
testing::AssertionResult SolvesPuzzle(const std::string& puzzle, const Board& grid)
{
    const std::string cells = BoardText(grid);
    if (!IsCompleteGrid(cells) || !Sudoku::CheckBoard(grid)) {
        return testing::AssertionFailure() << cells << " is not a complete grid";
    }
    if (!KeepsGivens(puzzle, cells)) {
        return testing::AssertionFailure() << cells << " does not keep the givens of " << puzzle;
    }
    return testing::AssertionSuccess();
}

// Pins the number of puzzles, so that a shortened or unread file fails here and does not leave the
// loops of the callers with little or nothing to check.
std::vector<CountedPuzzle> ListedCountedPuzzles()
{
    std::vector<CountedPuzzle> puzzles = CountedPuzzles(SUDOKU_TEST_DATA_DIR "/solver/counted_puzzles.txt");
    EXPECT_EQ(43U, puzzles.size());
    return puzzles;
}

// The solution board starts out filled with a recognisable pattern, so any write to it shows. Both
// Solve and CountSolutions must leave it unchanged when there is nothing to find, even though the
// count was given a place for a first solution.
TEST(SolverTest, PuzzlesWithoutSolutionHaveNone)
{
    for (const CountedPuzzle& puzzle : ListedCountedPuzzles()) {
        if (puzzle.solutions != 0) {
            continue;
        }
        SCOPED_TRACE(puzzle.cells);
        const Board untouched = CellNamedBoard();
        Board solution = untouched;
        EXPECT_FALSE(Solver::Solve(BoardFromText(puzzle.cells), solution));
        EXPECT_TRUE(SameBoard(untouched, solution));
        EXPECT_EQ(0U, Solver::CountSolutions(BoardFromText(puzzle.cells), 2, &solution));
        EXPECT_TRUE(SameBoard(untouched, solution));
    }
}

// The limit of 2 is what proves uniqueness: a second solution would make the count 2, while a
// limit of 1 would return 1 either way.
TEST(SolverTest, UniquePuzzlesGiveTheirSolution)
{
    for (const CountedPuzzle& puzzle : ListedCountedPuzzles()) {
        if (puzzle.solutions != 1) {
            continue;
        }
        SCOPED_TRACE(puzzle.cells);
        Board solution;
        ASSERT_TRUE(Solver::Solve(BoardFromText(puzzle.cells), solution));
        EXPECT_EQ(puzzle.solution, BoardText(solution));
        Board first;
        EXPECT_EQ(1U, Solver::CountSolutions(BoardFromText(puzzle.cells), 2, &first));
        EXPECT_EQ(puzzle.solution, BoardText(first));
    }
}

// Counting every solution exactly catches one missed or found twice.
TEST(SolverTest, PuzzlesWithSeveralSolutionsAreCountedExactly)
{
    for (const CountedPuzzle& puzzle : ListedCountedPuzzles()) {
        if (puzzle.solutions < 2) {
            continue;
        }
        SCOPED_TRACE(puzzle.cells);
        const Board givens = BoardFromText(puzzle.cells);
        Board first;
        // A limit of 2 is reached on each of these puzzles, and first must still hold the solution
        // found first, the same one Solve returns.
        EXPECT_EQ(2U, Solver::CountSolutions(givens, 2, &first));
        EXPECT_TRUE(SolvesPuzzle(puzzle.cells, first));
        Board solved;
        ASSERT_TRUE(Solver::Solve(givens, solved));
        EXPECT_TRUE(SameBoard(first, solved)) << "Solve and CountSolutions found different first solutions";
        // Three limits around the true count. With 5 solutions, limit 6 must give 5, so none is
        // found twice; limit 5 gives 5, so the search does not stop early; limit 4 gives 4, so it
        // does stop. The smallest limit used is 1, for a puzzle with two solutions, because 0 is
        // refused.
        EXPECT_EQ(puzzle.solutions, Solver::CountSolutions(givens, puzzle.solutions + 1));
        EXPECT_EQ(puzzle.solutions, Solver::CountSolutions(givens, puzzle.solutions));
        EXPECT_EQ(puzzle.solutions - 1, Solver::CountSolutions(givens, puzzle.solutions - 1));
    }
}

// The file gives no solutions, so each answer is judged by the rules and the givens, and then
// shown to be the only one by a count with limit 2.
TEST(SolverTest, HardPublicPuzzlesAreSolvedAndUnique)
{
    const std::vector<std::string> puzzles = DataLines(SUDOKU_TEST_DATA_DIR "/solver/top95.txt");
    EXPECT_EQ(95U, puzzles.size());
    for (const std::string& puzzle : puzzles) {
        SCOPED_TRACE(puzzle);
        Board solution;
        ASSERT_TRUE(Solver::Solve(BoardFromText(puzzle), solution));
        EXPECT_TRUE(SolvesPuzzle(puzzle, solution));
        Board first;
        EXPECT_EQ(1U, Solver::CountSolutions(BoardFromText(puzzle), 2, &first));
        EXPECT_TRUE(SameBoard(solution, first));
    }
}

// Only puzzles with one solution are compared, since on others the two searches could rightly
// settle on different grids.
TEST(SolverTest, AgreesWithTheCompletionSearch)
{
    std::vector<std::string> puzzles = {SAMPLE};
    for (const CountedPuzzle& puzzle : CountedPuzzles(SUDOKU_TEST_DATA_DIR "/completion_puzzles.txt")) {
        if (puzzle.solutions == 1) {
            puzzles.push_back(puzzle.cells);
        }
    }
    // At least five puzzles must remain after the filter, or the comparison would prove little.
    EXPECT_LE(5U, puzzles.size());
    for (const std::string& puzzle : puzzles) {
        SCOPED_TRACE(puzzle);
        Board completed = BoardFromText(puzzle);
        // Starts as true so that the assertion below passes only if FinishBoard itself sets it to
        // false.
        bool unableToFinish = true;
        Sudoku::FinishBoard(completed, unableToFinish);
        ASSERT_FALSE(unableToFinish);
        Board solution;
        ASSERT_TRUE(Solver::Solve(BoardFromText(puzzle), solution));
        EXPECT_TRUE(SameBoard(completed, solution));
    }
    Board solution;
    ASSERT_TRUE(Solver::Solve(BoardFromText(SAMPLE), solution));
    EXPECT_EQ(SAMPLE_SOLUTION, BoardText(solution));
}

// A limit above the number of solutions returns the true number, as with the sample's 1 out of
// 1000, and a limit below it returns the limit, as on the empty board. A complete grid counts as
// its own single solution.
TEST(SolverTest, CountingStopsAtTheLimit)
{
    struct Case {
        const char* name;
        std::string cells;
        std::uint64_t limit;
        std::uint64_t expected;
    };
    const std::vector<Case> cases = {
        {"empty board, limit 1000", EMPTY, 1000, 1000},
        {"empty board, limit 1", EMPTY, 1, 1},
        {"sample, limit 1", SAMPLE, 1, 1},
        {"sample, limit 1000", SAMPLE, 1000, 1},
        {"complete grid, limit 2", SAMPLE_SOLUTION, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board first;
        EXPECT_EQ(c.expected, Solver::CountSolutions(BoardFromText(c.cells), c.limit, &first));
        EXPECT_TRUE(SolvesPuzzle(c.cells, first));
        Board solved;
        ASSERT_TRUE(Solver::Solve(BoardFromText(c.cells), solved));
        EXPECT_TRUE(SameBoard(first, solved));
    }
}

// The sample board with one given added that repeats a digit in a unit.
TEST(SolverTest, BoardsThatBreakTheRulesHaveNoSolution)
{
    // A blank cell of the sample and the digit to put there.
    struct Case {
        const char* name;
        int row;
        int column;
        unsigned char digit;
    };
    // SAMPLE holds 7 at (1, 1), 4 at (2, 3) and 1 at (4, 2); each case repeats
    // a digit in one unit only.
    const std::vector<Case> cases = {
        {"7 twice in row 1", 1, 6, 7},
        {"7 twice in column 1", 5, 1, 7},
        {"4 twice in square 1", 1, 2, 4},
        {"1 twice in column 2", 8, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board puzzle = BoardFromText(SAMPLE);
        // The cell must be blank beforehand: overwriting a given would remove one digit while
        // adding another, and the case would no longer be about a single repeat.
        ASSERT_EQ(0, puzzle[c.row][c.column]);
        puzzle[c.row][c.column] = c.digit;
        // Confirms through the engine's own check that the board really breaks a rule, so that the
        // missing solution has the intended cause.
        ASSERT_FALSE(Sudoku::CheckBoard(puzzle));
        const Board untouched = CellNamedBoard();
        Board solution = untouched;
        EXPECT_FALSE(Solver::Solve(puzzle, solution));
        EXPECT_EQ(0U, Solver::CountSolutions(puzzle, 1000, &solution));
        EXPECT_TRUE(SameBoard(untouched, solution));
    }
}

// 10 is the first value past the digits and 255 the largest an unsigned char holds. They are
// placed in the first, last and inner cells, so the check has to cover the whole board. It must
// also come before any write to solution.
TEST(SolverTest, ValueAboveNineRaisesAndLeavesTheSolution)
{
    struct Case {
        int row;
        int column;
        unsigned char value;
    };
    const std::vector<Case> cases = {{1, 1, 10}, {9, 9, 10}, {5, 4, 255}, {9, 1, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + " = " + std::to_string(c.value));
        Board puzzle = BoardFromText(SAMPLE);
        puzzle[c.row][c.column] = c.value;
        const Board untouched = CellNamedBoard();
        Board solution = untouched;
        EXPECT_EQ(INDEX_OUT_OF_RANGE, ConstraintMessage([&] { Solver::Solve(puzzle, solution); }));
        EXPECT_EQ(INDEX_OUT_OF_RANGE, ConstraintMessage([&] { Solver::CountSolutions(puzzle, 2, &solution); }));
        EXPECT_TRUE(SameBoard(untouched, solution));
    }
}

// A cell (1-based) and a digit for SolveAvoiding.
struct Avoided {
    // Plain ints, converted to the engine's digit type at the call, so that cases can also name
    // values such as 0 and 10 that lie outside the board.
    int row;
    int column;
    int digit;
};

// SolveAvoiding on puzzle with a solution board made of cell names, so that
// an untouched one shows. On true, checks that the solution solves puzzle and
// avoids the digit.
testing::AssertionResult AvoidingResult(const std::string& puzzle, const Avoided& avoided, bool expected)
{
    const Board untouched = CellNamedBoard();
    Board solution = untouched;
    const bool found = Solver::SolveAvoiding(BoardFromText(puzzle), static_cast<Sudoku::Digit>(avoided.row),
                                             static_cast<Sudoku::Digit>(avoided.column),
                                             static_cast<Sudoku::Digit>(avoided.digit), solution);
    if (found != expected) {
        return testing::AssertionFailure() << "found " << found << ", expected " << expected;
    }
    // An expected failure still has something to check: solution must be as it was.
    if (!found) {
        return SameBoard(untouched, solution);
    }
    // Looked at before the general check, because a grid holding the avoided digit could otherwise
    // pass as a correct solution of the puzzle.
    if (solution[avoided.row][avoided.column] == avoided.digit) {
        return testing::AssertionFailure() << BoardText(solution) << " holds the avoided digit";
    }
    return SolvesPuzzle(puzzle, solution);
}

// Blanking a given of a unique puzzle: a solution avoiding the given's digit
// exists exactly when the blanked puzzle has two solutions.
TEST(SolverTest, AvoidingTheBlankedGivenFindsTheSecondSolution)
{
    std::vector<std::string> puzzles = DataLines(SUDOKU_TEST_DATA_DIR "/solver/top95.txt");
    // Keeps the first twenty of the listed puzzles; each one costs a count and a search for every
    // given it has.
    puzzles.resize(20);
    for (const CountedPuzzle& puzzle : ListedCountedPuzzles()) {
        if (puzzle.solutions == 1) {
            puzzles.push_back(puzzle.cells);
        }
    }
    int unique = 0;
    int notUnique = 0;
    for (const std::string& puzzle : puzzles) {
        for (int cell = 0; cell < 81; ++cell) {
            const char given = puzzle[static_cast<std::size_t>(cell)];
            // Both characters stand for a blank in the data, and a blank has no given to remove.
            if (given == '.' || given == '0') {
                continue;
            }
            std::string blanked = puzzle;
            blanked[static_cast<std::size_t>(cell)] = '.';
            SCOPED_TRACE(blanked);
            // The original solution always remains, so the count is 1 or 2. A second solution must
            // differ at the blanked cell, since one with the same digit there would also solve the
            // original puzzle, which has only one. So avoiding that digit succeeds exactly when
            // the count is 2.
            const bool twoSolutions = Solver::CountSolutions(BoardFromText(blanked), 2) == 2;
            if (twoSolutions) {
                ++notUnique;
            } else {
                ++unique;
            }
            // Turns the position in the text into a 1-based row and column: position 10 is row 2,
            // column 2, and position 80 is row 9, column 9.
            EXPECT_TRUE(AvoidingResult(blanked, {cell / 9 + 1, cell % 9 + 1, given - '0'}, twoSolutions));
        }
    }
    // Each outcome must occur more than 100 times, so neither the finding nor the refusing side of
    // the comparison is tested on only a few boards.
    EXPECT_LT(100, unique);
    EXPECT_LT(100, notUnique);
}

// On a board with several solutions, a digit of the first solution can be
// avoided at a blank cell exactly when fewer solutions hold it there.
TEST(SolverTest, AvoidingADigitOfOneOfSeveralSolutions)
{
    for (const CountedPuzzle& puzzle : ListedCountedPuzzles()) {
        // Every blank cell needs a full count and a search, so boards with more than 200 solutions
        // are left out.
        if (puzzle.solutions < 2 || puzzle.solutions > 200) {
            continue;
        }
        SCOPED_TRACE(puzzle.cells);
        Board first;
        ASSERT_TRUE(Solver::Solve(BoardFromText(puzzle.cells), first));
        for (int cell = 0; cell < 81; ++cell) {
            if (puzzle.cells[static_cast<std::size_t>(cell)] != '.') {
                continue;
            }
            const int digit = first[cell / 9 + 1][cell % 9 + 1];
            std::string placed = puzzle.cells;
            placed[static_cast<std::size_t>(cell)] = static_cast<char>('0' + digit);
            // Counts the solutions that hold this digit here. If 3 of 5 do, 3 < 5 and another
            // digit is possible; if all 5 do, the count equals the total and avoiding the digit
            // must fail.
            const bool others = Solver::CountSolutions(BoardFromText(placed), puzzle.solutions) < puzzle.solutions;
            EXPECT_TRUE(AvoidingResult(puzzle.cells, {cell / 9 + 1, cell % 9 + 1, digit}, others)) << "cell " << cell;
        }
    }
}

// Avoiding a digit at a given is decided by the given: ruling out its own digit leaves nothing,
// while ruling out another changes nothing and the normal solution is returned.
TEST(SolverTest, AvoidingAtGivensAndOnBoardsWithoutSolution)
{
    struct Case {
        const char* name;
        std::string cells;
        Avoided avoided;
        bool found;
    };
    // SAMPLE holds 7 at (1, 1); its solution holds 5 at (1, 2).
    std::string brokenSample = SAMPLE;
    // Position 1 is row 1, column 2, so this puts a second 7 in the first row. The avoided cell
    // (2, 2) lies elsewhere, so the refusal comes from the broken board and not from the avoided
    // digit.
    brokenSample[1] = '7';
    const std::vector<Case> cases = {
        {"the given's own digit", SAMPLE, {1, 1, 7}, false},
        {"another digit at a given", SAMPLE, {1, 1, 3}, true},
        {"the one solution's digit", SAMPLE, {1, 2, 5}, false},
        {"another digit of a unique puzzle", SAMPLE, {1, 2, 3}, true},
        {"an empty board", EMPTY, {5, 5, 1}, true},
        {"a board that breaks the rules", brokenSample, {2, 2, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(AvoidingResult(c.cells, c.avoided, c.found));
    }
}

// The bad value is in the last cell while the avoided one is (1, 2), so the whole board has to be
// checked and not just the cell asked about.
TEST(SolverTest, AvoidingOnAValueAboveNineRaisesAndLeavesTheSolution)
{
    Board puzzle = BoardFromText(SAMPLE);
    puzzle[9][9] = 10;
    const Board untouched = CellNamedBoard();
    Board solution = untouched;
    EXPECT_EQ(INDEX_OUT_OF_RANGE, ConstraintMessage([&] { Solver::SolveAvoiding(puzzle, 1, 2, 5, solution); }));
    EXPECT_TRUE(SameBoard(untouched, solution));
}

using Allowed = Solver::AllowedDigits;

// Every cell allows the same digits.
Allowed AllowedEverywhere(Solver::DigitSet digits)
{
    // Indexed from 1 like the boards, with one bit for each digit: digit d is bit d - 1.
    Allowed allowed;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            allowed[row][column] = digits;
        }
    }
    return allowed;
}

// The pencil marks that say what cells says: a digit allows only itself, a
// blank every digit.
Allowed MarksOf(const std::string& cells)
{
    Allowed allowed = AllowedEverywhere(Solver::ALL_DIGITS);
    for (int cell = 0; cell < 81; ++cell) {
        const char c = cells[static_cast<std::size_t>(cell)];
        if (c >= '1' && c <= '9') {
            // The character '1' gives bit 0 and '5' gives 1 << 4, which is 16. Anything that is
            // not 1 to 9 keeps the full set.
            allowed[cell / 9 + 1][cell % 9 + 1] = static_cast<Solver::DigitSet>(1U << (c - '1'));
        }
    }
    return allowed;
}

// The pencil marks of givens narrowed to allowed: a given allows only its
// digit, if allowed there.
rating::CandidateGrid MarksGrid(const Board& givens, const Allowed& allowed)
{
    // Indexed from 0 to 80 in reading order, unlike givens and allowed, which are indexed from 1.
    nurvo::fixed_size_array<rating::CELL_COUNT, rating::Digits, 0> candidates;
    for (int cell = 0; cell < 81; ++cell) {
        const int given = givens[cell / 9 + 1][cell % 9 + 1];
        // Drops bits above digit 9, so a set of 0xFFFF reaches the solver as the nine digits
        // alone.
        const unsigned digits = allowed[cell / 9 + 1][cell % 9 + 1] & Solver::ALL_DIGITS;
        // A given of 7 keeps only bit 6. If the cell does not allow 7 the result is 0, a cell
        // without candidates, and the board then has no solution.
        candidates[cell] = static_cast<rating::Digits>(given == 0 ? digits : digits & (1U << (given - 1)));
    }
    return rating::CandidateGrid::FromMarks(candidates);
}

// Givens and allowed digits are merged by MarksGrid and then handed to the overloads that take
// candidates. An empty solution in a case means that no particular grid is expected.
TEST(SolverTest, AllowedDigitsNarrowTheSolutions)
{
    struct Case {
        const char* name;
        std::string cells;
        Allowed allowed;
        std::uint64_t limit;
        std::uint64_t expected;
        std::string solution;
    };
    Allowed withoutSolutionDigit = AllowedEverywhere(Solver::ALL_DIGITS);
    // Takes away 5, the digit that the sample's only solution has at (1, 2), so no solution is
    // left.
    withoutSolutionDigit[1][2] = Solver::ALL_DIGITS & ~(1U << (5 - 1));
    Allowed noDigitAtCentre = AllowedEverywhere(Solver::ALL_DIGITS);
    noDigitAtCentre[5][5] = 0;
    Allowed givenNotAllowed = AllowedEverywhere(Solver::ALL_DIGITS);
    // Takes 7 away from the cell where the sample has 7 as a given; the two demands contradict
    // each other.
    givenNotAllowed[1][1] = Solver::ALL_DIGITS & ~(1U << (7 - 1));
    // The first row may only read 9 8 7 6 5 4 3 2 1 or that with 1 and 2 swapped.
    Allowed twoFirstRows = AllowedEverywhere(Solver::ALL_DIGITS);
    for (int column = 1; column <= 9; ++column) {
        // Column 1 gets bit 8, digit 9, and column 7 gets bit 2, digit 3. Columns 8 and 9 are
        // overwritten below with 3, which is bits 0 and 1: digits 1 and 2.
        twoFirstRows[1][column] = static_cast<Solver::DigitSet>(1U << (9 - column));
    }
    twoFirstRows[1][8] = 3;
    twoFirstRows[1][9] = 3;
    const std::vector<Case> cases = {
        {"every digit allowed, empty board", EMPTY, AllowedEverywhere(Solver::ALL_DIGITS), 1000, 1000, ""},
        {"every digit allowed, sample", SAMPLE, AllowedEverywhere(Solver::ALL_DIGITS), 2, 1, SAMPLE_SOLUTION},
        {"bits above digit 9 ignored", SAMPLE, AllowedEverywhere(0xFFFF), 2, 1, SAMPLE_SOLUTION},
        {"the sample's givens as marks alone", EMPTY, MarksOf(SAMPLE), 2, 1, SAMPLE_SOLUTION},
        {"the sample's givens as givens and marks", SAMPLE, MarksOf(SAMPLE), 2, 1, SAMPLE_SOLUTION},
        {"a complete grid as marks", EMPTY, MarksOf(SAMPLE_SOLUTION), 2, 1, SAMPLE_SOLUTION},
        {"a blank without its solution's digit", SAMPLE, withoutSolutionDigit, 2, 0, ""},
        {"a cell allowing no digit", EMPTY, noDigitAtCentre, 2, 0, ""},
        {"a given outside its cell's digits", SAMPLE, givenNotAllowed, 2, 0, ""},
        {"a row narrowed to two orders", EMPTY, twoFirstRows, 1000, 1000, ""},
        {"a digit that cannot stand in its box", EMPTY, AllowedEverywhere(Solver::ALL_DIGITS & ~1U), 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board untouched = CellNamedBoard();
        // Both boards start with the same pattern, so comparing them afterwards is valid with or
        // without a solution.
        Board first = untouched;
        EXPECT_EQ(c.expected, Solver::CountSolutions(MarksGrid(BoardFromText(c.cells), c.allowed), c.limit, &first));
        Board solved = untouched;
        EXPECT_EQ(c.expected != 0, Solver::Solve(MarksGrid(BoardFromText(c.cells), c.allowed), solved));
        EXPECT_TRUE(SameBoard(first, solved));
        if (c.expected == 0) {
            EXPECT_TRUE(SameBoard(untouched, solved));
            continue;
        }
        EXPECT_TRUE(SolvesPuzzle(c.cells, solved));
        if (!c.solution.empty()) {
            EXPECT_EQ(c.solution, BoardText(solved));
        }
        for (int cell = 0; cell < 81; ++cell) {
            const int digit = solved[cell / 9 + 1][cell % 9 + 1];
            // The shift is done before the mask, so this reads the bit of the digit found. With an
            // allowed set of 3 and digit 2, 3 >> 1 is 1 and the digit is allowed; with digit 3, 3
            // >> 2 is 0 and the check fails.
            EXPECT_NE(0, c.allowed[cell / 9 + 1][cell % 9 + 1] >> (digit - 1) & 1) << "cell " << cell;
        }
    }
}

// On boards with several solutions, holding a blank cell to one digit counts
// the solutions with that digit there, and allowing every other digit counts
// the rest: the two counts add up to the board's.
TEST(SolverTest, AllowedDigitsSplitTheSolutionsOfABoard)
{
    for (const CountedPuzzle& puzzle : ListedCountedPuzzles()) {
        if (puzzle.solutions < 2 || puzzle.solutions > 1000) {
            continue;
        }
        SCOPED_TRACE(puzzle.cells);
        const Board givens = BoardFromText(puzzle.cells);
        Board first;
        ASSERT_TRUE(Solver::Solve(givens, first));
        // Takes every fourth cell, from 0 to 80, and only the blank ones among them, since a given
        // has nothing to split.
        for (int cell = 0; cell < 81; cell += 4) {
            const int row = cell / 9 + 1;
            const int column = cell % 9 + 1;
            if (givens[row][column] != 0) {
                continue;
            }
            const auto digit = static_cast<Solver::DigitSet>(1U << (first[row][column] - 1));
            Board placed = givens;
            placed[row][column] = first[row][column];
            // The reference value comes from placing the digit as a given, a different route from
            // the narrowed marks it is compared with. The limit is one more than the total, so a
            // count that is too high is not cut down to a correct one.
            const std::uint64_t withDigit = Solver::CountSolutions(placed, puzzle.solutions + 1);
            Allowed held = AllowedEverywhere(Solver::ALL_DIGITS);
            held[row][column] = digit;
            Allowed others = AllowedEverywhere(Solver::ALL_DIGITS);
            others[row][column] = Solver::ALL_DIGITS & ~digit;
            // Of 5 solutions with 3 holding the digit here, this count must be 3 and the next one
            // 2.
            EXPECT_EQ(withDigit, Solver::CountSolutions(MarksGrid(givens, held), puzzle.solutions + 1))
                << "cell " << cell;
            EXPECT_EQ(puzzle.solutions - withDigit,
                      Solver::CountSolutions(MarksGrid(givens, others), puzzle.solutions + 1))
                << "cell " << cell;
        }
    }
}

// The givens are passed only as cells with a single candidate on an otherwise empty board. The
// solver must draw the same conclusions from them as from digits already placed.
TEST(SolverTest, HardPuzzlesAsMarksAloneKeepTheirSolution)
{
    const std::vector<std::string> puzzles = DataLines(SUDOKU_TEST_DATA_DIR "/solver/top95.txt");
    const Board empty = BoardFromText(EMPTY);
    for (const std::string& puzzle : puzzles) {
        SCOPED_TRACE(puzzle);
        Board expected;
        ASSERT_TRUE(Solver::Solve(BoardFromText(puzzle), expected));
        Board first;
        EXPECT_EQ(1U, Solver::CountSolutions(MarksGrid(empty, MarksOf(puzzle)), 2, &first));
        EXPECT_TRUE(SameBoard(expected, first));
    }
}

// The search built for each instruction set this processor has gives the
// answers of the one in use: the same counts and the same first solutions.
TEST(SolverTest, EveryInstructionSetGivesTheSameAnswers)
{
    // SSE2 belongs to the base of x86-64, so this set has to be supported wherever the test runs
    // on that platform, and the loop below tries at least one set.
    EXPECT_TRUE(Solver::Supports(Solver::InstructionSet::Sse2));
    std::vector<std::string> puzzles = DataLines(SUDOKU_TEST_DATA_DIR "/solver/top95.txt");
    for (const CountedPuzzle& puzzle : ListedCountedPuzzles()) {
        puzzles.push_back(puzzle.cells);
    }
    puzzles.push_back(EMPTY);
    // Writes each answer as the count, a colon and the board. A puzzle without solutions gives 0
    // and the unchanged pattern, so a stray write by one of the searches would show as a
    // difference. The limit of 50 keeps the empty board and others with many solutions short.
    const auto answers = [&puzzles] {
        std::vector<std::string> texts;
        for (const std::string& puzzle : puzzles) {
            Board first = CellNamedBoard();
            const std::uint64_t count = Solver::CountSolutions(BoardFromText(puzzle), 50, &first);
            texts.push_back(std::to_string(count) + ":" + BoardText(first));
        }
        return texts;
    };
    // The choice of instruction set applies to the solver as a whole, so the one in use is
    // remembered. The expected answers are taken before the first switch.
    const Solver::InstructionSet inUse = Solver::InstructionSetInUse();
    const std::vector<std::string> expected = answers();
    for (const Solver::InstructionSet set :
         {Solver::InstructionSet::Sse2, Solver::InstructionSet::Avx2, Solver::InstructionSet::Avx512}) {
        if (!Solver::Supports(set)) {
            continue;
        }
        SCOPED_TRACE(static_cast<int>(set));
        Solver::UseInstructionSet(set);
        // Makes sure that the switch took effect; otherwise the comparison would only set the
        // earlier search against itself.
        EXPECT_EQ(set, Solver::InstructionSetInUse());
        EXPECT_EQ(expected, answers());
    }
    // Later tests must run with the original choice. The loop uses only EXPECT, which does not
    // leave the test, so a failed comparison still reaches this line.
    Solver::UseInstructionSet(inUse);
}

// Counting the empty board's solutions with no practical limit runs for ages
// unless the check stops it; the first solution is left unchanged.
testing::AssertionResult CancelledCountOfTheEmptyBoard(const Cancellation& cancel, Cancellation::Reason expectedReason)
{
    const Board untouched = CellNamedBoard();
    Board first = untouched;
    try {
        const std::uint64_t count =
            Solver::CountSolutions(BoardFromText(EMPTY), std::numeric_limits<std::uint64_t>::max(), &first, cancel);
        // Returning normally is a failure whatever the count: the search should have been stopped
        // by an exception.
        return testing::AssertionFailure() << "counting finished with " << count;
    } catch (const Cancellation::Cancelled& cancelled) {
        // Stopping is not enough; the exception must also name the right cause, so a timeout is
        // not taken for an interruption.
        if (cancelled.reason != expectedReason) {
            return testing::AssertionFailure() << "cancelled as " << cancelled.what();
        }
    }
    return SameBoard(untouched, first);
}

// Both causes already hold when the count begins: the flag is set, and a deadline of now has been
// reached by the first time it is checked.
TEST(SolverTest, CancellationStopsACount)
{
    const std::atomic<bool> alreadySet(true);
    EXPECT_TRUE(CancelledCountOfTheEmptyBoard(Cancellation(alreadySet), Cancellation::Reason::Interrupted));
    const Cancellation pastDeadline = Cancellation().WithDeadline(Cancellation::Clock::now());
    EXPECT_TRUE(CancelledCountOfTheEmptyBoard(pastDeadline, Cancellation::Reason::TimedOut));
}

// The flag is set while the count is running, so the search must look at it repeatedly and not
// just on entry. The wait of 20 milliseconds gives the count time to start.
TEST(SolverTest, CancellationFromAnotherThreadStopsARunningCount)
{
    std::atomic<bool> interrupt(false);
    std::thread interrupter([&interrupt] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        interrupt.store(true);
    });
    EXPECT_TRUE(CancelledCountOfTheEmptyBoard(Cancellation(interrupt), Cancellation::Reason::Interrupted));
    // The thread refers to the local flag, so it must finish before the flag goes away; destroying
    // a thread that is not joined would also end the program.
    interrupter.join();
}

// A check that never fires leaves the answers as they are.
TEST(SolverTest, AnUnsetCancellationChangesNothing)
{
    // Passes the check through all three calls. SolveAvoiding succeeds because the sample's
    // solution has 5 at (1, 2), so ruling out 3 there costs nothing. The count is given no board
    // for a first solution.
    const std::atomic<bool> unset(false);
    const Cancellation cancel(unset);
    Board solution;
    ASSERT_TRUE(Solver::Solve(BoardFromText(SAMPLE), solution, cancel));
    EXPECT_EQ(SAMPLE_SOLUTION, BoardText(solution));
    EXPECT_EQ(1000U, Solver::CountSolutions(BoardFromText(EMPTY), 1000, nullptr, cancel));
    EXPECT_TRUE(Solver::SolveAvoiding(BoardFromText(SAMPLE), 1, 2, 3, solution, cancel));
}

// In each case one argument is just outside its range, 0 or 10, and the other two are 1, so each
// of the six bounds is tested alone. The call runs in a child process, which must die with the
// text of the condition in its error output.
TEST(SolverDeathTest, AvoidingOutsideTheBoardOrTheDigitsIsRefused)
{
    const Board puzzle = BoardFromText(SAMPLE);
    Board solution;
    for (const Avoided& avoided :
         std::vector<Avoided>{{0, 1, 1}, {10, 1, 1}, {1, 0, 1}, {1, 10, 1}, {1, 1, 0}, {1, 1, 10}}) {
        SCOPED_TRACE(std::to_string(avoided.row) + "," + std::to_string(avoided.column) + " " +
                     std::to_string(avoided.digit));
        EXPECT_DEATH(Solver::SolveAvoiding(puzzle, static_cast<Sudoku::Digit>(avoided.row),
                                           static_cast<Sudoku::Digit>(avoided.column),
                                           static_cast<Sudoku::Digit>(avoided.digit), solution),
                     "row >= 1 && row <= 9 && column >= 1 && column <= COLUMNS && digit >= 1 && digit <= DIGITS");
    }
}

// The smallest limit that is accepted is 1, which the test of counting limits uses. With 0 the
// call must end the program and not return a count of 0, which would read as a board without
// solutions.
TEST(SolverDeathTest, LimitZeroIsRefused)
{
    const Board puzzle = BoardFromText(SAMPLE);
    EXPECT_DEATH(Solver::CountSolutions(puzzle, 0), "limit >= 1");
}

}  // namespace
