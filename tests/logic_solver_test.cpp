// The logical solver on both scales: every technique of the community's
// ladder on a puzzle that needs it, the soundness of every step, ratings of
// public lists, boards without one solution, and the text of steps and ratings.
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
    // SUDOKU_TEST_DATA_DIR has to be a string literal, because it is joined to "/" at compile time
    // before the name is added.
    std::ifstream in(SUDOKU_TEST_DATA_DIR "/" + name);
    // This check doesn't stop the function: an unreadable file gives an empty list. Callers
    // therefore need a check of their own on what they got, since a loop over no puzzles would
    // pass.
    EXPECT_TRUE(in.good()) << "cannot read " << name;
    std::vector<std::string> puzzles;
    std::string line;
    while (std::getline(in, line)) {
        // The length must be exactly 81, so a puzzle with a trailing space or carriage return is
        // dropped silently, just like a comment.
        if (line.size() == 81 && line.find_first_not_of(".0123456789") == std::string::npos) {
            puzzles.push_back(line);
        }
    }
    return puzzles;
}

// One line of techniques.txt. The technique is kept as text and compared with
// LogicSolver::TechniqueName, so its spelling must match that name exactly.
struct TechniqueCase {
    std::string technique;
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
            // Fields are split at white space, so neither may contain a blank, and text after the
            // second field is ignored.
            fields >> c.technique >> c.puzzle;
            cases.push_back(c);
        }
    }
    return cases;
}

// The enumerator's value is the position in a TechniqueCounts, so reordering the enumeration moves
// the counts with it.
int Index(Technique technique)
{
    return static_cast<int>(technique);
}

// Replays the explanation on the puzzle: every placement fills a blank cell
// with the solution's digit, every removal names a blank cell and spares the
// solution's digit, the guess fills exactly the cells left, the counts agree
// with the steps, and the solution is the exact solver's.
testing::AssertionResult IsSoundExplanation(const std::string& puzzle, const LogicSolver::Explanation& explanation)
{
    Sudoku::Board exact;
    // The exact solver runs only when the logical solver claims success, and its board is the
    // reference for the checks that follow.
    if (explanation.rating.outcome != LogicSolver::Outcome::Solved || !Solver::Solve(BoardFromText(puzzle), exact)) {
        return testing::AssertionFailure() << "not solved";
    }
    const testing::AssertionResult sameSolution = SameBoard(exact, explanation.solution);
    if (!sameSolution) {
        return sameSolution;
    }
    // Two records are replayed side by side: the digits placed so far and the candidates still
    // open. Both start from the givens, as the solver's path does.
    Sudoku::Board filled = BoardFromText(puzzle);
    rating::CandidateGrid grid(filled);
    LogicSolver::TechniqueCounts counts;
    for (const LogicSolver::Step& step : explanation.steps) {
        const std::string text = LogicSolver::DescribeStep(step);
        ++counts[Index(step.technique)];
        bool removesAll = true;
        bool sparesSolution = true;
        // Candidates are taken off the grid while the step is read, so one that an earlier step
        // had already removed is reported as a wrong removal. A step that claims old work as its
        // own can't pass.
        step.removes.ForEach([&](rating::Cell c, rating::Digit d) {
            removesAll = removesAll && grid.Has(c, d);
            // Rows and columns of a rating::Cell count from 0 and those of a board from 1, hence
            // the added 1.
            sparesSolution = sparesSolution && exact[rating::RowOf(c) + 1][rating::ColumnOf(c) + 1] != d;
            grid.Remove(c, d);
        });
        if (!removesAll || !sparesSolution) {
            return testing::AssertionFailure() << "wrong removal: " << text;
        }
        // Removals are handled first, so a step that both removes and places is checked against
        // the grid after its own removals.
        if (step.Places()) {
            const int row = rating::RowOf(step.cell) + 1;
            const int column = rating::ColumnOf(step.cell) + 1;
            if (filled[row][column] != 0 || exact[row][column] != step.digit || !grid.Has(step.cell, step.digit)) {
                return testing::AssertionFailure() << "wrong placement: " << text;
            }
            filled[row][column] = step.digit;
            // The grid must follow each placement, or the candidate checks of later steps would
            // run against an outdated position.
            grid.Place(step.cell, step.digit);
        } else if (step.technique == Technique::Guess) {
            const std::string cells = BoardText(filled);
            const int blanks = static_cast<int>(std::count(cells.begin(), cells.end(), '0'));
            // Only the number of guessed cells is compared, not which cells they are.
            if (step.guessed.Count() != blanks) {
                return testing::AssertionFailure() << text << " but " << blanks << " cells were blank";
            }
            // The board is full from here on, so a placement listed after the guess fails as a
            // cell that isn't blank.
            filled = exact;
        } else if (step.removes.Empty()) {
            return testing::AssertionFailure() << "no removal: " << text;
        }
    }
    // Sound steps can still stop short of the end, and this catches it. Explanations passed in
    // must therefore be asked for with a step limit of 0, which the tests use for the whole path.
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
    return testing::AssertionSuccess();
}

