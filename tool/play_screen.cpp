/*
 * Draws the sudoku board, a side panel and a message with curses, and turns key codes into game
 * commands. The constructor starts curses and the destructor ends it, so drawing and reading keys
 * belong between the two. Each Draw rebuilds the whole picture from the game and the view, and
 * curses then sends the differences to the terminal. Keys are only translated here; acting on them
 * is left to the caller. The curses handle and the colour switch are shared by the whole file,
 * which is why two screen objects cannot stand side by side.
 */
#include "play_screen.h"

#include <curses.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace sudoku_tool {

namespace {

// The curses screen of the one PlayScreen; null when there is none.
SCREEN* activeScreen = nullptr;

// Colour pairs, 0 (the terminal's own colours) when colour is off.
enum ColourPair : short { GIVEN_PAIR = 1, ENTRY_PAIR, MARKS_PAIR, WRONG_PAIR, HINT_PAIR, PATTERN_PAIR, REMOVAL_PAIR };
// Set by the constructor once curses has told whether the terminal has colours. Colour reads it,
// so the drawing code needs no branches of its own for a terminal without them.
bool colourOn = false;

// The board's left edge and its rows and columns on the screen.
const int BOARD_LEFT = 2;
const int BOARD_TOP = 1;
const int PANEL_LEFT = 48;
const int MESSAGE_TOP = 15;
// The message has the lines below MESSAGE_TOP, at least MESSAGE_LINES.
const int MESSAGE_LINES = 2;
// How long an Esc waits for the rest of a key's sequence.
const int ESCAPE_DELAY_MS = 25;

// 43 is the width of the border in DrawFrame, so the board fills columns 2 to 44, and 45 to 47
// stay blank before the panel at 48.
static_assert(BOARD_LEFT + 43 < PANEL_LEFT, "the panel stands right of the board");
// 15 + 2 is exactly 17, so a message that starts lower or needs more lines must raise the least
// size as well.
static_assert(MESSAGE_TOP + MESSAGE_LINES <= PlayScreen::MIN_LINES, "the messages fit the least size");

// The screen column of the first of the cell's three columns; column 1..9.
int CellX(int column)
{
    // A cell takes three columns and a gap, and each box passed adds two for its bar and a space:
    // column 1 gives 4, column 3 gives 12, and column 4 gives 2 + 2 + 12 + 2 = 18.
    return BOARD_LEFT + 2 + (column - 1) * 4 + (column - 1) / 3 * 2;
}

// The screen line of the row 1..9.
int CellY(int row)
{
    return BOARD_TOP + row + (row - 1) / 3;
}

chtype Colour(ColourPair pair)
{
    // 0 sets no attribute bits, so callers can OR the result with others whether colour is on or
    // off.
    return colourOn ? static_cast<chtype>(COLOR_PAIR(pair)) : 0;
}

// Text of at most width columns at (y, x) with attributes.
void Put(int y, int x, const std::string& text, chtype attributes = A_NORMAL)
{
    attrset(attributes);
    mvaddnstr(y, x, text.c_str(), static_cast<int>(text.size()));
    attrset(A_NORMAL);
}

void DrawFrame()
{
    const std::string border = "+-------------+-------------+-------------+";
    for (int column = 1; column <= 9; ++column) {
        // The number stands over the middle one of the cell's three columns, where the digit is
        // drawn.
        Put(0, CellX(column) + 1, std::to_string(column), A_DIM);
    }
    for (int box = 0; box <= 3; ++box) {
        Put(BOARD_TOP + box * 4, BOARD_LEFT, border);
    }
    for (int row = 1; row <= 9; ++row) {
        Put(CellY(row), 0, std::to_string(row), A_DIM);
        for (int box = 0; box <= 3; ++box) {
            // The bars at columns 2, 16, 30 and 44 line up with the '+' signs of the border, which
            // are 14 apart.
            Put(CellY(row), BOARD_LEFT + box * 14, "|");
        }
    }
}

// The cell's three columns of text and their attributes.
void DrawCell(const PlayGame& game, PlayGame::Cell cell)
{
    // Works in layers: the digit or the pencil marks give a first text, at most one of the states
    // below changes it, and the cursor is laid over the result.
    const PlayGame::Digit digit = game.ValueAt(cell);
    std::string text = " . ";
    chtype attributes = A_DIM;
    if (digit != 0) {
        text = std::string(" ") + static_cast<char>('0' + digit) + " ";
        attributes = game.IsGiven(cell) ? A_BOLD | Colour(GIVEN_PAIR) : A_NORMAL | Colour(ENTRY_PAIR);
    } else if (game.PencilMarksAt(cell) != 0) {
        std::string marks;
        for (int mark = 1; mark <= 9; ++mark) {
            if ((game.PencilMarksAt(cell) & (1U << (mark - 1))) != 0) {
                marks += static_cast<char>('0' + mark);
            }
        }
        // Keeps the text at three columns: marks 2 and 5 give "25 ", marks 1, 4 and 7 give "147",
        // and marks 1, 2, 5 and 8 give "12+".
        text = marks.size() <= 3 ? (marks + "   ").substr(0, 3) : marks.substr(0, 2) + "+";
        attributes = A_DIM | Colour(MARKS_PAIR);
    }
    // The order of these tests decides what is seen when a cell has several states: the check's
    // mark wins over the hint, the hint over a removal, and a removal over the pattern.
    if (game.IsMarked(cell)) {
        text[2] = '!';
        attributes = A_UNDERLINE | Colour(WRONG_PAIR);
    } else if (game.IsHinted(cell)) {
        // The brackets take the outer two columns, so a blank cell of the hint shows "[ ]" and its
        // pencil marks are seen only in the panel.
        text = "[" + (digit != 0 ? text.substr(1, 1) : std::string(" ")) + "]";
        attributes = A_UNDERLINE | Colour(HINT_PAIR);
    } else if (PlayGame::DigitSet removed = 0; game.LosesCandidates(cell, &removed)) {
        std::string digits;
        for (int mark = 1; mark <= 9; ++mark) {
            if ((removed & (1U << (mark - 1))) != 0) {
                digits += static_cast<char>('0' + mark);
            }
        }
        // The minus leaves two columns: 4 gives "-4 ", 4 and 7 give "-47", and 4, 7 and 9 give
        // "-4+".
        text = "-" + (digits.size() <= 2 ? (digits + " ").substr(0, 2) : digits.substr(0, 1) + "+");
        attributes = A_UNDERLINE | A_BOLD | Colour(REMOVAL_PAIR);
    } else if (game.InHintPattern(cell)) {
        text = "(" + (digit != 0 ? text.substr(1, 1) : std::string(" ")) + ")";
        attributes = A_BOLD | Colour(PATTERN_PAIR);
    }
    const PlayGame::Cell cursor = game.Cursor();
    if (cursor.row == cell.row && cursor.column == cell.column) {
        // Added to the attributes chosen above, not put in their place, so the cell under the
        // cursor keeps its colour and underline.
        attributes |= A_REVERSE;
    }
    Put(CellY(cell.row), CellX(cell.column), text, attributes);
}

void DrawPanel(const PlayGame& game, const PlayView& view)
{
    const PlayGame::Cell cursor = game.Cursor();
    Put(1, PANEL_LEFT, "Level  " + view.level);
    Put(2, PANEL_LEFT, "Time   " + PlayGame::FormatTime(game.ElapsedSeconds()));
    Put(3, PANEL_LEFT, "Hints  " + std::to_string(game.HintsTaken()));
    Put(4, PANEL_LEFT, std::string("Mode   ") + (game.PencilMode() ? "pencil marks" : "digits"),
        game.PencilMode() ? A_BOLD : A_NORMAL);
    if (!view.seed.empty()) {
        Put(5, PANEL_LEFT, "Seed   " + view.seed);
    }
    Put(6, PANEL_LEFT, "Pencil marks of r" + std::to_string(cursor.row) + "c" + std::to_string(cursor.column) + ":");
    for (int mark = 1; mark <= 9; ++mark) {
        const bool set = (game.PencilMarksAt(cursor) & (1U << (mark - 1))) != 0;
        const std::string text(1, set ? static_cast<char>('0' + mark) : '.');
        Put(7 + (mark - 1) / 3, PANEL_LEFT + 2 + (mark - 1) % 3 * 2, text, set ? Colour(MARKS_PAIR) : A_DIM);
    }
    Put(10, PANEL_LEFT, "Tab  the hint's steps");
    Put(11, PANEL_LEFT, "arrows, h j k l  move");
    Put(12, PANEL_LEFT, "1-9 write   0, space  clear");
    Put(13, PANEL_LEFT, "p pencil   u undo   r redo");
    Put(14, PANEL_LEFT, "? hint  c check  n new  q quit");
}

// The message on the lines from MESSAGE_TOP to the bottom, broken at spaces;
// "..." ends the last line when it does not fit.
void DrawMessage(const std::string& message)
{
    // Draw calls this only after Fits has held, so the width is at least 80 and the subtraction of
    // 3 below cannot wrap around.
    const auto width = static_cast<std::size_t>(COLS);
    std::string rest = message;
    for (int line = MESSAGE_TOP; line < LINES && !rest.empty(); ++line) {
        std::size_t cut = rest.size();
        if (cut > width) {
            // The search starts at index width, one past the last column, so a word that ends
            // exactly at the edge stays on the line. With no space to break at, or one at index 0,
            // the text is cut at the width; a cut at 0 would take nothing off.
            const std::size_t space = rest.rfind(' ', width);
            cut = space == std::string::npos || space == 0 ? width : space;
        }
        std::string text = rest.substr(0, cut);
        rest.erase(0, cut);
        // When nothing but spaces is left, find_first_not_of gives npos and the erase empties
        // rest, which ends the loop.
        rest.erase(0, rest.find_first_not_of(' '));
        if (line + 1 == LINES && !rest.empty()) {
            text = text.substr(0, width - 3) + "...";
        }
        Put(line, 0, text, A_BOLD);
    }
}

}  // namespace

