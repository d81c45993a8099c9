// The hints a chain search finds and the collector that keeps them: either
// only the one that sorts first (a producer answering the solving loop) or all
// of them in sorted order without repeats (a nested search whose hints become
// the advanced inferences of an enclosing search). Owns its buffers; reused
// across searches, so it allocates only while it grows.
#ifndef RATING_CHAINS_HINTS_H
#define RATING_CHAINS_HINTS_H

#include <cstdint>
#include <string>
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

    // Where the text of a wanted hint is written before Add.
    std::string& Text() { return scratchText_; }
    // Where the rule parents of a wanted hint are appended before Add (keepAll only).
    std::vector<Node>& RuleParents() { return ruleParents_; }
    std::uint32_t RuleParentMark() const { return static_cast<std::uint32_t>(ruleParents_.size()); }

    // Keeps hint (wanted by the last Wants); its rule parents are those appended since mark.
    void Add(ChainHint hint, std::uint32_t ruleParentMark);

    // Best-only: the hint kept, if any.
    bool HasBest() const { return hasBest_; }
    const ChainHint& Best() const { return best_; }
    const std::string& BestText() const { return bestText_; }

    // keepAll: sorts the hints and drops every hint whose removals repeat an earlier one.
    void Finish();
    const std::vector<ChainHint>& Hints() const { return hints_; }
    const Node* RuleParentsOf(const ChainHint& hint) const { return ruleParents_.data() + hint.ruleParentStart; }

private:
    bool keepAll_ = false;
    bool hasBest_ = false;
    int discovered_ = 0;
    ChainHint best_;
    std::string bestText_;
    std::string scratchText_;
    std::vector<ChainHint> hints_;
    std::vector<Node> ruleParents_;
};

// Fills hint (the solving loop's) from a chain hint and its text.
void ToHint(const ChainHint& chain, const std::string& text, Hint& hint);

}  // namespace chains
}  // namespace rating

#endif
