#include "rating/chains_arrival.h"

#include <algorithm>

namespace rating {
namespace chains {

namespace {

int CandidateOf(Cell cell, Digit digit)
{
    return cell * 9 + digit - 1;
}

}  // namespace

template <typename Visit>
void ArrivalFilter::ForEachStrongPeer(Cell cell, Digit digit, Visit visit) const
{
    const CellSet peers = Geometry::Get().peerSet[cell] & strong_[digit];
    for (std::uint64_t bits = peers.low; bits != 0; bits &= bits - 1) {
        visit(static_cast<Cell>(__builtin_ctzll(bits)), digit);
    }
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
            vertex_.data()[candidate] = static_cast<std::int16_t>(strong ? count++ : -1);
            if (strong) {
                strong_[d].Add(cell);
            }
        }
    }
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
                    reach_.Link(from, vertex_.data()[links.links.data()[k].node / 2]);
                }
            });
        }
    }
    reach_.Finish();
    const std::size_t words = reach_.Words();
    reached_.resize(words);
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

void ArrivalFilter::CollectFrom(Cell cell, Digit digit, int skipped)
{
    std::fill(reached_.begin(), reached_.end(), 0);
    const std::size_t words = reached_.size();
    const int start = CandidateOf(cell, digit);
    const bool startStrong = vertex_.data()[start] >= 0;
    ForEachStrongPeer(cell, digit, [&](Cell peer, Digit d) {
        const int candidate = CandidateOf(peer, d);
        if (candidate == skipped) {
            return;
        }
        if (!startStrong) {
            // No strong link returns to the start: all that follows the peer counts.
            const std::uint64_t* row = after_.data() + static_cast<std::size_t>(vertex_.data()[candidate]) * words;
            for (std::size_t w = 0; w < words; ++w) {
                reached_[w] |= row[w];
            }
            return;
        }
        const StrongLinks& links = strongLinks_[candidate];
        for (int k = 0; k < links.count; ++k) {
            const int next = links.links.data()[k].node / 2;
            if (next == start) {
                continue;
            }
            const std::uint64_t* row = reach_.Row(vertex_.data()[next]);
            for (std::size_t w = 0; w < words; ++w) {
                reached_[w] |= row[w];
            }
        }
    });
}

bool ArrivalFilter::ReachedNextTo(Cell cell, Digit digit, int except) const
{
    bool reached = false;
    ForEachStrongPeer(cell, digit, [&](Cell peer, Digit d) {
        const int candidate = CandidateOf(peer, d);
        const int vertex = vertex_.data()[candidate];
        reached = reached ||
                  (candidate != except && (reached_[static_cast<std::size_t>(vertex / 64)] >> (vertex % 64) & 1U) != 0);
    });
    return reached;
}

bool ArrivalFilter::MayCloseCycle(Node on)
{
    const int start = on / 2;
    if (vertex_.data()[start] < 0) {
        return false;
    }
    const Cell cell = NodeCell(on);
    const Digit digit = NodeDigit(on);
    // The cycle returns through "off" t, t a strong link's end, on a way
    // leaving the start by another "off" node (t would be its own ancestor).
    const StrongLinks& closing = strongLinks_[start];
    for (int k = 0; k < closing.count; ++k) {
        const Node t = closing.links.data()[k].node;
        CollectFrom(cell, digit, t / 2);
        if (ReachedNextTo(NodeCell(t), NodeDigit(t), start)) {
            return true;
        }
    }
    return false;
}

bool ArrivalFilter::MayRemove(Node on)
{
    const Cell cell = NodeCell(on);
    const Digit digit = NodeDigit(on);
    CollectFrom(cell, digit, -1);
    return ReachedNextTo(cell, digit, on / 2);
}

bool ArrivalFilter::MayPlace(Node off) const
{
    const int target = vertex_.data()[off / 2];
    if (target < 0) {
        return false;
    }
    const StrongLinks& links = strongLinks_[off / 2];
    for (int k = 0; k < links.count; ++k) {
        if (reach_.Reaches(vertex_.data()[links.links.data()[k].node / 2], target)) {
            return true;
        }
    }
    return false;
}

}  // namespace chains
}  // namespace rating
