// The terminal side of play: the full screen drawn with curses and the keys
// read from it, turned into the game's commands.
//
// Layout (80 columns by 17 lines at least): the board on the left, one line a
// row, each cell three columns wide with its row and column numbers around
// it; on the right the level, the time, the hints taken, the mode, the pencil
// marks of the cursor's cell as a 3x3 block, and the keys; below, the
// message, on every line left (two at the least size). A blank cell shows its pencil marks when it has one to three
// of them, the first two and "+" when it has more, and "." when it has none.
// A cell the latest check marked shows "!" after its digit; a cell of the
// latest hint is shown in brackets. While a hint's step is shown (Tab steps
// through them), the cells of its pattern stand in parentheses, "(5)" or
// "( )", and a cell it removes candidates from shows them after a minus,
// "-4" or "-47" ("-4+" for more than two). Givens are bold, entries plain,
// pencil marks dim, marked and hinted cells underlined, pattern cells bold,
// removals underlined and the cursor reversed; with colour, each also has its
// own colour.
#ifndef SUDOKU_TOOL_PLAY_SCREEN_H
#define SUDOKU_TOOL_PLAY_SCREEN_H

#include <cstdint>
#include <string>

#include "play_game.h"

namespace sudoku_tool {

// A key as a command of the game.
struct PlayKey {
    enum class Kind : std::uint8_t {
        // No key within the wait.
        None,
        // A key without a meaning.
        Other,
        Move,
        Digit,
        Clear,
        PencilMode,
        Undo,
        Redo,
        Hint,
        // Tab: the next step of the hint shown on the board.
        HintStep,
        Check,
        NewPuzzle,
        Quit,
        // Ctrl-C.
        Interrupt,
        // 'y' or 'Y', the answer to a question.
        Yes,
        // Esc: answers no to a question (as every key but Yes does).
        No,
        // The terminal changed size.
        Resize
    };
    Kind kind = Kind::None;
    // For Move.
    PlayGame::Direction direction = PlayGame::Direction::Up;
    // For Digit: 1..9.
    PlayGame::Digit digit = 0;
};

// What the screen shows besides the game.
struct PlayView {
    // The puzzle's level, e.g. "easy".
    std::string level;
    // The message under the board; may be empty.
    std::string message;
    // The seed of a new puzzle, so that it can be played again; empty for a
    // puzzle read from a file.
    std::string seed;
};

// The terminal in curses mode for the lifetime of the object: raw keys, no
// echo, the keypad on, the cursor hidden. Ends curses mode (the terminal is
// restored) when destroyed. At most one exists at a time; not copyable.
class PlayScreen {
public:
    // The least size the layout needs.
    static constexpr int MIN_COLUMNS = 80;
    static constexpr int MIN_LINES = 17;

    // Starts curses on standard input and output, with colour when the
    // terminal has it and colour is true.
    // Raises std::runtime_error naming the terminal type when curses cannot
    // start on it.
    explicit PlayScreen(bool colour);
    ~PlayScreen();
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;

    // Draws the whole screen, or, below the least size, only a line that
    // says so.
    void Draw(const PlayGame& game, const PlayView& view);

    // True when the terminal has the least size the layout needs.
    bool Fits() const;

    // The next key, waiting for a quarter of a second at most; Kind::None
    // when none came.
    PlayKey ReadKey();
};

}  // namespace sudoku_tool

#endif