PlayScreen::PlayScreen(bool colour)
{
    // newterm returns null on failure where initscr would end the program, so the caller gets an
    // exception it can report.
    activeScreen = newterm(nullptr, stdout, stdin);
    if (activeScreen == nullptr) {
        const char* const type = std::getenv("TERM");
        throw std::runtime_error(std::string("cannot use the terminal of type ") + (type == nullptr ? "(none)" : type));
    }
    // A terminal that cannot place the cursor (such as "dumb") cannot show the board.
    if (tigetstr("cup") == nullptr) {
        // A destructor does not run for an object whose constructor throws, so curses is ended and
        // its screen freed here.
        endwin();
        delscreen(activeScreen);
        activeScreen = nullptr;
        const char* const type = std::getenv("TERM");
        throw std::runtime_error(std::string("the terminal of type ") + (type == nullptr ? "(none)" : type) +
                                 " cannot move the cursor");
    }
    // In raw mode Ctrl-C arrives as code 3 and raises no signal; the Interrupt case of ReadKey
    // depends on this.
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    // Esc alone answers a question at once, not after the wait for a key's sequence.
    set_escdelay(ESCAPE_DELAY_MS);
    curs_set(0);
    // getch gives up after 250 ms and returns ERR, so a loop around ReadKey gets the chance to
    // redraw the time while no key is pressed.
    timeout(250);
    colourOn = colour && has_colors();
    if (colourOn) {
        start_color();
        // Gives -1 the meaning of the terminal's own colour, so it has to come after start_color
        // and before the pairs that use -1.
        use_default_colors();
        init_pair(GIVEN_PAIR, -1, -1);
        init_pair(ENTRY_PAIR, COLOR_CYAN, -1);
        init_pair(MARKS_PAIR, COLOR_YELLOW, -1);
        init_pair(WRONG_PAIR, COLOR_RED, -1);
        init_pair(HINT_PAIR, COLOR_GREEN, -1);
        init_pair(PATTERN_PAIR, COLOR_MAGENTA, -1);
        init_pair(REMOVAL_PAIR, COLOR_RED, -1);
    }
}

