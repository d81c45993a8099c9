/*
 * Assumes candidates on or off, propagates each assumption into a Branch, and reports
 * contradictions and nodes that several branches have in common. Run goes through the cells, gets
 * "on" branches from a cache that region and cell chains share, and reuses a single branch for
 * "off" assumptions. All finds go through AddHint, which rates them and asks the collector before
 * it builds any detail. The helpers work on the grid, rule base and collector that Run stores
 * first.
 */
#include "rating/chains_forcing.h"

#include "rating/scan.h"

namespace rating {
namespace chains {

namespace {

const char* const LEVEL_SUFFIXES[] = {
    "",
    " (+)",
    " (+ Forcing Chains)",
    " (+ Multiple Forcing Chains)",
    " (+ Dynamic Forcing Chains)",
    " (+ Dynamic Forcing Chains (+ Forcing Chains))",
};

double BaseDifficulty(const ForcingMode& mode)
{
    // Tested first because a nishio mode may also be dynamic. Otherwise dynamic level 3 starts at
    // 8.5 + 1.5 = 10.0.
    if (mode.nishio) {
        return 7.5;
    }
    return mode.dynamic ? 8.5 + 0.5 * mode.level : 8.0;
}

PropagationMode PropagationOf(const ForcingMode& mode)
{
    PropagationMode propagation;
    propagation.dynamic = mode.dynamic;
    propagation.cellRule = !mode.nishio;
    propagation.level = mode.level;
    return propagation;
}

}  // namespace

ForcingChainer::ForcingChainer(ForcingMode mode, BranchPool* pool)
    : mode_(mode),
      base_(BaseDifficulty(mode)),
      propagator_(PropagationOf(mode)),
      pool_(pool != nullptr ? pool : &ownPool_),
      offBranch_(new Branch)
{
}

// Propagates an "on" assumption at most once per Run and returns the cached branch afterwards. The
// branch belongs to the pool, so the reference holds until the next Run resets it.
const Branch& ForcingChainer::OnBranch(Cell cell, Digit digit, const Cancellation& cancel)
{
    const Branch*& cached = onBranches_[cell * 9 + digit - 1];
    if (cached == nullptr) {
        Branch& branch = pool_->Next();
        propagator_.Run(*grid_, MakeNode(cell, digit, true), branch, cancel);
        cached = &branch;
    }
    return *cached;
}

ForcingChainer::~ForcingChainer() = default;

// Walks back from a conclusion through all its ancestors and lets the collector add the rule
// parents for each step's cause. The visited set keeps shared ancestors from being pushed twice,
// which also bounds the stack. The rule base is dereferenced here, so a collector that keeps all
// hints needs a Run with a non-null one.
void ForcingChainer::AppendRuleParents(const Branch& branch, int record, Node node)
{
    NodeSet visited;
    visited.Add(node);
    int depth = 0;
    stack_[depth++] = static_cast<std::int16_t>(record);
    while (depth > 0) {
        const int current = stack_[--depth];
        // The conflict record is not a node number, so the node it stands for comes from the
        // caller; any other record index is the node itself.
        const Node at = current == Branch::CONFLICT ? node : static_cast<Node>(current);
        out_->AddRuleParents(*ruleBase_, *grid_, at, branch.records[current].cause);
        const Node* nodeParents = branch.ParentsOf(current);
        for (int i = 0; i < branch.ParentCountOf(current); ++i) {
            if (!visited.Contains(nodeParents[i])) {
                visited.Add(nodeParents[i]);
                stack_[depth++] = static_cast<std::int16_t>(nodeParents[i]);
            }
        }
    }
}

// Makes the same backward walk as AppendRuleParents, but collects the candidate of the conclusion
// and of each ancestor, "on" and "off" alike, into the pattern.
void ForcingChainer::AddDerivation(const Branch& branch, int record, Node node, CandidateSet& pattern)
{
    NodeSet visited;
    visited.Add(node);
    pattern.Add(NodeCell(node), NodeDigit(node));
    int depth = 0;
    stack_[depth++] = static_cast<std::int16_t>(record);
    while (depth > 0) {
        const int current = stack_[--depth];
        const Node* nodeParents = branch.ParentsOf(current);
        for (int i = 0; i < branch.ParentCountOf(current); ++i) {
            const Node parent = nodeParents[i];
            if (!visited.Contains(parent)) {
                visited.Add(parent);
                pattern.Add(NodeCell(parent), NodeDigit(parent));
                stack_[depth++] = static_cast<std::int16_t>(parent);
            }
        }
    }
}

// Rates a conclusion by the combined complexity of its targets and passes it to the collector if
// wanted. Each target names a branch and the node reached in it, and that node must have a record
// there.
void ForcingChainer::AddHint(ChainKind kind, Node conclusion, const Target* targets, int targetCount,
                             const char* technique)
{
    ChainHint hint = ConclusionHint(*grid_, conclusion);
    // The conclusion may change nothing in this grid; such a hint is dropped before the costly
    // counting.
    if (hint.removals.Empty()) {
        return;
    }
    // Begins one count that runs over all targets; the complexity of nested chains is added once,
    // after the last of them.
    counter_.StartHint();
    int complexity = 0;
    for (int i = 0; i < targetCount; ++i) {
        complexity += counter_.Count(*targets[i].branch, targets[i].branch->RecordOf(targets[i].node), targets[i].node);
    }
    complexity += counter_.NestedComplexity();
    hint.kind = kind;
    hint.complexity = complexity;
    hint.difficulty = base_ + LengthIncrement(complexity);
    // Asked before paths and parents are traced, so a hint that is not wanted costs only its
    // count, and the stored detail is not overwritten for it.
    if (!out_->Wants(hint.difficulty, hint.complexity, hint.kind)) {
        return;
    }
    hint.technique = technique;
    // The table has six entries, so the mode level must lie between 0 and 5.
    hint.suffix = mode_.dynamic && !mode_.nishio ? LEVEL_SUFFIXES[mode_.level] : "";
    // Marks where this hint's rule parents begin, so it has to be taken before any are appended
    // and is handed to Add with the hint.
    const std::uint32_t mark = out_->StartRuleParents();
    if (out_->KeepsAll()) {
        for (int i = 0; i < targetCount; ++i) {
            AppendRuleParents(*targets[i].branch, targets[i].branch->RecordOf(targets[i].node), targets[i].node);
        }
    } else {
        ChainDetail& detail = out_->Detail();
        detail.Clear();
        for (int i = 0; i < targetCount; ++i) {
            const Branch& branch = *targets[i].branch;
            const int record = branch.RecordOf(targets[i].node);
            const int length = TracePath(branch, record, targets[i].node, path_.data());
            detail.AddBranch(path_.data(), length);
            AddDerivation(branch, record, targets[i].node, detail.pattern);
        }
        detail.Conclude(conclusion);
    }
    out_->Add(hint, mark);
}

// Looks for nodes reached from every place a digit can take in a house, for each of the three
// houses of the cell. Since one of those places must hold the digit, such a node is true in any
// case.
void ForcingChainer::FindRegionChains(Cell cell, Digit digit, const Branch& on, const Cancellation& cancel)
{
    const Geometry& geometry = Geometry::Get();
    const char* technique = mode_.dynamic ? "Dynamic Region Forcing Chains" : "Region Forcing Chains";
    for (int k = 0; k < 3; ++k) {
        const House house = geometry.cellHouses[cell][k];
        const std::uint16_t positions = grid_->Positions(house, digit);
        // Only the cell at the first position handles the house, so it is searched once: with
        // positions 0b010010 the cell at position 1 does it and the one at position 4 skips it.
        if (CountBits(positions) < 2 || geometry.houseCells[house][__builtin_ctz(positions)] != cell) {
            continue;
        }
        int count = 0;
        targets_[count++].branch = &on;
        // Clearing the lowest bit skips the given cell, whose branch is already target 0.
        for (unsigned rest = positions & (positions - 1U); rest != 0; rest &= rest - 1U) {
            targets_[count++].branch = &OnBranch(geometry.houseCells[house][__builtin_ctz(rest)], digit, cancel);
        }
        for (int pass = 0; pass < 2; ++pass) {
            // A common node must also be in the first branch, so its lists are enough to go
            // through: "on" nodes first, then "off" nodes.
            const int reached = pass == 0 ? on.onCount : on.offCount;
            for (int i = 0; i < reached; ++i) {
                const Node node = pass == 0 ? on.onOrder[i] : on.offOrder[i];
                bool everywhere = true;
                for (int t = 1; t < count && everywhere; ++t) {
                    everywhere = targets_[t].branch->Reached(node);
                }
                if (everywhere) {
                    for (int t = 0; t < count; ++t) {
                        targets_[t].node = node;
                    }
                    AddHint(ChainKind::RegionForcing, node, targets_.data(), count, technique);
                }
            }
        }
    }
}

// Applies the same test to the branches of one cell, one of whose candidates must hold. The caller
// must have stored a branch for every candidate in cellBranches_, as leaving one out would report
// nodes that are not certain.
void ForcingChainer::FindCellChains(int branchCount)
{
    const char* technique = mode_.dynamic ? "Dynamic Cell Forcing Chains" : "Cell Forcing Chains";
    const Branch& first = *cellBranches_[0];
    for (int pass = 0; pass < 2; ++pass) {
        const int reached = pass == 0 ? first.onCount : first.offCount;
        for (int i = 0; i < reached; ++i) {
            const Node node = pass == 0 ? first.onOrder[i] : first.offOrder[i];
            bool everywhere = true;
            for (int b = 1; b < branchCount && everywhere; ++b) {
                everywhere = cellBranches_[b]->Reached(node);
            }
            if (everywhere) {
                for (int b = 0; b < branchCount; ++b) {
                    targets_[b] = Target{cellBranches_[b], node};
                }
                AddHint(ChainKind::CellForcing, node, targets_.data(), branchCount, technique);
            }
        }
    }
}

void ForcingChainer::Run(const CandidateGrid& grid, const CandidateGrid* ruleBase, HintCollector& out,
                         const Cancellation& cancel)
{
    grid_ = &grid;
    ruleBase_ = ruleBase;
    out_ = &out;
    propagator_.Start();
    // The cache points into the pool, so both are cleared together; a pointer kept from an earlier
    // Run would refer to a branch that is being reused.
    pool_->Reset();
    onBranches_.fill(nullptr);
    const char* contradiction = mode_.nishio ? "Nishio Forcing Chains" : "Dynamic Contradiction Forcing Chains";
    for (Cell cell = 0; cell < CELL_COUNT; ++cell) {
        const int count = CountBits(grid.Candidates(cell));
        // Skips filled cells and cells with too few candidates: two are enough in dynamic mode,
        // otherwise it takes three.
        if (grid.Value(cell) != 0 || !(count > 2 || (count > 1 && mode_.dynamic))) {
            continue;
        }
        const bool findDouble = count >= 3 && mode_.dynamic && !mode_.nishio;
        const bool findContradiction = mode_.dynamic;
        int branchCount = 0;
        for (Digit digit = 1; digit <= 9; ++digit) {
            if (!grid.Has(cell, digit)) {
                continue;
            }
            const Branch& on = OnBranch(cell, digit, cancel);
            cellBranches_[branchCount++] = &on;
            if (findContradiction && on.contradiction) {
                // A contradiction consists of a node reached both on and off, so both derivations
                // are targets. It refutes the assumption, and the conclusion is its opposite.
                const Target pair[2] = {{&on, on.conflictOn}, {&on, on.conflictOff}};
                AddHint(ChainKind::Contradiction, MakeNode(cell, digit, false), pair, 2, contradiction);
            }
            if (findContradiction || findDouble) {
                // This branch is overwritten for the next digit, so all hints that use it are
                // added within this round.
                Branch& off = *offBranch_;
                propagator_.Run(grid, MakeNode(cell, digit, false), off, cancel);
                if (findContradiction && off.contradiction) {
                    const Target pair[2] = {{&off, off.conflictOn}, {&off, off.conflictOff}};
                    AddHint(ChainKind::Contradiction, MakeNode(cell, digit, true), pair, 2, contradiction);
                }
                if (findDouble) {
                    for (int pass = 0; pass < 2; ++pass) {
                        const int reached = pass == 0 ? on.onCount : on.offCount;
                        for (int i = 0; i < reached; ++i) {
                            const Node node = pass == 0 ? on.onOrder[i] : on.offOrder[i];
                            // A node reached whether the candidate is on or off holds in either
                            // case.
                            if (off.Reached(node)) {
                                const Target pair[2] = {{&on, node}, {&off, node}};
                                AddHint(ChainKind::DoubleForcing, node, pair, 2, "Dynamic Double Forcing Chains");
                            }
                        }
                    }
                }
            }
            if (!mode_.nishio) {
                FindRegionChains(cell, digit, on, cancel);
            }
        }
        if (!mode_.nishio) {
            // Waits until the digit loop has stored the branches of all candidates of the cell.
            FindCellChains(branchCount);
        }
    }
}

}  // namespace chains
}  // namespace rating
