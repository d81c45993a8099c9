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
    {"a single at once", test_boards::SAMPLE.c_str(), "r9c8 = 2: naked single"},
    // Three pointings come first; the hidden single rests on one of them.
    {"only the elimination the single rests on",
     "5....8.141..7.45.99.45123....93.5..1.53..19.7..1..76533154.9...4...5319..921.6435",
     "r9c5 = 7: hidden single in box 8, after pointing: 7 in box 9 row 7 removes r7c5"},
    {"eliminations the single rests on, and the pair rests on",
     "2......1.1....76.858.61....71.32....3....1...924865137...1...4....943..14.1..6.93",
     "r8c3 = 2: naked single, after pointing: 8 in box 4 column 3 removes r7c3 r8c3; then claiming: 6 in column 1 "
     "box 7 removes r7c2 r7c3 r8c2 r8c3; then naked-pair: {5,7} in r8c2 r9c2 (box 7) removes 5 from r7c2 r7c3 r8c3, 7 "
     "from r7c2 r7c3 r8c3"},
    // The pointing of 3 in box 5 (also in the solver's path) is left out: the
    // single is the 2 of box 4.
    {"a chain through a pointing to a hidden pair",
     "6.....9...138.4.....8..6..5.7..1..6.....28.91.8..45....324.....84..6.........1.3.",
     "r4c1 = 2: hidden single in box 4, after naked-pair: {3,9} in r4c4 r4c6 (box 5) removes 3 from r5c4 r6c4, 9 from "
     "r6c4; then pointing: 9 in box 5 row 4 removes r4c1 r4c3; then hidden-pair: {1,9} in r6c1 r6c3 (box 4) removes "
     "{2,3} from r6c1, {6} from r6c3"},
    {"no technique at all", "98.7..6..75..4......3..8.7.5....7.3...94.........2.1..3.......1.9...5.8...52....6",
     "r9c8 = 9 (no known technique reaches it: this needs a guess)"},
    {"eliminations, then no technique",
     "4873...9...36..271126.9.3847.5...162...2..8..........9..1.769233..1..45.....53.18",
     "r1c5 = 1 (no known technique reaches it: this needs a guess)"},
};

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
        EXPECT_EQ(LogicSolver::Explain(board).solution[hint.row][hint.column], hint.digit) << c.name;
    }
}

// Placing hint after hint solves the hardest of the boards above, each hint
// the solution's digit.
TEST(PlayHint, HintsAloneSolveABoard)
{
    Sudoku::Board board = BoardFromText(HINT_CASES[4].board);
    const Sudoku::Board solution = LogicSolver::Explain(board).solution;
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
