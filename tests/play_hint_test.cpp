// The hint of play: the next placement on a board and the steps it rests on.
#include "play_hint.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "logic_solver.h"
#include "test_boards.h"

namespace {

using sudoku_tool::NextPlacement;
using sudoku_tool::PlacementHint;
using test_boards::BoardFromText;

struct HintCase {
    const char* name;
    const char* board;
    const char* words;
};

const HintCase HINT_CASES[] = {
    {"a naked single at once", test_boards::SAMPLE.c_str(), "r9c8 = 2: naked single"},
    {"a hidden single after a pointing",
     "5....8.141..7.45.99.45123....93.5..1.53..19.7..1..76533154.9...4...5319..921.6435",
     "r9c5 = 7: hidden single in column 5, after pointing: 7 in r7c7,r7c8 => r7c5<>7"},
    // The claiming takes 6 from r8c2, which the locked pair rests on.
    {"an elimination that another rests on",
     "2......1.1....76.858.61....71.32....3....1...924865137...1...4....943..14.1..6.93",
     "r5c2 = 6: naked single, after claiming: 6 in r7c1,r8c1 => r7c2,r7c3,r8c2,r8c3<>6; then locked-pair: 5,7 in "
     "r8c2,r9c2 => r5c2,r7c2,r7c3,r8c3<>5, r1c2,r7c2,r7c3,r8c3<>7"},
    {"two eliminations of the single's cell",
     "6.....9...138.4.....8..6..5.7..1..6.....28.91.8..45....324.....84..6.........1.3.",
     "r6c4 = 6: naked single, after locked-pair: 3,9 in r4c4,r4c6 => r4c1,r4c7,r4c9,r5c4,r6c4<>3, r4c1,r4c3,r6c4<>9; "
     "then locked-triple: 2,3,7 in r6c7,r6c8,r6c9 => r6c1,r4c7,r4c9<>2, r6c1,r5c7<>3, r6c4,r5c7<>7"},
    {"a nice loop after a pointing",
     "3.2..7..491.42....4.........45.8....2.1..34....32.4.5657....2.313...28...24..9.7.",
     "r5c8 = 8: naked single, after pointing: 8 in r5c8,r5c9 => r5c2<>8; then discontinuous-nice-loop: r5c8=9 -> "
     "r5c2<>9 -> r5c2=6 -> r4c1<>6 -> r9c1=6 -> r9c1<>8 -> r7c3=8 -> r7c3<>9 -> r7c8=9 -> r5c8<>9 => r5c8<>9"},
    {"a wing after eliminations", "4873...9...36..271126.9.3847.5...162...2..8..........9..1.769233..1..45.....53.18",
     "r5c3 = 4: hidden single in column 3, after pointing: 2 in r8c5,r8c6 => r8c3<>2; then hidden-pair: 2,8 in "
     "r6c1,r6c3 => r6c3<>4, r6c1<>6; then w-wing: 4,9 in r5c3,r9c4 (connected by 9 in r8c3,r8c6) => r9c3<>4"},
};

// A board on which the players' path needs brute force at once.
const char* const HARDEST = "98.7..6..75..4......3..8.7.5....7.3...94.........2.1..3.......1.9...5.8...52....6";

TEST(PlayHint, NextPlacementInWords)
{
    for (const HintCase& c : HINT_CASES) {
        const Sudoku::Board board = BoardFromText(c.board);
        const PlacementHint hint = NextPlacement(board);
        EXPECT_EQ(c.words, hint.words) << c.name;
        const std::string cell = "r" + std::to_string(hint.row) + "c" + std::to_string(hint.column);
        EXPECT_EQ(cell + " = " + std::to_string(hint.digit), hint.words.substr(0, 8)) << c.name;
        EXPECT_EQ(hint.words.find("guess") != std::string::npos, hint.needsGuess) << c.name;
        EXPECT_EQ(0, board[hint.row][hint.column]) << c.name;
        EXPECT_EQ(
            LogicSolver::Explain(board, LogicSolver::Scale::Players, 0, Cancellation()).solution[hint.row][hint.column],
            hint.digit)
            << c.name;
    }
}

// Where the players' path first needs brute force, the hint says it needs a
// guess: the blank with the fewest candidates, its digit the solution's.
TEST(PlayHint, TheHardestBoardNeedsAGuess)
{
    const PlacementHint hint = NextPlacement(BoardFromText(HARDEST));
    EXPECT_EQ("r9c8 = 9 (no known technique reaches it: this needs a guess)", hint.words);
    EXPECT_TRUE(hint.needsGuess);
    EXPECT_TRUE(hint.steps.empty());
}

// The steps the board shows: the eliminations the placement rests on, with
// their patterns' cells and what they remove, then the placement's own step.
TEST(PlayHint, TheStepsAreTheEliminationsThenThePlacement)
{
    const HintCase& wing = HINT_CASES[5];
    const PlacementHint hint = NextPlacement(BoardFromText(wing.board));
    ASSERT_EQ(4U, hint.steps.size());
    EXPECT_EQ("pointing: 2 in r8c5,r8c6 => r8c3<>2", hint.steps[0].words);
    const rating::Cell r8c3 = 7 * 9 + 2;
    EXPECT_TRUE(hint.steps[0].removes.Contains(r8c3, 2));
    EXPECT_EQ(1, hint.steps[0].removes.Count());
    // The pointing's pattern: the 2s of box 8 in row 8, none in r8c3.
    EXPECT_FALSE(hint.steps[0].cells.Empty());
    hint.steps[0].cells.ForEach([](rating::Cell cell) {
        EXPECT_EQ(7, rating::RowOf(cell));
        EXPECT_EQ(1, rating::ColumnOf(cell) / 3);
    });
    EXPECT_EQ(0U, hint.steps[2].words.find("w-wing: 4,9 in r5c3,r9c4"));
    EXPECT_TRUE(hint.steps[2].cells.Contains(4 * 9 + 2));
    EXPECT_EQ(0U, hint.steps[3].words.find("hidden-single: r5c3=4"));
    EXPECT_TRUE(NextPlacement(BoardFromText(HINT_CASES[0].board)).steps.size() == 1);
}

// Placing hint after hint solves the hardest board, each hint the solution's
// digit.
TEST(PlayHint, HintsAloneSolveABoard)
{
    Sudoku::Board board = BoardFromText(HARDEST);
    const Sudoku::Board solution = LogicSolver::Explain(board, LogicSolver::Scale::Players, 0, Cancellation()).solution;
    int blanks = 0;
    for (Sudoku::Digit row = 1; row <= 9; ++row) {
        for (Sudoku::Digit column = 1; column <= 9; ++column) {
            blanks += board[row][column] == 0 ? 1 : 0;
        }
    }
    for (int k = 0; k < blanks; ++k) {
        const PlacementHint hint = NextPlacement(board);
        ASSERT_EQ(0, board[hint.row][hint.column]) << hint.words;
        ASSERT_EQ(solution[hint.row][hint.column], hint.digit) << hint.words;
        board[hint.row][hint.column] = hint.digit;
    }
    EXPECT_TRUE(board == solution);
}

TEST(PlayHint, NoHintWithoutABlankOrOneSolution)
{
    for (const std::string& board : {test_boards::SAMPLE_SOLUTION, std::string("7") + std::string(80, '.'),
                                     "77" + test_boards::SAMPLE.substr(2)}) {
        EXPECT_THROW(NextPlacement(BoardFromText(board)), std::invalid_argument) << board;
    }
}

}  // namespace
