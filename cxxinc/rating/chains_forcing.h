// Forcing chains built on full propagation: Nishio and dynamic contradictions,
// dynamic double forcing, and cell and region forcing chains, static or
// dynamic, at every nesting level. Owns its propagator and branches; reusable.
#ifndef RATING_CHAINS_FORCING_H
#define RATING_CHAINS_FORCING_H

#include <memory>

#include "cancellation.h"
#include "rating/chains_hints.h"
#include "rating/chains_propagation.h"

namespace rating {
namespace chains {

struct ForcingMode {
    bool nishio = false;
    bool dynamic = false;
    int level = 0;
};

class ForcingChainer {
public:
    // pool: where the "on" branches of a search are kept (shared by searches
    // that never run inside each other); null for a pool of its own.
    ForcingChainer(ForcingMode mode, BranchPool* pool);
    ~ForcingChainer();
    ForcingChainer(const ForcingChainer&) = delete;
    ForcingChainer& operator=(const ForcingChainer&) = delete;

    // Collects the hints of grid into out. ruleBase: for a nested search, the
    // grid the enclosing propagation started from; null otherwise.
    void Run(const CandidateGrid& grid, const CandidateGrid* ruleBase, HintCollector& out, const Cancellation& cancel);

private:
    // One end of a hint: a node reached in a branch.
    struct Target {
        const Branch* branch;
        Node node;
    };

    // The propagation of "digit on in cell", made once per search.
    const Branch& OnBranch(Cell cell, Digit digit, const Cancellation& cancel);
    // Region forcing chains of digit in the houses where cell is its first position.
    void FindRegionChains(Cell cell, Digit digit, const Branch& on, const Cancellation& cancel);
    // Cell forcing chains from the current cell's branches.
    void FindCellChains(int branchCount);
    // Rates and keeps a hint concluding conclusion from targets.
    void AddHint(ChainKind kind, Node conclusion, const Target* targets, int targetCount, const char* technique);
    // Appends to the collector the deleted candidates the "on" nodes node derives from rest on.
    void AppendRuleParents(const Branch& branch, int record, Node node);
    // Adds to pattern the candidates of node and of every node it derives from in branch.
    void AddDerivation(const Branch& branch, int record, Node node, CandidateSet& pattern);

    ForcingMode mode_;
    double base_;
    Propagator propagator_;
    AncestorCounter counter_;
    BranchPool ownPool_;
    BranchPool* pool_;
    // The pool branch of each candidate's "on" propagation in this search, else null.
    nurvo::fixed_size_array<CELL_COUNT * 9, const Branch*, 0> onBranches_;
    // The current cell's "on" branches, one per candidate, and the "off" branch.
    nurvo::fixed_size_array<9, const Branch*, 0> cellBranches_;
    std::unique_ptr<Branch> offBranch_;
    const CandidateGrid* grid_ = nullptr;
    const CandidateGrid* ruleBase_ = nullptr;
    HintCollector* out_ = nullptr;
    nurvo::fixed_size_array<10, Target, 0> targets_;
    // The nodes every branch of a cell, a region or an assumption's two reaches.
    NodeSet common_;
    nurvo::fixed_size_array<NODE_COUNT + 1, std::int16_t, 0> stack_;
    nurvo::fixed_size_array<NODE_COUNT + 1, Node, 0> path_;
};

}  // namespace chains
}  // namespace rating

#endif
