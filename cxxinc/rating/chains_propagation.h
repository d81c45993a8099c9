// Full propagation of an assumption: from a starting node, every node that
// follows by the chain rules, "on" nodes before "off" nodes, until nothing new
// follows or a candidate is found both on and off. In dynamic mode every
// processed "off" node is deleted from a working copy of the grid; from level 1
// on, advanced rules then run on that copy when nothing else follows.
//
// A branch is its own queue: the nodes reached are appended in order to
// onOrder or offOrder, and the propagator's heads walk them, any "on" node
// before the next "off" node:
//
//   onOrder   [start] [on] [on] [on] ...        onHead_ -> next "on" to process
//   offOrder  [off] [off] [off] [off] ...        offHead_ -> next "off" to process
//   records   indexed by node (0..1457, see chains_nodes.h), plus CONFLICT for
//             the clashing node: first parent inline, more parents as a run
//             of the shared parents list, the cause, a nested chain or -1
//   known     the nodes reached (a NodeSet)
//
// A BranchPool keeps branches of one search for reuse; nothing is freed
// between propagations.
#ifndef RATING_CHAINS_PROPAGATION_H
#define RATING_CHAINS_PROPAGATION_H

#include <cstdint>
#include <memory>
#include <vector>

#include "cancellation.h"
#include "rating/chains_hints.h"
#include "rating/chains_links.h"
#include "rating/chains_nodes.h"
#include "rating/grid.h"

namespace rating {
namespace chains {

// What one propagation reached and how: each node keeps its first derivation
// (its parents, first the node it came from). Owns its storage; refilled by
// each propagation, so it allocates only while its parent list grows.
struct Branch {
    // The record of the clashing node that is not kept in the branch.
    static constexpr int CONFLICT = NODE_COUNT;
    static constexpr int RECORDS = NODE_COUNT + 1;

    // A nested chain hint used as an advanced inference in this branch: its
    // complexity. Each counts on its own, even where another branch used a
    // hint with the same removals.
    struct NestedChain {
        int complexity;
    };

    NodeSet known;
    // The nodes reached, in the order they were reached.
    nurvo::fixed_size_array<NODE_COUNT / 2, Node, 0> onOrder;
    nurvo::fixed_size_array<NODE_COUNT / 2, Node, 0> offOrder;
    int onCount = 0;
    int offCount = 0;
    // How a node was reached: its parents (a single one in the record, more
    // in parents), its cause, and for an advanced node its nested chain in
    // nestedChains (else -1).
    struct Record {
        std::uint32_t parentStart;
        std::uint16_t parentCount;
        Node singleParent;
        std::uint8_t cause;
        std::int16_t nested;
    };
    nurvo::fixed_size_array<RECORDS, Record, 0> records;
    std::vector<Node> parents;
    std::vector<NestedChain> nestedChains;
    // A contradiction: conflictOn and conflictOff are both reached; the one
    // equal to conflictNew is not kept (its record is CONFLICT).
    bool contradiction = false;
    Node conflictOn = 0;
    Node conflictOff = 0;
    Node conflictNew = 0;

    void Reset();
    int RecordOf(Node n) const { return contradiction && n == conflictNew ? CONFLICT : n; }
    bool Reached(Node n) const { return known.Contains(n); }
    const Node* ParentsOf(int record) const
    {
        const Record& entry = records[record];
        return entry.parentCount == 1 ? &entry.singleParent : parents.data() + entry.parentStart;
    }
    int ParentCountOf(int record) const { return records[record].parentCount; }
};

// Branches kept for reuse: handed out in turn, all taken back at once. Owns
// them; grows to the most branches one search needed.
class BranchPool {
public:
    // All branches free again.
    void Reset() { used_ = 0; }
    Branch& Next();

private:
    std::vector<std::unique_ptr<Branch>> branches_;
    std::size_t used_ = 0;
};

// Counts the distinct nodes a node of a branch derives from (itself included)
// and collects the nested chains among them. Owns its scratch; reusable.
class AncestorCounter {
public:
    // Forgets the nested chains collected so far (call once per hint).
    void StartHint()
    {
        nestedSeen_.clear();
        nestedComplexity_ = 0;
    }
    int Count(const Branch& branch, int record, Node node);
    // The summed complexity of the distinct nested chains (each branch's
    // own) met since StartHint.
    int NestedComplexity() const { return nestedComplexity_; }

private:
    struct NestedUse {
        const Branch* branch;
        int index;
    };

    NodeSet visited_;
    nurvo::fixed_size_array<NODE_COUNT + 1, std::int16_t, 0> stack_;
    std::vector<NestedUse> nestedSeen_;
    int nestedComplexity_ = 0;
};

class AdvancedRules;

struct PropagationMode {
    bool dynamic = false;
    // The cell rule (a cell's other candidates off, a bivalue cell's other digit on); off in Nishio.
    bool cellRule = true;
    // 0 plain; 1 with pointing, claiming, pairs and X-Wings; 2-5 also nested chains.
    int level = 0;
};

// Runs propagations in one mode. Owns its working grid, queues and the nested
// searches of its level; reusable across grids.
class Propagator {
public:
    explicit Propagator(PropagationMode mode);
    ~Propagator();
    Propagator(const Propagator&) = delete;
    Propagator& operator=(const Propagator&) = delete;

    // A new grid for the propagations that follow (a static propagation
    // keeps the links it finds on the grid until then).
    void Start();
    // Propagates start on grid into branch.
    void Run(const CandidateGrid& grid, Node start, Branch& branch, const Cancellation& cancel);

private:
    // A static propagation: grid itself gives the links, found once each since Start.
    void RunStatic(const CandidateGrid& grid, Branch& branch);
    const WeakLinks& WeakLinksOf(const CandidateGrid& grid, Node on);
    const StrongLinks& StrongLinksOf(const CandidateGrid& grid, Node off);
    // Keeps node in branch with the given parents; false and a contradiction
    // when its twin is known (advanced nodes are kept regardless).
    bool Reach(Branch& branch, Node node, const Node* parents, int parentCount, std::uint8_t cause);
    bool RunAdvanced(Branch& branch, const Cancellation& cancel);

    PropagationMode mode_;
    CandidateGrid work_;
    const CandidateGrid* initial_ = nullptr;
    // The next "on" and "off" nodes of the branch to process (its reached lists are the queues).
    int onHead_ = 0;
    int offHead_ = 0;
    std::unique_ptr<AdvancedRules> advanced_;
    // By candidate: the links of a static propagation, and the grid (stamp_) they were found on.
    nurvo::fixed_size_array<CELL_COUNT * 9, WeakLinks, 0> weakLinks_;
    nurvo::fixed_size_array<CELL_COUNT * 9, StrongLinks, 0> strongLinks_;
    nurvo::fixed_size_array<CELL_COUNT * 9, std::uint32_t, 0> weakStamps_;
    nurvo::fixed_size_array<CELL_COUNT * 9, std::uint32_t, 0> strongStamps_;
    std::uint32_t stamp_ = 0;
};

// Writes into path (room for NODE_COUNT + 1) the chain from the branch's
// start to node (at record) along first parents; returns its length.
int TracePath(const Branch& branch, int record, Node node, Node* path);

}  // namespace chains
}  // namespace rating

#endif
