// The logical solver: every technique on a puzzle that needs it, the soundness
// of every step, ratings of public lists, boards without one solution, and the
// text of steps and ratings.
#include "logic_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solver.h"
#include "test_boards.h"
#include "test_support.h"

namespace {

using test_boards::BoardFromText;
using test_boards::BoardText;
using test_support::ConstraintMessage;
using test_support::INDEX_OUT_OF_RANGE;
using test_support::SameBoard;
typedef LogicSolver::Technique Technique;

// The puzzles of a data file (named from the test data directory): lines of
// 81 cells; comments and other lines skipped.
std::vector<std::string> ReadPuzzles(const std::string& name)
{
    std::ifstream in(SUDOKU_TEST_DATA_DIR "/" + name);
    EXPECT_TRUE(in.good()) << "cannot read " << name;
    std::vector<std::string> puzzles;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() == 81 && line.find_first_not_of(".0123456789") == std::string::npos) {
            puzzles.push_back(line);
        }
    }
    return puzzles;
}

struct TechniqueCase {
    std::string technique;
    std::string level;
    std::string puzzle;
};

std::vector<TechniqueCase> ReadTechniqueCases()
{
    std::ifstream in(SUDOKU_TEST_DATA_DIR "/logic/techniques.txt");
    EXPECT_TRUE(in.good()) << "cannot read techniques.txt";
    std::vector<TechniqueCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') {
            std::istringstream fields(line);
            TechniqueCase c;
            fields >> c.technique >> c.level >> c.puzzle;
            cases.push_back(c);
        }
    }
    return cases;
}

int Index(Technique technique)
{
    return static_cast<int>(technique);
}

bool IsPlacement(Technique technique)
{
    return technique == Technique::NakedSingle || technique == Technique::HiddenSingle;
}

// Replays the explanation on the puzzle: every placement fills a blank cell
// with the solution's digit, every removal names a blank cell and spares the
// solution's digit, the guess fills exactly the cells left, the counts and
// level agree with the steps, and the solution is the exact solver's.
testing::AssertionResult IsSoundExplanation(const std::string& puzzle, const LogicSolver::Explanation& explanation)
{
    Sudoku::Board exact;
    if (explanation.rating.outcome != LogicSolver::Outcome::Solved || !Solver::Solve(BoardFromText(puzzle), exact)) {
        return testing::AssertionFailure() << "not solved";
    }
    const testing::AssertionResult sameSolution = SameBoard(exact, explanation.solution);
    if (!sameSolution) {
        return sameSolution;
    }
    Sudoku::Board filled = BoardFromText(puzzle);
    LogicSolver::TechniqueCounts counts;
    LogicSolver::Level level = LogicSolver::Level::Easy;
    for (const LogicSolver::Step& step : explanation.steps) {
        const std::string text = LogicSolver::DescribeStep(step);
        ++counts[Index(step.technique)];
        level = std::max(level, LogicSolver::LevelOf(step.technique));
        if (IsPlacement(step.technique)) {
            const LogicSolver::StepCell& cell = step.cells.items[0];
            if (filled[cell.row][cell.column] != 0 || exact[cell.row][cell.column] != step.digit) {
                return testing::AssertionFailure() << "wrong placement: " << text;
            }
            filled[cell.row][cell.column] = step.digit;
        } else if (step.technique == Technique::Guess) {
            const std::string cells = BoardText(filled);
            const int blanks = static_cast<int>(std::count(cells.begin(), cells.end(), '0'));
            if (step.guessedCells != blanks) {
                return testing::AssertionFailure() << text << " but " << blanks << " cells were blank";
            }
            filled = exact;
        } else if (step.removals.count == 0) {
            return testing::AssertionFailure() << "no removal: " << text;
        }
        for (const LogicSolver::Removal& removal : step.removals) {
            const int solutionBit = 1 << (exact[removal.row][removal.column] - 1);
            if (filled[removal.row][removal.column] != 0 || removal.digits == 0 ||
                (removal.digits & solutionBit) != 0) {
                return testing::AssertionFailure() << "wrong removal: " << text;
            }
        }
    }
    testing::AssertionResult complete = SameBoard(exact, filled);
    if (!complete) {
        return complete << " after the last step";
    }
    for (int technique = 0; technique < LogicSolver::TECHNIQUE_COUNT; ++technique) {
        if (counts[technique] != explanation.rating.counts[technique]) {
            return testing::AssertionFailure()
                   << "count of " << technique << " is " << explanation.rating.counts[technique] << ", steps "
                   << counts[technique];
        }
    }
    if (level != explanation.rating.level) {
        return testing::AssertionFailure() << "level " << LogicSolver::LevelName(explanation.rating.level) << ", steps "
                                           << LogicSolver::LevelName(level);
    }
    return testing::AssertionSuccess();
}

