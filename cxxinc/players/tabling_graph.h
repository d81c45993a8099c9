// The implication graph of the tabling techniques (nice loops, AICs, forcing
// chains and nets). A node is a candidate or a group node in one of two
// states, on (the digit is there) or off (it is not):
//
//   candidate node = (cell * 10 + digit) * 2 + on      0 .. 1619
//   group node     = 1620 + group * 2 + on             group 0 .. 485
//
// Every node has a direct list: the nodes its premise implies at once, in the
// order its table takes them in (the table of a node starts with the node and
// its direct list; tabling_table.h expands it).
//
//   candidate on:  the cell's other candidates off (ascending); the other cells
//                  of its row, then column, then box holding the digit off
//                  (unit order, each cell once); the digit's groups whose every
//                  cell it sees, off (group order)
//   candidate off: the cell's other digit on when the cell is bivalue; for its
//                  row, column and box with exactly two cells of the digit the
//                  other one on (each once); the groups of the digit it alone
//                  completes in their box or line, on (group order)
//   group on:      the cells of the digit seeing every group cell off
//                  (ascending); the digit's other groups in its line or box
//                  that share no cell, off (group order)
//   group off:     the one other cell of the digit in its box, then in its
//                  line, on; the one other group of its line, then box, that
//                  holds every other cell of the digit there, on
//
// Groups: for rows 0-8 then columns 0-8, digits 1-9, boxes 0-8, the cells of
// the digit in the line and box when there are two or three.
//
// For nets the direct list of a candidate node is found instead by applying
// its premise to a copy of the grid (placing the digit; or removing it and
// placing the cell's last digit) and then four rounds of placing every naked
// and hidden single of the copy at once; each placement lists the cell's other
// candidates and its peers' candidates of the digit off. Each entry of such a
// list keeps its reasons (the earlier entries of the list that force it, at
// most five; 0 stands for the premise) and its distance from the premise.
// Group nodes and the group links of candidate nodes are as for chains.
//
// A Graph owns its lists; it copies what it needs of the board.
#ifndef PLAYERS_TABLING_GRAPH_H
#define PLAYERS_TABLING_GRAPH_H

#include <cstdint>
#include <vector>

#include "bounded-array"
#include "players/board.h"
#include "players/tabling_lookahead.h"

namespace players {
namespace tabling {

typedef std::uint16_t Node;

constexpr int CANDIDATE_NODE_COUNT = 1620;
constexpr int MAX_GROUPS = 486;
constexpr int NODE_COUNT = CANDIDATE_NODE_COUNT + 2 * MAX_GROUPS;
// The most entries a table holds, its premise included.
constexpr int TABLE_CAPACITY = 1000;
// The most reasons a net entry keeps.
constexpr int MAX_REASONS = 5;

// The number of set bits (without relying on a popcount instruction).
inline int BitCount(std::uint64_t bits)
{
    return CellSet::CountWord(bits);
}

constexpr Node CandidateNode(Cell c, Digit d, bool on)
{
    return static_cast<Node>((c * 10 + d) * 2 + (on ? 1 : 0));
}
constexpr Node GroupNode(int group, bool on)
{
    return static_cast<Node>(CANDIDATE_NODE_COUNT + group * 2 + (on ? 1 : 0));
}
constexpr bool IsGroup(Node n)
{
    return n >= CANDIDATE_NODE_COUNT;
}
constexpr bool IsOn(Node n)
{
    return (n & 1U) != 0;
}
// For candidate nodes.
constexpr Cell NodeCell(Node n)
{
    return static_cast<Cell>(n / 20);
}
constexpr Digit NodeDigit(Node n)
{
    return static_cast<Digit>(n / 2 % 10);
}
// For group nodes.
constexpr int NodeGroup(Node n)
{
    return (n - CANDIDATE_NODE_COUNT) / 2;
}
// The same candidate or group in the other state.
constexpr Node Opposite(Node n)
{
    return static_cast<Node>(n ^ 1U);
}

static_assert(CandidateNode(80, 9, true) < CANDIDATE_NODE_COUNT, "candidate nodes come before groups");
static_assert(NodeCell(CandidateNode(47, 6, false)) == 47 && NodeDigit(CandidateNode(47, 6, true)) == 6,
              "a candidate node keeps its cell and digit");
static_assert(MAX_GROUPS == 2 * 9 * 3 * 9, "a line meets three boxes, for each digit");

constexpr Cell NO_CELL = 0xFF;

// Two or three cells of one digit in one line and box. A plain value.
struct Group {
    CellSet cells;
    nurvo::fixed_size_array<3, Cell, 0> members;
    int size = 0;
    Digit digit = 0;
    Unit line = 0;  // its row (0-8) or column (9-17)
    Unit box = 0;
    // The cells holding the digit, outside the group, that see every group cell.
    CellSet seers;
    // The one other cell of the digit in the box and in the line (NO_CELL when
    // there are none or several), and the one other group of the line and of
    // the box holding every other cell of the digit there (-1 when none).
    Cell boxOther = NO_CELL;
    Cell lineOther = NO_CELL;
    int lineGroup = -1;
    int boxGroup = -1;
};

enum class Links : std::uint8_t { Plain, Grouped, Net };

class Graph {
public:
    // The graph of board's blank cells; groups for Grouped and Net.
    Graph(const Board& board, Links links);

