// The uniqueness finders of the players' scale on states where one of them
// applies: the kind found and its eliminations in order, or nothing where the
// rule's shape is not there.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "players/ladder.h"
#include "players/uniqueness.h"
#include "players/uniqueness_subsets.h"
#include "players_uniqueness_states.h"

namespace {

using players::Kind;

// States reached from calibration puzzles: a puzzle, and the marks when the finder ran.
const char* const U1_PUZZLE = "6..3.2....5.....1..........7.26............543.........8.15........4.2........7..";
// The corners r1c9, r4c8 and r4c9 hold just 8 and 9. The fourth, r1c8 with 4789, must therefore
// lose both and keeps 4 and 7.
const char* const U1_STATE =
    "6 17 14789 3 189 2 5 4789 89\n"
    "489 5 3 4789 689 4678 489 1 2\n"
    "1489 2 14789 5 1689 14678 489 346789 3689\n"
    "7 4 2 6 3 5 1 89 89\n"
    "18 16 168 2 7 9 3 5 4\n"
    "3 9 5 48 18 148 6 2 7\n"
    "2 8 4679 1 5 367 49 3469 369\n"
    "159 1367 1679 789 4 3678 2 3689 135689\n"
    "1459 136 1469 89 2 368 7 34689 135689\n";
const char* const U2_PUZZLE = "6.2.5.........3.4..........43...8....1....2........7..5..27...........81...6.....";
// The rectangle is r5c4, r5c5 (39) and r8c4, r8c5 (349). One of the lower corners must be 4, and
// they share row 8 and a box, so 4 goes from the rest of both. Since the two extras lie in one
// row, type 5 must find nothing here.
const char* const U2_STATE =
    "6 4789 2 14789 5 149 1389 179 39\n"
    "179 5789 1589 1789 169 3 1689 4 2\n"
    "1379 4789 13489 14789 1469 2 13689 1679 5\n"
    "4 3 7 5 2 8 169 169 69\n"
    "8 1 6 39 39 7 2 5 4\n"
    "29 259 59 149 149 6 7 3 8\n"
    "5 4689 13489 2 7 149 3469 69 369\n"
    "2379 24679 349 349 349 459 34569 8 1\n"
    "139 49 1349 6 8 1459 3459 2 7\n";
const char* const U3_PUZZLE = "6.....8.3.4.7.................5.4.7.3..2.....1.6.......2.....5.....8.6......1....";
// Serves two types with the rectangle r2c1, r3c1, r2c9, r3c9 on 2 and 5. For type 3 the extras 7
// and 9 form a pair with r7c9 (79), so r8c9 loses both. For type 4 digit 5 has no other place in
// column 9, so 2 leaves the two extra corners.
const char* const U3_STATE =
    "6 19 7 149 5 29 8 24 3\n"
    "25 4 13589 7 23 689 19 126 259\n"
    "25 139 13589 169 234 689 1479 1246 2579\n"
    "9 8 2 5 6 4 3 7 1\n"
    "3 7 4 2 9 1 5 8 6\n"
    "1 5 6 8 7 3 2 9 4\n"
    "8 2 139 3469 34 679 1479 5 79\n"
    "457 139 1359 349 8 2579 6 1234 279\n"
    "457 6 359 349 1 2579 479 234 8\n";
const char* const U4_PUZZLE = "....3..9....2....1.5.9..............1.2.8.4.6.8.5...2..75......4.1..6..3.....4.6.";
// The corners r9c1 and r9c3 hold 8 and 9. In row 2 digit 9 fits only r2c1 and r2c3, so one of them
// takes it and 8 must leave both, or the two digits could be swapped.
const char* const U4_STATE =
    "278 1 468 4678 3 578 25678 9 258\n"
    "789 46 34689 2 4567 578 35678 3478 1\n"
    "278 5 3468 9 1467 178 23678 3478 28\n"
    "5 46 7 1346 1246 123 38 38 9\n"
    "1 9 2 37 8 37 4 5 6\n"
    "3 8 46 5 46 9 1 2 7\n"
    "6 7 5 38 29 238 289 1 4\n"
    "4 2 1 78 579 6 5789 78 3\n"
    "89 3 89 178 12579 4 25789 6 258\n";
const char* const U6_PUZZLE = "2..16.4.....7..1...3.....9...9.8.64....541.....3...5...........1......56..5.9.37.";
// The rectangle r2c5, r2c9, r3c5, r3c9 on 2 and 5 has its extras on a diagonal, r2c5 and r3c9.
// Digit 5 has only these corners in rows 2 and 3, so type 6 takes it from the extras. As a hidden
// rectangle seen from r2c9, 5 is also tied in column 5, and r3c5 loses 2.
const char* const U6_STATE =
    "2 5 7 1 6 9 4 8 3\n"
    "9 48 48 7 235 2348 1 6 25\n"
    "6 3 1 248 25 248 27 9 257\n"
    "5 1 9 23 8 237 6 4 27\n"
    "78 268 268 5 4 1 27 3 9\n"
    "47 24 3 9 27 6 5 1 8\n"
    "3 7 68 68 1 5 9 2 4\n"
    "1 9 24 234 237 2347 8 5 6\n"
    "48 2468 5 2468 9 248 3 7 1\n";
const char* const HR_PUZZLE = "....8.5...83..4.7..6.......73.9....59...2...4..5....6..4...51.6.52.1....1....9...";
// From the plain corner r6c7 (79) the opposite one is r8c9. Digit 7 has only two places in row 8
// and two in column 9, all of them corners, so a 9 in r8c9 would force the swappable pattern.
const char* const HR_STATE =
    "24 9 17 37 8 6 5 124 123\n"
    "25 8 3 1 59 4 6 7 29\n"
    "45 6 17 37 59 2 349 149 8\n"
    "7 3 4 9 6 18 28 12 5\n"
    "9 1 6 5 2 78 78 3 4\n"
    "8 2 5 4 3 17 79 6 179\n"
    "3 4 9 2 7 5 1 8 6\n"
    "6 5 2 8 1 3 479 49 79\n"
    "1 7 8 6 4 9 23 5 23\n";
const char* const HR_MISSING_CANDIDATE_PUZZLE =
    "..7.....821.7............3.54....2......2.......9..4764..6....5...15.96...34.....";
// The rectangle is r5c1, r5c2, r8c1, r8c2 on 7 and 8, with r8c1 (78) as the plain corner. r8c2 is
// 27 and lacks the 8, yet 7 is still tied in row 5 and in column 2, so r5c2 loses 8.
const char* const HR_MISSING_CANDIDATE_STATE =
    "39 36 7 25 1469 1269 156 1245 8\n"
    "2 1 4568 7 3 68 56 45 9\n"
    "89 68 45689 258 14689 12689 1567 3 127\n"
    "5 4 689 38 1678 1678 2 189 13\n"
    "13789 3678 689 38 2 4 158 1589 13\n"
    "138 23 28 9 18 5 4 7 6\n"
    "4 9 1 6 78 278 3 28 5\n"
    "78 27 28 1 5 3 9 6 4\n"
    "6 5 3 4 789 2789 178 128 127\n";
const char* const AR1_PUZZLE = "6..3.2....5.....1..........7.26............543.........8.15........4.2........7..";
// r3c6 (1) of the avoidable rectangle given.
const char* const AR1_GIVEN_PUZZLE =
    "6..3.2....5.....1......1...7.26............543.........8.15........4.2........7..";
// The solver filled r3c6=1, r6c5=1 and r6c6=8, and an 8 in r3c5 would complete a rectangle whose
// digits can be swapped. Run with r3c6 as a given, the same marks must yield nothing, because a
// given cannot be swapped.
const char* const AR1_STATE =
    "6 17 1479 3 89 2 5 47 89\n"
    "89 5 3 7 6 4 89 1 2\n"
    "489 2 79 5 89 1 489 36789 36\n"
    "7 4 2 6 3 5 1 89 89\n"
    "1 6 8 2 7 9 3 5 4\n"
    "3 9 5 4 1 8 6 2 7\n"
    "2 8 4679 1 5 367 49 3469 369\n"
    "59 137 1679 89 4 367 2 3689 135689\n"
    "459 13 1469 89 2 36 7 34689 13568\n";
const char* const AR2_PUZZLE = "1.....3.8.7.4..............2.3.1...........958.........5.6...7.....8.2...4.......";
// Solved corners r5c4=2 and r5c6=3 face r3c4 (13) and r3c6 (12). One of those two must be 1 to
// avoid 3 and 2 there, so the other cells of row 3 lose 1.
const char* const AR2_STATE =
    "1 2 49 579 579 6 3 45 8\n"
    "356 7 69 4 2359 8 569 1256 169\n"
    "356 8 469 13 23579 12 5679 12456 14679\n"
    "2 9 3 8 1 5 67 46 467\n"
    "4 1 7 2 6 3 8 9 5\n"
    "8 6 5 79 4 79 1 3 2\n"
    "9 5 8 6 23 12 4 7 13\n"
    "67 3 1 579 8 4 2 56 69\n"
    "67 4 2 13 579 79 569 8 13\n";

// The box pass of type 3 takes a set lying in one row of the box when the
// extra corners lie in another.
const char* const U3_BOX_PUZZLE = ".4.5.....8...9..3..76.2.....146..........9..7.....36....1..4.5..6......3..71..2..";
// The rectangle r5c5, r5c8, r6c5, r6c8 on 1 and 4 leaves 2, 8 and 9 as extras. With r4c7, r4c8 and
// r4c9 they make four digits for four places, 2389, so r5c7 loses 3 and 8, and r6c9 loses 2, 8 and
// 9.
const char* const U3_BOX_STATE =
    "139 4 39 5 378 1678 1789 126789 12689\n"
    "8 25 25 47 9 167 147 3 146\n"
    "139 7 6 348 2 18 14589 1489 14589\n"
    "2379 1 4 6 578 2578 389 289 289\n"
    "6 2358 2358 28 14 9 13458 1248 7\n"
    "2579 2589 2589 278 14 3 6 12489 124589\n"
    "239 2389 1 23789 3678 4 789 5 689\n"
    "2459 6 2589 2789 578 2578 14789 14789 3\n"
    "3459 3589 7 1 3568 58 2 4689 4689\n";
// Reached from r9c3 as 1/6, the rectangle r7c3,r7c8,r9c3,r9c8 is turned down
// (r7c8 cannot be 6); from r9c8 as 1/9 it is examined.
const char* const TURNED_DOWN_PUZZLE =
    "2.....65...8.3.9....5..7..1.8..............6431462.......5.8...5.7....8.........3";
// With 1 and 9, digit 1 has only corners as places in row 7 and in column 3, so r7c3, opposite
// r9c8, loses 9.
const char* const TURNED_DOWN_STATE =
    "2 7 3 149 49 14 6 5 8\n"
    "1 6 8 2 3 5 9 4 7\n"
    "49 49 5 8 6 7 23 23 1\n"
    "67 8 26 147 5 134 123 239 29\n"
    "79 5 29 17 8 13 123 6 4\n"
    "3 1 4 6 2 9 8 7 5\n"
    "469 3 169 5 49 8 7 129 269\n"
    "5 29 7 3 1 26 4 8 69\n"
    "8 249 16 49 7 26 5 19 3\n";

// A rectangle is examined once per scan whatever its digits: reached first
// from r1c1 as 1/3 (no type 1 there), it is not examined again from r1c2 as
// 3/4, where r1c1 would lose 3. With r1c1 no start, it is.
const char* const SEEN_AS_OTHER_DIGITS = "r1c1:13 r1c2:34 r5c1:34 r5c2:34";
// Both sketches have no givens, so the cells not named keep all nine candidates. Here r1c1 has
// three candidates and cannot start a rectangle; the first look comes from r1c2 as 3/4.
const char* const SEEN_ONCE = "r1c1:135 r1c2:34 r5c1:34 r5c2:34";

struct Case {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores only.
    const char* name;
    players::Finder finder;
    const char* puzzle;
    const char* state;
    Kind kind;
    // "r1c8<>8 r1c8<>9"; empty when nothing is found.
    std::string eliminations;
};

// The rows are built on the first call and live until the program ends, so the reference stays
// valid and no order of static construction matters.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"Type1", players::FindUniquenessTest1, U1_PUZZLE, U1_STATE, Kind::UniquenessTest1, "r1c8<>8 r1c8<>9"},
        {"Type2ExtraDigitLeavesRowAndBox", players::FindUniquenessTest2, U2_PUZZLE, U2_STATE, Kind::UniquenessTest2,
         "r7c6<>4 r8c2<>4 r8c3<>4 r8c6<>4 r8c7<>4 r9c6<>4"},
        {"Type5NotForExtrasInOneRow", players::FindUniquenessTest5, U2_PUZZLE, U2_STATE, Kind::UniquenessTest5, ""},
        {"Type5ThreeExtraCorners", players::FindUniquenessTest5, "", SEEN_AS_OTHER_DIGITS, Kind::UniquenessTest5,
         "r4c2<>4 r6c2<>4"},
        {"Type3NakedSetInColumn", players::FindUniquenessTest3, U3_PUZZLE, U3_STATE, Kind::UniquenessTest3,
         "r8c9<>7 r8c9<>9"},
        {"Type3SetInOneRowOfTheBox", players::FindUniquenessTest3, U3_BOX_PUZZLE, U3_BOX_STATE, Kind::UniquenessTest3,
         "r5c7<>3 r5c7<>8 r6c9<>2 r6c9<>8 r6c9<>9"},
        {"Type4LosesTheDigitNotLocked", players::FindUniquenessTest4, U3_PUZZLE, U3_STATE, Kind::UniquenessTest4,
         "r2c9<>2 r3c9<>2"},
        {"Type4", players::FindUniquenessTest4, U4_PUZZLE, U4_STATE, Kind::UniquenessTest4, "r2c1<>8 r2c3<>8"},
        {"Type4NotForDiagonalExtras", players::FindUniquenessTest4, U6_PUZZLE, U6_STATE, Kind::UniquenessTest4, ""},
        {"Type6", players::FindUniquenessTest6, U6_PUZZLE, U6_STATE, Kind::UniquenessTest6, "r2c5<>5 r3c9<>5"},
        {"Type6NotForExtrasInOneRow", players::FindUniquenessTest6, U4_PUZZLE, U4_STATE, Kind::UniquenessTest6, ""},
        {"HiddenRectangle", players::FindHiddenRectangle, HR_PUZZLE, HR_STATE, Kind::HiddenRectangle, "r8c9<>9"},
        {"HiddenRectangleSecondDigit", players::FindHiddenRectangle, U6_PUZZLE, U6_STATE, Kind::HiddenRectangle,
         "r3c5<>2"},
        {"HiddenRectangleCornerMissingADigit", players::FindHiddenRectangle, HR_MISSING_CANDIDATE_PUZZLE,
         HR_MISSING_CANDIDATE_STATE, Kind::HiddenRectangle, "r5c2<>8"},
        {"HiddenRectangleNotForPlainCornersInOneColumn", players::FindHiddenRectangle, U3_PUZZLE, U3_STATE,
         Kind::HiddenRectangle, ""},
        {"RectangleTurnedDownIsExaminedLater", players::FindHiddenRectangle, TURNED_DOWN_PUZZLE, TURNED_DOWN_STATE,
         Kind::HiddenRectangle, "r7c3<>9"},
        {"RectangleSeenAsOtherDigits", players::FindUniquenessTest1, "", SEEN_AS_OTHER_DIGITS, Kind::UniquenessTest1,
         ""},
        {"RectangleSeenOnce", players::FindUniquenessTest1, "", SEEN_ONCE, Kind::UniquenessTest1, "r1c1<>3"},
        {"AvoidableRectangle1", players::FindAvoidableRectangle1, AR1_PUZZLE, AR1_STATE, Kind::AvoidableRectangle1,
         "r3c5<>8"},
        {"AvoidableRectangle1NotOverAGiven", players::FindAvoidableRectangle1, AR1_GIVEN_PUZZLE, AR1_STATE,
         Kind::AvoidableRectangle1, ""},
        {"AvoidableRectangle2", players::FindAvoidableRectangle2, AR2_PUZZLE, AR2_STATE, Kind::AvoidableRectangle2,
         "r3c8<>1 r3c9<>1"},
    };
    return cases;
}

