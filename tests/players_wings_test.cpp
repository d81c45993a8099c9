// The wings and the bivalue universal grave of the players' scale: which step
// each finds on states of the reference's paths, and its eliminations.
#include <gtest/gtest.h>

#include <string>

#include "players/ladder.h"
#include "players/wings.h"
#include "players_subsets_cases.h"

namespace {

using players_cases::BoardOf;
using players_cases::EliminationsOf;

// States where the reference takes a W-Wing, an XY-Wing, an XYZ-Wing and a BUG+1.
const char* const W_WING = "285916734.7.832915139574268.486.31.77..1.85.33.17.98.681.267.59..7391.82...485.71";
// The W-Wing state with r5c5=4 and r6c8=4 filled in. These two cells were the wing's ends, so it
// serves as the state where no W-Wing is left.
const char* const XY_WING = "285916734.7.832915139574268.486.31.77..1485.33.17.984681.267.59..7391.82...485.71";
// r5c5 can be 4, 5 or 8, r5c1 4 or 5, and r4c5 5 or 8, so one of the three is 5. r5c6 sees them
// all and loses it.
const char* const XYZ_WING = "675931..4824......1..824657......4.6.67.....23....9..5986.7.541...496..8...518.6.";
// Filled digits alone cannot tell that a candidate was already eliminated, so such removals go
// along with the board.
const char* const XYZ_WING_REMOVED = "r4c8-9";
// r1c1 has 2, 7 and 8. In column 1 digit 2 has three places, while 7 and 8 have two each, so 2
// stays and the others go.
const char* const BUG = ".4.395.61.3981654.615274983967432158381759426.5.68137919.5..63.52316..94.769.3.15";
// A state where the reference goes on with a uniqueness or fish step.
const char* const NONE = "..85.63.4..6.8.7.2...2.96.8687321549.5..6.1.7.14.572.6..97..86.46....97.87169.42.";
const char* const NONE_REMOVED = "r1c1-9 r2c1-9";

TEST(PlayersWingsTest, FindsTheReferenceStepWithItsEliminations)
{
    // In rows with found set to false, kind and eliminations are not read.
    struct Case {
        const char* name;
        players::Finder find;
        const char* puzzle;
        const char* removed;
        bool found;
        players::Kind kind;
        const char* eliminations;
    };
    using players::Kind;
    const Case cases[] = {
        {"w-wing: a link on the smaller digit before one on the larger", players::FindWWing,
         "61.543..2.236175..7542893161.67342.543589216727.165.3.541376829..7421653362958..1", "", true, Kind::WWing,
         "r1c8-9"},
        {"w-wing", players::FindWWing,
         "...562.7....193.56...4789.1.7..86...2.83457.9..3.17..4..18596..8.67213.55..6341..", "", true, Kind::WWing,
         "r4c3-5"},
        {"w-wing with two eliminations", players::FindWWing, W_WING, "", true, Kind::WWing, "r5c8-4 r6c5-4"},
        {"no w-wing", players::FindWWing, XY_WING, "", false, Kind::WWing, ""},
        {"xy-wing", players::FindXYWing, XY_WING, "", true, Kind::XYWing, "r6c2-5 r8c1-5"},
        {"xy-wing after an elimination", players::FindXYWing,
         "..3725869279...351856913274..7..19.3.34.9...29...3...6761382495398654127...179638", "r4c4-8", true,
         Kind::XYWing, "r5c6-7 r6c7-7"},
        {"no xy-wing", players::FindXYWing, XYZ_WING, XYZ_WING_REMOVED, false, Kind::XYWing, ""},
        {"xyz-wing", players::FindXYZWing, XYZ_WING, XYZ_WING_REMOVED, true, Kind::XYZWing, "r5c6-5"},
        {"no xyz-wing", players::FindXYZWing, NONE, NONE_REMOVED, false, Kind::XYZWing, ""},
        {"bug+1 deletes the cell's other digits", players::FindBugPlusOne, BUG, "", true, Kind::BugPlusOne,
         "r1c1-7 r1c1-8"},
        {"no bug+1 while cells of three remain", players::FindBugPlusOne, W_WING, "", false, Kind::BugPlusOne, ""},
        {"no w-wing where none of them is", players::FindWWing, NONE, NONE_REMOVED, false, Kind::WWing, ""},
        {"no xy-wing where none of them is", players::FindXYWing, NONE, NONE_REMOVED, false, Kind::XYWing, ""},
        {"no bug+1 where none of them is", players::FindBugPlusOne, NONE, NONE_REMOVED, false, Kind::BugPlusOne, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const players::Board board = BoardOf(test.puzzle, test.removed);
        const rating::CandidateGrid before = board.Grid();
        players::Step step;
        ASSERT_EQ(test.found, test.find(board, step, Cancellation()));
        // The grid is compared whether or not a step was found: a finder reports eliminations but
        // must leave the board as it was.
        EXPECT_TRUE(before == board.Grid());
        if (test.found) {
            EXPECT_EQ(test.kind, step.kind);
            EXPECT_EQ(test.eliminations, EliminationsOf(step));
        }
    }
}

TEST(PlayersWingsTest, WritesThePivotAndPincers)
{
    const players::Board board = BoardOf(XY_WING, "");
    players::Step step;
    ASSERT_TRUE(players::FindXYWing(board, step, Cancellation()));
    EXPECT_EQ("pivot r9c1 (6,9), pincers r4c1 (5,9), r8c2 (5,6) => r6c2,r8c1<>5", step.text);
    // The pivot comes first, then the pincers in the order of the text: r9c1 is 8 * 9 + 0 = 72,
    // r4c1 is 27 and r8c2 is 7 * 9 + 1 = 64.
    EXPECT_EQ((std::vector<players::Cell>{72, 27, 64}), step.cells);
    // Three cells with two candidates each.
    EXPECT_EQ(6, step.pattern.Count());

    const players::Board wing = BoardOf(W_WING, "");
    // The step still holds the XY-Wing from above, so this also needs the finder to replace the
    // old text.
    ASSERT_TRUE(players::FindWWing(wing, step, Cancellation()));
    // One of r4c5 and r4c8 is 2, so r5c5 and r6c8 cannot both be 2. At least one is 4, and r5c8
    // and r6c5 see both.
    EXPECT_EQ("2,4 in r5c5,r6c8 (connected by 2 in r4c5,r4c8) => r5c8,r6c5<>4", step.text);
}

}  // namespace
