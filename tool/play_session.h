// What the keys of play do, without the terminal: each key changes the game,
// sets the message, asks or answers a question, or asks the caller to quit
// or to start a new puzzle.
#ifndef SUDOKU_TOOL_PLAY_SESSION_H
#define SUDOKU_TOOL_PLAY_SESSION_H

#include <cstdint>
#include <string>

#include "play_game.h"
#include "play_screen.h"

namespace sudoku_tool {

// One game on screen: the game, what the screen shows besides it, and the
// question being asked. Owns all of it, a plain value.
class PlaySession {
public:
    // What the caller does after a key.
    enum class Request : std::uint8_t {
        // Nothing: draw and read the next key.
        None,
        // End play: the player quit.
        Quit,
        // End play: Ctrl-C.
        Interrupt,
        // Make a new puzzle and Start it.
        NewPuzzle
    };

    PlaySession(const PlayGame& game, const PlayView& view) : _game(game), _view(view) {}

    // Answers key. While a question is asked, y answers yes and every other
    // key (Esc, n included) no. Otherwise q quits, asking "Quit? (y/n)" when
    // the game is in progress, and n asks for a new puzzle, asking first
    // likewise. While the screen does not fit only q and Ctrl-C do anything.
    Request Press(const PlayKey& key, bool fits);

    // Replaces the game with a new one, its level and seed as the panel shows them.
    void Start(const PlayGame& game, const std::string& level, const std::string& seed);

    // Sets the message shown until the next key.
    void Say(const std::string& message) { _view.message = message; }

    // Settles the message for the next draw: the solved text on a solved
    // board, a prompt on a full unsolved one with nothing else to say.
    void SettleMessage();

    PlayGame& Game() { return _game; }
    const PlayView& View() const { return _view; }

private:
    // The question the message asks.
    enum class Question : std::uint8_t { None, Quit, NewPuzzle };

    // Does what key asks of the game; no question is asked.
    Request Act(const PlayKey& key);
    // request at once when the game is not in progress; otherwise asks
    // question in text and returns Request::None.
    Request AskWhenInProgress(Question question, const std::string& text, Request request);

    PlayGame _game;
    PlayView _view;
    Question _question = Question::None;
};

}  // namespace sudoku_tool

#endif
