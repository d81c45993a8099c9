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
    explicit ForcingChainer(ForcingMode mode);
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

    void FindRegionChains(Cell cell, Digit digit, const Branch& on, const Cancellation& cancel);
    void FindCellChains(Cell cell, int branchCount);
    // Rates and keeps a hint concluding conclusion from targets.
    void AddHint(ChainKind kind, Node conclusion, const Target* targets, int targetCount, const char* technique);
    void AppendRuleParents(const Branch& branch, int record, Node node);

    ForcingMode mode_;
    double base_;
    Propagator propagator_;
    AncestorCounter counter_;
    // The "on" branch of each candidate of the cell, its "off" branch, and each region position's.
    std::unique_ptr<Branch[]> onBranches_;
    std::unique_ptr<Branch> offBranch_;
    std::unique_ptr<Branch[]> regionBranches_;
    const CandidateGrid* grid_ = nullptr;
    const CandidateGrid* ruleBase_ = nullptr;
    HintCollector* out_ = nullptr;
    nurvo::fixed_size_array<10, Target, 0> targets_;
    NodeSet seen_;
    nurvo::fixed_size_array<NODE_COUNT + 1, std::int16_t, 0> stack_;
};

}  // namespace chains
}  // namespace rating

#endif