// True when naked and hidden singles alone fill the puzzle: an independent,
// plain version on text cells with candidates recomputed from the placed digits.
bool SolvesBySingles(std::string cells)
{
    // Houses 0 to 8 are the rows, 9 to 17 the columns and 18 to 26 the boxes.
    std::vector<std::vector<int>> houses(27);
    const auto housesOf = [](int cell) {
        // Cell 40, the centre, gives row 40 / 9 = 4, column 9 + 4 = 13 and box 18 + 1 * 3 + 4 / 3
        // = 22. The integer divisions must run left to right: 40 / 27 * 3 is 3, the first box of
        // the middle band.
        return std::vector<int>{cell / 9, 9 + cell % 9, 18 + cell / 27 * 3 + cell % 9 / 3};
    };
    for (int cell = 0; cell < 81; ++cell) {
        for (const int house : housesOf(cell)) {
            houses[house].push_back(cell);
        }
    }
    // Each pass works out the fitting digits once, then places from that snapshot. A pass that
    // reports progress has filled at least one blank cell, so the loop ends.
    for (bool progress = true; progress;) {
        progress = false;
        std::vector<std::string> fitting(81);
        for (int cell = 0; cell < 81; ++cell) {
            // Only '.' counts as blank here. A filled cell keeps an empty list, so neither search
            // below can choose it again.
            for (char digit = '1'; digit <= '9' && cells[cell] == '.'; ++digit) {
                bool fits = true;
                for (const int house : housesOf(cell)) {
                    for (const int peer : houses[house]) {
                        // The cell is among its own peers, which is harmless because it holds '.'
                        // while it is being tested.
                        fits = fits && cells[peer] != digit;
                    }
                }
                if (fits) {
                    fitting[cell] += digit;
                }
            }
        }
        // Naked singles: just one digit fits the cell.
        for (int cell = 0; cell < 81; ++cell) {
            if (fitting[cell].size() == 1) {
                cells[cell] = fitting[cell][0];
                progress = true;
            }
        }
        // Hidden singles: just one cell of the house takes the digit. The lists are not refreshed
        // after the naked singles, so a cell may be written twice in a pass; in a puzzle with one
        // solution both deductions give the same digit.
        for (const std::vector<int>& house : houses) {
            for (char digit = '1'; digit <= '9'; ++digit) {
                std::vector<int> places;
                for (const int cell : house) {
                    if (fitting[cell].find(digit) != std::string::npos) {
                        places.push_back(cell);
                    }
                }
                // A digit already in the house fits none of its blank cells, so it yields no
                // places and is passed over.
                if (places.size() == 1) {
                    cells[places[0]] = digit;
                    progress = true;
                }
            }
        }
    }
    return cells.find('.') == std::string::npos;
}

TEST(LogicSolverTechniques, EachListedPuzzleUsesItsTechniqueOnTheCommunitysScale)
{
    const std::vector<TechniqueCase> cases = ReadTechniqueCases();
    // Guards against a missing or emptied list, with which the loop below would check nothing.
    EXPECT_GE(cases.size(), 10U);
    for (const TechniqueCase& c : cases) {
        SCOPED_TRACE(c.technique + " " + c.puzzle);
        // The 0 asks for the whole path; a positive number would cut it after that many steps and
        // the replay would find the board incomplete.
        const LogicSolver::Explanation explanation =
            LogicSolver::Explain(BoardFromText(c.puzzle), LogicSolver::Scale::Community, 0, Cancellation());
        EXPECT_TRUE(IsSoundExplanation(c.puzzle, explanation));
        bool used = false;
        for (const LogicSolver::Step& step : explanation.steps) {
            used = used || c.technique == LogicSolver::TechniqueName(step.technique);
        }
        EXPECT_TRUE(used);
    }
}

