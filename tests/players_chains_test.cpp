// Remote pairs, turbot fish, X- and XY-chains of the players' scale on pencil-mark grids: the step each finder
// returns, its eliminations in their order, its length and its text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "players/chains.h"

namespace {

using players::Board;
using players::Kind;
using players::Step;
using rating::Cell;
using rating::Digit;
using rating::Digits;

typedef bool (*Finder)(const Board& board, Step& step, const Cancellation& cancel);

Cell CellNamed(const std::string& name)
{
    return static_cast<Cell>((name[1] - '1') * 9 + (name[3] - '1'));
}

Digits DigitsOf(const std::string& text)
{
    Digits digits = 0;
    for (const char c : text) {
        digits = static_cast<Digits>(digits | rating::DigitBit(static_cast<Digit>(c - '0')));
    }
    return digits;
}

// Every cell blank with every digit, but: where map (81 characters, rows in
// order) is given, digit stays only in the cells marked 'x'; pairs
// ("r1c1=37 r1c5=37") gives cells exactly those digits.
Board Pattern(Digit digit, const std::string& map, const std::string& pairs)
{
    nurvo::fixed_size_array<rating::CELL_COUNT, Digits, 0> candidates;
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        const bool keeps = map.empty() || map[static_cast<std::size_t>(c)] == 'x';
        candidates[c] = keeps ? rating::ALL_DIGITS : static_cast<Digits>(rating::ALL_DIGITS & ~rating::DigitBit(digit));
    }
    std::istringstream rules(pairs);
    std::string rule;
    while (rules >> rule) {
        candidates[CellNamed(rule)] = DigitsOf(rule.substr(5));
    }
    return Board::FromMarks(rating::CandidateGrid::FromMarks(candidates));
}

// 81 cells' candidates, rows in order; a lone digit is a solved cell.
Board Marks(const std::string& cells)
{
    nurvo::fixed_size_array<rating::CELL_COUNT, Digits, 0> candidates;
    std::istringstream tokens(cells);
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        std::string token;
        tokens >> token;
        candidates[c] = DigitsOf(token);
    }
    return Board::FromMarks(rating::CandidateGrid::FromMarks(candidates));
}

// "r2c2<>5 r3c2<>5", in the step's order.
std::string Written(const std::vector<players::Candidate>& eliminations)
{
    std::string text;
    for (const players::Candidate& e : eliminations) {
        text += (text.empty() ? "" : " ") + rating::CellName(e.cell) + "<>" + std::to_string(e.digit);
    }
    return text;
}

// Digit 5 in rows 1, 5 and 8 only at the ends of one strong link each; every
// other row holds it everywhere.
const char* const THREE_ROWS =
    "x...x...."
    "xxxxxxxxx"
    "xxxxxxxxx"
    "xxxxxxxxx"
    "....x...x"
    "xxxxxxxxx"
    "xxxxxxxxx"
    ".x......x"
    "xxxxxxxxx";
// r1c1 has 5 with one other cell in its row (r1c2) and one in its column
// (r2c1), and those two see each other in the box.
const char* const CORNER =
    "xx......."
    "x.xxxxxxx"
    ".xxxxxxxx"
    ".xxxxxxxx"
    ".xxxxxxxx"
    ".xxxxxxxx"
    ".xxxxxxxx"
    ".xxxxxxxx"
    ".xxxxxxxx";
// Box 1 holds 5 in r1c1 and r1c2 only, but row 1 also in r1c8: the box's pair
// is listed under the row and is no strong link. The one strong link left is
// row 6's.
const char* const BOX_PAIR_IN_A_ROW =
    "xx.....x."
    "...xxxxxx"
    "...xxxxxx"
    "xxxxxxxxx"
    "xxxxxxxxx"
    ".x.....x."
    "xxxxxxxxx"
    "xxxxxxxxx"
    "xxxxxxxxx";
// Column 1's pair r1c1, r7c1 and row 8's pair r8c3, r8c6, joined in box 7.
const char* const THROUGH_A_BOX =
    "x..x.x..x"
    ".xxxxxxxx"
    ".xxxxxxxx"
    ".xxxxxxxx"
    ".xxxxxxxx"
    ".xxxxxxxx"
    "x..xxxxxx"
    "..x..x..."
    ".x.xxxxxx";
// States on reference paths (rows in order) where the reference takes an XY-chain, a remote pair, a turbot
// fish and an X-chain.
const char* const XY_CHAIN_ON_A_PATH =
    "9 6 3 7 5 2 1 4 8 "
    "8 4 1 3 6 9 27 257 257 "
    "2 5 7 4 8 1 3 6 9 "
    "57 39 4 59 23 6 8 1 257 "
    "57 39 2 1 4 8 79 357 6 "
    "1 8 6 59 23 7 29 235 4 "
    "4 2 9 6 7 3 5 8 1 "
    "3 1 5 8 9 4 6 27 27 "
    "6 7 8 2 1 5 4 9 3";

