// Sue de Coq of the players' scale: the first line, box and set combination
// in the search order that eliminates something, with its eliminations in
// order (the box part, then the line part).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "players/sue_de_coq.h"
#include "players_uniqueness_states.h"

namespace {

// States reached from calibration puzzles: a puzzle, and the marks when the finder ran.
// Row 1 with box 2: r1c4,r1c5,r1c6 {1,2,4,5,9}, r1c2 {1,9} in the row, r2c5,r3c5 {2,3,4,5} in the box.
const char* const ROW_PUZZLE = "6.....8.3.4.7.................5.4.7.3..2.....1.6.......2.....5.....8.6......1....";
const char* const ROW_STATE =
    "6 19 7 149 245 259 8 1249 3\n"
    "2589 4 123589 7 235 235689 129 1269 259\n"
    "2589 1389 123589 134689 2345 235689 12479 12469 24579\n"
    "289 89 289 5 6 4 3 7 1\n"
    "3 7 4 2 9 1 5 8 6\n"
    "1 5 6 38 37 378 249 249 249\n"
    "4789 2 1389 3469 347 3679 1479 5 4789\n"
    "4579 139 1359 349 8 23579 6 12349 2479\n"
    "45789 6 3589 349 1 23579 2479 2349 24789\n";
// Column 4 with box 2: r1c4,r2c4,r3c4 {1,2,3,5,9}, r8c4 {1,9}, r2c5,r2c6 {2,4,5}.
const char* const COLUMN_PUZZLE = "52...6.........7.13...........4..8..6......5...........418.........3..2...87.....";
const char* const COLUMN_STATE =
    "5 2 7 13 148 6 49 348 39\n"
    "8 9 46 235 24 245 7 346 1\n"
    "3 1 46 259 2489 7 2456 468 256\n"
    "1 7 29 4 5 3 8 69 269\n"
    "6 8 29 29 7 1 3 5 4\n"
    "4 5 3 6 29 8 129 179 279\n"
    "29 4 1 8 269 259 569 3679 35679\n"
    "7 6 5 19 3 49 149 2 8\n"
    "29 3 8 7 12469 2459 14569 1469 569\n";
// Column 4 with box 5: r4c4,r5c4 {1,3,4,6,7}, r7c4,r8c4,r9c4 {1,3,7,8}, r6c5 {4,6}.
const char* const TWO_CELLS_PUZZLE =
    "....3..9....2....1.5.9..............1.2.8.4.6.8.5...2..75......4.1..6..3.....4.6.";
const char* const TWO_CELLS_STATE =
    "278 1 468 4678 3 578 25678 9 258\n"
    "789 46 34689 2 4567 578 35678 3478 1\n"
    "278 5 3468 9 1467 178 23678 3478 28\n"
    "5 46 7 1346 1246 123 38 38 9\n"
    "1 9 2 37 8 37 4 5 6\n"
    "3 8 46 5 46 9 1 2 7\n"
    "6 7 5 38 29 238 289 1 4\n"
    "4 2 1 78 579 6 5789 78 3\n"
    "89 3 89 178 12579 4 25789 6 258\n";

// Row 1 with box 1: r1c1,r1c2 {1,2,3,4}, r1c5 {1,2} in the row, r2c1 {3,4} in the box.
const char* const SKETCH =
    "r1c1:1234 r1c2:1234 r1c3=5 r1c4=6 r1c5:12 r1c6=7 r1c7=8 r1c8=9 r1c9:13 "
    "r2c1:34 r2c2=6 r2c3=7 r3c1=8 r3c2=9 r3c3:23";
// The same with r2c1 {1,3}: the box's cell would use 1, which the line set uses.
const char* const SKETCH_SHARING =
    "r1c1:1234 r1c2:1234 r1c3=5 r1c4=6 r1c5:12 r1c6=7 r1c7=8 r1c8=9 r1c9:13 "
    "r2c1:13 r2c2=6 r2c3=7 r3c1=8 r3c2=9 r3c3:23";
// The line set r1c3,r1c5 {1,2,5} takes the intersection's third cell and
// shares 5 with the box set r2c1,r2c2 {3,4,5}: the box part still takes 5
// from r1c3, a cell of the line set.
const char* const SKETCH_LINE_SET_IN_BOX =
    "r1c1:1234 r1c2:1234 r1c3:15 r1c4=6 r1c5:25 r1c6=7 r1c7=8 r1c8=9 r1c9:13 "
    "r2c1:35 r2c2:45 r2c3=6 r3c1=7 r3c2=8 r3c3=9";

struct Case {
    const char* name;
    const char* puzzle;
    const char* state;
    // "r3c3<>3 r1c9<>1"; empty when nothing is found.
    std::string eliminations;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"RowWithThreeCells", ROW_PUZZLE, ROW_STATE,
         "r2c6<>2 r2c6<>3 r2c6<>5 r3c4<>3 r3c4<>4 r3c6<>2 r3c6<>3 r3c6<>5 r1c8<>1 r1c8<>9"},
        {"Column", COLUMN_PUZZLE, COLUMN_STATE, "r1c5<>4 r3c5<>2 r3c5<>4 r5c4<>9"},
        {"TwoCellsWithAThreeCellLineSet", TWO_CELLS_PUZZLE, TWO_CELLS_STATE, "r4c5<>4 r4c5<>6 r1c4<>7 r1c4<>8"},
        {"BoxPartThenLinePart", "", SKETCH, "r3c3<>3 r1c9<>1"},
        {"NotWhenTheSetsShareADigitOfTheIntersection", "", SKETCH_SHARING, ""},
        {"BoxPartTakesFromTheLineSet", "", SKETCH_LINE_SET_IN_BOX, "r1c3<>5 r1c9<>1"},
    };
    return cases;
}

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class PlayersSueDeCoqTest : public testing::TestWithParam<Case> {};

TEST_P(PlayersSueDeCoqTest, FindsTheFirstCombination)
{
    const Case& c = GetParam();
    const players::Board board = players_states::StateOf(c.puzzle, c.state);
    players::Step step;
    const bool found = players::FindSueDeCoq(board, step, Cancellation());
    EXPECT_EQ(!c.eliminations.empty(), found);
    if (found) {
        EXPECT_EQ(players::Kind::SueDeCoq, step.kind);
        EXPECT_EQ(c.eliminations, players_states::EliminationList(step));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayersSueDeCoqTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