TEST(LogicSolverRating, OnlyThePuzzlesThatSinglesSolveAreEasy)
{
    int easy = 0;
    int other = 0;
    for (const std::string& puzzle : ReadPuzzles("logic/seventeen_clues_60.txt")) {
        SCOPED_TRACE(puzzle);
        const LogicSolver::Explanation explanation =
            LogicSolver::Explain(BoardFromText(puzzle), LogicSolver::Scale::Players, 0, Cancellation());
        EXPECT_TRUE(IsSoundExplanation(puzzle, explanation));
        const bool isEasy = explanation.rating.level == LogicSolver::Level::Easy;
        // A long singles-only path may pass easy's score cap: medium.
        if (SolvesBySingles(puzzle)) {
            // Comparing with "at most" relies on the levels being declared from easier to harder.
            EXPECT_LE(explanation.rating.level, LogicSolver::Level::Medium);
        } else {
            EXPECT_FALSE(isEasy);
        }
        // The conditional picks the counter itself, not a copy, so the increment reaches easy or
        // other.
        ++(isEasy ? easy : other);
    }
    // The slice holds both kinds, or the test would prove nothing.
    EXPECT_GT(easy, 0);
    EXPECT_GT(other, 0);
}

TEST(LogicSolverRating, NoTop95PuzzleIsEasy)
{
    const std::vector<std::string> puzzles = ReadPuzzles("solver/top95.txt");
    // An exact count, so a line that ReadPuzzles skipped as malformed shows up as well as a
    // missing file.
    EXPECT_EQ(95U, puzzles.size());
    for (const std::string& puzzle : puzzles) {
        SCOPED_TRACE(puzzle);
        const LogicSolver::Explanation explanation =
            LogicSolver::Explain(BoardFromText(puzzle), LogicSolver::Scale::Players, 0, Cancellation());
        EXPECT_TRUE(IsSoundExplanation(puzzle, explanation));
        EXPECT_NE(LogicSolver::Level::Easy, explanation.rating.level);
        // RateUnique, given the solution, rates as Explain does.
        const LogicSolver::Rating rating =
            LogicSolver::RateUnique(BoardFromText(puzzle), explanation.solution, Cancellation());
        EXPECT_EQ(explanation.rating.level, rating.level);
        EXPECT_EQ(explanation.rating.score, rating.score);
        EXPECT_EQ(explanation.rating.counts, rating.counts);
    }
}

// GoogleTest runs suites whose names end in DeathTest before the others, so the suffix matters.
TEST(LogicSolverRatingDeathTest, RateUniqueNeedsACompleteSolutionKeepingTheGivens)
{
    const Sudoku::Board puzzle = BoardFromText(test_boards::SAMPLE);
    Sudoku::Board changedGiven = BoardFromText(test_boards::SAMPLE_SOLUTION);
    // Turns 1 to 8 into the next digit and 9 into 1, so the cell stays filled with a valid digit
    // but differs from the solution.
    changedGiven[1][1] = changedGiven[1][1] % 9 + 1;
    Sudoku::Board withBlank = BoardFromText(test_boards::SAMPLE_SOLUTION);
    withBlank[9][9] = 0;
    // The pattern is a regular expression matched against the error output; the doubled
    // backslashes make the parentheses literal.
    EXPECT_DEATH(LogicSolver::RateUnique(puzzle, changedGiven, Cancellation()), "Completes\\(puzzle, solution\\)");
    EXPECT_DEATH(LogicSolver::RateUnique(puzzle, withBlank, Cancellation()), "Completes\\(puzzle, solution\\)");
}