// True when naked and hidden singles alone fill the puzzle: an independent,
// plain version on text cells with candidates recomputed from the placed digits.
bool SolvesBySingles(std::string cells)
{
    std::vector<std::vector<int>> houses(27);
    const auto housesOf = [](int cell) {
        return std::vector<int>{cell / 9, 9 + cell % 9, 18 + cell / 27 * 3 + cell % 9 / 3};
    };
    for (int cell = 0; cell < 81; ++cell) {
        for (const int house : housesOf(cell)) {
            houses[house].push_back(cell);
        }
    }
    for (bool progress = true; progress;) {
        progress = false;
        std::vector<std::string> fitting(81);
        for (int cell = 0; cell < 81; ++cell) {
            for (char digit = '1'; digit <= '9' && cells[cell] == '.'; ++digit) {
                bool fits = true;
                for (const int house : housesOf(cell)) {
                    for (const int peer : houses[house]) {
                        fits = fits && cells[peer] != digit;
                    }
                }
                if (fits) {
                    fitting[cell] += digit;
                }
            }
        }
        for (int cell = 0; cell < 81; ++cell) {
            if (fitting[cell].size() == 1) {
                cells[cell] = fitting[cell][0];
                progress = true;
            }
        }
        for (const std::vector<int>& house : houses) {
            for (char digit = '1'; digit <= '9'; ++digit) {
                std::vector<int> places;
                for (const int cell : house) {
                    if (fitting[cell].find(digit) != std::string::npos) {
                        places.push_back(cell);
                    }
                }
                if (places.size() == 1) {
                    cells[places[0]] = digit;
                    progress = true;
                }
            }
        }
    }
    return cells.find('.') == std::string::npos;
}

TEST(LogicSolverTechniques, EachTechniqueSolvesAPuzzleThatNeedsIt)
{
    const std::vector<TechniqueCase> cases = ReadTechniqueCases();
    for (int technique = 0; technique < LogicSolver::TECHNIQUE_COUNT; ++technique) {
        const std::string name = LogicSolver::TechniqueName(static_cast<Technique>(technique));
        bool found = false;
        for (const TechniqueCase& c : cases) {
            if (c.technique == name) {
                SCOPED_TRACE(name + " " + c.puzzle);
                found = true;
                const LogicSolver::Explanation explanation = LogicSolver::Explain(BoardFromText(c.puzzle));
                EXPECT_TRUE(IsSoundExplanation(c.puzzle, explanation));
                int hardest = -1;
                for (int used = 0; used < Index(Technique::Guess); ++used) {
                    hardest = explanation.rating.counts[used] > 0 ? used : hardest;
                }
                if (technique != Index(Technique::Guess)) {
                    EXPECT_EQ(technique, hardest);
                }
                EXPECT_GT(explanation.rating.counts[technique], 0);
                EXPECT_EQ(c.level, LogicSolver::LevelName(explanation.rating.level));
            }
        }
        EXPECT_TRUE(found) << "no puzzle for " << name;
    }
}

