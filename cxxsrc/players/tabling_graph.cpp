/*
 * Builds the implication lists of a sudoku grid: which candidates and groups of cells go on or off
 * as a result of one being on or off. The constructor gathers the cells holding a digit, then the
 * groups, then writes the lists one after another into targets_, with start_ and count_ marking a
 * node's stretch. Plain and grouped links are read straight off the grid, one step deep. With
 * Links::Net a candidate's list is grown by playing singles on a copy of the grid, and reasons_
 * runs parallel to targets_ with an entry's distance and causes.
 */
#include "players/tabling_graph.h"

#include <algorithm>

namespace players {
namespace tabling {

namespace {

// The look-ahead's rounds of singles after the premise.
constexpr int LOOK_AHEAD_ROUNDS = 4;

// Gives the lowest digit of the set, so callers can peel a larger one: 0b10100 gives 3, then 5
// once that bit is cleared. The set must not be empty, as __builtin_ctz(0) is undefined.
Digit OnlyDigit(Digits digits)
{
    return static_cast<Digit>(__builtin_ctz(digits) + 1);
}

const CellSet& UnitSet(Unit u)
{
    return rating::Geometry::Get().houseSet[UnitHouse(u)];
}

// The one cell of a set of one, NO_CELL otherwise.
Cell OnlyCell(const CellSet& cells)
{
    if (cells.Count() != 1) {
        return NO_CELL;
    }
    Cell only = NO_CELL;
    cells.ForEach([&only](Cell c) { only = c; });
    return only;
}

}  // namespace

// The order matters: groups are read off holding_, and candidate lists refer to groups by index,
// so both must be complete before the first list is written.
Graph::Graph(const Board& board, Links links) : grid_(board.Grid()), links_(links)
{
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        for (Digits rest = grid_.Candidates(static_cast<Cell>(c)); rest != 0; rest &= rest - 1) {
            holding_[OnlyDigit(rest)].Add(static_cast<Cell>(c));
        }
    }
    if (links_ != Links::Plain) {
        FindGroups();
    }
    if (links_ == Links::Net) {
        targets_.reserve(32768);
        reasons_.reserve(32768);
    } else {
        targets_.reserve(8192);
    }
    const LookAheadGrid lookAhead(grid_);
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        const Cell cell = static_cast<Cell>(c);
        for (Digits rest = grid_.Candidates(cell); rest != 0; rest &= rest - 1) {
            const Digit d = OnlyDigit(rest);
            if (links_ == Links::Net) {
                LookAhead(lookAhead, cell, d, true);
                LookAhead(lookAhead, cell, d, false);
            } else {
                ListCandidateOn(cell, d);
                ListCandidateOff(cell, d);
            }
        }
    }
    for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
        ListGroupOn(g);
        ListGroupOff(g);
    }
}

CellSet Graph::CellsOf(Node n) const
{
    if (IsGroup(n)) {
        return groups_[static_cast<std::size_t>(NodeGroup(n))].cells;
    }
    CellSet cell;
    cell.Add(NodeCell(n));
    return cell;
}