const char* const REMOTE_PAIR_ON_A_PATH =
    "59 6 2 3 1 4 8 59 7 "
    "14589 3 4589 58 6789 5679 2 16 59 "
    "1589 7 589 2 689 569 4 16 3 "
    "4578 2458 4578 9 24678 12567 57 3 16 "
    "6 589 1 58 378 357 579 4 2 "
    "34579 2459 34579 14 2467 12567 579 8 16 "
    "2 58 578 6 39 39 1 57 4 "
    "3479 49 3479 14 5 12 6 279 8 "
    "459 1 6 7 24 8 3 259 59";

const char* const TURBOT_FISH_ON_A_PATH =
    "7 2 8 34 346 9 5 46 1 "
    "9 4 6 8 5 1 2 3 7 "
    "5 3 1 47 467 2 9 46 8 "
    "3 6 29 1 89 5 48 7 24 "
    "48 78 247 6 27 3 1 9 5 "
    "1 5 279 27 89 4 6 28 3 "
    "2 178 3457 9 134 68 478 58 46 "
    "6 18 45 245 124 7 3 258 9 "
    "48 9 3457 2345 234 68 478 1 246";

const char* const X_CHAIN_ON_A_PATH =
    "359 4 7 2359 8 29 239 6 1 "
    "13589 6 123589 234579 3579 12479 23489 2358 234589 "
    "13589 35 123589 6 359 1249 7 2358 234589 "
    "6 2 489 489 1 3 5 7 489 "
    "34789 37 3489 24789 79 5 123489 128 6 "
    "345789 1 34589 24789 6 24789 23489 238 23489 "
    "2 8 356 3579 4 679 13 135 357 "
    "37 9 356 1 357 678 238 4 23578 "
    "14 357 14 378 2 78 6 9 3578";

struct Case {
    const char* name;
    Finder find;
    Board board;
    Kind kind;
    // Empty when nothing is found.
    std::string eliminations;
    int chainLength;
    std::string text;
};

