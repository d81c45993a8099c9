// The generator: puzzles fixed by seed and index, unique and minimal, clue
// targets, the symmetric pattern, the level filter, the grid they come from,
// the guard around the engine's random sequence, and failure.
#include "generator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "solver.h"
#include "test_boards.h"
#include "test_support.h"

namespace {

using test_boards::BoardText;
using test_boards::IsCompleteGrid;
using test_support::SameBoard;

// Fixed so that every run checks the same puzzles. The clue and level tests also need a puzzle to
// be found for it within the attempt limit, so another value may change their outcome or running
// time.
const std::uint64_t SEED = 20240521;

// Passes RunUnguarded as the guard, so it is meant for calls that do not overlap. The threaded
// test hands Generate a locking guard instead and uses this helper only after its threads have
// been joined.
Generator::Result Make(std::uint64_t seed, std::uint64_t index, const Generator::Options& options = {})
{
    return Generator::Generate(seed, index, options, Generator::RunUnguarded);
}

// Sets only the clue count and the pattern. The count is not checked here, which lets the death
// tests pass 24 and 82 through to the generator.
Generator::Options Clues(int clues, bool symmetric = false)
{
    Generator::Options options;
    options.clues = clues;
    options.symmetry = symmetric ? Generator::Symmetry::Rotate180 : Generator::Symmetry::None;
    return options;
}

// Exactly one solution, and every given (every pair of givens a half turn
// apart, when symmetric) is needed for that.
testing::AssertionResult IsUniqueAndMinimal(const Sudoku::Board& puzzle, bool symmetric)
{
    // Counting up to 2 is enough to tell a unique puzzle from an ambiguous one. The comparison
    // also rejects a board with no solution, for which the count is 0.
    if (Solver::CountSolutions(puzzle, 2) != 1) {
        return testing::AssertionFailure() << "not unique: " << BoardText(puzzle);
    }
    for (int cell = 0; cell < 81; ++cell) {
        // Cells are numbered 0 to 80 along the rows, so a half turn takes a cell to 80 less its
        // number: cell 10 (row 2, column 2) pairs with cell 70 (row 8, column 8), and the centre,
        // 40, with itself.
        const int partner = symmetric ? 80 - cell : cell;
        Sudoku::Board fewer = puzzle;
        fewer[cell / 9 + 1][cell % 9 + 1] = 0;
        fewer[partner / 9 + 1][partner % 9 + 1] = 0;
        // An empty cell is skipped before the costly count. Removing givens keeps the old
        // solution, so a needed given is one whose removal lets in a second.
        if (puzzle[cell / 9 + 1][cell % 9 + 1] != 0 && Solver::CountSolutions(fewer, 2) != 2) {
            return testing::AssertionFailure() << "cell " << cell << " can go: " << BoardText(puzzle);
        }
    }
    return testing::AssertionSuccess();
}

// The result's grid is the engine's grid of its attempt, and every given of
// the puzzle stands in that grid.
testing::AssertionResult CarvedFromItsGrid(const Generator::Result& result, std::uint64_t seed, std::uint64_t index)
{
    // Seed, index and attempt number together give the key that the grid seed is made from, so the
    // winning attempt's grid can be drawn again without repeating the earlier attempts.
    const Sudoku::Board drawn =
        Generator::DrawGrid(Generator::GridSeed(Generator::AttemptKey(seed, index, result.attempt)));
    testing::AssertionResult sameGrid = SameBoard(drawn, result.grid);
    if (!sameGrid) {
        // Appended to the board comparison's own message, to show that the grid differed and not
        // the puzzle.
        return sameGrid << " (grid)";
    }
    if (!IsCompleteGrid(BoardText(drawn))) {
        return testing::AssertionFailure() << "not a complete grid: " << BoardText(drawn);
    }
    if (!test_boards::KeepsGivens(BoardText(result.puzzle), BoardText(drawn))) {
        return testing::AssertionFailure() << BoardText(result.puzzle) << " is not carved from " << BoardText(drawn);
    }
    return testing::AssertionSuccess();
}

TEST(Generator, SeedAndIndexAloneFixThePuzzle)
{
    // The C library's random state is set differently before each run, and another puzzle is made
    // in between. A generator that read that state, or carried its own from call to call, would
    // give a different result the second time.
    std::srand(1);
    const Generator::Result first = Make(SEED, 3);
    Make(SEED, 2);
    std::srand(2);
    std::rand();
    const Generator::Result again = Make(SEED, 3);
    EXPECT_TRUE(SameBoard(first.puzzle, again.puzzle));
    EXPECT_EQ(first.attempt, again.attempt);
}

TEST(Generator, DifferentIndicesAndSeedsGiveDifferentPuzzles)
{
    // A set keeps one copy of equal texts, so its size reaches 10 only if the eight indices and
    // the two other seeds all gave different puzzles.
    std::set<std::string> puzzles;
    for (std::uint64_t index = 0; index < 8; ++index) {
        puzzles.insert(BoardText(Make(SEED, index).puzzle));
    }
    puzzles.insert(BoardText(Make(SEED + 1, 0).puzzle));
    // The shift binds tighter than the exclusive or, so this flips bit 40 of the seed alone. The
    // low 32 bits stay the same, and a seed cut to 32 bits would repeat the puzzle at index 0.
    puzzles.insert(BoardText(Make(SEED ^ 1ULL << 40, 0).puzzle));
    EXPECT_EQ(10U, puzzles.size());
}

TEST(Generator, WithoutClueTargetPuzzlesAreUniqueAndMinimal)
{
    for (const bool symmetric : {false, true}) {
        SCOPED_TRACE(symmetric ? "symmetric" : "any pattern");
        for (std::uint64_t index = 0; index < (symmetric ? 16 : 40); ++index) {
            // MINIMAL stands in place of a clue count and asks for carving without a target, so
            // the number of givens is left open and only minimality is checked.
            const Generator::Result result = Make(SEED, index, Clues(Generator::MINIMAL, symmetric));
            EXPECT_EQ(Generator::Failure::None, result.failure);
            EXPECT_TRUE(IsUniqueAndMinimal(result.puzzle, symmetric)) << "index " << index;
            EXPECT_TRUE(CarvedFromItsGrid(result, SEED, index));
        }
    }
}

TEST(Generator, ClueTargetIsMetExactly)
{
    // 25 and 81 are the ends of the accepted range; the death test below refuses 24 and 82. With
    // 81 clues nothing is removed, so the puzzle must equal its grid.
    for (const int clues : {25, 30, 81}) {
        SCOPED_TRACE(clues);
        const Generator::Result result = Make(SEED, 7, Clues(clues));
        EXPECT_EQ(Generator::Failure::None, result.failure);
        EXPECT_EQ(clues, Generator::CountGivens(result.puzzle));
        EXPECT_EQ(1U, Solver::CountSolutions(result.puzzle, 2));
        EXPECT_TRUE(CarvedFromItsGrid(result, SEED, 7));
        if (clues == 81) {
            EXPECT_TRUE(SameBoard(result.grid, result.puzzle));
        }
    }
}

TEST(Generator, SymmetricPuzzlesKeepTheHalfTurnPattern)
{
    // A half turn pairs up every cell but the centre. So 30 clues are fifteen pairs with the
    // centre empty, and 31 are fifteen pairs and the centre.
    for (const int clues : {Generator::MINIMAL, 30, 31}) {
        SCOPED_TRACE(clues);
        const Generator::Result result = Make(SEED, 1, Clues(clues, true));
        EXPECT_EQ(Generator::Failure::None, result.failure);
        for (int cell = 0; cell < 81; ++cell) {
            EXPECT_EQ(result.puzzle[cell / 9 + 1][cell % 9 + 1] != 0,
                      result.puzzle[(80 - cell) / 9 + 1][(80 - cell) % 9 + 1] != 0)
                << "cell " << cell;
        }
        // Only a puzzle carved without a target has to be minimal. One with a fixed count may hold
        // givens it could do without, so there the count and uniqueness are checked instead.
        if (clues == Generator::MINIMAL) {
            EXPECT_TRUE(IsUniqueAndMinimal(result.puzzle, true));
        } else {
            EXPECT_EQ(clues, Generator::CountGivens(result.puzzle));
            EXPECT_EQ(1U, Solver::CountSolutions(result.puzzle, 2));
        }
        EXPECT_TRUE(CarvedFromItsGrid(result, SEED, 1));
    }
}

TEST(Generator, RequiredLevelIsMet)
{
    for (const LogicSolver::Level level :
         {LogicSolver::Level::Easy, LogicSolver::Level::Medium, LogicSolver::Level::Hard, LogicSolver::Level::Unfair,
          LogicSolver::Level::Extreme}) {
        SCOPED_TRACE(LogicSolver::LevelName(level));
        Generator::Options options;
        // The filter accepts a range of levels, from level to highestLevel. Setting both to the
        // same value narrows it to exactly one.
        options.levelRequired = true;
        options.level = level;
        options.highestLevel = level;
        const Generator::Result result = Make(SEED, 0, options);
        EXPECT_EQ(Generator::Failure::None, result.failure);
        // The puzzle is rated afresh here, and the rating stored in the result is then held to the
        // same level, so a stale or mismatched rating would show.
        EXPECT_EQ(level, LogicSolver::Rate(result.puzzle, Cancellation()).level);
        EXPECT_EQ(level, result.rating.level);
        EXPECT_TRUE(IsUniqueAndMinimal(result.puzzle, false));
    }
}

TEST(Generator, UnreachableLevelFailsAfterTheLastAttempt)
{
    // With 81 clues nothing is left to solve, so no attempt can be rated unfair and all of them
    // are used up.
    Generator::Options options = Clues(81);
    options.levelRequired = true;
    options.level = LogicSolver::Level::Unfair;
    options.highestLevel = LogicSolver::Level::Extreme;
    const Generator::Result result = Make(SEED, 0, options);
    EXPECT_EQ(Generator::Failure::LevelNotReached, result.failure);
    // Attempts are numbered from 0, so the last one tried is MAX_ATTEMPTS - 1, and the limit
    // itself marks a run that found nothing. The puzzle then comes back without givens.
    EXPECT_EQ(Generator::MAX_ATTEMPTS, result.attempt);
    EXPECT_EQ(0, Generator::CountGivens(result.puzzle));
    EXPECT_EQ("no puzzle in 1000 attempts was rated unfair to extreme", Generator::DescribeFailure(result, options));
}

TEST(Generator, FailureTexts)
{
    Generator::Result result;
    // A fresh result counts as a success, which has no failure text.
    EXPECT_EQ("", Generator::DescribeFailure(result, Clues(25)));
    result.failure = Generator::Failure::CluesNotReached;
    EXPECT_EQ("no grid in 1000 attempts could be carved to 25 clues", Generator::DescribeFailure(result, Clues(25)));
    // The clue count and the word for the pattern come from the options, so a caller must pass the
    // same options the result was made with.
    EXPECT_EQ("no grid in 1000 attempts could be carved symmetrically to 26 clues",
              Generator::DescribeFailure(result, Clues(26, true)));
}

TEST(Generator, DrawsEveryGridInsideTheCallersGuard)
{
    Generator::Options options = Clues(25, true);
    // Counts the guard's calls. There is one per attempt and attempts start at 0, so a puzzle
    // found on attempt 3 means four calls.
    int guarded = 0;
    const Generator::Result result = Generator::Generate(SEED, 4, options, [&](const std::function<void()>& action) {
        ++guarded;
        // The guard has to run the action itself before returning, since the grid is drawn inside
        // it.
        action();
    });
    EXPECT_EQ(result.attempt + 1, guarded);
    EXPECT_TRUE(SameBoard(Make(SEED, 4, options).puzzle, result.puzzle));
}

TEST(Generator, ThreadsUnderOneLockMakeTheSequentialPuzzles)
{
    std::mutex engineRandom;
    // One lock serves both threads and is held for each guarded draw, not for the whole of
    // Generate. The mutex is captured by reference and outlives the threads because they are
    // joined in this scope.
    const Generator::EngineRandomGuard locked = [&](const std::function<void()>& action) {
        const std::lock_guard<std::mutex> hold(engineRandom);
        action();
    };
    // Sized before the threads start. Each thread then writes only its own elements, 0, 2, 4, 6 or
    // 1, 3, 5, 7, and the vector does not move them, so the results need no lock.
    std::vector<std::string> parallel(8);
    std::vector<std::thread> threads;
    for (std::uint64_t first = 0; first < 2; ++first) {
        // The starting index is captured by value, because the loop changes the variable while the
        // thread may still be starting.
        threads.emplace_back([&, first] {
            for (std::uint64_t index = first; index < parallel.size(); index += 2) {
                parallel[index] = BoardText(Generator::Generate(SEED, index, {}, locked).puzzle);
            }
        });
    }
    // The results may be read, and the captured locals destroyed, only after both threads have
    // finished.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (std::uint64_t index = 0; index < parallel.size(); ++index) {
        EXPECT_EQ(BoardText(Make(SEED, index).puzzle), parallel[index]) << "index " << index;
    }
}