    const rating::CandidateGrid& Grid() const { return grid_; }
    Links Linking() const { return links_; }
    const std::vector<Group>& Groups() const { return groups_; }
    // The cells holding d.
    const CellSet& Holding(Digit d) const { return holding_[d]; }
    // The digit and cells of a candidate or group node.
    Digit DigitOf(Node n) const
    {
        return IsGroup(n) ? groups_[static_cast<std::size_t>(NodeGroup(n))].digit : NodeDigit(n);
    }
    CellSet CellsOf(Node n) const;

    // The direct list of n (empty for nodes of no candidate or group).
    int DirectCount(Node n) const { return count_[n]; }
    const Node* Direct(Node n) const { return targets_.data() + start_[n]; }
    // The distance of n's i-th direct entry (0-based) from n, and its reasons:
    // positions in n's table (0 the premise, i + 1 the i-th direct entry).
    int Distance(Node n, int i) const
    {
        return reasons_.empty() ? 1 : reasons_[static_cast<std::size_t>(start_[n]) + i].distance;
    }
    int ReasonCount(Node n, int i) const
    {
        return reasons_.empty() ? 1 : reasons_[static_cast<std::size_t>(start_[n]) + i].count;
    }
    int Reason(Node n, int i, int k) const
    {
        return reasons_.empty() ? 0 : reasons_[static_cast<std::size_t>(start_[n]) + i].at[k];
    }

private:
    void FindGroups();
    void ListCandidateOn(Cell c, Digit d);
    void ListCandidateOff(Cell c, Digit d);
    void ListGroupOn(int g);
    void ListGroupOff(int g);
    void LookAhead(const LookAheadGrid& board, Cell c, Digit d, bool on);
    void Open(Node n);
    // Appends n to the list being written unless it is there already (or the
    // list is full); reasons as the accessors above. Returns n's position in
    // the table (0 the premise), -1 when the list is full.
    int Push(Node n, int distance = 1, const int* reasons = nullptr, int reasonCount = 0);
    // Appends n to a list that cannot hold it already, at distance one from
    // the premise, forced by it.
    void Append(Node n);
    // n's position in the list being written, -1 when it is not there.
    int Position(Node n) const { return listed_[n] == listing_ ? position_[n] : -1; }
    void Close(Node n);

    rating::CandidateGrid grid_;
    Links links_;
    nurvo::fixed_size_array<10, CellSet, 0> holding_;
    std::vector<Group> groups_;
    // Per digit, its groups' indices in group order.
    nurvo::fixed_size_array<10, std::vector<int>, 0> groupsOf_;

    std::vector<Node> targets_;
    // For nets, beside each target: its distance and reasons.
    struct Reasons {
        std::uint16_t distance;
        std::uint16_t count;
        std::uint16_t at[MAX_REASONS];
    };
    std::vector<Reasons> reasons_;
    nurvo::fixed_size_array<NODE_COUNT, std::uint32_t, 0> start_;
    nurvo::fixed_size_array<NODE_COUNT, std::uint16_t, 0> count_;
    // The list being written: each node once.
    nurvo::fixed_size_array<NODE_COUNT, std::uint32_t, 0> listed_;
    nurvo::fixed_size_array<NODE_COUNT, std::uint16_t, 0> position_;
    std::uint32_t listing_ = 0;
    Node opened_ = 0;
    std::vector<Single> singles_;
};

}  // namespace tabling
}  // namespace players

#endif