// A group is the two or three cells holding a digit where a line crosses a box. Links from group
// to group need the finished list, hence the second pass.
void Graph::FindGroups()
{
    for (int line = 0; line < 18; ++line) {
        for (Digit d = 1; d <= 9; ++d) {
            // The three boxes the line crosses, in order.
            for (int k = 0; k < 3; ++k) {
                // Row 4 crosses boxes 3, 4 and 5 (4 / 3 * 3 + k); unit 13 is column 4 and crosses
                // boxes 1, 4 and 7 (4 / 3 + 3 * k).
                const int b = line < 9 ? line / 3 * 3 + k : (line - 9) / 3 + 3 * k;
                const Unit box = static_cast<Unit>(18 + b);
                const CellSet cells = UnitSet(static_cast<Unit>(line)) & UnitSet(box) & holding_[d];
                const int size = cells.Count();
                if (size < 2) {
                    continue;
                }
                Group group;
                group.cells = cells;
                cells.ForEach([&group](Cell c) { group.members[group.size++] = c; });
                group.digit = d;
                group.line = static_cast<Unit>(line);
                group.box = box;
                group.seers = (UnitSet(box) | UnitSet(group.line)).Minus(cells) & holding_[d];
                // Set when exactly one cell of the box outside the group holds the digit: it must
                // take the digit if the group is off. NO_CELL covers both none and several.
                group.boxOther = OnlyCell((UnitSet(box) & holding_[d]).Minus(cells));
                group.lineOther = OnlyCell((UnitSet(group.line) & holding_[d]).Minus(cells));
                groupsOf_[d].push_back(static_cast<int>(groups_.size()));
                groups_.push_back(group);
            }
        }
    }
    for (Group& group : groups_) {
        int inLine = 0;
        int inBox = 0;
        int lineGroup = -1;
        int boxGroup = -1;
        for (const int other : groupsOf_[group.digit]) {
            const Group& them = groups_[static_cast<std::size_t>(other)];
            // A row group and a column group of one box may share a cell and so both be on; such a
            // pair gets no link.
            if (&them == &group || !(them.cells & group.cells).Empty()) {
                continue;
            }
            if (them.line == group.line) {
                ++inLine;
                lineGroup = other;
            }
            if (them.box == group.box) {
                ++inBox;
                boxGroup = other;
            }
        }
        const CellSet& holding = holding_[group.digit];
        // If this group is off, the other one is forced only when the two together hold every
        // place for the digit on the line. Testing inLine first also keeps the index -1 from being
        // used.
        if (inLine == 1 && (UnitSet(group.line) & holding).Minus(group.cells).Minus(groups_[lineGroup].cells).Empty()) {
            group.lineGroup = lineGroup;
        }
        if (inBox == 1 && (UnitSet(group.box) & holding).Minus(group.cells).Minus(groups_[boxGroup].cells).Empty()) {
            group.boxGroup = boxGroup;
        }
    }
}

// Raising listing_ outdates the marks of earlier lists at once, so listed_ needs no clearing. The
// premise takes position 0 without an entry in targets_, which puts position p at
// targets_[start_[n] + p - 1].
void Graph::Open(Node n)
{
    opened_ = n;
    start_[n] = static_cast<std::uint32_t>(targets_.size());
    ++listing_;
    listed_[n] = listing_;
    position_[n] = 0;
}

// Returns the position of n in the open list. A node already listed keeps its first distance and
// reasons; a full list gives -1, which must not be used as a position.
int Graph::Push(Node n, int distance, const int* reasons, int reasonCount)
{
    if (listed_[n] == listing_) {
        return position_[n];
    }
    const int position = static_cast<int>(targets_.size() - start_[opened_]) + 1;
    if (position >= TABLE_CAPACITY) {
        return -1;
    }
    listed_[n] = listing_;
    position_[n] = static_cast<std::uint16_t>(position);
    targets_.push_back(n);
    if (links_ == Links::Net) {
        // With no reasons given the count is still 1 and at[0] stays 0, which names the premise.
        // Reasons beyond MAX_REASONS are dropped.
        Reasons kept{static_cast<std::uint16_t>(distance),
                     static_cast<std::uint16_t>(std::min(std::max(reasonCount, 1), MAX_REASONS)),
                     {0, 0, 0, 0, 0}};
        for (int k = 0; k < reasonCount && k < MAX_REASONS; ++k) {
            kept.at[k] = static_cast<std::uint16_t>(reasons[k]);
        }
        reasons_.push_back(kept);
    }
    return position;
}

// Lists n at distance 1 with the premise as its reason. Unlike Push it checks neither duplicates
// nor capacity, so callers must offer distinct nodes.
void Graph::Append(Node n)
{
    targets_.push_back(n);
    if (links_ == Links::Net) {
        reasons_.push_back(Reasons{1, 1, {0, 0, 0, 0, 0}});
    }
}

void Graph::Close(Node n)
{
    count_[n] = static_cast<std::uint16_t>(targets_.size() - start_[n]);
}