TEST(LogicSolverRating, ExactlyThePuzzlesThatSinglesSolveAreEasy)
{
    int easy = 0;
    int other = 0;
    for (const std::string& puzzle : ReadPuzzles("logic/seventeen_clues_60.txt")) {
        SCOPED_TRACE(puzzle);
        const LogicSolver::Explanation explanation = LogicSolver::Explain(BoardFromText(puzzle));
        EXPECT_TRUE(IsSoundExplanation(puzzle, explanation));
        const bool isEasy = explanation.rating.level == LogicSolver::Level::Easy;
        EXPECT_EQ(SolvesBySingles(puzzle), isEasy);
        ++(isEasy ? easy : other);
    }
    // The slice holds both kinds, or the test would prove nothing.
    EXPECT_GT(easy, 0);
    EXPECT_GT(other, 0);
}

TEST(LogicSolverRating, NoTop95PuzzleIsEasy)
{
    const std::vector<std::string> puzzles = ReadPuzzles("solver/top95.txt");
    EXPECT_EQ(95U, puzzles.size());
    for (const std::string& puzzle : puzzles) {
        SCOPED_TRACE(puzzle);
        const LogicSolver::Explanation explanation = LogicSolver::Explain(BoardFromText(puzzle));
        EXPECT_TRUE(IsSoundExplanation(puzzle, explanation));
        EXPECT_NE(LogicSolver::Level::Easy, explanation.rating.level);
        EXPECT_EQ(LogicSolver::FormatRating(explanation.rating),
                  LogicSolver::FormatRating(LogicSolver::RateUnique(BoardFromText(puzzle), explanation.solution)));
    }
}

TEST(LogicSolverRatingDeathTest, RateUniqueNeedsACompleteSolutionKeepingTheGivens)
{
    const Sudoku::Board puzzle = BoardFromText(test_boards::SAMPLE);
    Sudoku::Board changedGiven = BoardFromText(test_boards::SAMPLE_SOLUTION);
    changedGiven[1][1] = changedGiven[1][1] % 9 + 1;
    Sudoku::Board withBlank = BoardFromText(test_boards::SAMPLE_SOLUTION);
    withBlank[9][9] = 0;
    EXPECT_DEATH(LogicSolver::RateUnique(puzzle, changedGiven), "Completes\\(puzzle, solution\\)");
    EXPECT_DEATH(LogicSolver::RateUnique(puzzle, withBlank), "Completes\\(puzzle, solution\\)");
}