// googletest finds this by argument lookup and uses it in failure messages; without it a Case
// would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Checks the walk over subsets of positions on its own, without a board. Each subset is written as
// its positions, so "012" is the set of the first three.
TEST(PlayersSubsetWalkTest, GrowsDepthFirstAndPrunesOrStopsOnRequest)
{
    const auto walk = [](int count, const std::string& prune, const std::string& stop) {
        std::string order;
        players::GrowSubsets(count, [&](const players::SubsetPositions& positions, int size) {
            std::string subset;
            for (int i = 0; i < size; ++i) {
                subset += std::to_string(positions[i]);
            }
            // The subset is noted before the answer is given, so one that is pruned or stops the
            // walk still appears in the order.
            order += (order.empty() ? "" : " ") + subset;
            return subset == stop    ? players::Growth::Stop
                   : subset == prune ? players::Growth::Prune
                                     : players::Growth::Extend;
        });
        return order;
    };
    EXPECT_EQ("0 01 012 02 1 12 2", walk(3, "", ""));
    // Pruning "01" skips only its extensions 012, 0123 and 013. 12 of the 15 subsets remain, and
    // 123 is among them, as it grows from 12.
    EXPECT_EQ("0 01 02 023 03 1 12 123 13 2 23 3", walk(4, "01", ""));
    // Stop ends the whole walk, not just the branch: 1, 12 and 2 never come.
    EXPECT_EQ("0 01 012 02", walk(3, "", "02"));
    EXPECT_EQ("", walk(0, "", ""));
}

class PlayersUniquenessTest : public testing::TestWithParam<Case> {};

TEST_P(PlayersUniquenessTest, FindsTheFirstOfItsKind)
{
    const Case& c = GetParam();
    // Cells solved in the state but absent from the puzzle count as filled by the solver, a
    // difference the avoidable rectangle cases depend on.
    const players::Board board = players_states::StateOf(c.puzzle, c.state);
    players::Step step;
    const bool found = c.finder(board, step, Cancellation());
    EXPECT_EQ(!c.eliminations.empty(), found);
    if (found) {
        EXPECT_EQ(c.kind, step.kind);
        // The text keeps the step's order, so the same eliminations in another order would fail.
        EXPECT_EQ(c.eliminations, players_states::EliminationList(step));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayersUniquenessTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