PlayScreen::~PlayScreen()
{
    // The terminal is restored first, while the screen that knows how to do it still exists;
    // delscreen then frees that screen.
    endwin();
    delscreen(activeScreen);
    activeScreen = nullptr;
}

void PlayScreen::Draw(const PlayGame& game, const PlayView& view)
{
    erase();
    if (!Fits()) {
        const std::string text =
            "The terminal is too small: need " + std::to_string(MIN_COLUMNS) + "x" + std::to_string(MIN_LINES);
        mvaddnstr(0, 0, text.c_str(), COLS);
        // The message is still shown on a small terminal, because PlaySession accepts the answer
        // to an open question there too.
        mvaddnstr(1, 0, view.message.c_str(), COLS);
        refresh();
        return;
    }
    DrawFrame();
    for (PlayGame::Digit row = 1; row <= 9; ++row) {
        for (PlayGame::Digit column = 1; column <= 9; ++column) {
            DrawCell(game, {row, column});
        }
    }
    DrawPanel(game, view);
    DrawMessage(view.message);
    refresh();
}

bool PlayScreen::Fits() const
{
    // curses updates COLS and LINES when it reports KEY_RESIZE, so the next call sees the new
    // size.
    return COLS >= MIN_COLUMNS && LINES >= MIN_LINES;
}

