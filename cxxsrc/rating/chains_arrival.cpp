/*
 * Tells for an "on" node whether chains leaving it could arrive at a removal, a cycle or a
 * placement. Build turns the candidates with strong links into vertices, joins each to the strong
 * ends of its strong peers and works out what can be reached. Query then answers by combining
 * those rows as bit sets instead of following chains. Build must come first, and the grid and the
 * strong links must outlive the queries, because only pointers to them are kept.
 */
#include "rating/chains_arrival.h"

#include <algorithm>

namespace rating {
namespace chains {

namespace {

int CandidateOf(Cell cell, Digit digit)
{
    // Cell 10 with digit 3 gives 92. This is the same number as node / 2, which the code below
    // uses to go from a node to its candidate.
    return cell * 9 + digit - 1;
}

}  // namespace

// Visits what an "on" candidate turns off, limited to candidates with a strong link: the same
// digit in peer cells and, under the cell rule, the other digits of its own cell. Everything
// visited therefore has a vertex, and visitors need not check for -1.
template <typename Visit>
void ArrivalFilter::ForEachStrongPeer(Cell cell, Digit digit, Visit visit) const
{
    const CellSet peers = Geometry::Get().peerSet[cell] & strong_[digit];
    for (std::uint64_t bits = peers.low; bits != 0; bits &= bits - 1) {
        visit(static_cast<Cell>(__builtin_ctzll(bits)), digit);
    }
    // The cell set is split into two words, so bit 0 of the high word is cell 64.
    for (std::uint64_t bits = peers.high; bits != 0; bits &= bits - 1) {
        visit(static_cast<Cell>(64 + __builtin_ctzll(bits)), digit);
    }
    if (!cellRule_) {
        return;
    }
    for (unsigned bits = grid_->Candidates(cell) & ~DigitBit(digit); bits != 0; bits &= bits - 1U) {
        const Digit other = static_cast<Digit>(__builtin_ctz(bits) + 1);
        if (strong_[other].Contains(cell)) {
            visit(cell, other);
        }
    }
}

void ArrivalFilter::Build(const CandidateGrid& grid, bool cellRule, const StrongLinks* strongLinks)
{
    grid_ = &grid;
    strongLinks_ = strongLinks;
    cellRule_ = cellRule;
    for (Digit d = 1; d <= 9; ++d) {
        strong_[d] = CellSet();
    }
    int count = 0;
    for (Cell cell = 0; cell < CELL_COUNT; ++cell) {
        const Digits candidates = grid.Candidates(cell);
        for (Digit d = 1; d <= 9; ++d) {
            const int candidate = CandidateOf(cell, d);
            const bool strong = (candidates & DigitBit(d)) != 0 && strongLinks[candidate].count > 0;
            // Vertices are numbered without gaps, which keeps the reachability rows short; -1
            // marks a candidate without a strong link.
            vertex_.data()[candidate] = static_cast<std::int16_t>(strong ? count++ : -1);
            if (strong) {
                strong_[d].Add(cell);
            }
        }
    }
    // Starts only after the numbering is complete, since a link may lead to a candidate in a later
    // cell.
    reach_.Reset(count);
    for (Cell cell = 0; cell < CELL_COUNT; ++cell) {
        for (unsigned bits = grid.Candidates(cell); bits != 0; bits &= bits - 1U) {
            const Digit digit = static_cast<Digit>(__builtin_ctz(bits) + 1);
            const int from = VertexOf(cell, digit);
            if (from < 0) {
                continue;
            }
            ForEachStrongPeer(cell, digit, [&](Cell peer, Digit d) {
                const StrongLinks& links = strongLinks[CandidateOf(peer, d)];
                for (int k = 0; k < links.count; ++k) {
                    // One edge covers two chain steps: "on" turns the peer off, and the peer being
                    // off turns its strong end on. The end's vertex is used unchecked, so each
                    // strong end must have a strong link of its own.
                    reach_.Link(from, vertex_.data()[links.links.data()[k].node / 2]);
                }
            });
        }
    }
    reach_.Finish();
    const std::size_t words = reach_.Words();
    // Row v starts at v * words and holds what can be reached once v is off, the union over its
    // strong ends.
    after_.assign(static_cast<std::size_t>(count) * words, 0);
    for (int candidate = 0; candidate < CELL_COUNT * 9; ++candidate) {
        const int vertex = vertex_.data()[candidate];
        if (vertex < 0) {
            continue;
        }
        std::uint64_t* row = after_.data() + static_cast<std::size_t>(vertex) * words;
        const StrongLinks& links = strongLinks[candidate];
        for (int k = 0; k < links.count; ++k) {
            const std::uint64_t* reached = reach_.Row(vertex_.data()[links.links.data()[k].node / 2]);
            for (std::size_t w = 0; w < words; ++w) {
                row[w] |= reached[w];
            }
        }
    }
}

ArrivalFilter::Row ArrivalFilter::PeerRow(Cell cell, Digit digit) const
{
    Row row;
    ForEachStrongPeer(cell, digit, [&](Cell peer, Digit d) { row.Add(VertexOf(peer, d)); });
    return row;
}

ArrivalFilter::Arrival ArrivalFilter::Query(Node on) const
{
    const Cell cell = NodeCell(on);
    const Digit digit = NodeDigit(on);
    const int start = on / 2;
    const int vertex = vertex_.data()[start];
    const std::size_t words = reach_.Words();
    // The vertices reached past the first strong link, by the strong peer
    // left first: for a peer that is no strong end of the start, all it
    // leads to (none of its strong ends is the start); for one that is,
    // what its other strong ends lead to (never arriving at the start again).
    Row reached;
    Row peers;
    ForEachStrongPeer(cell, digit, [&](Cell peer, Digit d) {
        const int candidate = CandidateOf(peer, d);
        const int next = vertex_.data()[candidate];
        peers.Add(next);
        if (vertex < 0 || !IsStrongEnd(candidate, start)) {
            reached.Or(after_.data() + static_cast<std::size_t>(next) * words, words);
        }
    });
    Arrival arrival{false, false, false};
    if (vertex < 0) {
        // A peer that comes on turns the start off, so reaching one is a removal. Without a strong
        // link of its own the start can have neither a cycle nor a placement, as both need a
        // strong end.
        arrival.removal = reached.Meets(peers, words);
        return arrival;
    }
    // The start's strong ends: what each leads to past it, never back to the start.
    const StrongLinks& ends = strongLinks_[start];
    Row past[MAX_STRONG_LINKS];
    for (int k = 0; k < ends.count; ++k) {
        const StrongLinks& next = strongLinks_[ends.links.data()[k].node / 2];
        for (int i = 0; i < next.count; ++i) {
            const int candidate = next.links.data()[i].node / 2;
            if (candidate != start) {
                past[k].Or(reach_.Row(vertex_.data()[candidate]), words);
            }
        }
    }
    Row all = reached;
    for (int k = 0; k < ends.count; ++k) {
        all.Or(past[k].words, words);
    }
    arrival.removal = all.Meets(peers, words);
    // A cycle returns through "off" t, t a strong end, on a way leaving the
    // start by another "off" node (t would be its own ancestor).
    for (int k = 0; k < ends.count && !arrival.cycle; ++k) {
        // With two strong ends, the test for end 0 uses the common part and past[1], leaving out
        // past[0].
        Row leaving = reached;
        for (int i = 0; i < ends.count; ++i) {
            if (i != k) {
                leaving.Or(past[i].words, words);
            }
        }
        const Node t = ends.links.data()[k].node;
        Row beforeT = PeerRow(NodeCell(t), NodeDigit(t));
        // The start is itself among the peers of t; left in, it would count as the node that turns
        // t off.
        beforeT.Remove(vertex);
        arrival.cycle = leaving.Meets(beforeT, words);
    }
    const int target = vertex;
    for (int k = 0; k < ends.count && !arrival.placement; ++k) {
        // If the start is off, its strong end is on; when that leads back to the start being on,
        // the start holds in either case.
        arrival.placement = reach_.Reaches(vertex_.data()[ends.links.data()[k].node / 2], target);
    }
    return arrival;
}

// Both arguments are candidate numbers, not nodes or vertices, and the links scanned are those of
// the second.
bool ArrivalFilter::IsStrongEnd(int candidate, int of) const
{
    const StrongLinks& links = strongLinks_[of];
    for (int k = 0; k < links.count; ++k) {
        if (links.links.data()[k].node / 2 == candidate) {
            return true;
        }
    }
    return false;
}

}  // namespace chains
}  // namespace rating
