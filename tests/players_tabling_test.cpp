// Nice loops, AICs, forcing chains and nets of the players' scale on states of the reference's paths: the step each
// finder returns (kind, conclusion, length, text), the chain a step carries, the tabling order, and the tables against
// the sets they are read from.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "players/tabling.h"
#include "players/tabling_closure.h"
#include "players/tabling_forcing.h"
#include "players/tabling_table.h"
#include "players_tabling_states.h"

namespace {

using players::Board;
using players::Candidate;
using players::Kind;
using players::Step;
using rating::Digits;

// The signature shared by the finders under test, so that a table row can name one by its address.
// The return value says whether a step was found; the tests read the step's fields only when it is
// true.
typedef bool (*Finder)(const Board& board, Step& step, const Cancellation& cancel);

// 81 cells' candidates, rows in order; a lone digit is a solved cell.
Board Marks(const std::string& cells)
{
    nurvo::fixed_size_array<rating::CELL_COUNT, Digits, 0> candidates;
    std::istringstream tokens(cells);
    // Extraction skips spaces and line breaks alike, so only the order of the tokens counts. The
    // token is new for each cell: a text that runs out early leaves it empty, and the cell gets no
    // candidates.
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        std::string token;
        tokens >> token;
        Digits digits = 0;
        for (const char d : token) {
            // The token "17" sets the bits of 1 and 7; a digit written twice changes nothing.
            digits = static_cast<Digits>(digits | rating::DigitBit(static_cast<rating::Digit>(d - '0')));
        }
        candidates[c] = digits;
    }
    return Board::FromMarks(rating::CandidateGrid::FromMarks(candidates));
}

// "r1c4<>1 r3c4<>1" or "r1c6=5": the step's conclusion in its order.
std::string Conclusion(const Step& step)
{
    // Candidates are written in the order the step holds them, eliminations before placements, so
    // comparing this text checks their order as well.
    std::string text;
    for (const Candidate& e : step.eliminations) {
        text += (text.empty() ? "" : " ") + rating::CellName(e.cell) + "<>" + std::to_string(e.digit);
    }
    for (const Candidate& p : step.placements) {
        text += (text.empty() ? "" : " ") + rating::CellName(p.cell) + "=" + std::to_string(p.digit);
    }
    return text;
}

// One run of a finder on a state. An empty conclusion means the finder must return false; kind and
// chainLength then go unread, which is why those rows carry Kind::Aic and 0.
struct Case {
    const char* name;
    Finder find;
    const char* state;
    Kind kind;
    // Empty when nothing is found.
    std::string conclusion;
    // Counts nodes as the text writes them: a group such as r45c6 is one node, and a premise
    // counts again in each branch. The contradiction on r5c1 has branches of 4, 8 and 2 nodes,
    // hence 14.
    int chainLength;
    // Empty when not checked.
    std::string text;
};

