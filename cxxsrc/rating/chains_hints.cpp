/*
 * Builds, ranks and stores the hints that chain searches find. ChainDetail writes one chain as
 * text and as linked nodes, while HintCollector gathers the hints in one of two modes. When it
 * keeps all, each hint records a slice of a shared list of rule parents, and Finish sorts the
 * hints and drops repeats. Otherwise it holds just the best hint and its detail, so a caller asks
 * Wants before it builds anything and calls Add last.
 */
#include "rating/chains_hints.h"

#include <algorithm>

#include "rating/chains_links.h"

namespace rating {
namespace chains {

double LengthIncrement(int complexity)
{
    // The thresholds grow by turns of 3/2 and 4/3: 4, 6, 8, 12, 16, 24 and so on. Complexity 12
    // gives length 10, which passes 4, 6 and 8 and so adds 0.3.
    double added = 0.0;
    int ceiling = 4;
    bool byThird = false;
    for (const int length = complexity - 2; length > ceiling; byThird = !byThird) {
        added += 0.1;
        ceiling = byThird ? ceiling * 4 / 3 : ceiling * 3 / 2;
    }
    return added;
}

void ChainDetail::Clear()
{
    // branches_ keeps its slots and their buffers for reuse, so entries from count_ on are stale
    // and must not be read.
    text.clear();
    pattern = CandidateSet();
    count_ = 0;
}

void ChainDetail::AddBranch(const Node* nodes, int count)
{
    if (static_cast<std::size_t>(count_) == branches_.size()) {
        branches_.emplace_back();
    }
    ChainBranch& branch = branches_[static_cast<std::size_t>(count_++)];
    branch.nodes.clear();
    branch.links.clear();
    // count_ already includes this branch, so the separator goes before the second branch and
    // later ones.
    if (count_ > 1) {
        text += "; ";
    }
    for (int i = 0; i < count; ++i) {
        // Into an "on" node the link is strong, into an "off" one weak.
        if (i > 0) {
            branch.links.push_back(IsOn(nodes[i]) ? LinkKind::Strong : LinkKind::Weak);
            text += " -> ";
        }
        branch.nodes.push_back(ChainNodeOf(nodes[i]));
        AppendNode(text, nodes[i]);
    }
}

void ChainDetail::ConcludeRemovals(const CandidateSet& removals)
{
    text += " => ";
    bool first = true;
    removals.ForEach([&](Cell c, Digit d) {
        text += first ? "" : ", ";
        AppendNode(text, MakeNode(c, d, false));
        first = false;
    });
}

void ChainDetail::Conclude(Node conclusion)
{
    text += " => ";
    AppendNode(text, conclusion);
}

void AppendNode(std::string& text, Node node)
{
    const Cell cell = NodeCell(node);
    text += 'r';
    text += static_cast<char>('1' + RowOf(cell));
    text += 'c';
    text += static_cast<char>('1' + ColumnOf(cell));
    text += IsOn(node) ? "=" : "<>";
    text += static_cast<char>('0' + NodeDigit(node));
}

ChainNode ChainNodeOf(Node node)
{
    return ChainNode{NodeCell(node), NodeDigit(node), IsOn(node)};
}

// An "on" conclusion removes the cell's other candidates, an "off" one just its own digit. The
// removals stay empty when the grid already agrees, which callers must check.
ChainHint ConclusionHint(const CandidateGrid& grid, Node conclusion)
{
    const Cell cell = NodeCell(conclusion);
    const Digit digit = NodeDigit(conclusion);
    ChainHint hint;
    if (IsOn(conclusion)) {
        hint.cell = cell;
        hint.digit = digit;
        for (Digit d = 1; d <= 9; ++d) {
            if (d != digit && grid.Has(cell, d)) {
                hint.removals.Add(cell, d);
            }
        }
    } else if (grid.Has(cell, digit)) {
        hint.removals.Add(cell, digit);
    }
    return hint;
}

bool SortsBefore(const ChainHint& a, const ChainHint& b)
{
    if (a.difficulty != b.difficulty) {
        return a.difficulty < b.difficulty;
    }
    if (a.complexity != b.complexity) {
        return a.complexity < b.complexity;
    }
    if (a.kind != b.kind) {
        return a.kind < b.kind;
    }
    // The discovery order differs for each hint of a collector, so the sort has no ties and its
    // result is repeatable.
    return a.order < b.order;
}

void HintCollector::Reset(bool keepAll)
{
    keepAll_ = keepAll;
    hasBest_ = false;
    discovered_ = 0;
    hints_.clear();
    ruleParents_.clear();
}

bool HintCollector::Wants(double difficulty, int complexity, ChainKind kind) const
{
    if (keepAll_ || !hasBest_) {
        return true;
    }
    ChainHint probe;
    probe.difficulty = difficulty;
    probe.complexity = complexity;
    probe.kind = kind;
    // The probe ranks as the next discovery, so a hint equal to the best in the first three keys
    // loses to it.
    probe.order = discovered_;
    return SortsBefore(probe, best_);
}

std::uint32_t HintCollector::StartRuleParents()
{
    ruleParentsSeen_.Clear();
    return RuleParentMark();
}

void HintCollector::AddRuleParents(const CandidateGrid& ruleBase, const CandidateGrid& grid, Node node,
                                   std::uint8_t cause)
{
    // An "off" node rests on deleted candidates only when its cell's one digit put it off.
    if (!IsOn(node) && cause != CAUSE_CELL) {
        return;
    }
    ForEachDeletedPremise(ruleBase, grid, node, cause, [&](Node off) {
        if (!ruleParentsSeen_.Contains(off)) {
            ruleParentsSeen_.Add(off);
            ruleParents_.push_back(off);
        }
    });
}

// Outside keep-all mode this replaces the best hint without comparing, so Wants must have agreed
// first. The scratch detail must already describe the hint; swapping keeps both sets of buffers
// alive.
void HintCollector::Add(ChainHint hint, std::uint32_t ruleParentMark)
{
    hint.order = discovered_++;
    if (keepAll_) {
        hint.ruleParentStart = ruleParentMark;
        hint.ruleParentCount = RuleParentMark() - ruleParentMark;
        hints_.push_back(hint);
        return;
    }
    best_ = hint;
    hasBest_ = true;
    std::swap(bestDetail_, scratchDetail_);
}

void HintCollector::Finish()
{
    // Sorting first means that the easiest of several hints with equal removals is the one kept.
    std::sort(hints_.begin(), hints_.end(), SortsBefore);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < hints_.size(); ++i) {
        bool repeated = false;
        for (std::size_t j = 0; j < kept && !repeated; ++j) {
            repeated = hints_[j].removals == hints_[i].removals;
        }
        if (!repeated) {
            hints_[kept++] = hints_[i];
        }
    }
    hints_.resize(kept);
}

void ToHint(const ChainHint& chain, const ChainDetail& detail, Hint& hint)
{
    hint.technique = chain.technique;
    hint.technique += chain.suffix;
    hint.difficulty = chain.difficulty;
    hint.cell = chain.cell;
    hint.digit = chain.digit;
    hint.direct = false;
    hint.removals = chain.removals;
    hint.text = detail.text;
    hint.pattern = detail.pattern;
    hint.house = NO_HOUSE;
    // BranchCount bounds the copy, which leaves out stale branch slots from longer chains.
    hint.chain.resize(static_cast<std::size_t>(detail.BranchCount()));
    for (int i = 0; i < detail.BranchCount(); ++i) {
        hint.chain[static_cast<std::size_t>(i)] = detail.BranchAt(i);
    }
}

}  // namespace chains
}  // namespace rating
