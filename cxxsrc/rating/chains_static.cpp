/*
 * Searches a grid for bidirectional cycles and forcing chains, using one fixed set of candidates.
 * Run finds the strong links and the promising starts once, then makes three passes with house
 * links, cell links and both. For each start, breadth-first searches put nodes with parent indices
 * into a pool. The ends they find are traced back, rated and passed to the collector, whose
 * current best hint also cuts the searches short.
 */
#include "rating/chains_static.h"

#include <algorithm>

#include "rating/scan.h"

namespace rating {
namespace chains {

namespace {

constexpr double CYCLE_BASE = 6.5;
constexpr double X_CHAIN_BASE = 6.6;
constexpr double XY_BASE = 7.0;

}  // namespace

// Returns an index, not a pointer, because growing the pool may move its nodes. Run rewinds
// poolSize_ for each start, after which the old indices mean nothing.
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

ChainKind StaticChainer::PassKind() const
{
    return rules_.cell && rules_.house ? ChainKind::XYChain : rules_.house ? ChainKind::XChain : ChainKind::YCycle;
}

// With both link rules cycles and chains share one base; with one rule a cycle starts lower than a
// chain.
double StaticChainer::PassBase(bool cycle) const
{
    return rules_.cell && rules_.house ? XY_BASE : cycle ? CYCLE_BASE : X_CHAIN_BASE;
}

// Neither the increment nor the complexity falls as a chain grows, so once a length is not worth
// keeping, no longer one is, and the search can stop.
bool StaticChainer::Worth(int complexity, bool cycle) const
{
    return out_->KeepsAll() || out_->Wants(PassBase(cycle) + LengthIncrement(complexity), complexity, PassKind());
}

// The walk begins at the child's parent, so the child itself is not tested.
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

StaticChainer::LinkSpan StaticChainer::StrongOf(Node off) const
{
    // The XY pass's links: the cell's first, if it has one, then the houses'.
    const StrongLinks& links = strongLinks_.data()[off / 2];
    const Link* first = links.links.data();
    // With three links of which the first is the cell's, the cell-only pass gets one, the
    // house-only pass the other two and the XY pass all three.
    const int cellLinks = links.count > 0 && first[0].cause == CAUSE_CELL ? 1 : 0;
    if (!rules_.house) {
        return LinkSpan{first, cellLinks};
    }
    return rules_.cell ? LinkSpan{first, links.count} : LinkSpan{first + cellLinks, links.count - cellLinks};
}

StaticChainer::LinkSpan StaticChainer::WeakOf(Node on)
{
    const int candidate = on / 2;
    WeakLinks& links = weakLinks_.data()[candidate];
    if (weakStamps_.data()[candidate] != stamp_) {
        // The cell's other candidates come first: a pass without the cell rule skips them.
        weakStamps_.data()[candidate] = stamp_;
        FindWeakLinks(*grid_, on, LinkRules(), links);
        // The cell's other candidates are one fewer than its candidates. With three candidates and
        // ten links, a pass without the cell rule skips two and sees eight.
        cellLinks_.data()[candidate] = static_cast<std::uint8_t>(CountBits(grid_->Candidates(NodeCell(on))) - 1);
    }
    const int skipped = rules_.cell ? 0 : cellLinks_.data()[candidate];
    return LinkSpan{links.links.data() + skipped, links.count - skipped};
}

StaticChainer::LinkSpan StaticChainer::OffsOf(std::int32_t from)
{
    return WeakOf(pool_[static_cast<std::size_t>(from)].node);
}

StaticChainer::LinkSpan StaticChainer::OnsOf(std::int32_t from) const
{
    return StrongOf(pool_[static_cast<std::size_t>(from)].node);
}

namespace {

// One half-step of a generation-by-generation search: step(from, link) for
// each pool index of from, in order, and each of its links (linksOf(index)),
// until step returns true; returns whether one did.
template <typename LinksOf, typename Step>
bool ForEachStep(const std::vector<std::int32_t>& from, LinksOf linksOf, Step step)
{
    for (const std::int32_t parent : from) {
        const auto list = linksOf(parent);
        for (int k = 0; k < list.count; ++k) {
            if (step(parent, list.links[k])) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Looks in one sweep for cycles through source, an "on" node, and for the shortest chain from
// source to its own twin. Cycle ends go to found_, the chain's end to chainTarget_.
void StaticChainer::SearchCycles(Node source)
{
    // The "off" nodes leading straight back to source.
    // (Strong links are symmetric: they lead back from the nodes they lead to.)
    closing_.Clear();
    const LinkSpan links = StrongOf(Twin(source));
    for (int i = 0; i < links.count; ++i) {
        closing_.Add(Twin(links.links[i].node));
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
        // The shortest cycle accepted has four nodes, so shorter lengths are rated as four. Chains
        // stop counting once one is found, since any later one would be at least as long.
        return Worth(std::max(nextCycle, 4), true) || (rules_.house && chainTarget_ < 0 && Worth(nextChain, false));
    };
    const auto offsOf = [this](std::int32_t from) { return OffsOf(from); };
    const auto onsOf = [this](std::int32_t from) { return OnsOf(from); };
    int length = 0;
    while (!pendingOn_.empty() || !pendingOff_.empty()) {
        ++length;
        // This is an "off" half-step: a chain may end in it with length + 1 nodes, while a cycle
        // can close in the next half-step at the earliest, also with length + 1 nodes.
        if (!worthGoing(length + 1, length + 1)) {
            return;
        }
        ForEachStep(pendingOn_, offsOf, [&](std::int32_t from, const Link& link) {
            // Every ancestor is known, and a known "off" node leads to no
            // new "on" node: a repeat matters only where it closes the cycle.
            if (link.node == Twin(source) && rules_.house && chainTarget_ < 0) {
                chainTarget_ = Produce(link.node, link.cause, from);
            }
            // A closing node is queued again for each path that does not already contain it, so
            // different cycles through the same last node are found. Other nodes keep just their
            // first path.
            if (!toOff_.Contains(link.node) || (closing_.Contains(link.node) && !IsAncestor(from, link.node))) {
                pendingOff_.push_back(Produce(link.node, link.cause, from));
                toOff_.Add(link.node);
            }
            return false;
        });
        pendingOn_.clear();
        ++length;
        // In this "on" half-step a cycle closes with length nodes; the next chain can end only one
        // half-step later, with length + 2 nodes.
        if (!worthGoing(length, length + 2)) {
            return;
        }
        ForEachStep(pendingOff_, onsOf, [&](std::int32_t from, const Link& link) {
            // After two half-steps the way back to source merely retraces one link, so a cycle
            // needs four. Source is in toOn_ from the start and is never expanded twice.
            if (length >= 4 && link.node == source) {
                found_.push_back(Produce(link.node, link.cause, from));
            }
            if (!toOn_.Contains(link.node)) {
                toOn_.Add(link.node);
                pendingOn_.push_back(Produce(link.node, link.cause, from));
            }
            return false;
        });
        pendingOff_.clear();
    }
}

// Searches for the shortest chain from source to its twin, which proves the twin. Returns the pool
// index of the chain's end, or -1 if there is none or it would not be worth keeping.
std::int32_t StaticChainer::SearchForcingChain(Node source)
{
    toOn_.Clear();
    toOff_.Clear();
    pendingOn_.clear();
    pendingOff_.clear();
    (IsOn(source) ? toOn_ : toOff_).Add(source);
    (IsOn(source) ? pendingOn_ : pendingOff_).push_back(Produce(source, CAUSE_ASSUMED, -1));
    std::int32_t target = -1;
    int halfSteps = 0;
    // From the nodes of from into new nodes of to; true when the search ends.
    const auto halfStep = [&](std::vector<std::int32_t>& from, std::vector<std::int32_t>& to, NodeSet& reached,
                              auto linksOf) {
        // A chain ending in this half-step has one node more than half-steps.
        if (from.empty()) {
            return false;
        }
        if (!Worth(++halfSteps + 1, false)) {
            // True here means that longer chains are pointless. The target is still -1, so the
            // caller gets no chain.
            return true;
        }
        const bool arrived = ForEachStep(from, linksOf, [&](std::int32_t parent, const Link& link) {
            if (Twin(link.node) == source) {
                target = Produce(link.node, link.cause, parent);
                return true;
            }
            // Every ancestor of parent is known already.
            if (!reached.Contains(link.node)) {
                reached.Add(link.node);
                to.push_back(Produce(link.node, link.cause, parent));
            }
            return false;
        });
        from.clear();
        return arrived;
    };
    while (!pendingOn_.empty() || !pendingOff_.empty()) {
        if (halfStep(pendingOn_, pendingOff_, toOff_, [this](std::int32_t from) { return OffsOf(from); }) ||
            halfStep(pendingOff_, pendingOn_, toOn_, [this](std::int32_t from) { return OnsOf(from); })) {
            return target;
        }
    }
    return -1;
}

// Fills path_ from the end back to the source and returns the number of distinct nodes. A cycle of
// four half-steps has five path entries, but source appears at both ends, so its complexity is 4.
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

// Passes the hint on together with what the collector's mode needs, the rule parents or a readable
// detail. It reads path_, so TracePath must have run for this same hint, and outside keep-all mode
// Wants must have agreed.
template <typename Conclude>
void StaticChainer::Keep(const ChainHint& hint, Conclude conclude)
{
    const std::uint32_t mark = out_->StartRuleParents();
    if (out_->KeepsAll()) {
        for (const std::int32_t at : path_) {
            const PoolNode& node = pool_[static_cast<std::size_t>(at)];
            // ruleBase_ is dereferenced only in this mode, so Run may be given a null rule base
            // only if the collector does not keep all hints.
            out_->AddRuleParents(*ruleBase_, *grid_, node.node, node.cause);
        }
    } else {
        ChainDetail& detail = out_->Detail();
        detail.Clear();
        pathNodes_.clear();
        // path_ runs backwards, so it is read from its end to write the chain from source to
        // conclusion.
        for (std::size_t i = path_.size(); i-- > 0;) {
            const Node node = pool_[static_cast<std::size_t>(path_[i])].node;
            pathNodes_.push_back(node);
            detail.pattern.Add(NodeCell(node), NodeDigit(node));
        }
        detail.AddBranch(pathNodes_.data(), static_cast<int>(pathNodes_.size()));
        // The conclusion is appended to the text, so it has to come after the branch.
        conclude(detail);
    }
    out_->Add(hint, mark);
}

void StaticChainer::AddCycleHint(std::int32_t end)
{
    const Geometry& geometry = Geometry::Get();
    const int complexity = TracePath(end);
    CellSet loopCells;
    // Indexed by the digit itself, so slot 0 stays unused.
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
    hint.kind = PassKind();
    hint.complexity = complexity;
    hint.difficulty = PassBase(true) + LengthIncrement(complexity);
    // The rating uses the traced complexity, and an earlier hint may have become the best since
    // the search, so the collector is asked again.
    if (!out_->Wants(hint.difficulty, hint.complexity, hint.kind)) {
        return;
    }
    hint.technique = rules_.cell && rules_.house ? "Bidirectional Cycle"
                     : rules_.house              ? (complexity == 4 ? "Generalized X-Wing" : "Bidirectional X-Cycle")
                                                 : "Bidirectional Y-Cycle";
    Keep(hint, [&](ChainDetail& detail) { detail.ConcludeRemovals(hint.removals); });
}

void StaticChainer::AddChainHint(std::int32_t target)
{
    const int complexity = TracePath(target);
    const Node conclusion = pool_[static_cast<std::size_t>(target)].node;
    ChainHint hint = ConclusionHint(*grid_, conclusion);
    hint.kind = PassKind();
    hint.complexity = complexity;
    hint.difficulty = PassBase(false) + LengthIncrement(complexity);
    if (hint.removals.Empty() || !out_->Wants(hint.difficulty, hint.complexity, hint.kind)) {
        return;
    }
    // Chains arise only in passes with house links, so the cell rule here means the XY pass.
    // Without it, six nodes, or five links, make a Turbot Fish.
    hint.technique = rules_.cell ? "Forcing Chain" : complexity == 6 ? "Turbot Fish" : "Forcing X-Chain";
    Keep(hint, [&](ChainDetail& detail) { detail.Conclude(conclusion); });
}

void StaticChainer::FindStarts()
{
    // Every pass's links are among those of the XY pass: where no XY search
    // can arrive, no search of another pass can.
    for (Cell cell = 0; cell < CELL_COUNT; ++cell) {
        // Clearing the lowest set bit visits the digits in ascending order: bits 10100 give digit
        // 3, then 5.
        for (unsigned bits = grid_->Candidates(cell); bits != 0; bits &= bits - 1U) {
            const Digit digit = static_cast<Digit>(__builtin_ctz(bits) + 1);
            // Strong links are computed for each candidate up front, so StrongOf can read them
            // without a stamp. Slot cell * 9 + digit - 1 equals the node number halved: cell 1
            // with digit 3 uses slot 11.
            FindStrongLinks(*grid_, MakeNode(cell, digit, false), LinkRules(),
                            strongLinks_.data()[cell * 9 + digit - 1]);
        }
    }
    arrival_.Build(*grid_, true, strongLinks_.data());
    starts_.clear();
    for (Cell cell = 0; cell < CELL_COUNT; ++cell) {
        if (grid_->Value(cell) != 0 || CountBits(grid_->Candidates(cell)) < 2) {
            continue;
        }
        for (unsigned bits = grid_->Candidates(cell); bits != 0; bits &= bits - 1U) {
            const Node on = MakeNode(cell, static_cast<Digit>(__builtin_ctz(bits) + 1), true);
            const ArrivalFilter::Arrival arrival = arrival_.Query(on);
            const Start start{on, arrival.cycle, arrival.removal, arrival.placement};
            // A candidate is dropped only if it can lead to no cycle, removal or placement. The
            // separate flags later tell Run which searches to make.
            if (start.cycle || start.removal || start.placement) {
                starts_.push_back(start);
            }
        }
    }
}

void StaticChainer::Run(const CandidateGrid& grid, const CandidateGrid* ruleBase, HintCollector& out,
                        const Cancellation& cancel)
{
    grid_ = &grid;
    ruleBase_ = ruleBase;
    out_ = &out;
    // The new stamp makes weak links cached for an earlier grid stale. After a wrap the stamps are
    // wiped so that an old one cannot match.
    if (++stamp_ == 0) {
        weakStamps_.fill(0);
        stamp_ = 1;
    }
    FindStarts();
    // The passes are house links only, cell links only, then both. The pass with the highest base
    // comes last, so a best hint from the others can cut its searches early.
    static const bool CELL_LINKS[3] = {false, true, true};
    static const bool HOUSE_LINKS[3] = {true, false, true};
    for (int pass = 0; pass < 3; ++pass) {
        rules_.cell = CELL_LINKS[pass];
        rules_.house = HOUSE_LINKS[pass];
        for (const Start& start : starts_) {
            const Node on = start.on;
            // Without house links only bivalue cells start.
            if (!rules_.house && CountBits(grid.Candidates(NodeCell(on))) > 2) {
                continue;
            }
            cancel.Check();
            // The pool is rewound once per start and not between the two searches, because found_
            // and both chain ends index into it until their hints are added.
            poolSize_ = 0;
            found_.clear();
            // SearchCycles may be skipped for this start, so a target left from the previous one
            // has to be cleared here.
            chainTarget_ = -1;
            if (start.cycle || (rules_.house && start.removal)) {
                SearchCycles(on);
            }
            std::int32_t chains[2] = {chainTarget_, -1};
            if (rules_.house && start.placement) {
                chains[1] = SearchForcingChain(Twin(on));
            }
            // Cycles are added before chains, and this discovery order decides between hints that
            // are otherwise equal in rank.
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

}  // namespace chains
}  // namespace rating