TEST(PlayersChainsTest, FindsTheBestChainOfEachShape)
{
    const std::vector<Case> cases = {
        {"X-chain of five links", players::FindXChain, Pattern(5, THREE_ROWS, ""), Kind::XChain,
         "r2c2<>5 r3c2<>5 r7c1<>5 r9c1<>5", 6, "5 r1c1=r1c5-r5c5=r5c9-r8c9=r8c2 => r2c2,r3c2,r7c1,r9c1<>5"},
        {"X-chain back on its start cell", players::FindXChain, Pattern(5, CORNER, ""), Kind::XChain,
         "r1c2<>5 r2c1<>5 r2c3<>5 r3c2<>5 r3c3<>5", 4, "5 r1c1=r1c2-r2c1=r1c1 => r1c2,r2c1,r2c3,r3c2,r3c3<>5"},
        {"X-chain on a reference path", players::FindXChain, Marks(X_CHAIN_ON_A_PATH), Kind::XChain, "r8c3<>5", 6,
         "5 r6c3=r6c1-r1c1=r1c4-r7c4=r8c5 => r8c3<>5"},
        {"X-chain: a box pair sharing a fuller row is no strong link", players::FindXChain,
         Pattern(5, BOX_PAIR_IN_A_ROW, ""), Kind::XChain, "", 0, ""},
        {"turbot fish through a box", players::FindTurbotFish, Pattern(5, THROUGH_A_BOX, ""), Kind::TurbotFish,
         "r1c6<>5", 4, "5 r1c1=r7c1-r8c3=r8c6 => r1c6<>5"},
        {"turbot fish on a reference path, found from both ends", players::FindTurbotFish, Marks(TURBOT_FISH_ON_A_PATH),
         Kind::TurbotFish, "r8c5<>2", 4, "2 r5c5=r6c4-r6c8=r8c8 => r8c5<>2"},
        {"turbot fish back on its start cell", players::FindTurbotFish, Pattern(5, CORNER, ""), Kind::TurbotFish,
         "r1c2<>5 r2c1<>5 r2c3<>5 r3c2<>5 r3c3<>5", 4, "5 r1c1=r1c2-r2c1=r1c1 => r1c2,r2c1,r2c3,r3c2,r3c3<>5"},
        {"turbot fish: five links are too many", players::FindTurbotFish, Pattern(5, THREE_ROWS, ""), Kind::TurbotFish,
         "", 0, ""},
        {"turbot fish: a box pair sharing a fuller row is no strong link", players::FindTurbotFish,
         Pattern(5, BOX_PAIR_IN_A_ROW, ""), Kind::TurbotFish, "", 0, ""},
        {"remote pair of four cells", players::FindRemotePair, Pattern(0, "", "r1c1=37 r1c5=37 r4c5=37 r4c2=37"),
         Kind::RemotePair,
         "r1c2<>3 r2c2<>3 r3c2<>3 r4c1<>3 r5c1<>3 r6c1<>3 r1c2<>7 r2c2<>7 r3c2<>7 r4c1<>7 r5c1<>7 r6c1<>7", 8,
         "r1c1(3=7)-r1c5(7=3)-r4c5(3=7)-r4c2(7=3) => r1c2,r2c2,r3c2,r4c1,r5c1,r6c1<>3, "
         "r1c2,r2c2,r3c2,r4c1,r5c1,r6c1<>7"},
        {"remote pair of six cells before its four-cell parts", players::FindRemotePair,
         Pattern(0, "", "r1c1=37 r1c5=37 r4c5=37 r4c2=37 r7c2=37 r7c7=37"), Kind::RemotePair,
         "r1c2<>3 r1c7<>3 r2c2<>3 r3c2<>3 r4c1<>3 r4c7<>3 r5c1<>3 r6c1<>3 r7c1<>3 r7c5<>3 "
         "r1c2<>7 r1c7<>7 r2c2<>7 r3c2<>7 r4c1<>7 r4c7<>7 r5c1<>7 r6c1<>7 r7c1<>7 r7c5<>7",
         12,
         "r1c1(3=7)-r1c5(7=3)-r4c5(3=7)-r4c2(7=3)-r7c2(3=7)-r7c7(7=3) => "
         "r1c2,r1c7,r2c2,r3c2,r4c1,r4c7,r5c1,r6c1,r7c1,r7c5<>3, r1c2,r1c7,r2c2,r3c2,r4c1,r4c7,r5c1,r6c1,r7c1,r7c5<>7"},
        {"remote pair on a reference path", players::FindRemotePair, Marks(REMOTE_PAIR_ON_A_PATH), Kind::RemotePair,
         "r9c1<>5 r9c1<>9", 8, "r1c1(5=9)-r1c8(9=5)-r2c9(5=9)-r9c9(9=5) => r9c1<>5, r9c1<>9"},
        {"remote pair: three cells are not examined", players::FindRemotePair,
         Pattern(0, "", "r1c1=37 r1c5=37 r4c5=37"), Kind::RemotePair, "", 0, ""},
        {"remote pair: a cell of other digits breaks it", players::FindRemotePair,
         Pattern(0, "", "r1c1=37 r1c5=37 r4c5=39 r4c2=37"), Kind::RemotePair, "", 0, ""},
        {"XY-chain on a reference path, the smaller index sum of two", players::FindXYChain, Marks(XY_CHAIN_ON_A_PATH),
         Kind::XYChain, "r4c9<>7 r5c1<>7", 10, "r4c1(7=5)-r4c4(5=9)-r4c2(9=3)-r5c2(3=9)-r5c7(9=7) => r4c9,r5c1<>7"},
        {"XY-chain: the shorter of two with the same eliminations, found second", players::FindXYChain,
         Pattern(0, "", "r1c1=12 r1c3=24 r4c3=45 r4c5=35 r5c5=13 r5c1=23"), Kind::XYChain, "r1c5<>1", 6,
         "r1c1(1=2)-r5c1(2=3)-r5c5(3=1) => r1c5<>1"},
        {"XY-chain: no end on the start digit", players::FindXYChain, Pattern(0, "", "r1c1=12 r1c5=23 r5c5=34"),
         Kind::XYChain, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Step step;
        const bool found = c.find(c.board, step, Cancellation());
        ASSERT_EQ(!c.eliminations.empty(), found);
        if (!found) {
            continue;
        }
        EXPECT_EQ(c.kind, step.kind);
        EXPECT_EQ(c.eliminations, Written(step.eliminations));
        EXPECT_EQ(c.chainLength, step.chainLength);
        EXPECT_EQ(c.text, step.text);
    }
}

TEST(PlayersChainsTest, TheChainIsItsNodesOffAndOn)
{
    Step step;
    ASSERT_TRUE(players::FindXYChain(Pattern(0, "", "r1c1=12 r5c1=23 r5c5=13"), step, Cancellation()));
    ASSERT_EQ(1U, step.chain.size());
    const rating::ChainBranch& branch = step.chain[0];
    std::vector<std::string> nodes;
    for (const rating::ChainNode& node : branch.nodes) {
        nodes.push_back(rating::CellName(node.cell) + (node.on ? "=" : "<>") + std::to_string(node.digit));
    }
    const std::vector<std::string> expected = {"r1c1<>1", "r1c1=2", "r5c1<>2", "r5c1=3", "r5c5<>3", "r5c5=1"};
    EXPECT_EQ(expected, nodes);
    const std::vector<rating::LinkKind> links = {rating::LinkKind::Strong, rating::LinkKind::Weak,
                                                 rating::LinkKind::Strong, rating::LinkKind::Weak,
                                                 rating::LinkKind::Strong};
    EXPECT_EQ(links, branch.links);
    rating::CandidateSet pattern;
    pattern.AddDigits(CellNamed("r1c1"), DigitsOf("12"));
    pattern.AddDigits(CellNamed("r5c1"), DigitsOf("23"));
    pattern.AddDigits(CellNamed("r5c5"), DigitsOf("13"));
    EXPECT_EQ(pattern, step.pattern);
}

}  // namespace
