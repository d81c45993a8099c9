// Cycles and forcing chains on a fixed grid, in three passes: house links
// only (X), bivalue-cell links only (Y), and both (XY). Every node keeps one
// parent. Owns its node pool and queues; reusable across grids.
//
// A search from one start grows generation by generation, "on" nodes into
// "off" nodes (weak links), then "off" into "on" (strong links):
//
//   pool_      [0] start  [1] off  [2] off  [3] on  [4] off ...   PoolNode: node, cause, parent index
//                  ^-------- parent -'        |
//   pendingOn_  the pool indices of the "on" nodes of this generation
//   pendingOff_ the pool indices of the "off" nodes of this generation
//   toOn_/toOff_ the nodes reached so far (each kept once; an "off" node that
//                closes a cycle may repeat)
//
// A chain is read back from its last pool node along parent indices. The pool
// is refilled from index 0 for each start; the strong links of every candidate
// are found at the start of each pass, the weak ones once for all three.
#ifndef RATING_CHAINS_STATIC_H
#define RATING_CHAINS_STATIC_H

#include <cstdint>
#include <vector>

#include "cancellation.h"
#include "rating/chains_arrival.h"
#include "rating/chains_hints.h"
#include "rating/chains_links.h"

namespace rating {
namespace chains {

class StaticChainer {
public:
    // Collects the hints of grid into out. ruleBase: for a nested search, the
    // grid the enclosing propagation started from (to find each hint's rule
    // parents); null otherwise.
    void Run(const CandidateGrid& grid, const CandidateGrid* ruleBase, HintCollector& out, const Cancellation& cancel);

private:
    struct PoolNode {
        Node node;
        std::uint8_t cause;
        std::int32_t parent;
    };

    // The kind and base difficulty of the current pass's cycles or chains.
    ChainKind PassKind() const;
    double PassBase(bool cycle) const;
    // False when no hint of the current pass with this complexity would be kept.
    bool Worth(int complexity, bool cycle) const;
    // Searches the cycles through source (an "on" node) into found_ and the
    // forcing chain from it into chainTarget_.
    void SearchCycles(Node source);
    // The first node whose twin is source (an "off" node), or -1.
    std::int32_t SearchForcingChain(Node source);
    std::int32_t Produce(Node node, std::uint8_t cause, std::int32_t parent);
    bool IsAncestor(std::int32_t child, Node node) const;

    // Links read in place: count of them from links on.
    struct LinkSpan {
        const Link* links;
        int count;
    };
    // A start that may arrive somewhere, as the XY pass's links tell:
    // at a cycle, at its twin from "on" (removal) or from "off" (placement).
    struct Start {
        Node on;
        bool cycle;
        bool removal;
        bool placement;
    };
    // Into starts_: the starts where some pass may arrive.
    void FindStarts();
    // The strong links of an "off" node in this pass, among the XY pass's.
    LinkSpan StrongOf(Node off) const;
    // The weak links of an "on" node in this pass, found at its first use in a search.
    LinkSpan WeakOf(Node on);
    // The "off" nodes pool node "from" (an "on" node) leads to in this pass.
    LinkSpan OffsOf(std::int32_t from);
    // The "on" nodes pool node "from" (an "off" node) leads to in this pass.
    LinkSpan OnsOf(std::int32_t from) const;
    void AddCycleHint(std::int32_t end);
    void AddChainHint(std::int32_t target);
    // The complexity of the chain ending at end, and its path from the start in path_.
    int TracePath(std::int32_t end);
    // Keeps the hint with its rule parents (all kept) or its branch, pattern
    // and text up to the conclusion (best only), which conclude ends.
    template <typename Conclude>
    void Keep(const ChainHint& hint, Conclude conclude);

    const CandidateGrid* grid_ = nullptr;
    const CandidateGrid* ruleBase_ = nullptr;
    HintCollector* out_ = nullptr;
    LinkRules rules_;
    // Each candidate's links in this pass, by candidate (node / 2).
    nurvo::fixed_size_array<CELL_COUNT * 9, StrongLinks, 0> strongLinks_;
    // Weak links by the cell rule too, those first; cellLinks_ counts them.
    nurvo::fixed_size_array<CELL_COUNT * 9, WeakLinks, 0> weakLinks_;
    nurvo::fixed_size_array<CELL_COUNT * 9, std::uint8_t, 0> cellLinks_;
    // By candidate: the search (stamp_) its weak links were found for.
    nurvo::fixed_size_array<CELL_COUNT * 9, std::uint32_t, 0> weakStamps_;
    std::uint32_t stamp_ = 0;
    ArrivalFilter arrival_;
    std::vector<Start> starts_;
    std::int32_t chainTarget_ = -1;
    std::vector<PoolNode> pool_;
    std::size_t poolSize_ = 0;
    std::vector<std::int32_t> pendingOn_;
    std::vector<std::int32_t> pendingOff_;
    std::vector<std::int32_t> found_;
    std::vector<std::int32_t> path_;
    std::vector<Node> pathNodes_;
    NodeSet closing_;
    NodeSet toOn_;
    NodeSet toOff_;
    NodeSet seen_;
};

}  // namespace chains
}  // namespace rating

#endif
