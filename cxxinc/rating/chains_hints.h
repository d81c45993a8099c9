// The hints a chain search finds and the collector that keeps them: either
// only the one that sorts first (a producer answering the solving loop) or all
// of them in sorted order without repeats (a nested search whose hints become
// the advanced inferences of an enclosing search). Owns its buffers; reused
// across searches, so it allocates only while it grows.
#ifndef RATING_CHAINS_HINTS_H
#define RATING_CHAINS_HINTS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rating/chains_nodes.h"
#include "rating/hint.h"

namespace rating {
namespace chains {

struct ChainHint {
    double difficulty = 0.0;
    // Distinct nodes of the derivation, plus the complexity of every nested chain it uses.
    int complexity = 0;
    ChainKind kind = ChainKind::XChain;
    // Discovery order, the last sorting key.
    int order = 0;
    // The technique's name: technique followed by suffix.
    const char* technique = "";
    const char* suffix = "";
    // A placement (digit 0 when the hint only removes candidates).
    Cell cell = 0;
    Digit digit = 0;
    CandidateSet removals;
    // For a collected hint: its rule parents in the collector's node list.
    std::uint32_t ruleParentStart = 0;
    std::uint32_t ruleParentCount = 0;
};

// The words and reasoning of a wanted hint: its text, its branches and its
// pattern. Owns its storage; Clear keeps it for the next hint.
class ChainDetail {
public:
    std::string text;
    CandidateSet pattern;

    void Clear();
    // Adds the branch through nodes (count of them, from its assumption on)
    // after those added since Clear, and writes it: "a -> b -> ... -> z",
    // after "; " unless it is the first.
    void AddBranch(const Node* nodes, int count);
    // Ends the text with " => " and the removals of a cycle ("a, b, ...") or a chain's conclusion.
    void ConcludeRemovals(const CandidateSet& removals);
    void Conclude(Node conclusion);
    int BranchCount() const { return count_; }
    const ChainBranch& BranchAt(int i) const { return branches_[static_cast<std::size_t>(i)]; }

private:
    std::vector<ChainBranch> branches_;
    int count_ = 0;
};

// rRcC=d or rRcC<>d.
void AppendNode(std::string& text, Node node);
// The node as a hint's chain holds it.
ChainNode ChainNodeOf(Node node);

// The hint of a chain that concludes node on grid: an "on" node places its
// digit, removing the cell's other candidates; an "off" node removes its
// candidate where grid still has it.
ChainHint ConclusionHint(const CandidateGrid& grid, Node conclusion);

// True when a sorts before b (difficulty, complexity, kind, discovery order).
bool SortsBefore(const ChainHint& a, const ChainHint& b);

class HintCollector {
public:
    // keepAll: every hint, else only the first in sorted order.
    void Reset(bool keepAll);
    bool KeepsAll() const { return keepAll_; }

    // True when a hint with these keys would be kept (its text and rule parents are wanted).
    bool Wants(double difficulty, int complexity, ChainKind kind) const;

    // Where the text, branches and pattern of a wanted hint are written before Add (best-only).
    ChainDetail& Detail() { return scratchDetail_; }
    // Starts the rule parents of a wanted hint (keepAll only): returns the mark Add takes.
    std::uint32_t StartRuleParents();
    // Appends, each once since StartRuleParents, the candidates ruleBase has
    // and grid has not that node (reached by cause) rests on: for a node of
    // the cell rule, on or off, the cell's deleted candidates; for an "on"
    // node of a house rule, the digit's deleted positions in the house.
    void AddRuleParents(const CandidateGrid& ruleBase, const CandidateGrid& grid, Node node, std::uint8_t cause);
    std::uint32_t RuleParentMark() const { return static_cast<std::uint32_t>(ruleParents_.size()); }

    // Keeps hint (wanted by the last Wants); its rule parents are those appended since mark.
    void Add(ChainHint hint, std::uint32_t ruleParentMark);

    // Best-only: the hint kept, if any.
    bool HasBest() const { return hasBest_; }
    const ChainHint& Best() const { return best_; }
    const ChainDetail& BestDetail() const { return bestDetail_; }

    // keepAll: sorts the hints and drops every hint whose removals repeat an earlier one.
    void Finish();
    const std::vector<ChainHint>& Hints() const { return hints_; }
    const Node* RuleParentsOf(const ChainHint& hint) const { return ruleParents_.data() + hint.ruleParentStart; }

private:
    bool keepAll_ = false;
    bool hasBest_ = false;
    int discovered_ = 0;
    ChainHint best_;
    ChainDetail bestDetail_;
    ChainDetail scratchDetail_;
    std::vector<ChainHint> hints_;
    std::vector<Node> ruleParents_;
    NodeSet ruleParentsSeen_;
};

// Fills hint (the solving loop's) from a chain hint and its detail.
void ToHint(const ChainHint& chain, const ChainDetail& detail, Hint& hint);

}  // namespace chains
}  // namespace rating

#endif
