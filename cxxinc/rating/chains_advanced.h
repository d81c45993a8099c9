// The advanced rules of a propagation from level 1 on: pointing and claiming,
// hidden pairs, naked pairs and X-Wings on the propagation's working grid, and
// from level 2 on nested chain searches. Each of their hints that rests on
// candidates the propagation deleted becomes a set of "off" nodes whose
// parents are those candidates. Owns the nested searches; reusable.
#ifndef RATING_CHAINS_ADVANCED_H
#define RATING_CHAINS_ADVANCED_H

#include <cstdint>
#include <memory>

#include "cancellation.h"
#include "rating/chains_hints.h"
#include "rating/chains_propagation.h"

namespace rating {
namespace chains {

class StaticChainer;
class ForcingChainer;

class AdvancedRules {
public:
    // Receives the nodes a rule yields.
    class Sink {
    public:
        virtual void Emit(Node off, const Node* parents, int parentCount, std::int16_t nested) = 0;

    protected:
        ~Sink() = default;
    };

    explicit AdvancedRules(int level);
    ~AdvancedRules();
    AdvancedRules(const AdvancedRules&) = delete;
    AdvancedRules& operator=(const AdvancedRules&) = delete;

    // Runs the rules in order on current (initial: the grid the propagation
    // started from) until one yields a usable hint, emitting the removals of
    // every usable hint of that rule. True when a rule yielded.
    bool Run(const CandidateGrid& initial, const CandidateGrid& current, Branch& branch, Sink& sink,
             const Cancellation& cancel);

private:
    // Emits the removals with the parents set, if any; false without parents.
    bool Emit(const CandidateSet& removals, Sink& sink, std::int16_t nested);
    bool EmitPositions(House house, unsigned positions, Digit d, Sink& sink);
    void EmitDigits(Cell c, unsigned digits, Sink& sink);
    void EmitNode(Node off, Sink& sink);
    // Appends to the parents the "off" nodes of d at the positions of house.
    void SetParents(House house, unsigned positions, Digit d);
    bool RunLocking(const CandidateGrid& initial, const CandidateGrid& current, Sink& sink);
    bool RunHiddenPairs(const CandidateGrid& initial, const CandidateGrid& current, Sink& sink);
    bool RunNakedPairs(const CandidateGrid& initial, const CandidateGrid& current, Sink& sink);
    bool RunXWings(const CandidateGrid& initial, const CandidateGrid& current, Sink& sink);
    // Emits the usable hints of a nested search (run(), filling collector_,
    // unless the memo keeps its hints for these grids).
    template <typename Search>
    bool RunNested(int search, const CandidateGrid& initial, const CandidateGrid& current, Branch& branch, Sink& sink,
                   Search run);

    // What the propagation deleted: by house the digits that lost a
    // position, and the cells that lost a candidate.
    nurvo::fixed_size_array<HOUSE_COUNT, Digits, 0> changedDigits_;
    CellSet changedCells_;
    // The deleted candidates a hint rests on, as "off" nodes.
    nurvo::fixed_size_array<NODE_COUNT / 2, Node, 0> parents_;
    int parentCount_ = 0;
    std::unique_ptr<StaticChainer> staticChains_;
    std::unique_ptr<ForcingChainer> multipleChains_;
    std::unique_ptr<ForcingChainer> dynamicChains_;
    std::unique_ptr<ForcingChainer> nestedChains_;
    HintCollector collector_;
};

}  // namespace chains
}  // namespace rating

#endif