TEST(GeneratorDeathTest, CarvingWhatIsNotACompleteGrid)
{
    // Three ways to fail the check: an empty cell, a digit twice in row 5, and a digit above 9.
    // Each starts from a drawn grid, so its flaw is the only thing wrong with it.
    Sudoku::Board blank = Generator::DrawGrid(1);
    blank[5][5] = 0;
    Sudoku::Board repeated = Generator::DrawGrid(1);
    repeated[5][5] = repeated[5][6];
    Sudoku::Board aboveNine = Generator::DrawGrid(1);
    aboveNine[9][9] = 10;
    for (const Sudoku::Board& board : {blank, repeated, aboveNine}) {
        EXPECT_DEATH(Generator::Carve(board, 1, {}), "IsCompleteGrid\\(grid\\)");
    }
}

TEST(GeneratorDeathTest, ClueTargetOutsideItsRange)
{
    const Sudoku::Board grid = Generator::DrawGrid(1);
    // 24 and 82 lie just outside the accepted 25 to 81. Carve and Generate are tried separately,
    // as each can be called directly.
    EXPECT_DEATH(Generator::Carve(grid, 1, Clues(24)), "ValidClueTarget\\(options.clues\\)");
    EXPECT_DEATH(Generator::Generate(SEED, 0, Clues(82), Generator::RunUnguarded),
                 "ValidClueTarget\\(options.clues\\)");
}

}  // namespace

