// The search allocates nothing: global operator new is counted around the
// engine's calls, and nothing else runs inside the counted span.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "../test_boards.h"
#include "scripted_libc.h"
#include "sudoku.h"

namespace {

using test_boards::BoardFromText;
using test_boards::BoardText;
using test_boards::IsCompleteGrid;
using test_boards::SAMPLE;
using test_boards::SAMPLE_SOLUTION;

// Keeps the compiler from pairing up and removing a new and its delete.
void* volatile escaped = nullptr;

// Measures how often operator new runs while a callable runs, as the difference of two readings of
// one running counter. The counter is first tested against several forms of new, since a counter
// that missed one could let the engine's tests pass wrongly. Those tests build the board before
// the measured lambda and check the result after it, so that only the engine's own call is
// counted.
template <typename Work>
long AllocationsDuring(Work work)
{
    const long before = scripted::AllocationCount();
    work();
    return scripted::AllocationCount() - before;
}

// Alignment 64 is above the usual default of new, which makes the compiler call the operator new
// that takes an alignment.
struct alignas(64) WideBlock {
    unsigned char bytes[64];
};

TEST(AllocationCounterTest, CountsEveryFormOfNew)
{
    EXPECT_EQ(1, AllocationsDuring([] {
                  escaped = new int(1);
                  delete static_cast<int*>(escaped);
              }));
    EXPECT_EQ(1, AllocationsDuring([] {
                  escaped = new char[10];
                  delete[] static_cast<char*>(escaped);
              }));
    EXPECT_EQ(1, AllocationsDuring([] {
                  escaped = new (std::nothrow) int(2);
                  delete static_cast<int*>(escaped);
              }));
    std::uintptr_t wideAddress = 0;
    EXPECT_EQ(1, AllocationsDuring([&] {
                  escaped = new WideBlock();
                  wideAddress = reinterpret_cast<std::uintptr_t>(escaped);
                  delete static_cast<WideBlock*>(escaped);
              }));
    // The address was saved before the delete; a remainder of 0 shows that the counted operator
    // also honours the alignment.
    EXPECT_EQ(0u, wideAddress % alignof(WideBlock));
    EXPECT_EQ(1, AllocationsDuring([] {
                  escaped = new WideBlock[3];
                  delete[] static_cast<WideBlock*>(escaped);
              }));
    // A hundred characters are too many for the buffer inside the string object in the common
    // libraries, so the text needs one block.
    EXPECT_EQ(1, AllocationsDuring([] { escaped = std::string(100, 'x').data(); }));
}

class AllocationTest : public ::testing::Test {
protected:
    void SetUp() override { scripted::ResetLibc(); }
    void TearDown() override { scripted::ResetLibc(); }
};

TEST_F(AllocationTest, FinishBoardAllocatesNothing)
{
    std::string unsolvable = SAMPLE;
    // With 2 at (1,2) the sample has no completion, so a failing search is measured too.
    unsolvable[1] = '2';
    const std::string BOARDS[] = {SAMPLE, SAMPLE_SOLUTION, unsolvable, std::string(81, '0')};
    for (const std::string& cells : BOARDS) {
        for (unsigned int seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(cells + " / seed " + std::to_string(seed));
            std::srand(seed);
            Sudoku::Board b = BoardFromText(cells);
            bool unableToFinish = false;
            const long drawsBefore = scripted::RandCalls();
            EXPECT_EQ(0, AllocationsDuring([&] { Sudoku::FinishBoard(b, unableToFinish); }));
            // The span did the work it was meant to count.
            EXPECT_EQ(cells == unsolvable, unableToFinish);
            // A complete grid leaves nothing to draw for; the other three boards must draw.
            EXPECT_EQ(cells != SAMPLE_SOLUTION, scripted::RandCalls() > drawsBefore);
        }
    }
}

TEST_F(AllocationTest, InitBoardAllocatesNothing)
{
    for (unsigned int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        Sudoku::Board b = BoardFromText(SAMPLE);
        EXPECT_EQ(0, AllocationsDuring([&] { Sudoku::InitBoard(b); }));
        EXPECT_TRUE(IsCompleteGrid(BoardText(b)));
    }
}

TEST_F(AllocationTest, TryNextAllocatesNothing)
{
    Sudoku::Board b;
    bool unableToFinish = false;
    // The search object is built outside the lambda, so the count covers TryNext alone.
    Sudoku::FinishBoardClass search(b, unableToFinish);
    bool completed = false;
    EXPECT_EQ(0, AllocationsDuring([&] { completed = search.TryNext(1, 1); }));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(IsCompleteGrid(BoardText(b)));
}

}  // namespace
