#include "rating/chains_propagation.h"

#include "rating/chains_advanced.h"

namespace rating {
namespace chains {

void Branch::Reset()
{
    known.Clear();
    onCount = 0;
    offCount = 0;
    parents.clear();
    nestedChains.clear();
    contradiction = false;
}

Branch& BranchPool::Next()
{
    if (used_ == branches_.size()) {
        branches_.push_back(std::make_unique<Branch>());
    }
    return *branches_[used_++];
}

int AncestorCounter::Count(const Branch& branch, int record, Node node)
{
    visited_.Clear();
    visited_.Add(node);
    int count = 1;
    int depth = 0;
    stack_[depth++] = static_cast<std::int16_t>(record);
    while (depth > 0) {
        const int current = stack_[--depth];
        const Branch::Record& node = branch.records[current];
        if (node.nested >= 0) {
            const Branch::NestedChain& chain = branch.nestedChains[static_cast<std::size_t>(node.nested)];
            bool seen = false;
            for (int i = 0; i < nestedCount_ && !seen; ++i) {
                seen = nestedSeen_[i] == chain.removalsHash;
            }
            if (!seen && nestedCount_ < static_cast<int>(nestedSeen_.size())) {
                nestedSeen_[nestedCount_++] = chain.removalsHash;
                nestedComplexity_ += chain.complexity;
            }
        }
        const Node* parents = branch.ParentsOf(current);
        for (int i = 0; i < node.parentCount; ++i) {
            const Node parent = parents[i];
            if (!visited_.Contains(parent)) {
                visited_.Add(parent);
                ++count;
                stack_[depth++] = static_cast<std::int16_t>(parent);
            }
        }
    }
    return count;
}

Propagator::Propagator(PropagationMode mode) : mode_(mode)
{
    if (mode.level > 0) {
        advanced_ = std::make_unique<AdvancedRules>(mode.level);
    }
}

Propagator::~Propagator() = default;

inline bool Propagator::Reach(Branch& branch, Node node, const Node* parents, int parentCount, std::uint8_t cause)
{
    const bool clash = cause != CAUSE_ADVANCED && branch.known.Contains(Twin(node));
    const int record = clash ? Branch::CONFLICT : node;
    Branch::Record& entry = branch.records.data()[record];
    entry.parentCount = static_cast<std::uint16_t>(parentCount);
    entry.cause = cause;
    entry.nested = -1;
    if (parentCount == 1) {
        entry.singleParent = parents[0];
    } else {
        entry.parentStart = static_cast<std::uint32_t>(branch.parents.size());
        branch.parents.insert(branch.parents.end(), parents, parents + parentCount);
    }
    if (clash) {
        branch.contradiction = true;
        branch.conflictNew = node;
        branch.conflictOn = IsOn(node) ? node : Twin(node);
        branch.conflictOff = Twin(branch.conflictOn);
        return false;
    }
    branch.known.Add(node);
    if (IsOn(node)) {
        branch.onOrder.data()[branch.onCount++] = node;
    } else {
        branch.offOrder.data()[branch.offCount++] = node;
    }
    return true;
}

namespace {

// An "on" node that follows from an "off" one, with its parents.
struct Consequence {
    Node node;
    std::uint8_t cause;
    int parentCount;
    nurvo::fixed_size_array<10, Node, 0> parents;
};

// The advanced rules' nodes go straight into the branch.
class BranchSink : public AdvancedRules::Sink {
public:
    BranchSink(Branch& branch, bool (*reach)(void*, Node, const Node*, int, std::int16_t), void* context)
        : branch_(branch), reach_(reach), context_(context)
    {
    }
    void Emit(Node off, const Node* parents, int parentCount, std::int16_t nested) override
    {
        if (!branch_.known.Contains(off)) {
            reach_(context_, off, parents, parentCount, nested);
        }
    }

private:
    Branch& branch_;
    bool (*reach_)(void*, Node, const Node*, int, std::int16_t);
    void* context_;
};

}  // namespace

void Propagator::Run(const CandidateGrid& grid, Node start, Branch& branch, const Cancellation& cancel)
{
    cancel.Check();
    branch.Reset();
    // A static propagation reads grid itself: it deletes nothing.
    if (mode_.dynamic) {
        work_ = grid;
    }
    const CandidateGrid& links = mode_.dynamic ? work_ : grid;
    initial_ = &grid;
    onHead_ = offHead_ = 0;
    Reach(branch, start, nullptr, 0, CAUSE_ASSUMED);
    nurvo::fixed_size_array<4, Consequence, 0> consequences;
    for (;;) {
        if (onHead_ < branch.onCount) {
            const Node on = branch.onOrder[onHead_++];
            const Cell cell = NodeCell(on);
            const Digit digit = NodeDigit(on);
            if (mode_.cellRule) {
                const Digits others = static_cast<Digits>(links.Candidates(cell) & ~DigitBit(digit));
                for (unsigned bits = others; bits != 0; bits &= bits - 1U) {
                    const Node off = MakeNode(cell, static_cast<Digit>(__builtin_ctz(bits) + 1), false);
                    if (!branch.known.Contains(off) && !Reach(branch, off, &on, 1, CAUSE_CELL)) {
                        return;
                    }
                }
            }
            bool clash = false;
            ForEachPeerWith(links, cell, digit, [&](Cell peer) {
                const Node off = MakeNode(peer, digit, false);
                if (!clash && !branch.known.Contains(off)) {
                    clash = !Reach(branch, off, &on, 1, CAUSE_WEAK_HOUSE);
                }
            });
            if (clash) {
                return;
            }
        } else if (offHead_ < branch.offCount) {
            const Node off = branch.offOrder[offHead_++];
            const Cell cell = NodeCell(off);
            const Digit digit = NodeDigit(off);
            int count = 0;
            const Digits candidates = links.Candidates(cell);
            // A known node adds nothing: it is neither listed nor given its parents.
            if (mode_.cellRule && CountBits(candidates) == 2) {
                const Digits rest = static_cast<Digits>(candidates & ~DigitBit(digit));
                const Node on = MakeNode(cell, static_cast<Digit>(__builtin_ctz(rest) + 1), true);
                if (!branch.known.Contains(on)) {
                    Consequence& consequence = consequences[count++];
                    consequence.node = on;
                    consequence.cause = CAUSE_CELL;
                    consequence.parents[0] = off;
                    consequence.parentCount = 1;
                    if (mode_.dynamic) {
                        const unsigned deleted = initial_->Candidates(cell) & ~candidates;
                        for (unsigned bits = deleted; bits != 0; bits &= bits - 1U) {
                            consequence.parents[consequence.parentCount++] =
                                MakeNode(cell, static_cast<Digit>(__builtin_ctz(bits) + 1), false);
                        }
                    }
                }
            }
            for (int k = 0; k < 3; ++k) {
                const House house = HouseOf(cell, k);
                const std::uint16_t positions = links.Positions(house, digit);
                if (CountBits(positions) != 2) {
                    continue;
                }
                const unsigned rest = positions & ~(1U << IndexInHouse(cell, k));
                const Node on = MakeNode(CellOfHouse(house, __builtin_ctz(rest)), digit, true);
                bool listed = branch.known.Contains(on);
                for (int i = 0; i < count; ++i) {
                    listed = listed || consequences[i].node == on;
                }
                if (listed) {
                    continue;
                }
                Consequence& consequence = consequences[count++];
                consequence.node = on;
                consequence.cause = house;
                consequence.parents[0] = off;
                consequence.parentCount = 1;
                if (mode_.dynamic) {
                    const unsigned deleted = initial_->Positions(house, digit) & ~positions;
                    for (unsigned bits = deleted; bits != 0; bits &= bits - 1U) {
                        consequence.parents[consequence.parentCount++] =
                            MakeNode(CellOfHouse(house, __builtin_ctz(bits)), digit, false);
                    }
                }
            }
            if (mode_.dynamic) {
                work_.Remove(cell, digit);
            }
            for (int i = 0; i < count; ++i) {
                const Consequence& consequence = consequences[i];
                if (!Reach(branch, consequence.node, consequence.parents.data(), consequence.parentCount,
                           consequence.cause)) {
                    return;
                }
            }
        } else if (mode_.level == 0 || !RunAdvanced(branch, cancel)) {
            return;
        }
    }
}

bool Propagator::RunAdvanced(Branch& branch, const Cancellation& cancel)
{
    struct Context {
        Propagator* self;
        Branch* branch;
    } context{this, &branch};
    auto reach = [](void* raw, Node off, const Node* parents, int parentCount, std::int16_t nested) {
        Context& c = *static_cast<Context*>(raw);
        c.self->Reach(*c.branch, off, parents, parentCount, CAUSE_ADVANCED);
        c.branch->records[off].nested = nested;
        return true;
    };
    BranchSink sink(branch, reach, &context);
    const int before = branch.onCount + branch.offCount;
    advanced_->Run(*initial_, work_, branch, sink, cancel);
    return branch.onCount + branch.offCount > before;
}

void AppendPath(ChainBranch& path, const Branch& branch, int record, Node node)
{
    nurvo::fixed_size_array<NODE_COUNT + 1, Node, 0> reversed;
    int length = 0;
    reversed[length++] = node;
    NodeSet seen;
    seen.Add(node);
    while (branch.ParentCountOf(record) > 0) {
        const Node parent = branch.ParentsOf(record)[0];
        if (seen.Contains(parent)) {
            break;
        }
        seen.Add(parent);
        reversed[length++] = parent;
        record = parent;
    }
    for (int i = length - 1; i >= 0; --i) {
        Extend(path, reversed[i]);
    }
}

}  // namespace chains
}  // namespace rating
