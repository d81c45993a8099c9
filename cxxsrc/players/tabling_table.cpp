/*
 * Collects the on and off states that follow from one premise, breadth first, and later turns an
 * entry back into the route that led to it. Build fills parallel arrays: entry 0 is the premise,
 * the next entries copy its direct list, and later ones come from expanding earlier entries. Each
 * entry keeps its parent's index and its distance, and Reach may swap in a better parent while the
 * table grows. RouteTo, Derive and RouteLength read these arrays, so they answer for the latest
 * Build, and the last two need the graph it was given.
 */
#include "players/tabling_table.h"

#include <algorithm>

namespace players {
namespace tabling {

namespace {

CellSet OnlyCellSet(Cell c)
{
    CellSet cell;
    cell.Add(c);
    return cell;
}

}  // namespace

// The node must not be in the table yet, since index_ holds one entry per node, and there must be
// room for one more. Groups are left out of on_ and off_, which are sets of single cells.
void Table::Add(Node n, int from, int distance, int source)
{
    const int at = size_++;
    node_.data()[at] = n;
    from_.data()[at] = static_cast<std::int16_t>(from);
    distance_.data()[at] = static_cast<std::uint16_t>(distance);
    source_.data()[at] = static_cast<std::uint16_t>(source);
    stamp_.data()[n] = current_;
    index_.data()[n] = static_cast<std::uint16_t>(at);
    if (!IsGroup(n)) {
        (IsOn(n) ? on_ : off_)[NodeDigit(n)].Add(NodeCell(n));
    }
}

void Table::Build(const Graph& graph, Node premise)
{
    // Raising current_ makes the stamps of earlier builds stale, so stamp_ and index_ need no
    // clearing.
    ++current_;
    size_ = 0;
    for (Digit d = 1; d <= 9; ++d) {
        on_[d] = CellSet();
        off_[d] = CellSet();
        onFromGroup_[d] = CellSet();
        offFromGroup_[d] = CellSet();
    }
    Add(premise, 0, 0, 0);
    const Node* own = graph.Direct(premise);
    const int ownCount = graph.DirectCount(premise);
    for (int i = 0; i < ownCount; ++i) {
        // List item i lands at entry i + 1, so reason positions, where 0 is the premise, serve as
        // parent indices too.
        Add(own[i], graph.Reason(premise, i, 0), graph.Distance(premise, i), i + 1);
    }
    directEnd_ = size_;
    const bool chains = graph.Linking() != Links::Net;
    // size_ grows while the loop runs, so new entries are expanded in turn. Entry 0 is skipped
    // because its list is already copied.
    for (int j = 1; j < size_ && size_ < TABLE_CAPACITY; ++j) {
        const Node from = node_.data()[j];
        // Net tables go through the list for each node, because Derive needs the list position in
        // source_, where ExpandCandidateOn stores 0.
        if (chains && !IsGroup(from) && IsOn(from)) {
            ExpandCandidateOn(graph, j);
        } else {
            ExpandList(graph, j, 0);
        }
    }
}

// Offers entry e the parent j. A shorter distance wins; at equal distance, say 4 and 4, a
// candidate replaces a group as parent, but not the reverse.
void Table::Reach(int e, int j, int distance, bool fromGroup, int source)
{
    // The premise and its direct entries keep the reasons the graph gave.
    if (e < directEnd_) {
        return;
    }
    const int old = distance_.data()[e];
    const bool wasGroup = IsGroup(node_.data()[from_.data()[e]]);
    if (old > distance || (old == distance && !fromGroup && wasGroup)) {
        from_.data()[e] = static_cast<std::int16_t>(j);
        distance_.data()[e] = static_cast<std::uint16_t>(distance);
        source_.data()[e] = static_cast<std::uint16_t>(source);
        const Node n = node_.data()[e];
        // The from-group sets must match the kind of the current parent, since ExpandCandidateOn
        // picks the entries to offer again by them.
        if (!IsGroup(n) && wasGroup != fromGroup) {
            CellSet& marked = (IsOn(n) ? onFromGroup_ : offFromGroup_)[NodeDigit(n)];
            if (fromGroup) {
                marked.Add(NodeCell(n));
            } else {
                marked = marked.Minus(OnlyCellSet(NodeCell(n)));
            }
        }
    }
}

void Table::ExpandList(const Graph& graph, int j, int k)
{
    const Node from = node_.data()[j];
    const Node* list = graph.Direct(from);
    const int count = graph.DirectCount(from);
    const int distance = distance_.data()[j] + 1;
    const bool fromGroup = IsGroup(from);
    for (; k < count; ++k) {
        const Node n = list[k];
        if (stamp_.data()[n] == current_) {
            Reach(index_.data()[n], j, distance, fromGroup, k + 1);
            continue;
        }
        Add(n, j, distance, k + 1);
        if (fromGroup && !IsGroup(n)) {
            (IsOn(n) ? onFromGroup_ : offFromGroup_)[NodeDigit(n)].Add(NodeCell(n));
        }
        if (size_ == TABLE_CAPACITY) {
            return;
        }
    }
}

// Works on cell sets instead of list items for the two plain effects of a candidate that is on:
// the cell's other digits go off, and so does the digit in the peers.
void Table::ExpandCandidateOn(const Graph& graph, int j)
{
    const Node from = node_.data()[j];
    const Cell c = NodeCell(from);
    const Digit d = NodeDigit(from);
    const int distance = distance_.data()[j] + 1;
    const Digits others = static_cast<Digits>(graph.Grid().Candidates(c) & ~rating::DigitBit(d));
    for (Digits rest = others; rest != 0; rest &= rest - 1) {
        const Digit e = static_cast<Digit>(__builtin_ctz(rest) + 1);
        const Node n = CandidateNode(c, e, false);
        if (stamp_.data()[n] != current_) {
            Add(n, j, distance, 0);
            if (size_ == TABLE_CAPACITY) {
                return;
            }
        } else if (offFromGroup_[e].Contains(c)) {
            // Entries whose parent is a candidate are not offered, as Reach would leave them alone
            // at equal distance.
            Reach(index_.data()[n], j, distance, false, 0);
        }
    }
    const rating::Geometry& geometry = rating::Geometry::Get();
    const CellSet peers = geometry.peerSet[c] & graph.Holding(d);
    (peers & offFromGroup_[d]).ForEach([this, j, d, distance](Cell x) {
        Reach(index_.data()[CandidateNode(x, d, false)], j, distance, false, 0);
    });
    // Peers not yet off are added by row, then column, then the rest. This order decides the later
    // expansion and which peers miss out when the table fills up.
    const CellSet fresh = peers.Minus(off_[d]);
    if (!fresh.Empty()) {
        const CellSet& row = geometry.houseSet[UnitHouse(RowUnit(c))];
        const CellSet& column = geometry.houseSet[UnitHouse(ColumnUnit(c))];
        const auto add = [this, j, d, distance](Cell x) {
            if (size_ < TABLE_CAPACITY) {
                Add(CandidateNode(x, d, false), j, distance, 0);
            }
        };
        (fresh & row).ForEach(add);
        (fresh & column).ForEach(add);
        fresh.Minus(row | column).ForEach(add);
        if (size_ == TABLE_CAPACITY) {
            return;
        }
    }
    // The direct list must begin with the nodes handled above: with 3 other digits and 5 peers,
    // the walk resumes at position 8.
    ExpandList(graph, j, BitCount(others) + peers.Count());
}

void Table::RouteTo(int i, Route& route) const
{
    route.clear();
    while (i != 0) {
        route.push_back(node_.data()[i]);
        i = from_.data()[i];
    }
    route.push_back(node_[0]);
    std::reverse(route.begin(), route.end());
}

// Position 0 is the premise and position p is list item p - 1. The first reason carries the main
// route; further reasons become side routes from the same premise, without repeats.
void Table::DeriveInList(const Graph& graph, Node premise, int position, Route& route, std::vector<Route>& sides) const
{
    if (position == 0) {
        route.assign(1, premise);
        return;
    }
    const int i = position - 1;
    DeriveInList(graph, premise, graph.Reason(premise, i, 0), route, sides);
    route.push_back(graph.Direct(premise)[i]);
    for (int k = 1; k < graph.ReasonCount(premise, i) && static_cast<int>(sides.size()) < MAX_SIDES; ++k) {
        Route side;
        DeriveInList(graph, premise, graph.Reason(premise, i, k), side, sides);
        // The call above may itself have filled sides, so the limit is tested again.
        if (std::find(sides.begin(), sides.end(), side) == sides.end() && static_cast<int>(sides.size()) < MAX_SIDES) {
            sides.push_back(side);
        }
    }
}

void Table::Derive(const Graph& graph, int i, Route& route, std::vector<Route>& sides) const
{
    if (i == 0) {
        route.assign(1, node_[0]);
        return;
    }
    if (i < directEnd_) {
        DeriveInList(graph, node_[0], i, route, sides);
        return;
    }
    const int from = from_[i];
    Derive(graph, from, route, sides);
    if (graph.Linking() != Links::Net) {
        route.push_back(node_[i]);
        return;
    }
    // Kept apart because route grows before the side routes are built on it.
    const Route prefix = route;
    Route tail;
    std::vector<Route> tailSides;
    DeriveInList(graph, node_[from], source_[i], tail, tailSides);
    // The tail's first node is the parent, which already ends the route.
    route.insert(route.end(), tail.begin() + 1, tail.end());
    // A side route of the tail starts at the tail's premise: it continues the route to it.
    for (const Route& side : tailSides) {
        if (static_cast<int>(sides.size()) >= MAX_SIDES) {
            break;
        }
        Route whole = prefix;
        whole.insert(whole.end(), side.begin() + 1, side.end());
        sides.push_back(whole);
    }
}

// Counts the nodes of the main route without building it. In a net, branches is only ever raised,
// when a step has several reasons, so the caller must set it first; otherwise it stays untouched
// and distance 3 means 4 nodes.
int Table::RouteLength(const Graph& graph, int i, bool& branches) const
{
    if (graph.Linking() != Links::Net) {
        return distance_[i] + 1;
    }
    // The nodes after the premise of a direct list down to its entry at position.
    const auto inList = [&graph, &branches](Node premise, int position) {
        int count = 0;
        for (; position != 0; position = graph.Reason(premise, position - 1, 0)) {
            ++count;
            branches = branches || graph.ReasonCount(premise, position - 1) > 1;
        }
        return count;
    };
    int length = 1;
    for (; i >= directEnd_; i = from_[i]) {
        length += inList(node_[from_[i]], source_[i]);
    }
    return length + (i == 0 ? 0 : inList(node_[0], i));
}

}  // namespace tabling
}  // namespace players
