// The game of play without the terminal: the cursor, entries and pencil
// marks, undo and redo, hints, checks, and the end of the game.
#include "play_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "logic_solver.h"
#include "play_hint.h"
#include "test_boards.h"

namespace {

using sudoku_tool::PlayGame;
using test_boards::BoardFromText;
using test_boards::SAMPLE;
using test_boards::SAMPLE_SOLUTION;

// Each call builds a new game, so no cursor, undo list or hint count passes from one case to the
// next.
PlayGame SampleGame()
{
    return PlayGame(BoardFromText(SAMPLE), BoardFromText(SAMPLE_SOLUTION));
}

// A game of the first line of tests/data/play/name that is not a comment.
PlayGame GameOfFile(const std::string& name)
{
    std::ifstream file(SUDOKU_TEST_DATA_DIR "/play/" + name);
    std::string line;
    // rfind with position 0 looks at the start of the line alone, so a '#' further on does not
    // make a comment. The body is empty because the condition does the reading; line keeps the
    // first line that is not a comment.
    while (std::getline(file, line) && line.rfind('#', 0) == 0) {
    }
    const Sudoku::Board givens = BoardFromText(line);
    // The data file holds the givens alone. The solution the game checks entries against is worked
    // out here by the logic solver.
    return PlayGame(givens, LogicSolver::Explain(givens, LogicSolver::Scale::Players, 0, Cancellation()).solution);
}

// The cell's name, e.g. "r3c5".
std::string Name(PlayGame::Cell cell)
{
    return "r" + std::to_string(cell.row) + "c" + std::to_string(cell.column);
}

// What the player changed, row-major ("r1c2=5" an entry, "r1c3:12" pencil
// marks), then the cursor ("@r1c3").
std::string Describe(const PlayGame& game)
{
    std::string text;
    for (PlayGame::Digit row = 1; row <= 9; ++row) {
        for (PlayGame::Digit column = 1; column <= 9; ++column) {
            const PlayGame::Cell cell{row, column};
            // Givens are left out, so an expected state names the player's entries and nothing
            // else of the board.
            if (!game.IsGiven(cell) && game.ValueAt(cell) != 0) {
                text += Name(cell) + "=" + std::to_string(game.ValueAt(cell)) + " ";
            }
            if (game.PencilMarksAt(cell) != 0) {
                text += Name(cell) + ":";
                for (int mark = 1; mark <= 9; ++mark) {
                    // Bit mark - 1 stands for the digit mark. Marks 1, 3 and 9 are bits 0, 2 and
                    // 8, that is 1 + 4 + 256 = 261, and print as "139". The loop prints them in
                    // rising order whatever the order of the keys.
                    if ((game.PencilMarksAt(cell) & (1U << (mark - 1))) != 0) {
                        text += std::to_string(mark);
                    }
                }
                text += " ";
            }
        }
    }
    return text + "@" + Name(game.Cursor());
}

// The cells a check or hint shows, row-major, e.g. "r1c2 r1c3".
std::string Shown(const PlayGame& game, bool (PlayGame::*shown)(PlayGame::Cell) const)
{
    std::string text;
    for (PlayGame::Digit row = 1; row <= 9; ++row) {
        for (PlayGame::Digit column = 1; column <= 9; ++column) {
            // The query is passed as a pointer to member, so one loop serves both IsMarked and
            // IsHinted.
            if ((game.*shown)({row, column})) {
                text += (text.empty() ? "" : " ") + Name({row, column});
            }
        }
    }
    return text;
}

// Plays keys as the screen would: h j k l move, 1-9 enter, 0 clears, p
// toggles pencil mode, u undoes, r redoes. Returns what the last key did:
// "changed", "unchanged", "given", "holds entry", for u and r "done" or
// "none", for moves and p "".
std::string PlayKeys(PlayGame& game, const std::string& keys)
{
    std::string last;
    for (const char key : keys) {
        // Reset for each key, so a move or p after an entry returns "" and not the result of the
        // entry before it.
        last = "";
        switch (key) {
            case 'h':
                game.Move(PlayGame::Direction::Left);
                break;
            case 'j':
                game.Move(PlayGame::Direction::Down);
                break;
            case 'k':
                game.Move(PlayGame::Direction::Up);
                break;
            case 'l':
                game.Move(PlayGame::Direction::Right);
                break;
            case 'p':
                game.TogglePencilMode();
                break;
            case 'u':
                last = game.Undo() ? "done" : "none";
                break;
            case 'r':
                last = game.Redo() ? "done" : "none";
                break;
            default: {
                const PlayGame::Effect effect =
                    key == '0' ? game.Clear() : game.Enter(static_cast<PlayGame::Digit>(key - '0'));
                const char* const names[] = {"changed", "unchanged", "given", "holds entry"};
                // Indexed by the number of the effect, so names must stay in the order in which
                // PlayGame::Effect declares its values.
                last = names[static_cast<int>(effect)];
                break;
            }
        }
    }
    return last;
}

struct KeysCase {
    const char* name;
    const char* keys;
    // What PlayKeys returns for the last key alone, not for the keys before it.
    const char* last;
    // The text of Describe after all keys, so it also catches a change in a cell the case does not
    // mean to touch.
    const char* state;
};

// SAMPLE's first row is 7 . . 1 . . . 9 .; r2c3 is a given 4.
const KeysCase KEYS_CASES[] = {
    {"start", "", "", "@r1c1"},
    {"top left edge", "kkhh", "", "@r1c1"},
    {"right edge", "llllllllllll", "", "@r1c9"},
    {"bottom right edge", "jjjjjjjjjjjjllllllllllll", "", "@r9c9"},
    {"moves", "jjlh", "", "@r3c1"},
    {"write", "l5", "changed", "r1c2=5 @r1c2"},
    {"write into a given", "7", "given", "@r1c1"},
    {"pencil mark into a given", "p7", "given", "@r1c1"},
    {"clear a given", "0", "given", "@r1c1"},
    {"write the same digit", "l55", "unchanged", "r1c2=5 @r1c2"},
    {"overwrite", "l54", "changed", "r1c2=4 @r1c2"},
    {"clear an entry", "l50", "changed", "@r1c2"},
    {"clear a blank", "l0", "unchanged", "@r1c2"},
    {"pencil marks toggle", "lp121", "changed", "r1c2:2 @r1c2"},
    {"pencil marks in order", "lp931", "changed", "r1c2:139 @r1c2"},
    {"pencil mark over an entry", "l5p3", "holds entry", "r1c2=5 @r1c2"},
    {"a digit takes the marks away", "lp12p5", "changed", "r1c2=5 @r1c2"},
    {"clear marks", "lp12p0", "changed", "@r1c2"},
    {"undo a digit brings the marks back", "lp12p5u", "done", "r1c2:12 @r1c2"},
    {"undo with nothing done", "u", "none", "@r1c1"},
    {"redo with nothing undone", "l5r", "none", "r1c2=5 @r1c2"},
    {"undo all, cursor on the cell undone", "l5l6uu", "done", "@r1c2"},
    {"undo then redo", "l5l6uur", "done", "r1c2=5 @r1c2"},
    {"redo all", "l5l6uurr", "done", "r1c2=5 r1c3=6 @r1c3"},
    {"redo past the end", "l5l6uurrr", "none", "r1c2=5 r1c3=6 @r1c3"},
    {"a new change empties the redo list", "l5l6uu3r", "none", "r1c2=3 @r1c2"},
    {"undo of a clear", "l50u", "done", "r1c2=5 @r1c2"},
    {"undo of an overwrite", "l54u", "done", "r1c2=5 @r1c2"},
    {"undo of a pencil toggle", "lp12u", "done", "r1c2:1 @r1c2"},
    {"an unchanged key is not undone", "l55u", "done", "@r1c2"},
    // r1c3 and r2c1 see r1c2, r9c1 does not.
    {"a digit takes its mark from the row, column and box", "lp53l56jhh5jjjjjjj5kkkkkkkklp5", "changed",
     "r1c2=5 r1c3:6 r9c1:5 @r1c2"},
    {"undo gives every mark back at once", "lp53l56jhh5jjjjjjj5kkkkkkkklp5u", "done",
     "r1c2:35 r1c3:56 r2c1:5 r9c1:5 @r1c2"},
    {"redo takes them again", "lp53l56jhh5jjjjjjj5kkkkkkkklp5uhr", "done", "r1c2=5 r1c3:6 r9c1:5 @r1c2"},
    {"writing over an entry takes the new digit's mark only", "l5lp45hp4", "changed", "r1c2=4 r1c3:5 @r1c2"},
};

// In "lp53l56jhh5jjjjjjj5kkkkkkkklp5" the first p starts pencilling: r1c2 gets 3 and 5, r1c3 gets
// 5 and 6, r2c1 and r9c1 get 5. The cursor returns to r1c2, p ends pencilling and 5 is entered.
// The 5 goes from r1c3 in the same row and from r2c1 in the same box, and stays in r9c1.
TEST(PlayGame, KeysChangeTheBoardAndTheCursor)
{
    for (const KeysCase& c : KEYS_CASES) {
        PlayGame game = SampleGame();
        EXPECT_EQ(c.last, PlayKeys(game, c.keys)) << c.name;
        EXPECT_EQ(c.state, Describe(game)) << c.name;
        EXPECT_FALSE(game.Solved()) << c.name;
    }
}

TEST(PlayGame, HintNamesTheNextPlacementFromTheCurrentBoard)
{
    PlayGame fresh = SampleGame();
    const PlayGame::Hint first = fresh.TakeHint();
    EXPECT_EQ(PlayGame::Hint::Kind::Placement, first.kind);
    // The later checks of r9c8 = 2 rest on this being the first hint of SAMPLE.
    EXPECT_EQ("r9c8 = 2: naked single", first.text);
    EXPECT_EQ("r9c8", Shown(fresh, &PlayGame::IsHinted));
    EXPECT_EQ(1, fresh.HintsTaken());

    // With right entries the hint comes from the board they make.
    const Sudoku::Board solution = BoardFromText(SAMPLE_SOLUTION);
    // Each sequence enters right digits and ends with one, so the "u" below has an entry to take
    // back. In "l5l6", for example, r1c2 = 5 and r1c3 = 6 match the solution's first row, 756.
    const char* const keySequences[] = {"jjjjjjjjlllllll2", "l5l6", "jjjjjjjl6", "jjjjjjjl6kkkkkkk5jjjlllll4"};
    for (const char* keys : keySequences) {
        PlayGame game = SampleGame();
        PlayKeys(game, keys);
        // Asked of the same board before the game's own hint, so both must name the same placement
        // in the same words.
        const sudoku_tool::PlacementHint placement = sudoku_tool::NextPlacement(game.Board());
        const PlayGame::Hint hint = game.TakeHint();
        EXPECT_EQ(PlayGame::Hint::Kind::Placement, hint.kind) << keys;
        EXPECT_EQ(placement.words, hint.text) << keys;
        // A first hint only names the placement, so its cell must still be blank.
        EXPECT_EQ(0, game.ValueAt(hint.cell)) << keys;
        EXPECT_EQ(solution[hint.cell.row][hint.cell.column], hint.digit) << keys;
        // The first ten characters are the cell, the digit and the colon, as in "r9c8 = 2: ". A
        // hint that needs a guess has a bracket after the digit instead and would fail here.
        EXPECT_EQ(Name(hint.cell) + " = " + std::to_string(hint.digit) + ": ", hint.text.substr(0, 10)) << keys;
        EXPECT_EQ(Name(hint.cell), Shown(game, &PlayGame::IsHinted)) << keys;
        // The hint has written nothing, so this takes back the last entry of the sequence.
        PlayKeys(game, "u");
        EXPECT_EQ("", Shown(game, &PlayGame::IsHinted)) << keys << ": a change ends the highlight";
    }
    PlayGame next = SampleGame();
    PlayKeys(next, "jjjjjjjjlllllll2");
    EXPECT_NE(first.text, next.TakeHint().text) << "the entry r9c8 = 2 is taken into account";
}

struct PlacementCase {
    const char* file;
    // The first hint, its cell and digit, and the hint after its placement.
    const char* first;
    // Kept apart from the text, because the game reports it as a flag of its own and the two must
    // agree.
    bool needsGuess;
    PlayGame::Cell cell;
    PlayGame::Digit digit;
    // Compared, like first, with as much of the hint as it is long, so a long explanation can be
    // cut off where it stops mattering.
    const char* next;
};

// In the first case the 7 of the box at the lower right must be in r7c7 or r7c8, both in row 7. So
// r7c5 cannot be 7, and r9c5 is left as the one place for 7 in column 5.
const PlacementCase PLACEMENT_CASES[] = {
    // A pointing opens the placement.
    {"elimination.txt",
     "r9c5 = 7: hidden single in column 5, after pointing: 7 in r7c7,r7c8 => r7c5<>7",
     false,
     {9, 5},
     7,
     "r9c1 = 8: full house in row 9"},
    // The placement rests on a pointing and a nice loop.
    {"chains.txt",
     "r5c8 = 8: naked single, after pointing: 8 in r5c8,r5c9 => r5c2<>8",
     false,
     {5, 8},
     8,
     "r7c5 = 4: naked single, after discontinuous-nice-loop"},
    // The players' path needs brute force: the hint says it needs a guess.
    {"needs_guess.txt",
     "r9c8 = 9 (no known technique reaches it: this needs a guess)",
     true,
     {9, 8},
     9,
     "r2c8 = 1 (no known technique reaches it:"},
};

// ? names a placement; ? again on the same board writes it, counted once.
TEST(PlayGame, HintGivesAPlacementAndAgainWritesIt)
{
    for (const PlacementCase& c : PLACEMENT_CASES) {
        PlayGame game = GameOfFile(c.file);
        const PlayGame::Hint first = game.TakeHint();
        EXPECT_EQ(PlayGame::Hint::Kind::Placement, first.kind) << c.file;
        EXPECT_EQ(c.first, first.text.substr(0, std::string(c.first).size())) << c.file;
        EXPECT_EQ(c.needsGuess, first.needsGuess) << c.file;
        EXPECT_EQ(c.digit, first.digit) << c.file;
        EXPECT_EQ(Name(c.cell), Shown(game, &PlayGame::IsHinted)) << c.file;
        EXPECT_EQ(1, game.HintsTaken()) << c.file;

        // Pencil marks and moves leave the board of the hint as it was.
        PlayKeys(game, "llp3pj");
        // No digit has changed since the first hint, so this second call carries it out instead of
        // giving a new one.
        const PlayGame::Hint applied = game.TakeHint();
        EXPECT_EQ(PlayGame::Hint::Kind::Applied, applied.kind) << c.file;
        EXPECT_EQ(Name(c.cell) + " = " + std::to_string(c.digit) + " written", applied.text) << c.file;
        EXPECT_EQ(c.digit, game.ValueAt(c.cell)) << c.file;
        // The keys above moved the cursor, and writing the hint brings it to the hint's cell.
        EXPECT_EQ(Name(c.cell), Name(game.Cursor())) << c.file;
        EXPECT_EQ("", Shown(game, &PlayGame::IsHinted)) << c.file;
        EXPECT_EQ(1, game.HintsTaken()) << c.file << ": carrying a hint out is not another hint";

        // Undone, the board is the hint's again.
        PlayKeys(game, "u");
        // The digit written by the hint is in the undo list like one the player enters, so one u
        // takes it back. The pencil mark was made earlier and is not what this u undoes.
        EXPECT_EQ(0, game.ValueAt(c.cell)) << c.file;
        // The hint is still remembered after the undo, so it is written again and the count stays
        // at 1.
        EXPECT_EQ(PlayGame::Hint::Kind::Applied, game.TakeHint().kind) << c.file;
        EXPECT_EQ(1, game.HintsTaken()) << c.file;

        // On the board with the placement made, the next hint.
        const std::string next = game.TakeHint().text;
        EXPECT_EQ(c.next, next.substr(0, std::string(c.next).size())) << c.file;
        EXPECT_EQ(2, game.HintsTaken()) << c.file;
    }
}

struct WrongCase {
    const char* name;
    const char* keys;
    // The cells a check marks, and the hint's text.
    int count;
    const char* marked;
    // Empty when all entries are right. The hint would then be a placement, which other tests
    // cover.
    const char* hint;
};

// SAMPLE's solution starts 756132894 / 894657312; r2c3 is a given 4.
const WrongCase WRONG_CASES[] = {
    {"right entries", "l5l6", 0, "", ""},
    {"wrong, in conflict with no one", "l6", 1, "r1c2", "r1c2 is wrong"},
    {"in conflict with a given", "ll4", 1, "r1c3", "r1c3 is wrong"},
    {"a right entry in conflict with a wrong one", "l5l5", 2, "r1c2 r1c3", "r1c3 is wrong"},
    {"the first wrong entry row-major", "jjjjjjjj9kkkkkkkkll4", 2, "r1c3 r9c1", "r1c3 is wrong"},
};

TEST(PlayGame, CheckMarksWrongAndConflictingEntriesAndHintNamesTheFirstWrong)
{
    for (const WrongCase& c : WRONG_CASES) {
        PlayGame game = SampleGame();
        PlayKeys(game, c.keys);
        EXPECT_EQ(c.count, game.Check()) << c.name;
        EXPECT_EQ(c.marked, Shown(game, &PlayGame::IsMarked)) << c.name;
        if (*c.hint != '\0') {
            const PlayGame::Hint hint = game.TakeHint();
            EXPECT_EQ(PlayGame::Hint::Kind::WrongEntry, hint.kind) << c.name;
            EXPECT_EQ(c.hint, hint.text) << c.name;
            // Ties the cell field to the text, so a hint cannot name one cell and highlight
            // another.
            EXPECT_EQ(c.hint, Name(hint.cell) + " is wrong") << c.name;
            EXPECT_EQ(Name(hint.cell), Shown(game, &PlayGame::IsHinted)) << c.name;
            // Asked again, the hint clears the wrong entry, and counts once.
            const PlayGame::Hint cleared = game.TakeHint();
            EXPECT_EQ(PlayGame::Hint::Kind::Applied, cleared.kind) << c.name;
            EXPECT_EQ(Name(hint.cell) + " cleared", cleared.text) << c.name;
            EXPECT_EQ(0, game.ValueAt(hint.cell)) << c.name;
            EXPECT_EQ(1, game.HintsTaken()) << c.name;
            // Takes back the clearing, so that the wrong entry stands again for the Check below.
            PlayKeys(game, "u");
        }
        // Taking the hint and undoing it changed the board and so ended the first marks. They are
        // set once more, so that the "u" that follows has marks to end.
        game.Check();
        PlayKeys(game, "u");
        EXPECT_EQ("", Shown(game, &PlayGame::IsMarked)) << c.name << ": a change ends the marks";
    }
}

// SAMPLE_SOLUTION with r9c9 (a 1) blank.
PlayGame OneBlankGame()
{
    std::string givens = SAMPLE_SOLUTION;
    // Index 80 is row 80 / 9 + 1 = 9 and column 80 % 9 + 1 = 9.
    givens[80] = '.';
    PlayGame game(BoardFromText(givens), BoardFromText(SAMPLE_SOLUTION));
    // Eight moves down and eight right put the cursor on the blank, so a test can type its digit
    // at once. Moves do not count as progress, which the next test relies on.
    PlayKeys(game, "jjjjjjjjllllllll");
    return game;
}

TEST(PlayGame, TheLastRightDigitSolvesAndStopsTheClock)
{
    PlayGame game = OneBlankGame();
    EXPECT_FALSE(game.InProgress()) << "nothing entered yet";
    game.SetElapsedSeconds(41);
    // The second p leaves pencil mode. Without it the "1" further down would toggle the mark
    // instead of entering the digit.
    PlayKeys(game, "p1p");
    EXPECT_TRUE(game.InProgress()) << "a pencil mark is progress";
    // Taken once and not again, so it counts as one hint and the player still enters the digit.
    EXPECT_EQ("r9c9 = 1: full house in row 9", game.TakeHint().text);
    game.SetElapsedSeconds(62);
    PlayKeys(game, "1");
    EXPECT_TRUE(game.Full());
    EXPECT_TRUE(game.Solved());
    EXPECT_FALSE(game.InProgress());
    // The clock stopped with the last digit, so a later time is ignored: 62 stays and reads as
    // 1:02.
    game.SetElapsedSeconds(95);
    EXPECT_EQ(62, game.ElapsedSeconds());
    EXPECT_EQ("Solved in 1:02 with 1 hint", game.SolvedText());
    EXPECT_TRUE(game.TakeHint().text.empty());
    EXPECT_EQ(1, game.HintsTaken()) << "no hint is counted on a solved board";
    // Solved follows the board, so undoing the last digit opens the game again.
    PlayKeys(game, "u");
    EXPECT_FALSE(game.Solved());
    // A game with no time and no hints shows the plural for 0, where the text above has the
    // singular for 1.
    EXPECT_EQ("Solved in 0:00 with 0 hints", OneBlankGame().SolvedText());
}

TEST(PlayGame, AFullWrongBoardIsNotSolved)
{
    PlayGame game = OneBlankGame();
    // The solution has a 1 here, so the board is full but wrong. The game must compare digits and
    // not just count blanks.
    PlayKeys(game, "2");
    EXPECT_TRUE(game.Full());
    EXPECT_FALSE(game.Solved());
    EXPECT_TRUE(game.InProgress());
    EXPECT_EQ(1, game.Check());
    EXPECT_EQ("r9c9", Shown(game, &PlayGame::IsMarked));
    // No blank is left to name a placement for, but a hint still points at the wrong entry.
    EXPECT_EQ("r9c9 is wrong", game.TakeHint().text);
}

TEST(PlayGame, FormatTime)
{
    // The cases stand on both sides of each change of form. Minutes get a leading zero once there
    // are hours: 61 is "1:01", while 3725 = 3600 + 2 * 60 + 5 is "1:02:05".
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{0, "0:00"},     {9, "0:09"},       {59, "0:59"},      {60, "1:00"},       {61, "1:01"},
                 {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {36000, "10:00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, PlayGame::FormatTime(c.seconds)) << c.seconds;
    }
}

}  // namespace