PlayKey PlayScreen::ReadKey()
{
    PlayKey key;
    const int code = getch();
    if (code == ERR) {
        return key;
    }
    // A key has come, so the kind can no longer be None. Other stays when no case below matches,
    // and it too counts as a no to an open question.
    key.kind = PlayKey::Kind::Other;
    const auto move = [&key](PlayGame::Direction direction) {
        key.kind = PlayKey::Kind::Move;
        key.direction = direction;
    };
    switch (code) {
        case KEY_UP:
        case 'k':
            move(PlayGame::Direction::Up);
            break;
        case KEY_DOWN:
        case 'j':
            move(PlayGame::Direction::Down);
            break;
        case KEY_LEFT:
        case 'h':
            move(PlayGame::Direction::Left);
            break;
        case KEY_RIGHT:
        case 'l':
            move(PlayGame::Direction::Right);
            break;
        case '0':
        case ' ':
        case KEY_DC:
        // Terminals differ in what Backspace sends: curses may name the key, or the plain codes
        // 127 or 8 arrive. All of them clear the cell.
        case KEY_BACKSPACE:
        case 127:
        case 8:
            key.kind = PlayKey::Kind::Clear;
            break;
        case 'p':
            key.kind = PlayKey::Kind::PencilMode;
            break;
        case 'u':
            key.kind = PlayKey::Kind::Undo;
            break;
        case 'r':
            key.kind = PlayKey::Kind::Redo;
            break;
        case '?':
            key.kind = PlayKey::Kind::Hint;
            break;
        case '\t':
            key.kind = PlayKey::Kind::HintStep;
            break;
        case 'c':
            key.kind = PlayKey::Kind::Check;
            break;
        case 'n':
        case 'N':
            key.kind = PlayKey::Kind::NewPuzzle;
            break;
        case 27:
            key.kind = PlayKey::Kind::No;
            break;
        case 'q':
        case 'Q':
            key.kind = PlayKey::Kind::Quit;
            break;
        case 'y':
        case 'Y':
            key.kind = PlayKey::Kind::Yes;
            break;
        case 3:
            key.kind = PlayKey::Kind::Interrupt;
            break;
        case KEY_RESIZE:
            key.kind = PlayKey::Kind::Resize;
            break;
        default:
            if (code >= '1' && code <= '9') {
                key.kind = PlayKey::Kind::Digit;
                key.digit = static_cast<PlayGame::Digit>(code - '0');
            }
            break;
    }
    return key;
}

}  // namespace sudoku_tool
