// sudoku-tool play as a person plays it: the program runs in a terminal of a
// private tmux server, keys are sent to it and the screen is read back. Each
// wait polls the screen until the text shows, with a generous deadline.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "process_runner.h"

namespace {

using test_process::ExitStatus;
using test_process::Finished;
using test_process::Output;

const std::string DATA = SUDOKU_TEST_DATA_DIR "/play/";
const std::string SAMPLE = DATA + "sample.txt";
const std::string ONE_BLANK = DATA + "one_blank.txt";
const std::string COMPLETE = DATA + "complete.txt";
const std::string ELIMINATION = DATA + "elimination.txt";
const std::string NEEDS_GUESS = DATA + "needs_guess.txt";
const std::string CHAINS = DATA + "chains.txt";

// How long a screen may take to show what a test waits for: long enough for
// a loaded machine, a bound on a wait that must end, not a measure of speed.
const std::chrono::seconds DEADLINE(10);

// The first three lines of SAMPLE's board as play draws it, cursor aside.
const char* const SAMPLE_TOP =
    "     1   2   3     4   5   6     7   8   9\n"
    "  +-------------+-------------+-------------+   Level  medium\n"
    "1 |  7   .   .  |  1   .   .  |  .   9   .  |   Time   ";

// True when an executable file named tmux is on PATH.
bool TmuxOnPath()
{
    const char* const path = std::getenv("PATH");
    std::istringstream directories(path == nullptr ? "" : path);
    std::string directory;
    while (std::getline(directories, directory, ':')) {
        const std::string candidate = (directory.empty() ? "." : directory) + "/tmux";
        struct stat status {};
        if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// The text in single quotes for sh.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The nine rows of the board of 81 cells as play draws them, e.g.
// "1 |  7   .   .  |  1   .   .  |  .   9   .  |".
std::vector<std::string> BoardRows(const std::string& cells)
{
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < 9; ++row) {
        std::string text = std::to_string(row + 1) + " |";
        for (std::size_t column = 0; column < 9; ++column) {
            text += "  " + cells.substr(row * 9 + column, 1) + " ";
            text += column % 3 == 2 ? " |" : "";
        }
        rows.push_back(text);
    }
    return rows;
}

// A character on the screen and how it is drawn.
struct Styled {
    char character = ' ';
    bool bold = false;
    bool reverse = false;
    bool underline = false;
    // -1: the terminal's own colour; otherwise the colour's number.
    int foreground = -1;
};

// The characters of a screen line captured with its escape sequences, with
// the attributes each is drawn with.
std::vector<Styled> StyledLine(const std::string& line)
{
    std::vector<Styled> characters;
    Styled current;
    for (std::size_t k = 0; k < line.size(); ++k) {
        if (line[k] != '\x1b') {
            current.character = line[k];
            characters.push_back(current);
            continue;
        }
        const std::size_t end = line.find('m', k);
        std::vector<int> codes;
        std::istringstream parameters(line.substr(k + 2, end - k - 2));
        std::string code;
        while (std::getline(parameters, code, ';')) {
            codes.push_back(code.empty() ? 0 : std::stoi(code));
        }
        for (std::size_t c = 0; c < codes.size(); ++c) {
            const int n = codes[c];
            if (n == 0) {
                current = Styled();
            } else if (n == 1) {
                current.bold = true;
            } else if (n == 22) {
                current.bold = false;
            } else if (n == 4) {
                current.underline = true;
            } else if (n == 24) {
                current.underline = false;
            } else if (n == 7) {
                current.reverse = true;
            } else if (n == 27) {
                current.reverse = false;
            } else if (n >= 30 && n <= 37) {
                current.foreground = n - 30;
            } else if (n == 39) {
                current.foreground = -1;
            } else if ((n == 38 || n == 48) && c + 2 < codes.size() && codes[c + 1] == 5) {
                current.foreground = n == 38 ? codes[c + 2] : current.foreground;
                c += 2;
            }
        }
        k = end;
    }
    return characters;
}

// A tmux server of the test's own (its socket in a directory of the test's
// own, without the user's configuration), with one 80x24 session running a
// shell command; the server is killed and the directory removed when the test
// ends, whatever its outcome.
class PlayTerminal : public testing::Test {
protected:
    void SetUp() override
    {
        if (!TmuxOnPath()) {
            const char* const required = std::getenv("SUDOKU_REQUIRE_TERMINAL");
            if (required != nullptr && std::string(required) == "1") {
                FAIL() << "tmux is not on PATH and SUDOKU_REQUIRE_TERMINAL is 1";
            }
            GTEST_SKIP() << "tmux is not on PATH: the terminal tests need it";
        }
        char directory[] = "/tmp/sudoku-play-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(directory)) << "mkdtemp failed: " << errno;
        _directory = directory;
    }

    void TearDown() override
    {
        KillServer();
        if (!_directory.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(_directory, ignored);
        }
    }

    // Ends the server and every program in it, if it runs.
    void KillServer()
    {
        if (_started) {
            test_process::Run("tmux", {"-S", _socket, "kill-server"}, "/dev/null", Output::Collected);
            _started = false;
        }
    }

    // Runs tmux on the test's server; returns its standard output.
    std::string Tmux(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> all = {"-f", "/dev/null", "-S", _socket};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const Finished finished = test_process::Run("tmux", all, "/dev/null", Output::Collected);
        EXPECT_EQ(0, ExitStatus(finished)) << "tmux " << arguments.front() << ": " << finished.err;
        return finished.out;
    }

    // Starts the session running command (sh), with TERM=xterm-256color,
    // NO_COLOR unset unless environment sets it ("NO_COLOR=1").
    void StartCommand(const std::string& command, const std::string& environment = "")
    {
        _socket = _directory + "/tmux-" + std::to_string(++_servers);
        _started = true;
        Tmux({"new-session", "-d", "-x", "80", "-y", "24", "-s", "play",
              "env -u NO_COLOR TERM=xterm-256color " + environment + " sh -c " + Quoted(command)});
    }

    // Starts play on file in the session; its exit status is written once it
    // ends, and the session stays until the test ends.
    void StartPlay(const std::string& file, const std::string& environment = "")
    {
        StartCommand(Quoted(SUDOKU_TOOL_PROGRAM) + " play " + Quoted(file) + "; echo \"exit status $?\"; sleep 600",
                     environment);
    }

    // Sends keys as tmux names them ("l", "Up", "C-c", "?").
    void Keys(const std::vector<std::string>& keys)
    {
        std::vector<std::string> arguments = {"send-keys", "-t", "play"};
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        Tmux(arguments);
    }

    // The screen as text; with attributes as escape sequences when asked.
    std::string Screen(bool attributes = false)
    {
        return attributes ? Tmux({"capture-pane", "-p", "-e", "-t", "play"})
                          : Tmux({"capture-pane", "-p", "-t", "play"});
    }

    // Success once the screen shows text (or no longer does, when absent);
    // a failure showing the last screen after DEADLINE.
    testing::AssertionResult Shows(const std::string& text, bool attributes = false, bool absent = false)
    {
        const auto end = std::chrono::steady_clock::now() + DEADLINE;
        std::string screen;
        for (;;) {
            screen = Screen(attributes);
            if ((screen.find(text) != std::string::npos) != absent) {
                return testing::AssertionSuccess();
            }
            if (std::chrono::steady_clock::now() > end) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return testing::AssertionFailure() << "the screen " << (absent ? "still shows" : "does not show") << "\n"
                                           << text << "\nbut is\n"
                                           << screen;
    }

    testing::AssertionResult ShowsNo(const std::string& text) { return Shows(text, false, true); }

private:
    // The test's own directory, removed at its end, for the servers' sockets:
    // each server of the test has one of its own, so that a new one does not
    // meet one still shutting down.
    std::string _directory;
    int _servers = 0;
    std::string _socket;
    bool _started = false;
};

TEST_F(PlayTerminal, StartScreenShowsTheGivensAndTheCursorAtR1C1)
{
    StartPlay(SAMPLE);
    ASSERT_TRUE(Shows(SAMPLE_TOP));
    const std::string screen = Screen();
    for (const char* line : {"5 |  .   .   5  |  .   .   .  |  1   .   .  |     . . .",
                             "9 |  .   7   .  |  .   .   8  |  .   .   1  |   1-9 write   0, space  clear",
                             "  +-------------+-------------+-------------+   p pencil   u undo   r redo", "Hints  0",
                             "Mode   digits", "Pencil marks of r1c1:", "? hint  c check  n new  q quit"}) {
        EXPECT_NE(std::string::npos, screen.find(line)) << line << "\n" << screen;
    }
    EXPECT_TRUE(Shows("Time   0:01")) << "the clock runs";
    std::istringstream lines(Screen(true));
    std::string line;
    for (int k = 0; k <= 2; ++k) {
        std::getline(lines, line);
    }
    const std::vector<Styled> row = StyledLine(line);
    ASSERT_LT(5U, row.size());
    EXPECT_EQ('7', row[5].character);
    EXPECT_TRUE(row[5].reverse && row[5].bold) << "the cursor on the given of r1c1";
}

// Without a file, puzzle 0 of the seed's sequence, as generate makes it at
// the level asked for, medium when none is (seed 1 is expert without a level).
TEST_F(PlayTerminal, ANewPuzzleIsTheFirstOfItsSeed)
{
    const struct {
        const char* play;
        const char* level;
        std::vector<std::string> generate;
    } cases[] = {
        {"--seed 7 --difficulty easy", "easy", {"generate", "--seed", "7", "--difficulty", "easy"}},
        {"--seed 1", "medium", {"generate", "--seed", "1", "--difficulty", "medium"}},
    };
    for (const auto& c : cases) {
        const Finished generated = test_process::Run(SUDOKU_TOOL_PROGRAM, c.generate, "/dev/null", Output::Collected);
        ASSERT_EQ(0, ExitStatus(generated)) << generated.err;
        ASSERT_EQ(82U, generated.out.size()) << generated.out;
        StartCommand(Quoted(SUDOKU_TOOL_PROGRAM) + " play " + c.play + "; sleep 600");
        ASSERT_TRUE(Shows(std::string("Level  ") + c.level)) << c.play;
        EXPECT_TRUE(Shows("Seed   " + c.generate[2])) << c.play;
        for (const std::string& row : BoardRows(generated.out)) {
            EXPECT_TRUE(Shows(row)) << c.play;
        }
        KillServer();
    }
}

TEST_F(PlayTerminal, MoveWriteClearUndoRedo)
{
    StartPlay(SAMPLE);
    ASSERT_TRUE(Shows(SAMPLE_TOP));
    const struct {
        std::vector<std::string> keys;
        const char* shows;
    } steps[] = {
        {{"7"}, "That cell is a given"},
        {{"Right", "5"}, "1 |  7   5   .  |  1   .   .  |"},
        {{"l", "h", "j", "k", "6"}, "1 |  7   6   .  |  1   .   .  |"},
        {{"0"}, "1 |  7   .   .  |  1   .   .  |"},
        {{"u"}, "1 |  7   6   .  |  1   .   .  |"},
        {{"u"}, "1 |  7   5   .  |  1   .   .  |"},
        {{"r"}, "1 |  7   6   .  |  1   .   .  |"},
        {{"r"}, "1 |  7   .   .  |  1   .   .  |"},
        {{"r"}, "Nothing to redo"},
        {{"Down", "Down", "Down", "Left", "3"}, "4 |  3   1   .  |"},
        {{"BSpace"}, "4 |  .   1   .  |"},
        {{"8"}, "4 |  8   1   .  |"},
        {{"DC"}, "4 |  .   1   .  |"},
        {{"9"}, "4 |  9   1   .  |"},
        {{"Space"}, "4 |  .   1   .  |"},
        {{"Right", "Right", "p", "4", "2"}, "4 |  .   1  24  |"},
        {{"7"}, "4 |  .   1  247 |"},
        {{"1"}, "4 |  .   1  12+ |"},
        {{"p", "5"}, "4 |  .   1   5  |"},
        {{"u"}, "4 |  .   1  12+ |"},
    };
    for (const auto& step : steps) {
        Keys(step.keys);
        EXPECT_TRUE(Shows(step.shows)) << step.keys.front();
    }
    EXPECT_TRUE(Shows("Pencil marks of r4c3:"));
    const std::string screen = Screen();
    for (const char* marks : {"|     1 2 .\n", "|     4 . .\n", "+     7 . .\n"}) {
        EXPECT_NE(std::string::npos, screen.find(marks)) << marks << screen;
    }
}

TEST_F(PlayTerminal, HintInWordsThenCheckMarksAConflict)
{
    StartPlay(SAMPLE);
    ASSERT_TRUE(Shows(SAMPLE_TOP));
    Keys({"?"});
    EXPECT_TRUE(Shows("Hint: r9c8 = 2: naked single. Press ? again to fill it in"));
    // The naked single's cell in brackets.
    EXPECT_TRUE(Shows("9 |  .   7   .  |  .   .   8  |  .  [ ]  1  |"));
    EXPECT_TRUE(Shows("Hints  1"));
    Keys({"l", "l", "4"});
    EXPECT_TRUE(ShowsNo("[ ]")) << "a change ends the highlight";
    Keys({"c"});
    EXPECT_TRUE(Shows("1 |  7   .   4! |  1   .   .  |"));
    EXPECT_TRUE(Shows("1 entry marked with !: wrong or in conflict"));
    Keys({"?"});
    EXPECT_TRUE(Shows("Hint: r1c3 is wrong"));
    EXPECT_TRUE(Shows("Hints  2"));
}

// ? names a placement with its cell highlighted, ? again writes it, counted
// as one hint: on a board whose first placement follows a pointing, on one
// whose placement rests on chains, and on one that needs a guess.
TEST_F(PlayTerminal, HintOnHardBoardsNamesAPlacementAndAgainWritesIt)
{
    const struct {
        const std::string& file;
        const char* level;
        // The screen after ?, after ? again, and after a third ?.
        std::vector<const char*> hinted;
        std::vector<const char*> written;
        const char* next;
    } cases[] = {
        {ELIMINATION,
         "Level  medium",
         {"Hint: r9c5 = 7: hidden single in column 5, after pointing: 7 in r7c7,r7c8 =>\n"
          "r7c5<>7. Press ? again to fill it in",
          "9 |  .   9   2  |  1  [ ]  6  |  4   3   5  |", "Hints  1"},
         {"Hint: r9c5 = 7 written", "9 |  .   9   2  |  1   7   6  |  4   3   5  |", "Hints  1"},
         "Hint: r9c1 = 8: full house in row 9"},
        {CHAINS,
         "Level  extreme",
         {"Hint: r5c8 = 8: naked single, after pointing: 8 in r5c8,r5c9 => r5c2<>8; then",
          "5 |  2   .   1  |  .   .   3  |  4  [ ]  .  |", "Hints  1"},
         {"Hint: r5c8 = 8 written", "5 |  2   .   1  |  .   .   3  |  4   8   .  |", "Hints  1"},
         "Hint: r7c5 = 4: naked single, after discontinuous-nice-loop: r7c5<>4"},
        {NEEDS_GUESS,
         "Level  extreme",
         {"Hint: r9c8 = 9 (no known technique reaches it: this needs a guess). Press ?",
          "9 |  .   .   5  |  2   .   .  |  .  [ ]  6  |", "Hints  1"},
         {"Hint: r9c8 = 9 written", "9 |  .   .   5  |  2   .   .  |  .   9   6  |", "Hints  1"},
         "Hint: r2c8 = 1 (no known technique reaches it: this needs a guess)"},
    };
    for (const auto& c : cases) {
        StartPlay(c.file);
        ASSERT_TRUE(Shows(c.level)) << c.file;
        for (const auto& [screen, texts] : {std::make_pair("hinted", c.hinted), std::make_pair("written", c.written)}) {
            Keys({"?"});
            for (const char* text : texts) {
                EXPECT_TRUE(Shows(text)) << c.file << ": " << screen;
            }
        }
        Keys({"?"});
        EXPECT_TRUE(Shows(c.next)) << c.file;
        EXPECT_TRUE(Shows("Hints  2")) << c.file;
        KillServer();
    }
}

TEST_F(PlayTerminal, TheLastDigitSolvesAndQuitDoesNotAsk)
{
    StartPlay(ONE_BLANK);
    ASSERT_TRUE(Shows("Level  easy"));
    Keys({"2"});
    EXPECT_TRUE(Shows("That cell is a given"));
    for (int k = 0; k < 8; ++k) {
        Keys({"Down", "Right"});
    }
    Keys({"2"});
    EXPECT_TRUE(Shows("Full, but not solved: press c to mark the wrong entries"));
    Keys({"1"});
    EXPECT_TRUE(Shows("Solved in "));
    const std::string screen = Screen();
    EXPECT_NE(std::string::npos, screen.find(" with 0 hints. q quits")) << screen;
    Keys({"q"});
    EXPECT_TRUE(Shows("exit status 0"));
}

TEST_F(PlayTerminal, ACompleteBoardIsSolvedBeforeAnyKey)
{
    StartPlay(COMPLETE);
    EXPECT_TRUE(Shows("Solved in 0:00 with 0 hints. q quits"));
}

TEST_F(PlayTerminal, QuitAsksWhenThereIsProgress)
{
    StartPlay(SAMPLE);
    ASSERT_TRUE(Shows(SAMPLE_TOP));
    Keys({"l", "5", "q"});
    EXPECT_TRUE(Shows("Quit? (y/n)"));
    Keys({"n"});
    EXPECT_TRUE(ShowsNo("Quit?"));
    EXPECT_TRUE(Shows("1 |  7   5   .  |")) << "still playing";
    Keys({"q"});
    EXPECT_TRUE(Shows("Quit? (y/n)"));
    Keys({"Escape"});
    EXPECT_TRUE(ShowsNo("Quit?"));
    EXPECT_TRUE(Shows("1 |  7   5   .  |")) << "still playing";
    Keys({"q"});
    EXPECT_TRUE(Shows("Quit? (y/n)"));
    Keys({"y"});
    EXPECT_TRUE(Shows("exit status 0"));
    EXPECT_TRUE(ShowsNo("Level  medium")) << "the screen is given back";
}

// n makes a new puzzle of the level asked for, asking first when there is progress.
TEST_F(PlayTerminal, NewPuzzle)
{
    StartCommand(Quoted(SUDOKU_TOOL_PROGRAM) + " play --seed 7 --difficulty easy; sleep 600");
    ASSERT_TRUE(Shows("Seed   7"));
    Keys({"?", "?"});
    ASSERT_TRUE(Shows("written"));
    Keys({"n"});
    EXPECT_TRUE(Shows("New puzzle? The progress on this one is lost (y/n)"));
    Keys({"Escape"});
    EXPECT_TRUE(ShowsNo("New puzzle?"));
    EXPECT_TRUE(Shows("Seed   7\n")) << "the same puzzle";
    Keys({"n"});
    EXPECT_TRUE(Shows("New puzzle? The progress on this one is lost (y/n)"));
    Keys({"y"});
    EXPECT_TRUE(ShowsNo("Seed   7\n"));
    EXPECT_TRUE(Shows("Level  easy"));
    EXPECT_TRUE(Shows("Hints  0"));
    EXPECT_TRUE(Shows("Seed   "));
    // Without progress n does not ask.
    const std::string second = Screen();
    const std::size_t seed = second.find("Seed   ");
    const std::string seedLine = second.substr(seed, second.find('\n', seed) + 1 - seed);
    Keys({"n"});
    EXPECT_TRUE(ShowsNo(seedLine));
    EXPECT_TRUE(ShowsNo("New puzzle?"));
}

TEST_F(PlayTerminal, QuitWithoutProgressAndCtrlC)
{
    StartPlay(SAMPLE);
    ASSERT_TRUE(Shows(SAMPLE_TOP));
    Keys({"q"});
    EXPECT_TRUE(Shows("exit status 0"));

    KillServer();
    StartPlay(SAMPLE);
    ASSERT_TRUE(Shows(SAMPLE_TOP));
    Keys({"l", "5", "C-c"});
    EXPECT_TRUE(Shows("exit status 130"));
}

// Bold givens, plain entries, underlined marks and the reversed cursor, with
// colour and without.
TEST_F(PlayTerminal, AttributesTellCellsApartWithAndWithoutColour)
{
    for (const bool colour : {false, true}) {
        StartPlay(SAMPLE, colour ? "" : "NO_COLOR=1");
        ASSERT_TRUE(Shows(SAMPLE_TOP));
        Keys({"l", "4", "l"});
        ASSERT_TRUE(Shows("1 |  7   4   .  |"));
        Keys({"c"});
        ASSERT_TRUE(Shows("1 |  7   4!  .  |"));
        const std::string screen = Screen(true);
        std::istringstream lines(screen);
        std::string line;
        for (int k = 0; k <= 2; ++k) {
            std::getline(lines, line);
        }
        // Row 1: the digits of r1c1, r1c2 and r1c3 are at columns 5, 9 and 13.
        const std::vector<Styled> row = StyledLine(line);
        ASSERT_LT(13U, row.size()) << screen;
        const Styled given = row[5];
        const Styled marked = row[9];
        const Styled cursor = row[13];
        EXPECT_EQ('7', given.character);
        EXPECT_TRUE(given.bold && !given.reverse && !given.underline) << colour;
        EXPECT_EQ('4', marked.character);
        EXPECT_TRUE(!marked.bold && !marked.reverse && marked.underline) << colour;
        EXPECT_EQ('.', cursor.character);
        EXPECT_TRUE(cursor.reverse) << colour;
        EXPECT_EQ(-1, given.foreground) << colour;
        if (colour) {
            EXPECT_NE(-1, marked.foreground) << "a marked entry in its colour";
        } else {
            EXPECT_EQ(-1, marked.foreground) << "no colour: " << screen;
            std::istringstream all(screen);
            while (std::getline(all, line)) {
                for (const Styled& styled : StyledLine(line)) {
                    EXPECT_EQ(-1, styled.foreground) << "no colour at all: " << line;
                }
            }
        }
        KillServer();
    }
}

// Tab steps through the eliminations the hint rests on, then the hint's own
// step: the pattern's cells in parentheses and bold, a cell the step removes
// candidates from shows them after a minus, underlined; each in its own colour
// with colour, none without. A change ends the showing.
TEST_F(PlayTerminal, TabShowsTheHintsEliminationsInTurnOnTheBoard)
{
    for (const bool colour : {false, true}) {
        StartPlay(CHAINS, colour ? "" : "NO_COLOR=1");
        ASSERT_TRUE(Shows("Level  extreme"));
        ASSERT_TRUE(Shows("Tab  the hint's steps"));
        Keys({"?"});
        ASSERT_TRUE(Shows("Hint: r5c8 = 8: naked single, after pointing:"));
        Keys({"Tab"});
        ASSERT_TRUE(Shows("Step 1 of 3: pointing: 8 in r5c8,r5c9 => r5c2<>8"));
        ASSERT_TRUE(Shows("5 |  2  -8   1  |  .   .   3  |  4  [ ] ( ) |"));
        const std::string screen = Screen(true);
        std::istringstream lines(screen);
        std::string line;
        // Row 5 is the screen's line 7; r5c2's text starts at column 8, r5c9's at 40.
        for (int k = 0; k <= 7; ++k) {
            std::getline(lines, line);
        }
        const std::vector<Styled> row = StyledLine(line);
        ASSERT_LT(42U, row.size()) << screen;
        const Styled removal = row[8];
        const Styled pattern = row[40];
        EXPECT_EQ('-', removal.character) << screen;
        EXPECT_TRUE(removal.underline && removal.bold) << colour;
        EXPECT_EQ('(', pattern.character) << screen;
        EXPECT_TRUE(pattern.bold && !pattern.underline) << colour;
        EXPECT_EQ(colour, removal.foreground != -1) << colour;
        EXPECT_EQ(colour, pattern.foreground != -1) << colour;
        if (colour) {
            EXPECT_NE(removal.foreground, pattern.foreground);
        }
        Keys({"Tab"});
        ASSERT_TRUE(Shows("Step 2 of 3: discontinuous-nice-loop: r5c8=9 -> r5c2<>9"));
        ASSERT_TRUE(Shows("4 | ( )  4   5  |"));
        ASSERT_TRUE(Shows("7 |  5   7  ( ) |  .   .   .  |  2  ( )  3  |"));
        Keys({"Tab"});
        ASSERT_TRUE(Shows("Step 3 of 3 (the hint): naked-single: r5c8=8"));
        EXPECT_TRUE(Shows("5 |  2   .   1  |  .   .   3  |  4  [ ]  .  |"));
        Keys({"?"});
        ASSERT_TRUE(Shows("Hint: r5c8 = 8 written"));
        EXPECT_TRUE(ShowsNo("( )"));
        Keys({"Tab"});
        EXPECT_TRUE(Shows("No hint to step through: press ? for one"));
        KillServer();
    }
}

TEST_F(PlayTerminal, ATooSmallTerminalSaysSoUntilItGrows)
{
    StartPlay(SAMPLE);
    ASSERT_TRUE(Shows(SAMPLE_TOP));
    Keys({"l", "5"});
    ASSERT_TRUE(Shows("1 |  7   5   .  |"));
    Tmux({"resize-window", "-t", "play", "-x", "60", "-y", "24"});
    EXPECT_TRUE(Shows("The terminal is too small: need 80x17"));
    EXPECT_TRUE(ShowsNo("Level"));
    // Only the quit question is answered while the board cannot be seen.
    Keys({"q"});
    EXPECT_TRUE(Shows("Quit? (y/n)"));
    Keys({"n"});
    EXPECT_TRUE(ShowsNo("Quit?"));
    Keys({"0"});
    Tmux({"resize-window", "-t", "play", "-x", "80", "-y", "16"});
    EXPECT_TRUE(Shows("The terminal is too small: need 80x17"));
    Tmux({"resize-window", "-t", "play", "-x", "80", "-y", "17"});
    EXPECT_TRUE(Shows("1 |  7   5   .  |")) << "the entry is kept";
}

// Files that hold no playable puzzle, and output that is not a terminal: one
// line and status 2.
TEST_F(PlayTerminal, NothingToPlay)
{
    const struct {
        const char* environment;
        const char* arguments;
        const char* message;
    } cases[] = {
        {"", "missing.txt", "sudoku-tool: missing.txt: cannot open: No such file or directory"},
        {"", "empty.txt", "sudoku-tool: empty.txt: no puzzle"},
        {"", "unreadable.txt", "unreadable.txt:2: expected 81 cells, found 80"},
        {"", "no_solution.txt", "sudoku-tool: no_solution.txt:2: the puzzle has no solution"},
        {"", "several.txt", "sudoku-tool: several.txt:2: the puzzle has several solutions"},
        {"", "-", "sudoku-tool: -: play reads its keys from standard input: name a file"},
        {"", "sample.txt > /dev/null", "sudoku-tool: play needs a terminal: standard output is not one"},
        {"TERM=dumb ", "sample.txt", "sudoku-tool: play: the terminal of type dumb cannot move the cursor"},
    };
    std::string command = "cd " + Quoted(DATA) + " && { ";
    std::string expected;
    for (const auto& c : cases) {
        command += std::string(c.environment) + Quoted(SUDOKU_TOOL_PROGRAM) + " play " + c.arguments +
                   "; echo \"status $?\"; ";
        expected += std::string(c.message) + "\nstatus 2\n";
    }
    StartCommand(command + "echo done; }; sleep 600");
    ASSERT_TRUE(Shows("done"));
    EXPECT_EQ(expected + "done\n", Screen().substr(0, expected.size() + 5));
}

// Without a terminal play stops before it draws or generates anything.
TEST(PlayProcess, NeedsATerminal)
{
    const Finished finished =
        test_process::Run(SUDOKU_TOOL_PROGRAM, {"play", "--seed", "1"}, "/dev/null", Output::Collected);
    EXPECT_EQ(2, ExitStatus(finished));
    EXPECT_EQ("", finished.out);
    EXPECT_EQ("sudoku-tool: play needs a terminal: standard input is not one\n", finished.err);
}

}  // namespace
