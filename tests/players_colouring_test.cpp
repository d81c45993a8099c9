// The players' scale's simple and multi colours on pencil marks of digit 1:
// the kind found (trap or wrap, type 1 or 2) and its eliminations in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/colouring.h"
#include "players/ladder.h"
#include "players_single_digit_boards.h"

namespace {

using single_digit_boards::FromOnes;

struct Case {
    const char* name;
    players::Finder find;
    players::Board board;
    // Empty when the finder must find nothing.
    std::string eliminations;
    players::Kind kind;
};

// Row 1 and row 5 hold digit 1 twice each, every other cell holds it: two
// clusters, r1c1 and r5c1 (one colour of each) see each other.
const std::vector<std::string> TWO_CLUSTERS = {"1...1....", "111111111", "111111111", "111111111", "1....1...",
                                               "111111111", "111111111", "111111111", "111111111"};

std::vector<Case> Cases()
{
    using players::Kind;
    return {
        // One cluster r1c1 r4c5 r2c2 / r1c5 r4c2; r1c1 and r2c2 share a box.
        {"Wrap", players::FindSimpleColors,
         FromOnes({"1...1....", ".1.......", "..1......", ".1..1....", ".........", ".........", ".........",
                   ".........", "........."}),
         "r1c1<>1 r2c2<>1 r4c5<>1", Kind::SimpleColorsWrap},
        // One cluster r1c1 r6c5 / r1c5 r6c2; r4c1 sees r1c1 and r6c2.
        {"Trap", players::FindSimpleColors,
         FromOnes({"1...1....", ".........", ".........", "1........", "..1......", ".1..1....", ".........",
                   "1........", "........."}),
         "r4c1<>1", Kind::SimpleColorsTrap},
        {"NoSimpleColorsAcrossClusters", players::FindSimpleColors, FromOnes(TWO_CLUSTERS), "", Kind::SimpleColorsTrap},
        // r1c1 or r5c1 is false, so r1c5 or r5c6 is true.
        {"MultiColors1", players::FindMultiColors, FromOnes(TWO_CLUSTERS), "r2c6<>1 r3c6<>1 r4c5<>1 r6c5<>1",
         Kind::MultiColors1},
        // r1c1 sees both colours of the cluster r2c2 / r2c3.
        {"MultiColors2", players::FindMultiColors,
         FromOnes({"1...1....", ".11......", ".........", ".........", ".........", ".........", ".........",
                   ".........", "........."}),
         "r1c1<>1", Kind::MultiColors2},
        // The trap's one cluster: multi colours needs two.
        {"NoMultiColorsInOneCluster", players::FindMultiColors,
         FromOnes({"1...1....", ".........", ".........", "1........", "..1......", ".1..1....", ".........",
                   "1........", "........."}),
         "", Kind::MultiColors1},
    };
}

TEST(PlayersColouringTest, FindsTheStepOfTheFirstCluster)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        players::Step step;
        const bool found = c.find(c.board, step, Cancellation());
        ASSERT_EQ(!c.eliminations.empty(), found);
        if (found) {
            EXPECT_EQ(c.kind, step.kind);
            EXPECT_EQ(c.eliminations, single_digit_boards::Eliminations(step));
        }
    }
}

TEST(PlayersColouringTest, WritesBothColoursOfEachCluster)
{
    players::Step step;
    ASSERT_TRUE(players::FindMultiColors(FromOnes(TWO_CLUSTERS), step, Cancellation()));
    EXPECT_EQ("1 (r1c1 / r1c5), (r5c1 / r5c6) => r2c6,r3c6,r4c5,r6c5<>1", step.text);
    EXPECT_EQ(4, step.pattern.Count());
}

}  // namespace
