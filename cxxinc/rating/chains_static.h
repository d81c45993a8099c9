// Cycles and forcing chains on a fixed grid, in three passes: house links
// only (X), bivalue-cell links only (Y), and both (XY). Every node keeps one
// parent. Owns its node pool and queues; reusable across grids.
#ifndef RATING_CHAINS_STATIC_H
#define RATING_CHAINS_STATIC_H

#include <cstdint>
#include <vector>

#include "cancellation.h"
#include "rating/chains_hints.h"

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

    // False when no hint of the current pass with this complexity would be kept.
    bool Worth(int complexity, bool cycle) const;
    // Searches the cycles through source (an "on" node) into found_ and the
    // forcing chain from it into chainTarget_.
    void SearchCycles(Node source);
    // The first node whose twin is source (an "off" node), or -1.
    std::int32_t SearchForcingChain(Node source);
    std::int32_t Produce(Node node, std::uint8_t cause, std::int32_t parent);
    bool IsAncestor(std::int32_t child, Node node) const;
    // The nodes a link leads to, with their causes.
    struct Links {
        std::uint8_t count;
        nurvo::fixed_size_array<28, Node, 0> nodes;
        nurvo::fixed_size_array<28, std::uint8_t, 0> causes;
    };
    struct StrongLinks {
        std::uint8_t count;
        nurvo::fixed_size_array<4, Node, 0> nodes;
        nurvo::fixed_size_array<4, std::uint8_t, 0> causes;
    };

    // Starts a pass: the weak links found so far are forgotten.
    void NextPass();
    // The "off" nodes pool node "from" (an "on" node) leads to in this pass,
    // found on first use and kept for the pass.
    const Links& OffsOf(std::int32_t from);
    // The "on" nodes pool node "from" (an "off" node) leads to in this pass.
    const StrongLinks& OnsOf(std::int32_t from) const;
    // The "on" nodes each candidate's "off" node leads to in this pass.
    void ComputeStrongLinks();
    void AddCycleHint(std::int32_t end);
    void AddChainHint(std::int32_t target);
    // The complexity of the chain ending at end, and its path from the start in path_.
    int TracePath(std::int32_t end);
    void AppendRuleParents(const PoolNode& node);
    // Clears detail and writes the path traced (path_) as its one branch, its
    // pattern and its text up to the conclusion: "a -> b -> ... -> z => ".
    void WritePath(ChainDetail& detail) const;

    const Geometry& geometry_ = Geometry::Get();
    const CandidateGrid* grid_ = nullptr;
    const CandidateGrid* ruleBase_ = nullptr;
    HintCollector* out_ = nullptr;
    bool cellLinks_ = false;
    bool houseLinks_ = false;
    nurvo::fixed_size_array<CELL_COUNT * 9, StrongLinks, 0> strongLinks_;
    // A candidate's weak links, valid when its weakLinksPass_ is pass_.
    nurvo::fixed_size_array<CELL_COUNT * 9, Links, 0> weakLinks_;
    nurvo::fixed_size_array<CELL_COUNT * 9, std::uint32_t, 0> weakLinksPass_;
    std::uint32_t pass_ = 0;
    std::int32_t chainTarget_ = -1;
    std::vector<PoolNode> pool_;
    std::size_t poolSize_ = 0;
    std::vector<std::int32_t> pendingOn_;
    std::vector<std::int32_t> pendingOff_;
    std::vector<std::int32_t> found_;
    std::vector<std::int32_t> path_;
    NodeSet closing_;
    NodeSet toOn_;
    NodeSet toOff_;
    NodeSet seen_;
};

}  // namespace chains
}  // namespace rating

#endif
