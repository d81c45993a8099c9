// The progress line on a real terminal: sudoku-tool runs in a private tmux
// server, 80 columns wide, and the screen is read back with capture-pane. The
// line stays on one row however long its text, moves while one record takes
// long, and is erased at the end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "process_runner.h"
#include "test_support.h"

namespace {

using test_process::ExitStatus;
using test_process::Finished;
using test_process::Output;

// How long a screen may take to show what it must: a bound, not a measure.
const std::chrono::seconds DEADLINE(30);

// text in single quotes for sh.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A tmux server of the test's own, with one 80x24 session running a command;
// killed, and its directory removed, when the test ends.
class ProgressTerminal : public testing::Test {
protected:
    void SetUp() override
    {
        if (test_process::Run("tmux", {"-V"}, "/dev/null", Output::Collected).status != 0) {
            const char* const required = std::getenv("SUDOKU_REQUIRE_TERMINAL");
            if (required != nullptr && std::string(required) == "1") {
                FAIL() << "tmux is not on PATH and SUDOKU_REQUIRE_TERMINAL is 1";
            }
            GTEST_SKIP() << "tmux is not on PATH: the terminal tests need it";
        }
        char directory[] = "/tmp/sudoku-progress-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(directory));
        _directory = directory;
        _socket = _directory + "/tmux";
    }

    void TearDown() override
    {
        if (_started) {
            test_process::Run("tmux", {"-S", _socket, "kill-server"}, "/dev/null", Output::Collected);
        }
        if (!_directory.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(_directory, ignored);
        }
    }

    std::string Tmux(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> all = {"-f", "/dev/null", "-S", _socket};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const Finished finished = test_process::Run("tmux", all, "/dev/null", Output::Collected);
        EXPECT_EQ(0, ExitStatus(finished)) << "tmux " << arguments.front() << ": " << finished.err;
        return finished.out;
    }

    // Runs the tool with arguments, its answers to /dev/null, then says its status.
    void StartTool(const std::string& arguments)
    {
        _started = true;
        // The shell traps SIGINT, so that Ctrl-C ends the tool but not the
        // shell, and the terminal does not echo it as ^C.
        const std::string command = "trap true INT; stty -echoctl; " + Quoted(SUDOKU_TOOL_PROGRAM) + " " + arguments +
                                    " > /dev/null; echo \"exit status $?\"; sleep 600";
        Tmux({"new-session", "-d", "-x", "80", "-y", "24", "-s", "run", "env TERM=xterm sh -c " + Quoted(command)});
    }

    std::vector<std::string> Screen() { return test_support::Lines(Tmux({"capture-pane", "-p", "-t", "run"})); }

    // The screen once one of its rows holds text; empty after DEADLINE.
    std::vector<std::string> ScreenShowing(const std::string& text)
    {
        const auto end = std::chrono::steady_clock::now() + DEADLINE;
        while (std::chrono::steady_clock::now() < end) {
            std::vector<std::string> screen = Screen();
            for (const std::string& row : screen) {
                if (row.find(text) != std::string::npos) {
                    return screen;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "the screen never showed " << text;
        return {};
    }

    // The rows of screen that are not empty.
    static std::vector<std::string> Written(const std::vector<std::string>& screen)
    {
        std::vector<std::string> rows;
        for (const std::string& row : screen) {
            if (row.find_first_not_of(' ') != std::string::npos) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    std::string _directory;

private:
    std::string _socket;
    bool _started = false;
};

// A line far wider than the terminal is cut to it: one row, redrawn in place
// (no rows left behind), erased at the end.
TEST_F(ProgressTerminal, LineStaysOnOneRowOfAnEightyColumnTerminal)
{
    StartTool("generate --seed 1 --count 18446744073709551614 -j 1");
    ASSERT_FALSE(ScreenShowing("0:00:02 elapsed").empty());
    const std::vector<std::string> rows = Written(Screen());
    ASSERT_EQ(1U, rows.size()) << rows.back();
    EXPECT_TRUE(std::regex_search(rows[0], std::regex("^[0-9]+ of 18446744073709551614 puzzles, [0-9]+/s, "
                                                      "0:00:0[0-9] elapsed, ")))
        << rows[0];
    EXPECT_LE(rows[0].size(), 79U) << rows[0];
    Tmux({"send-keys", "-t", "run", "C-c"});
    ASSERT_FALSE(ScreenShowing("exit status 130").empty());
    EXPECT_EQ(std::vector<std::string>{"exit status 130"}, Written(Screen()));
}

// While one record takes long (counting the solutions of an empty board) the
// line still moves: its time goes on.
TEST_F(ProgressTerminal, LineMovesWhileOneRecordTakesLong)
{
    const std::string empty = _directory + "/empty.txt";
    std::ofstream(empty) << std::string(81, '.') << "\n";
    StartTool("count --limit 18446744073709551615 -j 1 " + Quoted(empty));
    ASSERT_FALSE(ScreenShowing("0 records, 0/s, 0:00:02 elapsed").empty());
    Tmux({"send-keys", "-t", "run", "C-c"});
    ASSERT_FALSE(ScreenShowing("exit status 130").empty());
    EXPECT_EQ(std::vector<std::string>{"exit status 130"}, Written(Screen()));
}

}  // namespace
