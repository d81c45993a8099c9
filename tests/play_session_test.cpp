// What the keys of play do, without the terminal: questions and their
// answers, a new puzzle, and the messages.
#include "play_session.h"

#include <gtest/gtest.h>

#include <string>

#include "play.h"
#include "test_boards.h"

namespace {

using sudoku_tool::PlayGame;
using sudoku_tool::PlayKey;
using sudoku_tool::PlaySession;
using test_boards::BoardFromText;

// Builds a new session on each call, so no keys, question or message carries over between cases.
// The cursor starts on r1c1, a given, which is why the key strings that write a digit begin with
// l: it moves to r1c2, a blank whose solution is 5.
PlaySession SampleSession()
{
    sudoku_tool::PlayView view;
    view.level = "medium";
    return PlaySession(PlayGame(BoardFromText(test_boards::SAMPLE), BoardFromText(test_boards::SAMPLE_SOLUTION)), view);
}

// The key as the screen reads it: l moves right, 1-9 digits, q, y, n, ? as
// themselves, E for Esc, C for Ctrl-C, x for a key without a meaning.
PlayKey KeyOf(char key)
{
    PlayKey read;
    switch (key) {
        case 'l':
            read.kind = PlayKey::Kind::Move;
            read.direction = PlayGame::Direction::Right;
            break;
        case 'q':
            read.kind = PlayKey::Kind::Quit;
            break;
        case 'y':
            read.kind = PlayKey::Kind::Yes;
            break;
        // The n key has one kind whether or not a question is open, so reading it as "no" is left
        // to the session; only Esc arrives as No.
        case 'n':
            read.kind = PlayKey::Kind::NewPuzzle;
            break;
        case '?':
            read.kind = PlayKey::Kind::Hint;
            break;
        case 'E':
            read.kind = PlayKey::Kind::No;
            break;
        case 'C':
            read.kind = PlayKey::Kind::Interrupt;
            break;
        case 'x':
            read.kind = PlayKey::Kind::Other;
            break;
        default:
            // Every character without a case above is taken for a digit by its distance from '0',
            // so '5' gives 5. A new letter in the key strings needs its own case first.
            read.kind = PlayKey::Kind::Digit;
            read.digit = static_cast<PlayGame::Digit>(key - '0');
            break;
    }
    return read;
}

// One run of keys on a fresh session. What the keys before the last one return is not checked.
struct KeysCase {
    const char* name;
    const char* keys;
    // What the last key asks of the caller, and the message after it.
    PlaySession::Request request;
    const char* message;
};

// In these rows l5 writes 5 in r1c2, which counts as progress, so a following q or n asks first;
// without it they act at once. Since 5 is the solution's digit there, the wrong-entry hints use l6
// instead.
const KeysCase KEYS_CASES[] = {
    {"q without progress quits", "q", PlaySession::Request::Quit, ""},
    {"q with progress asks", "l5q", PlaySession::Request::None, "Quit? (y/n)"},
    {"y quits", "l5qy", PlaySession::Request::Quit, ""},
    {"Esc answers no", "l5qE", PlaySession::Request::None, ""},
    {"n answers no", "l5qn", PlaySession::Request::None, ""},
    {"any other key answers no", "l5qx", PlaySession::Request::None, ""},
    {"a key answering no does nothing else", "l5q6", PlaySession::Request::None, ""},
    {"asked again after no", "l5qEq", PlaySession::Request::None, "Quit? (y/n)"},
    {"Ctrl-C while asked", "l5qC", PlaySession::Request::Interrupt, "Quit? (y/n)"},
    {"n without progress", "n", PlaySession::Request::NewPuzzle, ""},
    {"n with progress asks", "l5n", PlaySession::Request::None, "New puzzle? The progress on this one is lost (y/n)"},
    {"y makes a new puzzle", "l5ny", PlaySession::Request::NewPuzzle, ""},
    {"Esc keeps the puzzle", "l5nE", PlaySession::Request::None, ""},
    {"n answers no to new puzzle", "l5nn", PlaySession::Request::None, ""},
    {"Esc with no question", "E", PlaySession::Request::None, ""},
    {"a hint", "?", PlaySession::Request::None, "Hint: r9c8 = 2: naked single. Press ? again to fill it in"},
    {"a hint carried out", "??", PlaySession::Request::None, "Hint: r9c8 = 2 written"},
    {"a wrong entry", "l6?", PlaySession::Request::None, "Hint: r1c2 is wrong. Press ? again to clear it"},
    {"a wrong entry cleared", "l6??", PlaySession::Request::None, "Hint: r1c2 cleared"},
    {"a given", "5", PlaySession::Request::None, "That cell is a given"},
};

TEST(PlaySession, KeysAnswerQuestionsAndAskForAQuitOrANewPuzzle)
{
    for (const KeysCase& c : KEYS_CASES) {
        PlaySession session = SampleSession();
        PlaySession::Request request = PlaySession::Request::None;
        for (const char* key = c.keys; *key != '\0'; ++key) {
            // Each press overwrites request, so after the loop it holds the answer to the last
            // key. The true means the board can be seen; the too-small test passes false.
            request = session.Press(KeyOf(*key), true);
        }
        EXPECT_EQ(c.request, request) << c.name;
        EXPECT_EQ(c.message, session.View().message) << c.name;
    }
    // The table compares only the request and the message, so the cell itself is read here: 5 if
    // the 6 merely answered the question, 6 if it was also written.
    PlaySession answered = SampleSession();
    for (const char key : std::string("l5q6")) {
        answered.Press(KeyOf(key), true);
    }
    EXPECT_EQ(5, answered.Game().ValueAt({1, 2})) << "the 6 answered the question";
}

TEST(PlaySession, TooSmallOnlyQuitAndCtrlCAct)
{
    PlaySession session = SampleSession();
    for (const char key : std::string("l5n?")) {
        EXPECT_EQ(PlaySession::Request::None, session.Press(KeyOf(key), false)) << key;
    }
    // The ignored keys left no entry behind, and the next check relies on that: q quits at once
    // because there is no progress to ask about.
    EXPECT_FALSE(session.Game().InProgress());
    EXPECT_EQ(PlaySession::Request::Quit, session.Press(KeyOf('q'), false));
    EXPECT_EQ(PlaySession::Request::Interrupt, session.Press(KeyOf('C'), false));
}

TEST(PlaySession, StartReplacesTheGame)
{
    // Ends with the new-puzzle question open and a 5 in r1c2, so that Start has both a question
    // and an entry to discard.
    PlaySession session = SampleSession();
    for (const char key : std::string("l5n")) {
        session.Press(KeyOf(key), true);
    }
    std::string oneBlank = test_boards::SAMPLE_SOLUTION;
    // The text holds the cells row by row, so index 80 is r9c9.
    oneBlank[80] = '.';
    session.Start(PlayGame(BoardFromText(oneBlank), BoardFromText(test_boards::SAMPLE_SOLUTION)), "easy", "42");
    EXPECT_EQ("easy", session.View().level);
    EXPECT_EQ("42", session.View().seed);
    EXPECT_EQ("", session.View().message);
    EXPECT_FALSE(session.Game().InProgress());
    // r1c2 was a blank in the sample and is filled in the new board, so being a given shows that
    // the board was exchanged.
    EXPECT_TRUE(session.Game().IsGiven({1, 2}));
    // With the question still open, y would return NewPuzzle.
    EXPECT_EQ(PlaySession::Request::None, session.Press(KeyOf('y'), true)) << "the old question is gone";
}

TEST(PlaySession, SettledMessages)
{
    std::string oneBlank = test_boards::SAMPLE_SOLUTION;
    // Index 0 is r1c1, where the cursor starts, so a digit can be typed without moving. 1 fills
    // the board wrongly, then 7 replaces it and solves it.
    oneBlank[0] = '.';
    PlaySession session(PlayGame(BoardFromText(oneBlank), BoardFromText(test_boards::SAMPLE_SOLUTION)),
                        sudoku_tool::PlayView());
    session.Press(KeyOf('1'), true);
    // The messages about a full or solved board are read after this call, which follows each key
    // press.
    session.SettleMessage();
    EXPECT_EQ("Full, but not solved: press c to mark the wrong entries", session.View().message);
    session.Press(KeyOf('7'), true);
    session.SettleMessage();
    EXPECT_EQ("Solved in 0:00 with 0 hints. q quits", session.View().message);
}

// A new puzzle without --difficulty is a medium one; a level asked for is kept.
TEST(PlaySession, NewPuzzlesAreMediumUnlessALevelIsAsked)
{
    sudoku_tool::PlayRequest request;
    const Generator::Options plain = sudoku_tool::NewPuzzleOptions(request);
    EXPECT_TRUE(plain.levelRequired);
    EXPECT_EQ(LogicSolver::Level::Medium, plain.level);
    // The level counts as asked for through this flag, set together with the level. It is true in
    // both results, so the default medium is required just as Extreme is.
    request.options.levelRequired = true;
    request.options.level = LogicSolver::Level::Extreme;
    const Generator::Options asked = sudoku_tool::NewPuzzleOptions(request);
    EXPECT_TRUE(asked.levelRequired);
    EXPECT_EQ(LogicSolver::Level::Extreme, asked.level);
}

}  // namespace
