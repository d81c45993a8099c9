// Assertions are part of the program's behaviour (a breached precondition aborts with its
// condition text), so every build type keeps them.
#include <gtest/gtest.h>

#include "sudoku.h"

TEST(AssertionsDeathTest, AssertionFiresInThisBuild)
{
    Sudoku::Board b;
    b[1][1] = 5;
    EXPECT_DEATH(Sudoku::CheckOneCell(b, 1, 1, 3), "b\\[row\\]\\[column\\] == 0");
}

#ifdef NDEBUG
#error "NDEBUG must not be defined: assertions are part of the program's behaviour"
#endif
