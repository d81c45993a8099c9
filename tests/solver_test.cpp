// The exact solver: solutions, counts and limits, rule-breaking boards, values
// out of range, agreement with the engine's completion search.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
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

std::vector<CountedPuzzle> ListedCountedPuzzles()
{
    std::vector<CountedPuzzle> puzzles = CountedPuzzles(SUDOKU_TEST_DATA_DIR "/solver/counted_puzzles.txt");
    EXPECT_EQ(43U, puzzles.size());
    return puzzles;
}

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
        EXPECT_EQ(2U, Solver::CountSolutions(givens, 2, &first));
        EXPECT_TRUE(SolvesPuzzle(puzzle.cells, first));
        Board solved;
        ASSERT_TRUE(Solver::Solve(givens, solved));
        EXPECT_TRUE(SameBoard(first, solved)) << "Solve and CountSolutions found different first solutions";
        EXPECT_EQ(puzzle.solutions, Solver::CountSolutions(givens, puzzle.solutions + 1));
        EXPECT_EQ(puzzle.solutions, Solver::CountSolutions(givens, puzzle.solutions));
        EXPECT_EQ(puzzle.solutions - 1, Solver::CountSolutions(givens, puzzle.solutions - 1));
    }
}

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

TEST(SolverTest, AgreesWithTheCompletionSearch)
{
    std::vector<std::string> puzzles = {SAMPLE};
    for (const CountedPuzzle& puzzle : CountedPuzzles(SUDOKU_TEST_DATA_DIR "/completion_puzzles.txt")) {
        if (puzzle.solutions == 1) {
            puzzles.push_back(puzzle.cells);
        }
    }
    EXPECT_LE(5U, puzzles.size());
    for (const std::string& puzzle : puzzles) {
        SCOPED_TRACE(puzzle);
        Board completed = BoardFromText(puzzle);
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
        ASSERT_EQ(0, puzzle[c.row][c.column]);
        puzzle[c.row][c.column] = c.digit;
        ASSERT_FALSE(Sudoku::CheckBoard(puzzle));
        const Board untouched = CellNamedBoard();
        Board solution = untouched;
        EXPECT_FALSE(Solver::Solve(puzzle, solution));
        EXPECT_EQ(0U, Solver::CountSolutions(puzzle, 1000, &solution));
        EXPECT_TRUE(SameBoard(untouched, solution));
    }
}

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

TEST(SolverDeathTest, LimitZeroIsRefused)
{
    const Board puzzle = BoardFromText(SAMPLE);
    EXPECT_DEATH(Solver::CountSolutions(puzzle, 0), "limit >= 1");
}

}  // namespace