namespace {

// The images of (row, column), 0-based, under each symmetry's maps.
std::vector<std::pair<int, int>> Images(Generator::Symmetry symmetry, int row, int column)
{
    // For example, row 0, column 1 goes to (8, 7) by the half turn, (1, 8) by the quarter turn,
    // (0, 7) by the mirror and (1, 0) by the transpose.
    const std::pair<int, int> half = {8 - row, 8 - column};
    const std::pair<int, int> quarter = {column, 8 - row};
    const std::pair<int, int> mirror = {row, 8 - column};
    const std::pair<int, int> transpose = {column, row};
    switch (symmetry) {
        case Generator::Symmetry::None:
            return {};
        case Generator::Symmetry::Rotate180:
            return {half};
        case Generator::Symmetry::Rotate90:
            // The three-quarter turn can be left out: the caller checks every cell, and a pattern
            // that survives the quarter turn everywhere survives its repeats.
            return {quarter, half};
        case Generator::Symmetry::Mirror:
            return {mirror};
        case Generator::Symmetry::Diagonal:
            return {transpose};
        case Generator::Symmetry::Dihedral:
            break;
    }
    // All seven maps besides leaving the cell in place. The last three are the flip over the other
    // diagonal, the top-to-bottom flip and the three-quarter turn.
    return {quarter, half, mirror, transpose, {8 - column, 8 - row}, {8 - row, column}, {8 - column, row}};
}

TEST(Generator, EachSymmetryHoldsAndEveryOrbitIsNeeded)
{
    const Generator::Symmetry symmetries[] = {Generator::Symmetry::Rotate180, Generator::Symmetry::Rotate90,
                                              Generator::Symmetry::Mirror, Generator::Symmetry::Diagonal,
                                              Generator::Symmetry::Dihedral};
    for (const Generator::Symmetry symmetry : symmetries) {
        SCOPED_TRACE(static_cast<int>(symmetry));
        // An orbit lists the cells, numbered 0 to 80, that the symmetry ties together, so they are
        // given or empty as one. Orbits that split the board without overlap add up to 81 cells.
        const std::vector<std::vector<int>>& orbits = Generator::Orbits(symmetry);
        int cells = 0;
        for (const std::vector<int>& orbit : orbits) {
            cells += static_cast<int>(orbit.size());
        }
        EXPECT_EQ(81, cells);
        for (std::uint64_t index = 0; index < 4; ++index) {
            Generator::Options options;
            // Only the symmetry is set. The minimality check below relies on the default options
            // having no clue target.
            options.symmetry = symmetry;
            const Generator::Result result = Make(SEED, index, options);
            ASSERT_EQ(Generator::Failure::None, result.failure);
            const Sudoku::Board& puzzle = result.puzzle;
            ASSERT_EQ(1U, Solver::CountSolutions(puzzle, 2));
            for (int row = 0; row < 9; ++row) {
                for (int column = 0; column < 9; ++column) {
                    for (const std::pair<int, int>& image : Images(symmetry, row, column)) {
                        EXPECT_EQ(puzzle[row + 1][column + 1] != 0, puzzle[image.first + 1][image.second + 1] != 0)
                            << "r" << row + 1 << "c" << column + 1 << " of " << BoardText(puzzle);
                    }
                }
            }
            // Minimal under the symmetry: no orbit of givens can go.
            for (const std::vector<int>& orbit : orbits) {
                Sudoku::Board without = puzzle;
                bool given = false;
                for (const int cell : orbit) {
                    // The cell must be read before the next line clears it. An orbit without
                    // givens is then skipped, since removing it changes nothing and the count
                    // would stay at 1.
                    given = given || without[cell / 9 + 1][cell % 9 + 1] != 0;
                    without[cell / 9 + 1][cell % 9 + 1] = 0;
                }
                EXPECT_TRUE(!given || Solver::CountSolutions(without, 2) == 2) << BoardText(puzzle);
            }
        }
    }
}

TEST(Generator, ClueCountsASymmetryCannotKeep)
{
    // A quarter turn ties cells in fours apart from the centre, so a count must be a multiple of 4
    // or one more: 32 and 33 work, 30 and 31 leave 2 and 3 over. The dihedral orbits hold 4 or 8
    // cells besides the centre, so 29 is 28 + 1 while 30 fails. Mirror and diagonal leave nine
    // cells fixed, each an orbit by itself, so odd and even counts both work.
    const struct {
        Generator::Symmetry symmetry;
        int clues;
        bool keeps;
    } cases[] = {
        {Generator::Symmetry::Rotate90, 32, true},  {Generator::Symmetry::Rotate90, 33, true},
        {Generator::Symmetry::Rotate90, 30, false}, {Generator::Symmetry::Rotate90, 31, false},
        {Generator::Symmetry::Dihedral, 29, true},  {Generator::Symmetry::Dihedral, 30, false},
        {Generator::Symmetry::Rotate180, 30, true}, {Generator::Symmetry::Mirror, 31, true},
        {Generator::Symmetry::Diagonal, 26, true},  {Generator::Symmetry::None, 27, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.keeps, Generator::CluesKeep(c.symmetry, c.clues))
            << static_cast<int>(c.symmetry) << " with " << c.clues;
    }
    // An accepted count must also be reached in practice: 33 givens are eight orbits of four and
    // the centre.
    Generator::Options options;
    options.symmetry = Generator::Symmetry::Rotate90;
    options.clues = 33;
    const Generator::Result result = Make(SEED, 0, options);
    ASSERT_EQ(Generator::Failure::None, result.failure);
    EXPECT_EQ(33, Generator::CountGivens(result.puzzle));
}

}  // namespace