TEST(LogicSolverRating, BoardsWithoutOneSolution)
{
    struct Case {
        const char* name;
        std::string board;
        LogicSolver::Outcome outcome;
        const char* text;
    };
    const std::string seventeen = ReadPuzzles("logic/seventeen_clues_60.txt").at(0);
    std::string lessThanSeventeen = seventeen;
    lessThanSeventeen[seventeen.find_first_not_of('.')] = '.';
    std::string stuckCell = std::string(81, '.');
    stuckCell.replace(0, 8, "12345678");
    stuckCell[17] = '9';
    std::string repeatedGiven = seventeen;
    repeatedGiven[seventeen.find_first_not_of('.') - 1] = seventeen[seventeen.find_first_not_of('.')];
    const std::vector<Case> cases = {
        {"empty board", std::string(81, '.'), LogicSolver::Outcome::NotUnique, "not unique"},
        {"a 17-clue puzzle less one given", lessThanSeventeen, LogicSolver::Outcome::NotUnique, "not unique"},
        {"r1c9 has no candidate", stuckCell, LogicSolver::Outcome::NoSolution, "no solution"},
        {"a digit twice in row 1", repeatedGiven, LogicSolver::Outcome::NoSolution, "no solution"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LogicSolver::Rating rating = LogicSolver::Rate(BoardFromText(c.board));
        EXPECT_EQ(c.outcome, rating.outcome);
        EXPECT_EQ(c.text, LogicSolver::FormatRating(rating));
        const LogicSolver::Explanation explanation = LogicSolver::Explain(BoardFromText(c.board));
        EXPECT_EQ(c.outcome, explanation.rating.outcome);
        EXPECT_TRUE(explanation.steps.empty());
        EXPECT_TRUE(SameBoard(Sudoku::Board(), explanation.solution));
    }
}

TEST(LogicSolverRating, CompleteGridIsEasyWithoutSteps)
{
    const LogicSolver::Explanation explanation = LogicSolver::Explain(BoardFromText(test_boards::SAMPLE_SOLUTION));
    EXPECT_EQ("easy", LogicSolver::FormatRating(explanation.rating));
    EXPECT_TRUE(explanation.steps.empty());
    EXPECT_TRUE(SameBoard(BoardFromText(test_boards::SAMPLE_SOLUTION), explanation.solution));
}

TEST(LogicSolverRating, ValueAboveNineRaises)
{
    Sudoku::Board board = BoardFromText(test_boards::SAMPLE);
    board[5][5] = 10;
    EXPECT_EQ(INDEX_OUT_OF_RANGE, ConstraintMessage([&] { LogicSolver::Rate(board); }));
    EXPECT_EQ(INDEX_OUT_OF_RANGE, ConstraintMessage([&] { LogicSolver::Explain(board); }));
}

TEST(LogicSolverText, RatingNamesEveryTechniqueUsedInOrder)
{
    LogicSolver::Rating medium;
    medium.level = LogicSolver::Level::Medium;
    medium.counts[Index(Technique::NakedSingle)] = 20;
    medium.counts[Index(Technique::HiddenSingle)] = 31;
    medium.counts[Index(Technique::Pointing)] = 2;
    EXPECT_EQ("medium naked-single=20 hidden-single=31 pointing=2", LogicSolver::FormatRating(medium));

    LogicSolver::Rating expert;
    expert.level = LogicSolver::Level::Expert;
    for (int technique = 0; technique < LogicSolver::TECHNIQUE_COUNT; ++technique) {
        expert.counts[technique] = technique + 1;
    }
    EXPECT_EQ(
        "expert naked-single=1 hidden-single=2 pointing=3 claiming=4 naked-pair=5 hidden-pair=6 naked-triple=7 "
        "hidden-triple=8 naked-quad=9 hidden-quad=10 x-wing=11 swordfish=12 xy-wing=13 guess=14",
        LogicSolver::FormatRating(expert));
}

LogicSolver::StepCell At(int row, int column, LogicSolver::DigitSet candidates = 0)
{
    return {static_cast<Sudoku::Digit>(row), static_cast<Sudoku::Digit>(column), candidates};
}

LogicSolver::Removal Take(int row, int column, LogicSolver::DigitSet digits)
{
    return {static_cast<Sudoku::Digit>(row), static_cast<Sudoku::Digit>(column), digits};
}

LogicSolver::House InHouse(LogicSolver::HouseKind kind, int index)
{
    return {kind, static_cast<Sudoku::Digit>(index)};
}

// Bits of the digits written as decimal digits, e.g. Set(37) = {3,7}.
LogicSolver::DigitSet Set(int digits)
{
    LogicSolver::DigitSet set = 0;
    for (; digits > 0; digits /= 10) {
        set = static_cast<LogicSolver::DigitSet>(set | 1 << (digits % 10 - 1));
    }
    return set;
}

TEST(LogicSolverText, StepDescriptions)
{
    using K = LogicSolver::HouseKind;
    struct Case {
        Technique technique;
        int digit;
        int digits;
        std::vector<LogicSolver::StepCell> cells;
        std::vector<LogicSolver::House> houses;
        std::vector<LogicSolver::Removal> removals;
        const char* text;
    };
    const std::vector<Case> cases = {
        {Technique::NakedSingle, 7, 0, {At(3, 5)}, {}, {}, "naked-single: r3c5 = 7"},
        {Technique::HiddenSingle, 7, 0, {At(3, 5)}, {InHouse(K::Box, 2)}, {}, "hidden-single: r3c5 = 7 (box 2)"},
        {Technique::Pointing,
         4,
         0,
         {At(2, 1), At(2, 3)},
         {InHouse(K::Box, 1), InHouse(K::Row, 2)},
         {Take(2, 4, Set(4)), Take(2, 7, Set(4))},
         "pointing: 4 in box 1 row 2 removes r2c4 r2c7"},
        {Technique::Claiming,
         4,
         0,
         {At(2, 1), At(2, 3)},
         {InHouse(K::Row, 2), InHouse(K::Box, 1)},
         {Take(1, 2, Set(4)), Take(3, 3, Set(4))},
         "claiming: 4 in row 2 box 1 removes r1c2 r3c3"},
        {Technique::NakedPair,
         0,
         37,
         {At(1, 2), At(1, 5)},
         {InHouse(K::Row, 1)},
         {Take(1, 7, Set(3)), Take(1, 8, Set(37)), Take(1, 9, Set(7))},
         "naked-pair: {3,7} in r1c2 r1c5 (row 1) removes 3 from r1c7 r1c8, 7 from r1c8 r1c9"},
        {Technique::HiddenTriple,
         0,
         145,
         {At(4, 4), At(4, 5), At(6, 4)},
         {InHouse(K::Box, 5)},
         {Take(4, 4, Set(36)), Take(4, 5, Set(36)), Take(6, 4, Set(89))},
         "hidden-triple: {1,4,5} in r4c4 r4c5 r6c4 (box 5) removes {3,6} from r4c4 r4c5, {8,9} from r6c4"},
        {Technique::XWing,
         6,
         0,
         {At(2, 5), At(2, 7), At(6, 5), At(6, 7)},
         {InHouse(K::Row, 2), InHouse(K::Row, 6), InHouse(K::Column, 5), InHouse(K::Column, 7)},
         {Take(1, 5, Set(6)), Take(8, 7, Set(6))},
         "x-wing: 6 in rows 2,6 columns 5,7 removes r1c5 r8c7"},
        {Technique::Swordfish,
         8,
         0,
         {At(2, 2), At(4, 5), At(6, 9), At(2, 9), At(4, 2), At(6, 5)},
         {InHouse(K::Column, 2), InHouse(K::Column, 5), InHouse(K::Column, 9), InHouse(K::Row, 2), InHouse(K::Row, 4),
          InHouse(K::Row, 6)},
         {Take(5, 2, Set(8))},
         "swordfish: 8 in columns 2,5,9 rows 2,4,6 removes r5c2"},
        {Technique::XYWing,
         4,
         0,
         {At(4, 7, Set(89)), At(4, 5, Set(48)), At(6, 9, Set(49))},
         {},
         {Take(4, 9, Set(4)), Take(6, 4, Set(4))},
         "xy-wing: pivot r4c7 {8,9} wings r4c5 {4,8} r6c9 {4,9} removes 4 from r4c9 r6c4"},
    };
    for (const Case& c : cases) {
        LogicSolver::Step step;
        step.technique = c.technique;
        step.digit = static_cast<Sudoku::Digit>(c.digit);
        step.digits = Set(c.digits);
        for (const LogicSolver::StepCell& cell : c.cells) {
            step.cells.Add(cell);
        }
        for (const LogicSolver::House& house : c.houses) {
            step.houses.Add(house);
        }
        for (const LogicSolver::Removal& removal : c.removals) {
            step.removals.Add(removal);
        }
        EXPECT_EQ(c.text, LogicSolver::DescribeStep(step));
    }
    LogicSolver::Step guess;
    guess.technique = Technique::Guess;
    guess.guessedCells = 45;
    EXPECT_EQ("guess: the remaining 45 cells from the exact solver", LogicSolver::DescribeStep(guess));
}

TEST(LogicSolverRating, AnExpiredDeadlineStopsRatingAndExplaining)
{
    const Cancellation expired = Cancellation().WithDeadline(Cancellation::Clock::now());
    const Sudoku::Board puzzle = BoardFromText(test_boards::SAMPLE);
    for (int operation = 0; operation < 2; ++operation) {
        try {
            if (operation == 0) {
                LogicSolver::Rate(puzzle, expired);
            } else {
                LogicSolver::Explain(puzzle, expired);
            }
            ADD_FAILURE() << "operation " << operation << " was not cancelled";
        } catch (const Cancellation::Cancelled& cancelled) {
            EXPECT_EQ(Cancellation::Reason::TimedOut, cancelled.reason);
        }
    }
}

}  // namespace