// Row and column peers have no cell in common and the last peer step leaves out both lines, so a
// peer is listed once. This writes no reasons_, so it does not suit Links::Net.
void Graph::ListCandidateOn(Cell c, Digit d)
{
    const Node self = CandidateNode(c, d, true);
    start_[self] = static_cast<std::uint32_t>(targets_.size());
    for (Digits rest = static_cast<Digits>(grid_.Candidates(c) & ~rating::DigitBit(d)); rest != 0; rest &= rest - 1) {
        targets_.push_back(CandidateNode(c, OnlyDigit(rest), false));
    }
    const CellSet& row = UnitSet(RowUnit(c));
    const CellSet& column = UnitSet(ColumnUnit(c));
    const CellSet peers = rating::Geometry::Get().peerSet[c] & holding_[d];
    const auto push = [this, d](Cell other) { targets_.push_back(CandidateNode(other, d, false)); };
    (peers & row).ForEach(push);
    (peers & column).ForEach(push);
    peers.Minus(row | column).ForEach(push);
    for (const int g : groupsOf_[d]) {
        if (groups_[static_cast<std::size_t>(g)].seers.Contains(c)) {
            targets_.push_back(GroupNode(g, false));
        }
    }
    Close(self);
}

// A node comes on where d has one place left or the cell one digit left: the other digit of a
// two-candidate cell, the other cell of a unit with two places, or a group making up the rest of a
// box or line.
void Graph::ListCandidateOff(Cell c, Digit d)
{
    const Node self = CandidateNode(c, d, false);
    start_[self] = static_cast<std::uint32_t>(targets_.size());
    const Digits candidates = grid_.Candidates(c);
    if (BitCount(candidates) == 2) {
        targets_.push_back(CandidateNode(c, OnlyDigit(static_cast<Digits>(candidates & ~rating::DigitBit(d))), true));
    }
    Cell partners[3];
    int count = 0;
    for (const Unit u : {RowUnit(c), ColumnUnit(c), BoxUnit(c)}) {
        const std::uint16_t positions = grid_.Positions(UnitHouse(u), d);
        if (BitCount(positions) != 2) {
            continue;
        }
        const auto& cells = Board::UnitCells(u);
        const Cell first = cells[__builtin_ctz(positions)];
        // The lowest and highest set bits are the two places: 0b10100 gives 2 and 31 - 27 = 4, and
        // the one that is not c is wanted.
        const Cell other = first != c ? first : cells[31 - __builtin_clz(positions)];
        if (std::find(partners, partners + count, other) == partners + count) {
            partners[count++] = other;
            targets_.push_back(CandidateNode(other, d, true));
        }
    }
    for (const int g : groupsOf_[d]) {
        const Group& group = groups_[static_cast<std::size_t>(g)];
        if (group.boxOther == c || group.lineOther == c) {
            targets_.push_back(GroupNode(g, true));
        }
    }
    Close(self);
}

void Graph::ListGroupOn(int g)
{
    const Group& group = groups_[static_cast<std::size_t>(g)];
    const Node self = GroupNode(g, true);
    start_[self] = static_cast<std::uint32_t>(targets_.size());
    group.seers.ForEach([this, &group](Cell c) { Append(CandidateNode(c, group.digit, false)); });
    for (const int other : groupsOf_[group.digit]) {
        const Group& them = groups_[static_cast<std::size_t>(other)];
        if (other != g && (them.cells & group.cells).Empty() && (them.line == group.line || them.box == group.box)) {
            Append(GroupNode(other, false));
        }
    }
    Close(self);
}

// No node can come up twice: boxOther lies off the line and lineOther outside the box, and a line
// or box whose remainder is a whole group has no single other cell.
void Graph::ListGroupOff(int g)
{
    const Group& group = groups_[static_cast<std::size_t>(g)];
    const Node self = GroupNode(g, false);
    start_[self] = static_cast<std::uint32_t>(targets_.size());
    if (group.boxOther != NO_CELL) {
        Append(CandidateNode(group.boxOther, group.digit, true));
    }
    if (group.lineOther != NO_CELL) {
        Append(CandidateNode(group.lineOther, group.digit, true));
    }
    if (group.lineGroup >= 0) {
        Append(GroupNode(group.lineGroup, true));
    }
    if (group.boxGroup >= 0) {
        Append(GroupNode(group.boxGroup, true));
    }
    Close(self);
}

