// Almost locked sets of the players' scale on states of the calibration paths: the sets and restricted commons
// listed, the step each ALS finder returns (its eliminations in their order and its text), and the order the chain
// finder chooses by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/als.h"
#include "players/als_sets.h"
#include "players_als_states.h"
#include "players_uniqueness_states.h"
#include "rating/scan.h"

namespace {

using players::Board;
using players::Kind;
using players::Step;
using players_als_states::State;

Board BoardOf(const State& state)
{
    return players_states::StateOf(state.puzzle, state.marks);
}

// "r1c2,r1c5": the set's cells.
std::string CellsText(const players::Als& als)
{
    // AlsText writes the cells, a space and the digits in braces, so "r7c1,r7c3 {1,4,9}" is cut to
    // "r7c1,r7c3". This relies on the cell list having no space of its own.
    const std::string text = players::AlsText(als);
    return text.substr(0, text.find(' '));
}

// An almost locked set is N cells of a unit with N+1 digits between them: six cells with seven
// digits, or five with six. Depth-first, r1c1,r1c2,r1c3,r1c6 goes on to r1c7,r1c8 before it tries
// r1c8 alone, which puts the five-cell set after the six-cell ones here.
TEST(PlayersAlsTest, SetsAreListedUnitByUnitDepthFirstEachOnce)
{
    const players::AlsIndex index(BoardOf(players_als_states::XZ_AT_STEP_9));
    const std::vector<players::Als>& sets = index.Sets();
    // Row 1's seven blank cells hold seven digits: every six of them that
    // keep all seven, and the five r1c1,r1c2,r1c3,r1c6,r1c8, depth-first.
    const std::vector<std::string> rowOne = {
        "r1c1,r1c2,r1c3,r1c4,r1c6,r1c7 {2,3,4,6,7,8,9}", "r1c1,r1c2,r1c3,r1c4,r1c6,r1c8 {2,3,4,6,7,8,9}",
        "r1c1,r1c2,r1c3,r1c4,r1c7,r1c8 {2,3,4,6,7,8,9}", "r1c1,r1c2,r1c3,r1c6,r1c7,r1c8 {2,3,4,6,7,8,9}",
        "r1c1,r1c2,r1c3,r1c6,r1c8 {2,3,4,7,8,9}"};
    ASSERT_GE(sets.size(), rowOne.size());
    for (std::size_t i = 0; i < rowOne.size(); ++i) {
        EXPECT_EQ(rowOne[i], players::AlsText(sets[i])) << i;
    }
    // A bivalue cell (in a row, a column and a box) and a box's pair within a
    // line are listed once, where they first appear.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // Cells alone decide, since on one board the same cells have the same digits.
        for (std::size_t j = i + 1; j < sets.size(); ++j) {
            EXPECT_FALSE(sets[i].cells == sets[j].cells) << CellsText(sets[i]) << " twice";
        }
    }
    // Counts exact matches of the whole cell list, so "r7c1" does not also count "r7c1,r7c3". An
    // expected 1 proves that the set is present, which the loop above cannot show, since it passes
    // on a missing set too.
    const auto listed = [&sets](const std::string& cells) {
        int count = 0;
        for (const players::Als& als : sets) {
            count += CellsText(als) == cells ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(1, listed("r7c1"));       // {4,9}
    EXPECT_EQ(1, listed("r7c1,r7c3"));  // {1,4,9}, in row 7 and box 7
}

// A restricted common is a digit of both sets whose cells in the one all see its cells in the
// other, so at most one of the two sets can hold it.
TEST(PlayersAlsTest, RestrictedCommonsLinkLaterDisjointSetsByOneOrTwoDigits)
{
    const players::AlsIndex index(BoardOf(players_als_states::LOCKED_COLUMN));
    const std::vector<players::Als>& sets = index.Sets();
    // The order of the names matters: a link is stored under its earlier set, so asking for the
    // later set first finds nothing. A pair without a link gives the empty mask.
    const auto commonOf = [&](const std::string& a, const std::string& b) {
        for (const players::RestrictedCommon& rc : index.Commons()) {
            if (CellsText(sets[rc.first]) == a && CellsText(sets[rc.second]) == b) {
                return rc.digits;
            }
        }
        return rating::Digits{0};
    };
    // r1c9 {3,9} and r3c9,r4c9 {5,6,9}: the 9s all in column 9.
    EXPECT_EQ(rating::DigitBit(9), commonOf("r1c9", "r3c9,r4c9"));
    // r1c9 {3,9} and r3c9,r4c9,r7c9 {3,5,6,9}: the 3s and the 9s all in column 9.
    EXPECT_EQ(rating::DigitBit(3) | rating::DigitBit(9), commonOf("r1c9", "r3c9,r4c9,r7c9"));
    // r1c9 {3,9} and r9c2 {4,9} do not see each other.
    EXPECT_EQ(0, commonOf("r1c9", "r9c2"));
    // The links lie in one list, grouped by their first set. Carrying each end over to the next
    // begin shows that the ranges have no gap or overlap between them; a set without later
    // partners has an empty range.
    int expectedBegin = 0;
    for (int i = 0; i < static_cast<int>(sets.size()); ++i) {
        EXPECT_EQ(expectedBegin, index.CommonsBegin(i));
        for (int r = index.CommonsBegin(i); r < index.CommonsEnd(i); ++r) {
            const players::RestrictedCommon& rc = index.Commons()[static_cast<std::size_t>(r)];
            EXPECT_EQ(i, rc.first);
            // The first link of a range has no predecessor to compare with, and the short circuit
            // keeps r - 1 from being used there, which matters at r = 0. Strictly rising second
            // sets also rule out a pair listed twice.
            EXPECT_TRUE(r == index.CommonsBegin(i) ||
                        index.Commons()[static_cast<std::size_t>(r) - 1].second < rc.second);
            EXPECT_LT(rc.first, rc.second);
            EXPECT_TRUE((sets[rc.first].cells & sets[rc.second].cells).Empty());
            // In a position with a solution each set leaves out exactly one of its N+1 digits, and
            // at least one of the two sets must leave out a restricted common. Two sets can
            // therefore share no more than two.
            EXPECT_TRUE(rating::CountBits(rc.digits) == 1 || rating::CountBits(rc.digits) == 2);
        }
        expectedBegin = index.CommonsEnd(i);
    }
}

typedef bool (*Finder)(const Board& board, Step& step, const Cancellation& cancel);

TEST(PlayersAlsTest, FindersTakeTheReferencesStep)
{
    struct Case {
        const char* name;
        Finder finder;
        const State& state;
        bool found;
        Kind kind;
        // Kept apart from text because the orders differ: the doubly linked case finds its 9s
        // before its 3s, while its text lists the digits upwards.
        const char* eliminations;
        const char* text;
    };
    using namespace players_als_states;
    // In the first case X=5 fits in only one of the sets. The one without it must use all its
    // other digits, 3 among them, so r7c8, which sees the 3s of both, cannot be 3.
    const Case cases[] = {
        {"XZ rule, one link", players::FindAlsXZ, XZ_AT_STEP_9, true, Kind::AlsXZ, "r7c8<>3",
         "A=r7c1,r7c3,r7c4,r7c7 {1,3,4,5,9} B=r1c7,r1c8,r2c7,r3c7 {3,4,5,6,9} X=5 => r7c8<>3"},
        {"XZ rule, two cells of one digit", players::FindAlsXZ, XZ_AT_STEP_8, true, Kind::AlsXZ, "r7c3<>9 r8c3<>9",
         "A=r9c1,r9c3 {1,4,9} B=r1c1,r1c2,r1c3,r2c1,r2c3,r3c3 {1,2,4,5,6,8,9} X=4 => r7c3,r8c3<>9"},
        {"XZ rule with a one-cell set", players::FindAlsXZ, XZ_AT_STEP_6, true, Kind::AlsXZ, "r4c1<>7 r6c6<>7",
         "A=r4c2,r4c3,r4c4,r4c5 {1,3,5,7,9} B=r6c1 {7,9} X=9 => r4c1,r6c6<>7"},
        {"XZ rule across a row and a box", players::FindAlsXZ, XZ_AT_STEP_4, true, Kind::AlsXZ, "r3c9<>8",
         "A=r5c1,r5c7,r5c9 {1,3,7,8} B=r1c1,r2c1,r3c2,r3c3 {1,4,7,8,9} X=1 => r3c9<>8"},
        // Each RC digit excluded in turn (9, then 3), then the doubly linked rule for B's 5 and 6.
        {"XZ rule, doubly linked", players::FindAlsXZ, LOCKED_COLUMN, true, Kind::AlsXZ,
         "r5c9<>9 r6c9<>9 r5c9<>3 r6c9<>3 r5c9<>5 r6c9<>5 r5c9<>6 r6c9<>6",
         "A=r1c9 {3,9} B=r3c9,r4c9,r7c9 {3,5,6,9} X=3,9 => r5c9,r6c9<>3, r5c9,r6c9<>5, r5c9,r6c9<>6, r5c9,r6c9<>9"},
        {"no XZ rule before an XY-wing", players::FindAlsXZ, XY_AT_STEP_9, false, Kind::AlsXZ, "", ""},
        {"no XZ rule before a forcing net", players::FindAlsXZ, FORCING_NET_AT_STEP_10, false, Kind::AlsXZ, "", ""},
        {"XY-wing of one-digit links", players::FindAlsXYWing, XY_AT_STEP_9, true, Kind::AlsXYWing, "r7c8<>1",
         "A=r7c4 {1,8} B=r3c8,r4c8,r9c8 {1,4,6,7} C=r1c4,r2c4,r3c5,r3c6 {2,4,5,7,8} X=8 Y=4 => r7c8<>1"},
        {"XY-wing around a cell", players::FindAlsXYWing, XY_AT_STEP_8, true, Kind::AlsXYWing, "r6c9<>5",
         "A=r6c1,r6c2,r6c3,r6c5,r6c6,r6c8 {1,3,5,6,7,8,9} B=r8c1,r8c3,r8c7,r8c9 {1,2,3,5,8} C=r5c1 {3,6} X=6 Y=3 => "
         "r6c9<>5"},
        {"XY-wing, two eliminations", players::FindAlsXYWing, XY_AT_STEP_4, true, Kind::AlsXYWing, "r7c7<>6 r7c8<>6",
         "A=r1c4,r3c4,r5c4,r6c4,r7c4 {2,4,6,7,8,9} B=r7c2,r7c3,r8c1,r9c1 {3,4,6,7,9} C=r4c1,r4c5,r4c6 {2,4,7,8} X=8 "
         "Y=7 => r7c7,r7c8<>6"},
        {"XY-wing two steps on", players::FindAlsXYWing, XY_AT_STEP_6, true, Kind::AlsXYWing, "r8c2<>4",
         "A=r7c2,r7c3,r8c1,r9c1 {3,4,6,7,9} B=r8c5,r8c6,r9c5,r9c6 {2,3,4,8,9} C=r4c1,r4c5,r4c6 {2,4,7,8} X=7 Y=8 => "
         "r8c2<>4"},
        {"no XY-wing before a forcing net", players::FindAlsXYWing, FORCING_NET_AT_STEP_10, false, Kind::AlsXYWing, "",
         ""},
        {"no XY-wing before a forcing chain", players::FindAlsXYWing, FORCING_CHAIN_AT_STEP_10, false, Kind::AlsXYWing,
         "", ""},
        {"chain of four sets", players::FindAlsChain, SET_CHAIN, true, Kind::AlsChain, "r3c5<>1",
         "r3c4 {1,6} -6- r9c4 {5,6} -5- r5c6,r9c6 {3,4,5} -4- r4c5,r6c5,r6c6 {1,3,4,9} => r3c5<>1"},
        {"chain with the most eliminations", players::FindAlsChain, XZ_AT_STEP_9, true, Kind::AlsChain,
         "r7c4<>1 r7c4<>4 r7c4<>9",
         "r7c1,r7c3,r7c7,r7c8 {1,3,4,5,9} -3- r1c8,r4c8,r5c8,r8c8,r9c8 {1,3,4,5,6,9} -5- "
         "r4c9,r5c9,r6c9,r8c9,r9c9 {3,4,5,6,8,9} -3- r8c4,r8c5,r9c4,r9c6 {1,3,4,8,9} => r7c4<>1, r7c4<>4, r7c4<>9"},
        {"chain starting on the second digit of a link", players::FindAlsChain, SECOND_DIGIT_FIRST, true,
         Kind::AlsChain, "r4c1<>1 r5c1<>1 r8c1<>1",
         "r1c1 {1,7} -7- r2c3 {1,7} -1- r7c3 {1,3} -3- r1c1,r7c1,r9c1 {1,3,4,7} => r4c1,r5c1,r8c1<>1"},
        // After a link on both 2 and 9 only the 2 bars the next link.
        {"chain after a link on two digits", players::FindAlsChain, SLIP_AFTER_TWO_DIGITS, true, Kind::AlsChain,
         "r7c4<>2 r9c8<>2 r9c9<>2 r7c4<>4 r8c1<>4",
         "r7c2,r7c3,r7c7,r7c8 {2,3,4,6,9} -6- r7c4,r8c5,r8c6,r9c5 {2,3,4,6,9} -2,9- r8c4,r9c4,r9c6 {2,5,8,9} -9- "
         "r8c5,r8c6,r9c5 {2,3,4,9} => r7c4,r9c8,r9c9<>2, r7c4,r8c1<>4"},
        {"no chain before a forcing net", players::FindAlsChain, FORCING_NET_AT_STEP_10, false, Kind::AlsChain, "", ""},
        {"no chain before a forcing chain", players::FindAlsChain, FORCING_CHAIN_AT_STEP_10, false, Kind::AlsChain, "",
         ""},
    };
    for (const Case& c : cases) {
        Step step;
        // A wrong answer ends the test, since the fields compared below have meaning only when a
        // step was found.
        ASSERT_EQ(c.found, c.finder(BoardOf(c.state), step, Cancellation())) << c.name;
        if (!c.found) {
            continue;
        }
        EXPECT_EQ(c.kind, step.kind) << c.name;
        EXPECT_EQ(c.eliminations, players_states::EliminationList(step)) << c.name;
        EXPECT_EQ(c.text, step.text) << c.name;
    }
}

TEST(PlayersAlsTest, StepsNameTheirSetsAndLinks)
{
    Step step;
    const Board board = BoardOf(players_als_states::XY_AT_STEP_9);
    // C leaves out only one of its digits, so it holds 8 or 4. If it holds 8, A={1,8} must be 1;
    // if it holds 4, B is left with 1, 6 and 7 for its three cells. Either way r7c8 sees a 1.
    ASSERT_TRUE(players::FindAlsXYWing(board, step, Cancellation()));
    // A, B, then the pivot C; the link digits A-C, then B-C.
    std::vector<rating::Cell> cells;
    for (const char* name : {"r7c4", "r3c8", "r4c8", "r9c8", "r1c4", "r2c4", "r3c5", "r3c6"}) {
        cells.push_back(players_states::CellNamed(name));
    }
    EXPECT_EQ(cells, step.cells);
    EXPECT_EQ((std::vector<rating::Digit>{8, 4}), step.values);
    for (const rating::Cell c : cells) {
        // Going through all nine digits checks both ways: no mark missing from the pattern and
        // none added. The total below, 2+3+3+2+2+2+3+3 = 20, then rules out candidates in cells
        // outside the three sets.
        for (rating::Digit d = 1; d <= 9; ++d) {
            EXPECT_EQ(board.Has(c, d), step.pattern.Contains(c, d)) << rating::CellName(c) << " " << int{d};
        }
    }
    // {1,8} {1,4,6} {1,6,7} {1,7} {2,8} {7,8} {4,5,7} {2,4,5}
    EXPECT_EQ(20, step.pattern.Count());
}

// A chain step deleting eliminations (cell, digit), through sets sets of cells cells.
Step ChainStep(std::vector<players::Candidate> eliminations, int sets, int cells)
{
    Step step;
    step.kind = Kind::AlsChain;
    step.eliminations = std::move(eliminations);
    step.chainLength = sets;
    // The comparison cases vary only how many cells there are, so each entry is simply cell 0.
    step.cells.assign(static_cast<std::size_t>(cells), 0);
    return step;
}

TEST(PlayersAlsTest, ChainsAreOrderedByEliminationsThenSetsThenCells)
{
    struct Case {
        const char* name;
        Step a;
        Step b;
        int sign;
    };
    // In the first, second and fourth rows the later criteria favour b, so the earlier one must
    // win by itself. In the second the sums are 0 + 3 and 1 + 3, and a comes first despite its 6
    // sets against 4.
    const Case cases[] = {
        {"more eliminations first", ChainStep({{0, 3}, {1, 3}}, 5, 12), ChainStep({{0, 3}}, 4, 4), -1},
        {"other sets: the smaller index sum", ChainStep({{0, 3}}, 6, 12), ChainStep({{1, 3}}, 4, 4), -1},
        // 0 * 1 + 4 = 1 * 1 + 3: equal, whatever else differs.
        {"other sets, equal sums", ChainStep({{0, 4}}, 4, 4), ChainStep({{1, 3}}, 6, 12), 0},
        {"the same set: fewer sets", ChainStep({{0, 3}}, 4, 12), ChainStep({{0, 3}}, 5, 5), -1},
        {"the same set and sets: fewer cells", ChainStep({{0, 3}}, 4, 5), ChainStep({{0, 3}}, 4, 6), -1},
        {"alike", ChainStep({{0, 3}}, 4, 5), ChainStep({{0, 3}}, 4, 5), 0},
    };
    for (const Case& c : cases) {
        const int ab = players::CompareAls(c.a, c.b);
        // Comparing in both directions checks that swapping the steps flips the sign, which
        // choosing a best chain depends on; a tie must give 0 both ways.
        const int ba = players::CompareAls(c.b, c.a);
        EXPECT_EQ(c.sign, ab < 0 ? -1 : ab > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(-c.sign, ba < 0 ? -1 : ba > 0 ? 1 : 0) << c.name;
    }
}

}  // namespace
