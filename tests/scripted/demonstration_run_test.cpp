// The program's entry run in-process over a fixed clock: the clock seeds the random
// sequence, and every line written, the generated board included, follows from that seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "../test_boards.h"
#include "scripted_libc.h"
#include "sudoku.h"

// The program's main, compiled into this executable under this name.
int DemonstrationMain(int argc, char** argv);

namespace {

using test_boards::BoardFromText;
using test_boards::BoardText;
using test_boards::COMPLETED_GRID;
using test_boards::SAMPLE;
using test_boards::SAMPLE_GRID;

// The framed grid of a complete board given as 81 digits, with its empty line.
std::string GridOf(const std::string& digits)
{
    const std::string border = "+-------+-------+-------+\n";
    std::string grid;
    for (std::size_t row = 0; row < 9; ++row) {
        if (row % 3 == 0) {
            grid += border;
        }
        grid += '|';
        for (std::size_t column = 0; column < 9; ++column) {
            grid += ' ';
            grid += digits.at(row * 9 + column);
            if (column % 3 == 2) {
                grid += " |";
            }
        }
        grid += '\n';
    }
    return grid + border + "\n";
}

struct EntryRun {
    int result;
    std::string output;
    std::vector<unsigned int> seeds;
    long draws;
};

// Runs the entry with the clock fixed at now.
EntryRun RunEntryAt(std::time_t now)
{
    scripted::ResetLibc();
    scripted::FixTime(now);
    std::string name = "sudoku";
    char* argv[] = {&name[0], nullptr};
    EntryRun run{-1, "", {}, 0};
    {
        const test_boards::CoutCapture capture;
        run.result = DemonstrationMain(1, argv);
        run.output = capture.Text();
    }
    run.seeds = scripted::SrandSeeds();
    run.draws = scripted::RandCalls();
    return run;
}

// What the engine alone gives after srand(seed): the generated board as 81 digits and
// the number of draws for generating it and completing the sample board.
struct Replay {
    std::string generated;
    long draws;
};

Replay ReplayEngine(unsigned int seed)
{
    scripted::ResetLibc();
    std::srand(seed);
    Sudoku::Board b2;
    Sudoku::InitBoard(b2);
    Sudoku::Board b1 = BoardFromText(SAMPLE);
    bool unableToFinish = false;
    Sudoku::FinishBoard(b1, unableToFinish);
    return {BoardText(b2), scripted::RandCalls()};
}

class DemonstrationRunTest : public ::testing::Test {
protected:
    void TearDown() override { scripted::ResetLibc(); }
};

TEST_F(DemonstrationRunTest, SeedsFromTheClockAndWritesWhatThatSeedGives)
{
    const std::time_t CLOCKS[] = {1700000000, 1234567890};
    std::vector<std::string> generatedBoards;
    for (const std::time_t now : CLOCKS) {
        SCOPED_TRACE(now);
        const unsigned int seed = static_cast<unsigned int>(now);
        const EntryRun run = RunEntryAt(now);
        const Replay replay = ReplayEngine(seed);
        ASSERT_TRUE(test_boards::IsCompleteGrid(replay.generated)) << replay.generated;

        EXPECT_EQ(0, run.result);
        EXPECT_EQ(std::vector<unsigned int>{seed}, run.seeds);
        EXPECT_EQ(replay.draws, run.draws);
        const std::string expected = std::string("Board1:\n") + SAMPLE_GRID + "Board2:\n" + GridOf(replay.generated) +
                                     "B1 Satisfies Rules: TRUE\n"
                                     "B2 Satisfies Rules: TRUE\n"
                                     "B1 completed:\n" +
                                     COMPLETED_GRID;
        EXPECT_EQ(expected, run.output);
        EXPECT_EQ(47, std::count(run.output.begin(), run.output.end(), '\n'));
        generatedBoards.push_back(replay.generated);
    }
    // The two clocks give two boards, so the match above depends on the seed.
    EXPECT_NE(generatedBoards[0], generatedBoards[1]);
}

}  // namespace
