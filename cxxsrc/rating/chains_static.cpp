#include "rating/chains_static.h"

#include <algorithm>

#include "rating/chains_propagation.h"

namespace rating {
namespace chains {

namespace {

constexpr double CYCLE_BASE = 6.5;
constexpr double X_CHAIN_BASE = 6.6;
constexpr double XY_BASE = 7.0;

}  // namespace

std::int32_t StaticChainer::Produce(Node node, std::uint8_t cause, std::int32_t parent)
{
    // Field by field into a slot kept from earlier searches: no temporary to copy.
    if (poolSize_ == pool_.size()) {
        pool_.emplace_back();
    }
    PoolNode& slot = pool_[poolSize_];
    slot.node = node;
    slot.cause = cause;
    slot.parent = parent;
    return static_cast<std::int32_t>(poolSize_++);
}

bool StaticChainer::Worth(int complexity, bool cycle) const
{
    if (out_->KeepsAll()) {
        return true;
    }
    const bool both = cellLinks_ && houseLinks_;
    const double base = both ? XY_BASE : cycle ? CYCLE_BASE : X_CHAIN_BASE;
    const ChainKind kind = both ? ChainKind::XYChain : houseLinks_ ? ChainKind::XChain : ChainKind::YCycle;
    return out_->Wants(base + LengthIncrement(complexity), complexity, kind);
}

bool StaticChainer::IsAncestor(std::int32_t child, Node node) const
{
    for (std::int32_t at = pool_[static_cast<std::size_t>(child)].parent; at >= 0;
         at = pool_[static_cast<std::size_t>(at)].parent) {
        if (pool_[static_cast<std::size_t>(at)].node == node) {
            return true;
        }
    }
    return false;
}

const StaticChainer::Links& StaticChainer::OffsOf(std::int32_t from)
{
    const Node on = pool_[static_cast<std::size_t>(from)].node;
    const int candidate = on / 2;
    Links& links = weakLinks_[candidate];
    if (weakLinksPass_[candidate] == pass_) {
        return links;
    }
    weakLinksPass_[candidate] = pass_;
    const Cell cell = NodeCell(on);
    const Digit digit = NodeDigit(on);
    int count = 0;
    if (cellLinks_) {
        const unsigned others = grid_->Candidates(cell) & ~DigitBit(digit);
        for (unsigned bits = others; bits != 0; bits &= bits - 1U) {
            links.nodes[count] = MakeNode(cell, static_cast<Digit>(__builtin_ctz(bits) + 1), false);
            links.causes[count++] = CAUSE_CELL;
        }
    }
    ForEachPeerWith(*grid_, cell, digit, [&](Cell peer) {
        links.nodes[count] = MakeNode(peer, digit, false);
        links.causes[count++] = CAUSE_WEAK_HOUSE;
    });
    links.count = static_cast<std::uint8_t>(count);
    return links;
}

void StaticChainer::ComputeStrongLinks()
{
    const Geometry& geometry = geometry_;
    for (Cell cell = 0; cell < CELL_COUNT; ++cell) {
        const Digits candidates = grid_->Candidates(cell);
        for (unsigned bits = candidates; bits != 0; bits &= bits - 1U) {
            const Digit digit = static_cast<Digit>(__builtin_ctz(bits) + 1);
            StrongLinks& links = strongLinks_[cell * 9 + digit - 1];
            links.count = 0;
            if (cellLinks_ && CountBits(candidates) == 2) {
                const Digits rest = static_cast<Digits>(candidates & ~DigitBit(digit));
                links.nodes[links.count] = MakeNode(cell, static_cast<Digit>(__builtin_ctz(rest) + 1), true);
                links.causes[links.count++] = CAUSE_CELL;
            }
            for (int k = 0; k < 3 && houseLinks_; ++k) {
                const House house = geometry.cellHouses[cell][k];
                const std::uint16_t positions = grid_->Positions(house, digit);
                if (CountBits(positions) != 2) {
                    continue;
                }
                const unsigned rest = positions & ~(1U << geometry.indexInHouse[cell][k]);
                const Node on = MakeNode(geometry.houseCells[house][__builtin_ctz(rest)], digit, true);
                bool listed = false;
                for (int i = 0; i < links.count; ++i) {
                    listed = listed || links.nodes[i] == on;
                }
                if (!listed) {
                    links.nodes[links.count] = on;
                    links.causes[links.count++] = house;
                }
            }
        }
    }
}

void StaticChainer::NextPass()
{
    if (++pass_ == 0) {
        weakLinksPass_.fill(0);
        pass_ = 1;
    }
}

const StaticChainer::StrongLinks& StaticChainer::OnsOf(std::int32_t from) const
{
    return strongLinks_[pool_[static_cast<std::size_t>(from)].node / 2];
}

void StaticChainer::SearchCycles(Node source)
{
    // The "off" nodes leading straight back to source.
    // (Strong links are symmetric: they lead back from the nodes they lead to.)
    closing_.Clear();
    const StrongLinks& links = strongLinks_[source / 2];
    for (int i = 0; i < links.count; ++i) {
        closing_.Add(Twin(links.nodes[i]));
    }
    chainTarget_ = -1;
    toOn_.Clear();
    toOff_.Clear();
    toOn_.Add(source);
    pendingOn_.clear();
    pendingOff_.clear();
    pendingOn_.push_back(Produce(source, CAUSE_ASSUMED, -1));
    // A cycle closed in an "off" half-step has as many distinct nodes as
    // half-steps, a chain ending in an "on" half-step one node more.
    auto worthGoing = [&](int nextCycle, int nextChain) {
        return Worth(std::max(nextCycle, 4), true) || (houseLinks_ && chainTarget_ < 0 && Worth(nextChain, false));
    };
    int length = 0;
    while (!pendingOn_.empty() || !pendingOff_.empty()) {
        ++length;
        if (!worthGoing(length + 1, length + 1)) {
            return;
        }
        for (std::size_t i = 0; i < pendingOn_.size(); ++i) {
            const std::int32_t from = pendingOn_[i];
            const Links& offs = OffsOf(from);
            for (int k = 0; k < offs.count; ++k) {
                // Every ancestor is known, and a known "off" node leads to no
                // new "on" node: a repeat matters only where it closes the cycle.
                const Node off = offs.nodes[k];
                if (off == Twin(source) && houseLinks_ && chainTarget_ < 0) {
                    chainTarget_ = Produce(off, offs.causes[k], from);
                }
                if (!toOff_.Contains(off) || (closing_.Contains(off) && !IsAncestor(from, off))) {
                    pendingOff_.push_back(Produce(off, offs.causes[k], from));
                    toOff_.Add(off);
                }
            }
        }
        pendingOn_.clear();
        ++length;
        if (!worthGoing(length, length + 2)) {
            return;
        }
        for (std::size_t i = 0; i < pendingOff_.size(); ++i) {
            const std::int32_t from = pendingOff_[i];
            const StrongLinks& ons = OnsOf(from);
            for (int k = 0; k < ons.count; ++k) {
                const Node on = ons.nodes[k];
                if (length >= 4 && on == source) {
                    found_.push_back(Produce(on, ons.causes[k], from));
                }
                if (!toOn_.Contains(on)) {
                    toOn_.Add(on);
                    pendingOn_.push_back(Produce(on, ons.causes[k], from));
                }
            }
        }
        pendingOff_.clear();
    }
}

std::int32_t StaticChainer::SearchForcingChain(Node source)
{
    toOn_.Clear();
    toOff_.Clear();
    pendingOn_.clear();
    pendingOff_.clear();
    if (IsOn(source)) {
        toOn_.Add(source);
        pendingOn_.push_back(Produce(source, CAUSE_ASSUMED, -1));
    } else {
        toOff_.Add(source);
        pendingOff_.push_back(Produce(source, CAUSE_ASSUMED, -1));
    }
    // A chain ending in this half-step has one node more than half-steps.
    int halfSteps = 0;
    while (!pendingOn_.empty() || !pendingOff_.empty()) {
        if (!pendingOn_.empty() && !Worth(++halfSteps + 1, false)) {
            return -1;
        }
        for (std::size_t i = 0; i < pendingOn_.size(); ++i) {
            const std::int32_t from = pendingOn_[i];
            const Links& offs = OffsOf(from);
            for (int k = 0; k < offs.count; ++k) {
                const Node off = offs.nodes[k];
                if (Twin(off) == source) {
                    return Produce(off, offs.causes[k], from);
                }
                // Every ancestor of from is known already.
                if (!toOff_.Contains(off)) {
                    toOff_.Add(off);
                    pendingOff_.push_back(Produce(off, offs.causes[k], from));
                }
            }
        }
        pendingOn_.clear();
        if (!pendingOff_.empty() && !Worth(++halfSteps + 1, false)) {
            return -1;
        }
        for (std::size_t i = 0; i < pendingOff_.size(); ++i) {
            const std::int32_t from = pendingOff_[i];
            const StrongLinks& ons = OnsOf(from);
            for (int k = 0; k < ons.count; ++k) {
                const Node on = ons.nodes[k];
                if (Twin(on) == source) {
                    return Produce(on, ons.causes[k], from);
                }
                if (!toOn_.Contains(on)) {
                    toOn_.Add(on);
                    pendingOn_.push_back(Produce(on, ons.causes[k], from));
                }
            }
        }
        pendingOff_.clear();
    }
    return -1;
}

int StaticChainer::TracePath(std::int32_t end)
{
    path_.clear();
    seen_.Clear();
    int complexity = 0;
    for (std::int32_t at = end; at >= 0; at = pool_[static_cast<std::size_t>(at)].parent) {
        path_.push_back(at);
        const Node node = pool_[static_cast<std::size_t>(at)].node;
        if (!seen_.Contains(node)) {
            seen_.Add(node);
            ++complexity;
        }
    }
    return complexity;
}

void StaticChainer::AppendRuleParents(const PoolNode& node)
{
    if (!IsOn(node.node) || node.cause > CAUSE_CELL) {
        return;
    }
    const Geometry& geometry = Geometry::Get();
    const Cell cell = NodeCell(node.node);
    const Digit digit = NodeDigit(node.node);
    std::vector<Node>& parents = out_->RuleParents();
    auto add = [&](Cell c, Digit d) {
        const Node off = MakeNode(c, d, false);
        if (!seen_.Contains(off)) {
            seen_.Add(off);
            parents.push_back(off);
        }
    };
    if (node.cause == CAUSE_CELL) {
        for (Digit d = 1; d <= 9; ++d) {
            if (ruleBase_->Has(cell, d) && !grid_->Has(cell, d)) {
                add(cell, d);
            }
        }
        return;
    }
    const House house = node.cause;
    const unsigned deleted = ruleBase_->Positions(house, digit) & ~grid_->Positions(house, digit);
    for (int i = 0; i < 9; ++i) {
        if ((deleted >> i & 1U) != 0) {
            add(geometry.houseCells[house][i], digit);
        }
    }
}

void StaticChainer::WritePath(ChainDetail& detail) const
{
    detail.Clear();
    ChainBranch& branch = detail.StartBranch();
    for (std::size_t i = path_.size(); i-- > 0;) {
        const Node node = pool_[static_cast<std::size_t>(path_[i])].node;
        Extend(branch, node);
        detail.pattern.Add(NodeCell(node), NodeDigit(node));
    }
    AppendBranch(detail.text, branch);
    detail.text += " => ";
}

void StaticChainer::AddCycleHint(std::int32_t end)
{
    const Geometry& geometry = Geometry::Get();
    const int complexity = TracePath(end);
    CellSet loopCells;
    nurvo::fixed_size_array<10, CellSet, 0> seenByOn;
    nurvo::fixed_size_array<10, CellSet, 0> seenByOff;
    for (const std::int32_t at : path_) {
        const Node node = pool_[static_cast<std::size_t>(at)].node;
        const Cell cell = NodeCell(node);
        loopCells.Add(cell);
        CellSet& seen = IsOn(node) ? seenByOn[NodeDigit(node)] : seenByOff[NodeDigit(node)];
        seen = seen | geometry.peerSet[cell];
    }
    ChainHint hint;
    for (Digit d = 1; d <= 9; ++d) {
        (seenByOn[d] & seenByOff[d]).Minus(loopCells).ForEach([&](Cell c) {
            if (grid_->Has(c, d)) {
                hint.removals.Add(c, d);
            }
        });
    }
    if (hint.removals.Empty()) {
        return;
    }
    const bool both = cellLinks_ && houseLinks_;
    hint.kind = both ? ChainKind::XYChain : houseLinks_ ? ChainKind::XChain : ChainKind::YCycle;
    hint.complexity = complexity;
    hint.difficulty = (both ? XY_BASE : CYCLE_BASE) + LengthIncrement(complexity);
    if (!out_->Wants(hint.difficulty, hint.complexity, hint.kind)) {
        return;
    }
    hint.technique = both          ? "Bidirectional Cycle"
                     : houseLinks_ ? (complexity == 4 ? "Generalized X-Wing" : "Bidirectional X-Cycle")
                                   : "Bidirectional Y-Cycle";
    const std::uint32_t mark = out_->RuleParentMark();
    if (out_->KeepsAll()) {
        seen_.Clear();
        for (const std::int32_t at : path_) {
            AppendRuleParents(pool_[static_cast<std::size_t>(at)]);
        }
    } else {
        ChainDetail& detail = out_->Detail();
        WritePath(detail);
        bool first = true;
        hint.removals.ForEach([&](Cell c, Digit d) {
            detail.text += first ? "" : ", ";
            AppendNode(detail.text, MakeNode(c, d, false));
            first = false;
        });
    }
    out_->Add(hint, mark);
}

void StaticChainer::AddChainHint(std::int32_t target)
{
    const int complexity = TracePath(target);
    const Node conclusion = pool_[static_cast<std::size_t>(target)].node;
    ChainHint hint = ConclusionHint(*grid_, conclusion);
    const bool both = cellLinks_ && houseLinks_;
    hint.kind = both ? ChainKind::XYChain : ChainKind::XChain;
    hint.complexity = complexity;
    hint.difficulty = (both ? XY_BASE : X_CHAIN_BASE) + LengthIncrement(complexity);
    if (hint.removals.Empty() || !out_->Wants(hint.difficulty, hint.complexity, hint.kind)) {
        return;
    }
    hint.technique = both ? "Forcing Chain" : complexity == 6 ? "Turbot Fish" : "Forcing X-Chain";
    const std::uint32_t mark = out_->RuleParentMark();
    if (out_->KeepsAll()) {
        seen_.Clear();
        for (const std::int32_t at : path_) {
            AppendRuleParents(pool_[static_cast<std::size_t>(at)]);
        }
    } else {
        ChainDetail& detail = out_->Detail();
        WritePath(detail);
        AppendNode(detail.text, conclusion);
    }
    out_->Add(hint, mark);
}

void StaticChainer::Run(const CandidateGrid& grid, const CandidateGrid* ruleBase, HintCollector& out,
                        const Cancellation& cancel)
{
    grid_ = &grid;
    ruleBase_ = ruleBase;
    out_ = &out;
    static const bool CELL_LINKS[3] = {false, true, true};
    static const bool HOUSE_LINKS[3] = {true, false, true};
    for (int pass = 0; pass < 3; ++pass) {
        NextPass();
        cellLinks_ = CELL_LINKS[pass];
        houseLinks_ = HOUSE_LINKS[pass];
        ComputeStrongLinks();
        for (Cell cell = 0; cell < CELL_COUNT; ++cell) {
            const int count = CountBits(grid.Candidates(cell));
            if (grid.Value(cell) != 0 || count < 2 || (count > 2 && !houseLinks_)) {
                continue;
            }
            cancel.Check();
            for (Digit digit = 1; digit <= 9; ++digit) {
                if (!grid.Has(cell, digit)) {
                    continue;
                }
                poolSize_ = 0;
                found_.clear();
                SearchCycles(MakeNode(cell, digit, true));
                std::int32_t chains[2] = {chainTarget_, -1};
                if (houseLinks_) {
                    chains[1] = SearchForcingChain(MakeNode(cell, digit, false));
                }
                for (const std::int32_t end : found_) {
                    AddCycleHint(end);
                }
                for (const std::int32_t target : chains) {
                    if (target >= 0) {
                        AddChainHint(target);
                    }
                }
            }
        }
    }
}

}  // namespace chains
}  // namespace rating
