// The locked sets, locked candidates and naked and hidden subsets of the
// players' scale: which step each finds on states of the reference's paths,
// and its eliminations in the order the step makes them.
#include <gtest/gtest.h>

#include <string>

#include "players/ladder.h"
#include "players/subsets.h"
#include "players_subsets_cases.h"

namespace {

using players_cases::BoardOf;
using players_cases::EliminationsOf;

// Position after h1*4 of the reference path, where it takes a locked pair.
const char* const LOCKED_ROW_THEN_BOX =
    "..415.972..2.9...31....6..8748..13.5.56..............7...4..83...3......48.312...";
// Two brute-force placements and a locked pair in; next the reference takes another locked pair.
const char* const LOCKED_THROUGH_LINE =
    "1....6.8...71....66.....15..3.9.....7...31842....2........9.41.5....4..8...8..5..";
// Each entry is a cell, a dash and a digit: r4c3-6 takes 6 from cell 29. Without these removals
// r6c7 and r6c8 would still hold 3, 6, 7 and 9; taking out 6 and 7 leaves the pair 3,9 that the
// finder must see.
const char* const LOCKED_THROUGH_LINE_REMOVED = "r4c3-6 r4c5-6 r4c5-7 r4c6-7 r4c9-7 r6c7-6 r6c7-7 r6c8-6 r6c8-7 r6c9-7";
// Where the reference takes a pointing, though pairs in a box and a line are there.
const char* const NOT_LOCKED = ".8..4236.32.....1.6......2...5.2.4.69..1..8.22.....1.....3692...62...5.....2..6..";
// The space that ends the first literal matters: the two are joined, and BoardOf splits on blanks
// and reads one candidate per token. Without it r9c8-3 and r9c8-7 would be one token, and the 7
// would stay on the board.
const char* const NOT_LOCKED_REMOVED =
    "r1c9-7 r2c9-7 r3c2-1 r3c3-1 r3c9-7 r6c9-7 r7c8-7 r7c9-4 r7c9-8 r8c8-7 r8c9-1 r8c9-4 r8c9-7 r8c9-8 r9c8-3 "
    "r9c8-7 r9c8-9 r9c9-3 r9c9-4 r9c9-8 r9c9-9";

TEST(PlayersSubsetsTest, FindsTheReferenceStepWithItsEliminationsInOrder)
{
    // Unlike a table where empty eliminations mean no step, a row here says so in found; kind and
    // eliminations are then not read.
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
    // Some boards serve several rows to draw the line between kinds. In NOT_LOCKED, r2c7 and r3c7
    // hold 7,9 but column 7 has no other blank, so only box 3 loses 9: a naked pair, not a locked
    // one. In its box 9, the naked quadruple 1,4,7,8 and the hidden quadruple 1,3,7,9 both take 4
    // and 8 from r8c8. On the board with no pointing, row 9 has its 9 only in r9c5 and r9c6, so
    // claiming clears 9 from the rest of box 8.
    const Case cases[] = {
        {"locked pair: the line's cells, then the box's", players::FindLockedPair, LOCKED_ROW_THEN_BOX, "", true,
         Kind::LockedPair, "r3c3-5 r3c5-4 r2c7-4 r2c7-5 r2c8-4 r2c8-5"},
        {"locked pair eliminating in the box only where the line crosses it", players::FindLockedPair,
         LOCKED_THROUGH_LINE, LOCKED_THROUGH_LINE_REMOVED, true, Kind::LockedPair,
         "r6c1-9 r6c2-9 r6c3-9 r6c9-3 r6c9-9"},
        {"no locked pair: the pairs eliminate inside their box only", players::FindLockedPair, NOT_LOCKED,
         NOT_LOCKED_REMOVED, false, Kind::LockedPair, ""},
        {"a pair in a box and a column eliminating in the box is a naked pair", players::FindNakedPair, NOT_LOCKED,
         NOT_LOCKED_REMOVED, true, Kind::NakedPair, "r1c9-9 r2c9-9 r3c9-9"},
        {"a locked pair is no naked pair", players::FindNakedPair, LOCKED_ROW_THEN_BOX, "", false, Kind::NakedPair, ""},
        {"locked triple in a row", players::FindLockedTriple,
         "....14....3....2...7..........9...3.6.1.............8.2.....1.4....5.6.8...7.8...", "", true,
         Kind::LockedTriple, "r7c2-6 r7c2-9 r7c3-3 r7c3-6 r7c3-9 r7c8-9 r8c4-3 r8c6-3 r8c6-9 r9c5-3 r9c5-6 r9c5-9"},
        {"no locked triple", players::FindLockedTriple, LOCKED_ROW_THEN_BOX, "", false, Kind::LockedTriple, ""},
        {"pointing along a row", players::FindPointing,
         "..........72.6.1....51...82.8...13..451.......37.9..1.7...238..5.4..9.........79.", "", true, Kind::Pointing,
         "r1c4-7 r1c5-7 r1c6-7"},
        {"pointing along a column", players::FindPointing,
         ".......1.1.29....5.....7.8.916753428758492631423.....92.4.7.8.3831....6.5.73..1.2", "", true, Kind::Pointing,
         "r8c7-9"},
        {"no pointing", players::FindPointing,
         "..7..8.....6.2.3...3......9.1..5..6.....1.....7.9..1.2........4.83..4...264...51.", "", false, Kind::Pointing,
         ""},
        {"claiming from a row", players::FindClaiming,
         "..7..8.....6.2.3...3......9.1..5..6.....1.....7.9..1.2........4.83..4...264...51.", "", true, Kind::Claiming,
         "r7c5-9 r7c6-9 r8c5-9"},
        {"claiming from a column", players::FindClaiming,
         ".6.3.7.82..3...9.1.2......36.91...473...79658....6..19736..18242.....795594728136", "", true, Kind::Claiming,
         "r1c3-1 r3c3-1"},
        {"naked pair in a row: cell by cell", players::FindNakedPair,
         ".65.4...9941.......73.59.14.9.5....752.....8..38.....2.5.....3.4129.3...38...54..", "", true, Kind::NakedPair,
         "r4c1-6 r4c5-6 r4c6-4 r4c6-6 r4c7-6"},
        {"naked triple in a row", players::FindNakedTriple,
         "681.35.2.7249613585398..1..16..9....29.6....13471.8....725164.3456389217.13247...", "", true,
         Kind::NakedTriple, "r5c8-7 r5c8-8"},
        {"naked triple in a box, across its lines", players::FindNakedTriple,
         ".8..46.2....8723.......98.6365...492429..3718.7.294635...431....14....63.37..5184", "r8c1-8 r9c1-6", true,
         Kind::NakedTriple, "r7c1-2 r7c1-5 r7c1-9 r7c3-2"},
        {"naked quadruple in a box", players::FindNakedQuadruple, NOT_LOCKED, NOT_LOCKED_REMOVED, true,
         Kind::NakedQuadruple, "r8c8-4 r8c8-8"},
        {"hidden pair in a box: cell by cell", players::FindHiddenPair,
         "1.......2..34...5..6....7.....85..9....3.6.....8.9.....2....1..7.......6..9.8..3.", "", true,
         Kind::HiddenPair, "r7c1-4 r7c1-5 r7c1-6 r8c2-1 r8c2-4 r8c2-5"},
        {"hidden triple in a box", players::FindHiddenTriple,
         "4...7.1....19.46.5.....1......7....2..2.3....847..6....14...8.6.2....3..6...9....",
         "r4c7-9 r4c8-3 r4c8-9 r5c7-9 r5c8-9 r5c9-9", true, Kind::HiddenTriple,
         "r8c4-5 r8c4-8 r8c5-5 r8c5-8 r9c4-2 r9c4-3 r9c4-5 r9c4-8"},
        {"hidden quadruple in a box", players::FindHiddenQuadruple, NOT_LOCKED, NOT_LOCKED_REMOVED, true,
         Kind::HiddenQuadruple, "r8c8-4 r8c8-8"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const players::Board board = BoardOf(test.puzzle, test.removed);
        // A copy taken before the search, to compare with the grid afterwards.
        const rating::CandidateGrid before = board.Grid();
        players::Step step;
        // Fatal, so the checks on the step's contents do not run on a result that differs from the
        // table.
        ASSERT_EQ(test.found, test.find(board, step, Cancellation()));
        // A finder only reports its eliminations and must not apply them; this holds for rows
        // without a step too.
        EXPECT_TRUE(before == board.Grid());
        if (test.found) {
            EXPECT_EQ(test.kind, step.kind);
            // The order is part of the contract: for a locked pair, the cells of the line come
            // before those left in the box.
            EXPECT_EQ(test.eliminations, EliminationsOf(step));
        }
    }
}

TEST(PlayersSubsetsTest, WritesTheSetAndItsEliminations)
{
    const players::Board board = BoardOf(LOCKED_THROUGH_LINE, LOCKED_THROUGH_LINE_REMOVED);
    players::Step step;
    ASSERT_TRUE(players::FindLockedPair(board, step, Cancellation()));
    // The text groups the eliminations by digit, while the step lists them by cell. So r6c9 is
    // named twice here, once for 3 and once for 9, though its two eliminations stand together in
    // the step.
    EXPECT_EQ("3,9 in r6c7,r6c8 => r6c9<>3, r6c1,r6c2,r6c3,r6c9<>9", step.text);
    EXPECT_EQ((std::vector<players::Digit>{3, 9}), step.values);
    // Cells count from 0 along the rows: r6c7 is 5 * 9 + 6 = 51, and r6c8 is 52.
    EXPECT_EQ((std::vector<players::Cell>{51, 52}), step.cells);
    // The pattern must be just what the pair's two cells still hold, 3 and 9 in each. Equality
    // also fails if an eliminated candidate, such as 9 in r6c1, is marked as part of the pattern.
    rating::CandidateSet pattern;
    pattern.AddDigits(51, board.Candidates(51));
    pattern.AddDigits(52, board.Candidates(52));
    EXPECT_TRUE(pattern == step.pattern);
}

}  // namespace