void Graph::LookAhead(const LookAheadGrid& board, Cell c, Digit d, bool on)
{
    const Node self = CandidateNode(c, d, on);
    Open(self);
    const std::uint32_t first = start_[self];
    const auto distanceAt = [this, first](int position) {
        return position == 0 ? 0
                             : static_cast<int>(reasons_[first + static_cast<std::uint32_t>(position) - 1].distance);
    };
    LookAheadGrid copy = board;
    // Places digit in cell of the copy, listing the placement (forced by
    // reasons) and the candidates it removes.
    const auto place = [&](Cell cell, Digit digit, const int* reasons, int reasonCount) {
        if (copy.Value(cell) == digit) {
            return;
        }
        // Position 0 is the premise itself. Another placement lies one beyond its farthest reason:
        // reasons at distances 1 and 3 put it at 4, and the candidates it removes at 5.
        int at = 0;
        if (CandidateNode(cell, digit, true) != self) {
            int farthest = 0;
            for (int k = 0; k < reasonCount; ++k) {
                farthest = std::max(farthest, distanceAt(reasons[k]));
            }
            at = Push(CandidateNode(cell, digit, true), farthest + 1, reasons, reasonCount);
            if (at < 0) {
                return;
            }
        }
        const int next = distanceAt(at) + 1;
        const int because[1] = {at};
        // When a premise leads to a contradiction, the cell may already hold another digit. The
        // placement and its peers are still listed, but the copy keeps the first digit.
        if (copy.Value(cell) == 0) {
            for (Digits rest = static_cast<Digits>(copy.Candidates(cell) & ~rating::DigitBit(digit)); rest != 0;
                 rest &= rest - 1) {
                Push(CandidateNode(cell, OnlyDigit(rest), false), next, because, 1);
            }
        }
        // This has to come before copy.Place, which takes the digit away from these peers.
        copy.PeersHolding(cell, digit).ForEach([&](Cell peer) {
            Push(CandidateNode(peer, digit, false), next, because, 1);
        });
        if (copy.Value(cell) == 0) {
            copy.Place(cell, digit);
        }
    };
    const int premise[1] = {0};
    if (on) {
        place(c, d, premise, 1);
    } else {
        copy.Remove(c, d);
        // A last remaining digit is placed right here, at distance 1. Units left with one place
        // for d are picked up by the first round, since Remove marks them.
        if (BitCount(copy.Candidates(c)) == 1) {
            place(c, OnlyDigit(copy.Candidates(c)), premise, 1);
        }
    }
    for (int round = 0; round < LOOK_AHEAD_ROUNDS; ++round) {
        singles_.clear();
        // A round's singles are gathered before the first is placed, so whatever those placements
        // uncover waits for the next round.
        copy.TakeSingles(singles_);
        if (singles_.empty()) {
            break;
        }
        for (const Single& single : singles_) {
            int reasons[MAX_REASONS];
            int count = 0;
            const auto reason = [&](Cell cell, Digit digit) {
                const int at = Position(CandidateNode(cell, digit, false));
                if (at >= 0 && count < MAX_REASONS) {
                    reasons[count++] = at;
                }
            };
            if (single.unit == UNIT_COUNT) {
                // The reasons come from the starting grid, not the copy: if the cell began with 2,
                // 5 and 8 and 5 is left, they are the removals of 2 and 8.
                for (Digits rest = static_cast<Digits>(grid_.Candidates(single.cell) & ~rating::DigitBit(single.digit));
                     rest != 0; rest &= rest - 1) {
                    reason(single.cell, OnlyDigit(rest));
                }
            } else {
                for (const Cell cell : Board::UnitCells(single.unit)) {
                    if (cell != single.cell && grid_.Has(cell, single.digit)) {
                        reason(cell, single.digit);
                    }
                }
            }
            // A single that already stood in the starting grid has no removals behind it, so it is
            // hung on the premise.
            if (count == 0) {
                reasons[count++] = 0;
            }
            place(single.cell, single.digit, reasons, count);
        }
    }
    if (on) {
        for (const int g : groupsOf_[d]) {
            if (groups_[static_cast<std::size_t>(g)].seers.Contains(c)) {
                Push(GroupNode(g, false));
            }
        }
    } else {
        for (const int g : groupsOf_[d]) {
            const Group& group = groups_[static_cast<std::size_t>(g)];
            if (group.boxOther == c || group.lineOther == c) {
                Push(GroupNode(g, true));
            }
        }
    }
    Close(self);
}

}  // namespace tabling
}  // namespace players