TEST(LogicSolverRating, BoardsWithoutOneSolution)
{
    struct Case {
        const char* name;
        std::string board;
        LogicSolver::Outcome outcome;
        const char* text;
    };
    // at() throws if the file gave no puzzles, where indexing would be undefined behaviour.
    const std::string seventeen = ReadPuzzles("logic/seventeen_clues_60.txt").at(0);
    std::string lessThanSeventeen = seventeen;
    // Sixteen givens remain, too few for a single solution, while the puzzle's own solution still
    // fits.
    lessThanSeventeen[seventeen.find_first_not_of('.')] = '.';
    std::string stuckCell = std::string(81, '.');
    stuckCell.replace(0, 8, "12345678");
    // Position 17 is r2c9. The row rules out 1 to 8 for r1c9 and this 9 rules out the last digit,
    // although no given is repeated.
    stuckCell[17] = '9';
    std::string repeatedGiven = seventeen;
    // Copies the first given into the blank cell before it. This needs the first given to lie in
    // row 1 but not in its first column.
    repeatedGiven[seventeen.find_first_not_of('.') - 1] = seventeen[seventeen.find_first_not_of('.')];
    const std::vector<Case> cases = {
        {"empty board", std::string(81, '.'), LogicSolver::Outcome::NotUnique, "not unique"},
        {"a 17-clue puzzle less one given", lessThanSeventeen, LogicSolver::Outcome::NotUnique, "not unique"},
        {"r1c9 has no candidate", stuckCell, LogicSolver::Outcome::NoSolution, "no solution"},
        {"a digit twice in row 1", repeatedGiven, LogicSolver::Outcome::NoSolution, "no solution"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LogicSolver::Rating rating = LogicSolver::Rate(BoardFromText(c.board), Cancellation());
        EXPECT_EQ(c.outcome, rating.outcome);
        EXPECT_EQ(c.text, LogicSolver::FormatRating(rating));
        const LogicSolver::Explanation explanation =
            LogicSolver::Explain(BoardFromText(c.board), LogicSolver::Scale::Players, 0, Cancellation());
        EXPECT_EQ(c.outcome, explanation.rating.outcome);
        EXPECT_TRUE(explanation.steps.empty());
        // A failed explanation must leave the solution as a default board, not a partly filled
        // one.
        EXPECT_TRUE(SameBoard(Sudoku::Board(), explanation.solution));
    }
}

TEST(LogicSolverRating, CompleteGridIsEasyWithoutSteps)
{
    const LogicSolver::Explanation explanation = LogicSolver::Explain(BoardFromText(test_boards::SAMPLE_SOLUTION),
                                                                      LogicSolver::Scale::Players, 0, Cancellation());
    // Techniques with a count of zero are left out of the text, so only the level remains.
    EXPECT_EQ("easy", LogicSolver::FormatRating(explanation.rating));
    EXPECT_TRUE(explanation.steps.empty());
    EXPECT_TRUE(SameBoard(BoardFromText(test_boards::SAMPLE_SOLUTION), explanation.solution));
}

TEST(LogicSolverRating, ValueAboveNineRaises)
{
    Sudoku::Board board = BoardFromText(test_boards::SAMPLE);
    board[5][5] = 10;
    EXPECT_EQ(INDEX_OUT_OF_RANGE, ConstraintMessage([&] { LogicSolver::Rate(board, Cancellation()); }));
    for (const LogicSolver::Scale scale : {LogicSolver::Scale::Players, LogicSolver::Scale::Community}) {
        EXPECT_EQ(INDEX_OUT_OF_RANGE,
                  ConstraintMessage([&] { LogicSolver::Explain(board, scale, 0, Cancellation()); }));
    }
}

TEST(LogicSolverText, RatingNamesEveryTechniqueUsedInOrder)
{
    LogicSolver::Rating medium;
    medium.level = LogicSolver::Level::Medium;
    medium.counts[Index(Technique::NakedSingle)] = 20;
    medium.counts[Index(Technique::HiddenSingle)] = 31;
    medium.counts[Index(Technique::Pointing)] = 2;
    medium.counts[Index(Technique::FullHouse)] = 5;
    // The order is that of the players' scale, not the order in which the counts were set. On the
    // community's scale below, hidden singles come first and full houses are not listed.
    EXPECT_EQ("medium full-house=5 naked-single=20 hidden-single=31 pointing=2", LogicSolver::FormatRating(medium));
    medium.scale = LogicSolver::Scale::Community;
    EXPECT_EQ("medium hidden-single=31 naked-single=20 pointing=2", LogicSolver::FormatRating(medium));

    LogicSolver::Rating expert;
    expert.scale = LogicSolver::Scale::Community;
    expert.level = LogicSolver::Level::Extreme;
    for (int technique = 0; technique < LogicSolver::COMMUNITY_TECHNIQUE_COUNT; ++technique) {
        // Each count is its position plus 1, from hidden-single=1 to guess=37, so a swapped,
        // missing or misnamed technique changes the text.
        expert.counts[technique] = technique + 1;
    }
    EXPECT_EQ(
        "extreme hidden-single=1 direct-pointing=2 direct-claiming=3 direct-hidden-pair=4 naked-single=5 "
        "direct-hidden-triple=6 pointing=7 claiming=8 naked-pair=9 x-wing=10 hidden-pair=11 naked-triple=12 "
        "swordfish=13 hidden-triple=14 xy-wing=15 xyz-wing=16 unique-rectangle=17 unique-loop=18 naked-quad=19 "
        "jellyfish=20 hidden-quad=21 bug=22 aligned-pair-exclusion=23 generalized-x-wing=24 bidirectional-x-cycle=25 "
        "bidirectional-y-cycle=26 turbot-fish=27 forcing-x-chain=28 bidirectional-cycle=29 forcing-chain=30 "
        "aligned-triple-exclusion=31 "
        "nishio-forcing-chain=32 multiple-forcing-chains=33 dynamic-forcing-chains=34 "
        "dynamic-forcing-chains-plus=35 nested-forcing-chains=36 guess=37",
        LogicSolver::FormatRating(expert));
}

TEST(LogicSolverText, StepsSayTheirTechniqueAndWhatTheyDo)
{
    const LogicSolver::Explanation explanation = LogicSolver::Explain(
        BoardFromText("....3..4...3..46..4..951...6..7..48..4..6..3..52..3..9...195..6..54..3...9..8...."),
        LogicSolver::Scale::Community, 0, Cancellation());
    // Fatal, because steps 0 and 29 are read below.
    ASSERT_EQ(58U, explanation.steps.size());
    EXPECT_EQ("hidden-single: r3c9 = 3 (box 3)", LogicSolver::DescribeStep(explanation.steps[0]));
    // If r2c2 is 1, r1c3 must be 7; if it is 8, r7c2 must be 7. Either way one wing holds 7, so
    // cells that see both wings lose it: r1c2 by row and column, r3c2 by box and column, r9c3 by
    // column and box.
    EXPECT_EQ("xy-wing: pivot r2c2 {1,8} wings r1c3 {1,7} r7c2 {7,8} removes 7 from r1c2 r3c2 r9c3",
              LogicSolver::DescribeStep(explanation.steps[29]));
    EXPECT_EQ(4.2, explanation.steps[29].difficulty);
    EXPECT_EQ("XY-Wing", explanation.steps[29].scaleName);
    // std::to_string writes six decimals, so 4.5 becomes "4.500000" and its first three characters
    // are compared. This cuts rather than rounds, and suits values below 10 only.
    EXPECT_EQ("4.5/1.2/1.2", std::to_string(explanation.rating.er).substr(0, 3) + "/" +
                                 std::to_string(explanation.rating.ep).substr(0, 3) + "/" +
                                 std::to_string(explanation.rating.ed).substr(0, 3));
    LogicSolver::Step guess;
    guess.technique = Technique::Guess;
    for (rating::Cell c = 0; c < 45; ++c) {
        guess.guessed.Add(c);
    }
    EXPECT_EQ("guess: the remaining 45 cells from the exact solver", LogicSolver::DescribeStep(guess));
}

TEST(LogicSolverText, ExplainStopsAfterTheStepsAsked)
{
    const Sudoku::Board puzzle =
        BoardFromText("....3..4...3..46..4..951...6..7..48..4..6..3..52..3..9...195..6..54..3...9..8....");
    const LogicSolver::Explanation first =
        LogicSolver::Explain(puzzle, LogicSolver::Scale::Community, 1, Cancellation());
    ASSERT_EQ(1U, first.steps.size());
    // The outcome speaks of the puzzle, not of the listed steps, so it is Solved even when the
    // list stops after one.
    EXPECT_EQ(LogicSolver::Outcome::Solved, first.rating.outcome);
    EXPECT_EQ("hidden-single: r3c9 = 3 (box 3)", LogicSolver::DescribeStep(first.steps[0]));
    const LogicSolver::Explanation players =
        LogicSolver::Explain(puzzle, LogicSolver::Scale::Players, 2, Cancellation());
    ASSERT_EQ(2U, players.steps.size());
}

TEST(LogicSolverRating, AnExpiredDeadlineStopsRatingAndExplaining)
{
    // The deadline has passed by the time either operation first looks at it, so the test doesn't
    // depend on the speed of the machine.
    const Cancellation expired = Cancellation().WithDeadline(Cancellation::Clock::now());
    const Sudoku::Board puzzle = BoardFromText(test_boards::SAMPLE);
    for (int operation = 0; operation < 2; ++operation) {
        try {
            if (operation == 0) {
                LogicSolver::Rate(puzzle, expired);
            } else {
                LogicSolver::Explain(puzzle, LogicSolver::Scale::Community, 0, expired);
            }
            // Reached only when nothing was thrown. An exception of another type isn't caught here
            // and fails the test through GoogleTest.
            ADD_FAILURE() << "operation " << operation << " was not cancelled";
        } catch (const Cancellation::Cancelled& cancelled) {
            EXPECT_EQ(Cancellation::Reason::TimedOut, cancelled.reason);
        }
    }
}

}  // namespace