TEST(PlayersTablingTest, FindsTheReferencesStepOnItsPath)
{
    using namespace tabling_states;
    // The texts show how a conclusion follows: in the first row r1c3=1 leads to r1c3=4, two digits
    // in one cell, so the 1 goes. In the net verity row the main routes have 6, 4 and 10 nodes,
    // which makes 20; the two side routes written after them add nothing to the length.
    const std::vector<Case> cases = {
        {"discontinuous nice loop, a digit on to another of its cell on", players::FindNiceLoop, DNL_ON,
         Kind::DiscontinuousNiceLoop, "r1c3<>1", 15,
         "r1c3=1 -> r9c3<>1 -> r9c3=7 -> r5c3<>7 -> r5c3=8 -> r5c7<>8 -> r5c7=2 -> r2c7<>2 -> r2c4=2 -> r2c4<>5 -> "
         "r2c2=5 -> r6c2<>5 -> r6c2=4 -> r6c3<>4 -> r1c3=4 => r1c3<>1"},
        {"discontinuous nice loop, a digit off to itself on: its cell's other digits go", players::FindNiceLoop,
         DNL_OFF, Kind::DiscontinuousNiceLoop, "r2c3<>1 r2c3<>7", 12, ""},
        {"continuous nice loop", players::FindNiceLoop, CNL, Kind::ContinuousNiceLoop,
         "r1c5<>2 r1c5<>3 r2c5<>3 r1c5<>4 r2c5<>4", 8,
         "r1c5<>5 -> r2c5=5 -> r2c5<>7 -> r2c2=7 -> r4c2<>7 -> r4c2=6 -> r1c2<>6 -> r1c5=6 => r1c5<>2, r1c5,r2c5<>3, "
         "r1c5,r2c5<>4"},
        {"AIC of one digit, starting in a bivalue cell", players::FindNiceLoop, AIC, Kind::Aic,
         "r1c4<>1 r3c4<>1 r7c6<>1 r8c6<>1 r9c6<>1", 14, ""},
        {"grouped discontinuous nice loop", players::FindGroupedNiceLoop, GDNL, Kind::GroupedDiscontinuousNiceLoop,
         "r3c3<>2", 9,
         "r3c3=2 -> r3c6<>2 -> r3c6=1 -> r9c6<>1 -> r9c6=6 -> r45c6<>6 -> r6c45=6 -> r6c3<>6 -> r3c3=6 => r3c3<>2"},
        {"grouped AIC", players::FindGroupedNiceLoop, GAIC, Kind::GroupedAic, "r4c7<>1 r5c7<>1 r6c7<>1", 8, ""},
        {"no plain loop where the reference takes a grouped one", players::FindNiceLoop, GDNL, Kind::Aic, "", 0, ""},
        {"no plain AIC where the reference takes a grouped one", players::FindNiceLoop, GAIC, Kind::Aic, "", 0, ""},
        {"forcing chain contradiction: the digit on leaves a cell without candidates", players::FindForcingChain, FCC,
         Kind::ForcingChainContradiction, "r5c1<>9", 14,
         "r5c1=9 -> r5c2<>9 -> r5c2=1 -> r5c9<>1 ; r5c1=9 -> r56c2<>9 -> r1c2=9 -> r1c5<>9 -> r3c5=9 -> r3c5<>5 -> "
         "r3c9=5 -> r5c9<>5 ; r5c1=9 -> r5c9<>9 => r5c1<>9"},
        {"forcing chain contradiction that places, before any elimination", players::FindForcingChain, FCC_PLACES,
         Kind::ForcingChainContradiction, "r1c6=5", 15, ""},
        {"forcing chain verity: the mirrored contradiction has a unit cell that lost the digit",
         players::FindForcingChain, FCV, Kind::ForcingChainVerity, "r1c1<>2", 14, ""},
        {"no grouped loop where the reference takes a forcing chain", players::FindGroupedNiceLoop, FCC, Kind::Aic, "",
         0, ""},
        {"forcing net contradiction", players::FindForcingNet, FNC, Kind::ForcingNetContradiction, "r8c7<>9", 14, ""},
        {"forcing net contradiction that places", players::FindForcingNet, FNC_PLACES, Kind::ForcingNetContradiction,
         "r1c2=6", 8, ""},
        {"forcing net verity, side routes after the main routes", players::FindForcingNet, FNV, Kind::ForcingNetVerity,
         "r3c4<>1", 20,
         "r5c1=3 -> r4c3<>3 -> r1c3=3 -> r1c3<>1 -> r3c3=1 -> r3c4<>1 ; r5c6=3 -> r5c6<>1 -> r4c4=1 -> r3c4<>1 ; "
         "r5c8=3 -> r7c8<>3 -> r7c6=3 -> r7c6<>8 -> r7c2=8 -> r5c2<>8 -> r5c6=8 -> r5c6<>1 -> r4c4=1 -> r3c4<>1 ; "
         "r5c1=3 -> r6c3<>3 ; r5c8=3 -> r5c8<>8 => r3c4<>1"},
        {"no forcing chain where the reference takes a net", players::FindForcingChain, FNC, Kind::Aic, "", 0, ""},
        {"no forcing chain where the reference takes a net verity", players::FindForcingChain, FNV, Kind::Aic, "", 0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Step step;
        const bool found = c.find(Marks(c.state), step, Cancellation());
        // A wrong result here leaves the whole test, so the rows after it do not run. The EXPECTs
        // below only record a mismatch and let the next row go on.
        ASSERT_EQ(!c.conclusion.empty(), found);
        if (!found) {
            continue;
        }
        EXPECT_EQ(c.kind, step.kind);
        EXPECT_EQ(c.conclusion, Conclusion(step));
        EXPECT_EQ(c.chainLength, step.chainLength);
        if (!c.text.empty()) {
            EXPECT_EQ(c.text, step.text);
        }
    }
}

// The text writes a group as one node, while the chain holds its cells one after another. Here
// r45c6<>6 becomes r4c6<>6 r5c6<>6, and r6c45=6 becomes r6c4=6 r6c5=6, so the 9 nodes of the text
// are 11 in the chain.
TEST(PlayersTablingTest, AChainListsAGroupCellByCell)
{
    Step step;
    ASSERT_TRUE(players::FindGroupedNiceLoop(Marks(tabling_states::GDNL), step, Cancellation()));
    ASSERT_EQ(1U, step.chain.size());
    const rating::ChainBranch& branch = step.chain[0];
    // The 11 nodes need 10 links. This has to hold before the loop, which reads links[i - 1] for
    // each node after the first.
    ASSERT_EQ(branch.nodes.size(), branch.links.size() + 1);
    std::string nodes;
    for (std::size_t i = 0; i < branch.nodes.size(); ++i) {
        const rating::ChainNode& node = branch.nodes[i];
        nodes +=
            (i == 0 ? "" : " ") + rating::CellName(node.cell) + (node.on ? "=" : "<>") + std::to_string(node.digit);
        if (i > 0) {
            // A link's kind follows from the node it leads to: strong into a digit that is on,
            // weak into one that is off. This holds inside a group too, so r4c6<>6 to r5c6<>6 is
            // weak.
            EXPECT_EQ(node.on ? rating::LinkKind::Strong : rating::LinkKind::Weak, branch.links[i - 1]);
        }
        // The pattern must cover the candidates of on and off nodes alike, each cell of a group
        // included.
        EXPECT_TRUE(step.pattern.Contains(node.cell, node.digit));
    }
    EXPECT_EQ("r3c3=2 r3c6<>2 r3c6=1 r9c6<>1 r9c6=6 r4c6<>6 r5c6<>6 r6c4=6 r6c5=6 r6c3<>6 r3c3=6", nodes);
}

// Sets just these four fields; the others keep what a new Step has, so two skeletons differ only
// in what a row of the order test spells out.
Step Skeleton(Kind kind, const std::vector<Candidate>& placements, const std::vector<Candidate>& eliminations,
              int chainLength)
{
    Step step;
    step.kind = kind;
    step.placements = placements;
    step.eliminations = eliminations;
    step.chainLength = chainLength;
    return step;
}

TEST(PlayersTablingTest, TheTablingOrder)
{
    const Kind contradiction = Kind::ForcingChainContradiction;
    const Kind verity = Kind::ForcingChainVerity;
    struct Pair {
        const char* name;
        Step a;
        Step b;
        // The sign of CompareTabling(a, b).
        int sign;
    };
    // Cells are numbered from 0 by rows, so {12, 3} is digit 3 in r2c4 (1 * 9 + 3). Where
    // something other than length must decide, the step expected first has the chain of 30 and the
    // other that of 2, so an order that looked at length too early would fail. For the keys of
    // eliminations, {4, 9} gives 49 and {5, 1} gives 51.
    const std::vector<Pair> pairs = {
        {"a placement before an elimination", Skeleton(verity, {{40, 3}}, {}, 30),
         Skeleton(contradiction, {}, {{0, 1}}, 2), -1},
        {"placements: the smaller cell first", Skeleton(contradiction, {{12, 3}}, {}, 30),
         Skeleton(contradiction, {{40, 3}}, {}, 2), -1},
        {"placements of one cell by two kinds: the second first, both ways", Skeleton(contradiction, {{12, 3}}, {}, 2),
         Skeleton(verity, {{12, 3}}, {}, 30), 1},
        {"placements alike: the shorter chain", Skeleton(verity, {{12, 3}}, {}, 30), Skeleton(verity, {{12, 3}}, {}, 2),
         1},
        {"eliminations: more first", Skeleton(verity, {}, {{50, 1}, {60, 1}}, 30), Skeleton(verity, {}, {{0, 1}}, 2),
         -1},
        {"eliminations by cell * 10 + digit: a later cell with a smaller digit comes second",
         Skeleton(verity, {}, {{4, 9}}, 30), Skeleton(verity, {}, {{5, 1}}, 2), -1},
        {"eliminations alike: the shorter chain", Skeleton(verity, {}, {{4, 9}}, 30), Skeleton(verity, {}, {{4, 9}}, 2),
         1},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        const int order = players::tabling::CompareTabling(pair.a, pair.b);
        // Only the sign is compared: a negative result of whatever size counts as -1, a positive
        // one as 1.
        EXPECT_EQ(pair.sign, order < 0 ? -1 : order > 0 ? 1 : 0);
    }
}

// Every table of every candidate holds exactly the set the closures give it,
// and every entry's route runs from the premise through direct links.
TEST(PlayersTablingTest, TablesHoldTheirSetsAlongDirectLinks)
{
    using namespace players::tabling;
    for (const char* state : {tabling_states::GDNL, tabling_states::FNV}) {
        const Board board = Marks(state);
        for (const Links links : {Links::Plain, Links::Grouped, Links::Net}) {
            SCOPED_TRACE(static_cast<int>(links));
            const auto graph = std::make_unique<Graph>(board, links);
            // Closures and table are both derived from this one graph, so a difference between
            // them lies in how the links are followed, not in the links themselves.
            const Closures closures(*graph);
            // One table serves all the premises. Build has to drop what the last premise left, or
            // old entries would show up as surplus bits in the set below.
            const auto table = std::make_unique<Table>();
            Route route;
            for (int c = 0; c < rating::CELL_COUNT; ++c) {
                for (rating::Digit d = 1; d <= 9; ++d) {
                    if (!board.Has(static_cast<rating::Cell>(c), d)) {
                        continue;
                    }
                    for (const bool on : {true, false}) {
                        const Node premise = CandidateNode(static_cast<rating::Cell>(c), d, on);
                        table->Build(*graph, premise);
                        // One bit per node in the closures' own numbering, laid out in 64-bit
                        // words like the set it is compared with.
                        std::vector<std::uint64_t> set(static_cast<std::size_t>(closures.Words()), 0);
                        for (int i = 0; i < table->Size(); ++i) {
                            const int dense = closures.Dense(table->At(i));
                            // Node number 130 goes to word 2 (130 / 64), bit 2 (130 % 64). The 1
                            // must be 64 bits wide, since the shift can reach 63.
                            set[static_cast<std::size_t>(dense / 64)] |= std::uint64_t{1} << (dense % 64);
                            table->RouteTo(i, route);
                            // A route includes both of its ends: the premise at the front and the
                            // entry itself at the back.
                            ASSERT_EQ(premise, route.front());
                            ASSERT_EQ(table->At(i), route.back());
                            // Starting at 1 pairs each node with the one before it. For nets this
                            // loop does not run, so only the ends of their routes are checked.
                            for (std::size_t k = 1; k < route.size() && links != Links::Net; ++k) {
                                const Node* list = graph->Direct(route[k - 1]);
                                // std::find returns the end of the list when it meets no match, so
                                // differing from the end means that route[k] is a direct link of
                                // route[k - 1].
                                ASSERT_NE(list + graph->DirectCount(route[k - 1]),
                                          std::find(list, list + graph->DirectCount(route[k - 1]), route[k]));
                            }
                        }
                        // Comparing whole words works in both directions: a node the table lacks
                        // and a node it should not have each change a bit.
                        ASSERT_TRUE(std::equal(set.begin(), set.end(), closures.Of(premise)))
                            << rating::CellName(static_cast<rating::Cell>(c)) << (on ? "=" : "<>") << int(d);
                    }
                }
            }
        }
    }
}

// A table larger than its capacity keeps the entries found first (all in its
// set), and the searches go on with it.
TEST(PlayersTablingTest, ATableStopsAtItsCapacity)
{
    using namespace players::tabling;
    const Board board = Marks(tabling_states::WIDE);
    const auto graph = std::make_unique<Graph>(board, Links::Grouped);
    const Closures closures(*graph);
    Node widest = 0;
    int size = 0;
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        for (rating::Digit d = 1; d <= 9; ++d) {
            for (const bool on : {true, false}) {
                const Node premise = CandidateNode(static_cast<rating::Cell>(c), d, on);
                // Only premises on candidates the board has are considered, and the strict
                // comparison keeps the first of several equally wide ones.
                if (board.Has(static_cast<rating::Cell>(c), d) && closures.SizeOf(premise) > size) {
                    widest = premise;
                    size = closures.SizeOf(premise);
                }
            }
        }
    }
    // The widest set has one node more than a table can hold, so exactly one must be left out. If
    // the state or its links change, this fails first and tells that the checks below no longer
    // meet a cut table.
    ASSERT_EQ(TABLE_CAPACITY + 1, size);
    const auto table = std::make_unique<Table>();
    table->Build(*graph, widest);
    ASSERT_EQ(TABLE_CAPACITY, table->Size());
    for (int i = 0; i < table->Size(); ++i) {
        EXPECT_TRUE(closures.Reaches(widest, table->At(i)));
    }
    // The searches that meet the cut table conclude on candidates the board holds.
    for (const Finder find : {players::FindGroupedNiceLoop, players::FindForcingChain}) {
        Step step;
        // Finding nothing is accepted as well. What matters is that a conclusion drawn from the
        // cut table does not name a candidate that is already gone; on failure the step's text
        // shows the chain behind it.
        if (find(board, step, Cancellation())) {
            for (const Candidate& c : step.eliminations) {
                EXPECT_TRUE(board.Has(c.cell, c.digit)) << step.text;
            }
            for (const Candidate& c : step.placements) {
                EXPECT_TRUE(board.Has(c.cell, c.digit)) << step.text;
            }
        }
    }
}

}  // namespace
