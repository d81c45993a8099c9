// The benchmark's unchecked yardstick must run the engine's search: from the
// same srand seed both must produce the same boards, write the same messages
// and consume the same random numbers. Otherwise the benchmark's
// checked/unchecked ratios would compare different work.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../bench/board_file.h"
#include "../bench/unchecked_sudoku.h"
#include "sudoku.h"

namespace {

// What one completion left behind.
struct Outcome {
    std::string board;  // 81 digits, row-major, 0 = blank
    bool unableToFinish;
    std::string output;
    int nextDraw;  // the rand() value after the run: equal when both drew equally often
};

BoardCells Parse(const char* text)
{
    BoardCells cells{};
    for (std::size_t k = 0; k < 81; ++k) {
        cells[k] = text[k] == '.' ? 0 : static_cast<unsigned char>(text[k] - '0');
    }
    return cells;
}

template <typename CellAt>
std::string Text(CellAt cellAt)
{
    std::string text;
    for (int k = 0; k < 81; ++k) {
        text += static_cast<char>('0' + cellAt(k / 9, k % 9));
    }
    return text;
}

// Runs the engine's FinishBoard, or InitBoard when givens is null.
Outcome RunEngine(unsigned seed, const BoardCells* givens)
{
    Sudoku::Board b;
    Outcome outcome{};
    std::srand(seed);
    testing::internal::CaptureStdout();
    if (givens == nullptr) {
        Sudoku::InitBoard(b);
    } else {
        for (int k = 0; k < 81; ++k) {
            b[k / 9 + 1][k % 9 + 1] = (*givens)[static_cast<std::size_t>(k)];
        }
        Sudoku::FinishBoard(b, outcome.unableToFinish);
    }
    outcome.output = testing::internal::GetCapturedStdout();
    outcome.nextDraw = std::rand();
    outcome.board = Text([&](int row, int column) { return b[row + 1][column + 1]; });
    return outcome;
}

Outcome RunYardstick(unsigned seed, const BoardCells* givens)
{
    unchecked_sudoku::Board b;
    Outcome outcome{};
    std::srand(seed);
    testing::internal::CaptureStdout();
    if (givens == nullptr) {
        unchecked_sudoku::InitBoard(b);
    } else {
        for (int k = 0; k < 81; ++k) {
            b[k / 9][k % 9] = (*givens)[static_cast<std::size_t>(k)];
        }
        unchecked_sudoku::FinishBoard(b, outcome.unableToFinish);
    }
    outcome.output = testing::internal::GetCapturedStdout();
    outcome.nextDraw = std::rand();
    outcome.board = Text([&](int row, int column) { return b[row][column]; });
    return outcome;
}

void ExpectSameOutcome(const Outcome& engine, const Outcome& yardstick)
{
    EXPECT_EQ(engine.board, yardstick.board);
    EXPECT_EQ(engine.unableToFinish, yardstick.unableToFinish);
    EXPECT_EQ(engine.output, yardstick.output);
    EXPECT_EQ(engine.nextDraw, yardstick.nextDraw);
}

TEST(YardstickConformanceTest, InitBoardGivesTheEngineBoardForEverySeed)
{
    const unsigned SEEDS[] = {1, 2, 3, 42, 1000, 65535, 2147483647u, 4294967295u};
    for (const unsigned seed : SEEDS) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Outcome engine = RunEngine(seed, nullptr);
        EXPECT_EQ(engine.board.find('0'), std::string::npos);
        EXPECT_EQ(engine.output, "");
        ExpectSameOutcome(engine, RunYardstick(seed, nullptr));
    }
}

// Board k of the benchmark's set, completed after srand(k + 1) as there.
TEST(YardstickConformanceTest, CompletesEveryBenchBoardAsTheEngineDoes)
{
    const std::vector<BoardCells> boards = ReadBoardFile(std::string(SUDOKU_TEST_DATA_DIR) + "/../../bench/boards.txt");
    ASSERT_GE(boards.size(), 20u);
    for (std::size_t k = 0; k < boards.size(); ++k) {
        SCOPED_TRACE("board " + std::to_string(k + 1));
        const unsigned seed = static_cast<unsigned>(k) + 1;
        const Outcome engine = RunEngine(seed, &boards[k]);
        EXPECT_FALSE(engine.unableToFinish);
        ExpectSameOutcome(engine, RunYardstick(seed, &boards[k]));
    }
}

// Boards that cannot be completed: the replay refuses a given (with the
// message), or the search is exhausted (silently).
TEST(YardstickConformanceTest, FailsOnTheBoardsTheEngineCannotComplete)
{
    struct Case {
        const char* name;
        const char* cells;
        const char* output;
    };
    const Case CASES[] = {
        {"repeated given", "11...............................................................................",
         "Initial Board no good!\n"},
        {"last candidate of (1,9) taken",
         "12345678.........9...............................................................",
         "Initial Board no good!\n"},
        {"7 the last candidate of (1,1) and (1,2)",
         "..1234568..................9...........................9.........................", ""},
        {"no completion", "....1...5.7...9.3...24...7.2.1......94.......3..9.54.2.948.....685....1...3...9..", ""},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const BoardCells givens = Parse(c.cells);
        const Outcome engine = RunEngine(7, &givens);
        EXPECT_TRUE(engine.unableToFinish);
        EXPECT_EQ(engine.output, c.output);
        ExpectSameOutcome(engine, RunYardstick(7, &givens));
    }
}

}  // namespace
