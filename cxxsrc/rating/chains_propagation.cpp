/*
 * Follows the consequences of assuming one node until nothing new follows or a node and its twin
 * clash. Propagator::Run fills a Branch with the known nodes, two queues in order of discovery and
 * a record of parents for each node. In static mode the links come from caches that Start
 * invalidates; in dynamic mode they are found afresh in a working grid that loses candidates on
 * the way, with advanced rules as a last resort. AncestorCounter and TracePath later read the
 * parent records to measure and show a chain.
 */
#include "rating/chains_propagation.h"

#include <algorithm>

#include "rating/chains_advanced.h"
#include "rating/chains_links.h"

namespace rating {
namespace chains {

// The records are left as they are: known tells which of them belong to this run.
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

// Counts the distinct nodes that node rests on, itself included, by a depth-first walk over the
// parent records. The record is passed apart from the node because a clashing node has its parents
// under CONFLICT.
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
            bool seen = false;
            for (std::size_t i = 0; i < nestedSeen_.size() && !seen; ++i) {
                seen = nestedSeen_[i].branch == &branch && nestedSeen_[i].index == node.nested;
            }
            // nestedSeen_ is not cleared here, so a nested chain shared by several counts adds its
            // complexity once.
            if (!seen) {
                nestedSeen_.push_back(NestedUse{&branch, node.nested});
                nestedComplexity_ += branch.nestedChains[static_cast<std::size_t>(node.nested)].complexity;
            }
        }
        const Node* parents = branch.ParentsOf(current);
        for (int i = 0; i < node.parentCount; ++i) {
            const Node parent = parents[i];
            if (!visited_.Contains(parent)) {
                visited_.Add(parent);
                ++count;
                // A node also serves as the index of its record. Each is marked before it is
                // pushed, so it enters the stack at most once.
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

// Defined here because destroying the unique_ptr needs the complete AdvancedRules type.
Propagator::~Propagator() = default;

// Records node with its parents and queues it, or returns false on a clash. Callers must check
// that node is not yet known, or it would be queued twice.
inline bool Propagator::Reach(Branch& branch, Node node, const Node* parents, int parentCount, std::uint8_t cause)
{
    const bool clash = cause != CAUSE_ADVANCED && branch.known.Contains(Twin(node));
    // A clash gets its own record, which leaves the twin's record intact so that both sides of the
    // contradiction can be traced.
    const int record = clash ? Branch::CONFLICT : node;
    Branch::Record& entry = branch.records.data()[record];
    entry.parentCount = static_cast<std::uint16_t>(parentCount);
    entry.cause = cause;
    entry.nested = -1;
    // A single parent is stored in the record itself; none or several take a slice of the branch's
    // shared parents list.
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
    // The first parent is the "off" node being processed, the others are candidates deleted
    // earlier.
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

// A new stamp makes the cached links stale without touching them. The caches are indexed by
// candidate and know nothing of the grid, so this must run before a static propagation on changed
// candidates.
void Propagator::Start()
{
    // After a wrap to zero, old stamps could match again, so they are wiped and counting restarts
    // at 1.
    if (++stamp_ == 0) {
        weakStamps_.fill(0);
        strongStamps_.fill(0);
        stamp_ = 1;
    }
}

const WeakLinks& Propagator::WeakLinksOf(const CandidateGrid& grid, Node on)
{
    const int candidate = on / 2;
    WeakLinks& links = weakLinks_.data()[candidate];
    if (weakStamps_.data()[candidate] != stamp_) {
        weakStamps_.data()[candidate] = stamp_;
        FindWeakLinks(grid, on, LinkRules{mode_.cellRule, true}, links);
    }
    return links;
}

const StrongLinks& Propagator::StrongLinksOf(const CandidateGrid& grid, Node off)
{
    const int candidate = off / 2;
    StrongLinks& links = strongLinks_.data()[candidate];
    if (strongStamps_.data()[candidate] != stamp_) {
        strongStamps_.data()[candidate] = stamp_;
        FindStrongLinks(grid, off, LinkRules{mode_.cellRule, true}, links);
    }
    return links;
}

// Takes an "off" node only when no "on" node is waiting. New nodes join the end of their queue,
// and the first clash ends the run.
void Propagator::RunStatic(const CandidateGrid& grid, Branch& branch)
{
    for (;;) {
        if (onHead_ < branch.onCount) {
            const Node on = branch.onOrder.data()[onHead_++];
            const WeakLinks& weak = WeakLinksOf(grid, on);
            for (int i = 0; i < weak.count; ++i) {
                const Link& link = weak.links.data()[i];
                if (!branch.known.Contains(link.node) && !Reach(branch, link.node, &on, 1, link.cause)) {
                    return;
                }
            }
        } else if (offHead_ < branch.offCount) {
            const Node off = branch.offOrder.data()[offHead_++];
            // Each "on" node is listed once, so one kept leaves the others unknown as they were.
            const StrongLinks& strong = StrongLinksOf(grid, off);
            for (int i = 0; i < strong.count; ++i) {
                const Link& link = strong.links.data()[i];
                if (!branch.known.Contains(link.node) && !Reach(branch, link.node, &off, 1, link.cause)) {
                    return;
                }
            }
        } else {
            return;
        }
    }
}

void Propagator::Run(const CandidateGrid& grid, Node start, Branch& branch, const Cancellation& cancel)
{
    cancel.Check();
    branch.Reset();
    onHead_ = offHead_ = 0;
    Reach(branch, start, nullptr, 0, CAUSE_ASSUMED);
    if (!mode_.dynamic) {
        RunStatic(grid, branch);
        return;
    }
    // A dynamic propagation deletes each "off" node it processes from its working grid.
    work_ = grid;
    const CandidateGrid& links = work_;
    initial_ = &grid;
    nurvo::fixed_size_array<MAX_STRONG_LINKS, Consequence, 0> consequences;
    const LinkRules rules{mode_.cellRule, true};
    StrongLinks strong;
    for (;;) {
        if (onHead_ < branch.onCount) {
            const Node on = branch.onOrder[onHead_++];
            // The visitor cannot stop the enumeration, so the flag keeps later links from
            // overwriting the recorded conflict.
            bool clash = false;
            ForEachWeakLink(links, on, rules, [&](const Link& link) {
                if (!clash && !branch.known.Contains(link.node)) {
                    clash = !Reach(branch, link.node, &on, 1, link.cause);
                }
            });
            if (clash) {
                return;
            }
        } else if (offHead_ < branch.offCount) {
            const Node off = branch.offOrder[offHead_++];
            // A known node adds nothing: it is neither listed nor given its parents.
            FindStrongLinks(links, off, rules, strong);
            int count = 0;
            for (int i = 0; i < strong.count; ++i) {
                const Link& link = strong.links.data()[i];
                if (branch.known.Contains(link.node)) {
                    continue;
                }
                Consequence& consequence = consequences[count++];
                consequence.node = link.node;
                consequence.cause = link.cause;
                consequence.parents[0] = off;
                consequence.parentCount = 1;
                ForEachDeletedPremise(*initial_, work_, link.node, link.cause,
                                      [&](Node deleted) { consequence.parents[consequence.parentCount++] = deleted; });
            }
            // The removal waits until the consequences and their premises are collected: off is
            // already their first parent and must not turn up again as a deleted candidate.
            work_.Remove(NodeCell(off), NodeDigit(off));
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
    // Without captures the lambda converts to the plain function pointer that BranchSink takes, so
    // the propagator and branch travel through the context.
    auto reach = [](void* raw, Node off, const Node* parents, int parentCount, std::int16_t nested) {
        Context& c = *static_cast<Context*>(raw);
        c.self->Reach(*c.branch, off, parents, parentCount, CAUSE_ADVANCED);
        // This must follow Reach, which resets nested to -1. Advanced nodes never count as a
        // clash, so the record is the one at off.
        c.branch->records[off].nested = nested;
        return true;
    };
    BranchSink sink(branch, reach, &context);
    // The sink drops nodes that are already known, so only a growth in the queues shows progress.
    const int before = branch.onCount + branch.offCount;
    advanced_->Run(*initial_, work_, branch, sink, cancel);
    return branch.onCount + branch.offCount > before;
}

// Follows just the first parent of each record from node back to the start, then reverses the
// result: C, B, A becomes A, B, C with length 3. The caller's buffer must have room for each
// distinct node on the way.
int TracePath(const Branch& branch, int record, Node node, Node* path)
{
    int length = 0;
    path[length++] = node;
    NodeSet seen;
    seen.Add(node);
    while (branch.ParentCountOf(record) > 0) {
        const Node parent = branch.ParentsOf(record)[0];
        // Stopping at a repeated node bounds the walk even if the parents form a circle.
        if (seen.Contains(parent)) {
            break;
        }
        seen.Add(parent);
        path[length++] = parent;
        record = parent;
    }
    std::reverse(path, path + length);
    return length;
}

}  // namespace chains
}  // namespace rating
