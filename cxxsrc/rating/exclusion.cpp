/*
 * Looks for two or three base cells whose digit combinations, limited by the cells that see them
 * all, leave some candidate with no valid combination. The two public searches scan the base cells
 * and hand each choice, with its common peers, to FindExclusionHint. That runs SetExcluders to
 * keep the excluders that matter, Exclusions to enumerate the combinations, and FillHint once
 * something can be removed. A scan reuses one Alignment, so size and cells must be set before each
 * call, while the excluders are refilled inside it.
 */
#include "rating/exclusion.h"

#include "rating/scan.h"

namespace rating {

namespace {

// Common excluders all lie among the peers of any one base cell, so one cell's peer count bounds
// them.
constexpr int MAX_EXCLUDERS = PEER_COUNT;
constexpr int MAX_BASE = 3;

// The cells of an aligned exclusion and what their common excluders allow.
struct Alignment {
    int size = 0;
    nurvo::fixed_size_array<MAX_BASE, Cell, 0> cells;
    int excluderCount = 0;
    nurvo::fixed_size_array<MAX_EXCLUDERS, Digits, 0> excluders;
};

// The removals of an alignment: each base cell's candidates that take part
// in no combination where no two peer cells take the same digit and no
// excluder has all its candidates among the combination's digits.
CandidateSet Exclusions(const CandidateGrid& grid, const Alignment& alignment)
{
    const Geometry& geometry = Geometry::Get();
    const bool three = alignment.size == 3;
    const Cell c0 = alignment.cells[0];
    const Cell c1 = alignment.cells[1];
    // A pair has no third cell: c1 fills the slot, and the empty digits2 and false peer flags keep
    // it from having any effect.
    const Cell c2 = three ? alignment.cells[2] : c1;
    const Digits digits0 = grid.Candidates(c0);
    const Digits digits1 = grid.Candidates(c1);
    const Digits digits2 = three ? grid.Candidates(c2) : Digits{0};
    const bool peers01 = geometry.peerSet[c0].Contains(c1);
    const bool peers02 = three && geometry.peerSet[c0].Contains(c2);
    const bool peers12 = three && geometry.peerSet[c1].Contains(c2);
    // The digits that a bivalue excluder forbids beside each digit, and the
    // three-digit excluders.
    nurvo::fixed_size_array<9, Digits, 1> pairBan;
    nurvo::fixed_size_array<MAX_EXCLUDERS, Digits, 0> tripleBans;
    int tripleCount = 0;
    for (int e = 0; e < alignment.excluderCount; ++e) {
        const Digits excluder = alignment.excluders[e];
        if (CountBits(excluder) == 2) {
            // Digit d sits at bit d - 1, so the lowest and highest set bits give the two digits.
            // Excluder {2,5} is 0b10010: ctz is 1, giving 2, and 31 - clz is 4, giving 5. Then
            // pairBan[2] gains 5 and pairBan[5] gains 2.
            const Digit low = static_cast<Digit>(__builtin_ctz(excluder) + 1);
            const Digit high = static_cast<Digit>(31 - __builtin_clz(excluder) + 1);
            pairBan[low] = static_cast<Digits>(pairBan[low] | DigitBit(high));
            pairBan[high] = static_cast<Digits>(pairBan[high] | DigitBit(low));
        } else {
            // The searches below pass excluders with two or three candidates, so what reaches this
            // branch has three.
            tripleBans[tripleCount++] = excluder;
        }
    }
    Digits supported0 = 0;
    Digits supported1 = 0;
    Digits supported2 = 0;
    for (unsigned rest0 = digits0; rest0 != 0; rest0 &= rest0 - 1) {
        const Digit d0 = static_cast<Digit>(__builtin_ctz(rest0) + 1);
        const Digits bit0 = DigitBit(d0);
        // Digits the second cell can take beside d0: a bivalue excluder {d0, x} rules out x, and
        // d0 itself is ruled out only when the two cells are peers. Cells that don't see each
        // other may both hold d0.
        Digits allowed1 = static_cast<Digits>(digits1 & ~pairBan[d0] & (peers01 ? ~bit0 : ALL_DIGITS));
        if (!three) {
            // With two base cells there is no further choice, so all of allowed1 is supported at
            // once. Three-digit excluders play no part, as two cells can't use up three digits.
            if (allowed1 != 0) {
                supported0 = static_cast<Digits>(supported0 | bit0);
                supported1 = static_cast<Digits>(supported1 | allowed1);
            }
            continue;
        }
        for (; allowed1 != 0; allowed1 = static_cast<Digits>(allowed1 & (allowed1 - 1))) {
            const Digit d1 = static_cast<Digit>(__builtin_ctz(allowed1) + 1);
            const Digits bit1 = DigitBit(d1);
            const Digits both = static_cast<Digits>(bit0 | bit1);
            unsigned allowed2 = digits2 & ~pairBan[d0] & ~pairBan[d1];
            allowed2 &= peers02 ? ~unsigned{bit0} : ~0U;
            allowed2 &= peers12 ? ~unsigned{bit1} : ~0U;
            // When d0 equals d1 the combination has at most two different digits and can't cover a
            // three-digit excluder, so the bans are skipped.
            for (int t = 0; t < tripleCount && bit0 != bit1; ++t) {
                if ((tripleBans[t] & both) == both) {
                    // The excluder's remaining digit would use up its candidates, so the third
                    // cell loses it. With excluder {1,2,3}, d0 = 1 and d1 = 2, the mask drops 3
                    // but keeps 1 and 2.
                    allowed2 &= ~unsigned{tripleBans[t]} | both;
                }
            }
            if (allowed2 == 0) {
                continue;
            }
            supported0 = static_cast<Digits>(supported0 | bit0);
            supported1 = static_cast<Digits>(supported1 | bit1);
            supported2 = static_cast<Digits>(supported2 | allowed2);
            // Once every candidate of the three cells is supported nothing can be removed, so the
            // remaining combinations needn't be tried.
            if (supported0 == digits0 && supported1 == digits1 && supported2 == digits2) {
                return CandidateSet();
            }
        }
    }
    CandidateSet removals;
    for (int i = 0; i < alignment.size; ++i) {
        const Cell c = alignment.cells[i];
        const Digits supported = i == 0 ? supported0 : i == 1 ? supported1 : supported2;
        for (Digit d = 1; d <= 9; ++d) {
            // If no combination was valid, the supported sets are empty and all candidates of the
            // base cells are removed.
            if (grid.Has(c, d) && (supported & DigitBit(d)) == 0) {
                removals.Add(c, d);
            }
        }
    }
    return removals;
}

// The cells that may be base cells: 2+ candidates, no peer with one
// candidate, a peer with 2 to maxExcluder candidates.
CellSet BaseCandidates(const CandidateGrid& grid, const CellSet& excluders)
{
    const Geometry& geometry = Geometry::Get();
    CellSet singles;
    for (int c = 0; c < CELL_COUNT; ++c) {
        // A placed cell has no candidates left, since Place removes them, so it counts neither as
        // a single nor as a base cell.
        if (CountBits(grid.Candidates(static_cast<Cell>(c))) == 1) {
            singles.Add(static_cast<Cell>(c));
        }
    }
    CellSet base;
    for (int c = 0; c < CELL_COUNT; ++c) {
        const Cell cell = static_cast<Cell>(c);
        if (CountBits(grid.Candidates(cell)) >= 2 && (geometry.peerSet[cell] & singles).Empty() &&
            !(geometry.peerSet[cell] & excluders).Empty()) {
            base.Add(cell);
        }
    }
    return base;
}

CellSet CellsWithCandidates(const CandidateGrid& grid, int fewest, int most)
{
    CellSet cells;
    for (int c = 0; c < CELL_COUNT; ++c) {
        const int count = CountBits(grid.Candidates(static_cast<Cell>(c)));
        if (count >= fewest && count <= most) {
            cells.Add(static_cast<Cell>(c));
        }
    }
    return cells;
}

// The candidates of the base cells together.
Digits BaseDigits(const CandidateGrid& grid, const Alignment& alignment)
{
    Digits bases = 0;
    for (int i = 0; i < alignment.size; ++i) {
        bases = static_cast<Digits>(bases | grid.Candidates(alignment.cells[i]));
    }
    return bases;
}

// Keeps the common excluders that can forbid a combination: those whose
// candidates all lie among the base cells' candidates. False when none can
// (then every candidate is supported).
bool SetExcluders(const CandidateGrid& grid, const CellSet& common, Alignment& alignment)
{
    // An excluder with a candidate outside these digits keeps it whatever the base cells take.
    // With bases {1,2,4}, excluder {1,2} is kept and {1,5} is dropped.
    const Digits bases = BaseDigits(grid, alignment);
    alignment.excluderCount = 0;
    common.ForEach([&](Cell e) {
        const Digits candidates = grid.Candidates(e);
        if ((candidates & ~bases) == 0) {
            alignment.excluders[alignment.excluderCount++] = candidates;
        }
    });
    return alignment.excluderCount > 0;
}

// The hint, resting on the aligned cells' candidates and those of the excluders SetExcluders kept.
void FillHint(const CandidateGrid& grid, const Alignment& alignment, const CellSet& common,
              const CandidateSet& removals, Hint& hint)
{
    const bool pair = alignment.size == 2;
    CellSet cells;
    CandidateSet pattern;
    for (int i = 0; i < alignment.size; ++i) {
        cells.Add(alignment.cells[i]);
        pattern.AddDigits(alignment.cells[i], grid.Candidates(alignment.cells[i]));
    }
    const Digits bases = BaseDigits(grid, alignment);
    // Repeats the subset test of SetExcluders so that the pattern holds just the excluders that
    // took part; the two tests must stay in step.
    common.ForEach([&](Cell e) {
        if ((grid.Candidates(e) & ~bases) == 0) {
            pattern.AddDigits(e, grid.Candidates(e));
        }
    });
    hint = Hint::Elimination(
        pair ? "Aligned Pair Exclusion" : "Aligned Triplet Exclusion", pair ? 6.2 : 7.5, removals, pattern,
        CellsText(cells) + " (excluders " + CellsText(common) + ") removes " + RemovalsText(removals));
}

// The hint of alignment's base cells with the excluders among common, when
// their combinations rule a candidate out; false otherwise.
bool FindExclusionHint(const CandidateGrid& grid, const CellSet& common, Alignment& alignment, Hint& hint)
{
    // Must run before Exclusions, which reads the excluder list filled here. The hint is left
    // untouched on either false return.
    if (!SetExcluders(grid, common, alignment)) {
        return false;
    }
    const CandidateSet removals = Exclusions(grid, alignment);
    if (removals.Empty()) {
        return false;
    }
    FillHint(grid, alignment, common, removals, hint);
    return true;
}

// The cells of a set in ascending order.
int ListCells(const CellSet& cells, nurvo::fixed_size_array<CELL_COUNT, Cell, 0>& list)
{
    int count = 0;
    cells.ForEach([&](Cell c) { list[count++] = c; });
    return count;
}

}  // namespace

bool FindAlignedPairExclusion(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    const Geometry& geometry = Geometry::Get();
    // Two base cells take at most two different digits, so a pair can exhaust only excluders with
    // two candidates.
    const CellSet bivalue = CellsWithCandidates(grid, 2, 2);
    nurvo::fixed_size_array<CELL_COUNT, Cell, 0> base;
    const int count = ListCells(BaseCandidates(grid, bivalue), base);
    Alignment alignment;
    alignment.size = 2;
    // Pairs come in the order (0,1), (0,2), (1,2), (0,3) and so on, and the first that removes
    // something becomes the hint, so reordering the loops can change which hint is reported.
    for (int second = 1; second < count; ++second) {
        cancel.Check();
        for (int first = 0; first < second; ++first) {
            const CellSet common = geometry.peerSet[base[first]] & geometry.peerSet[base[second]] & bivalue;
            if (common.Count() < 2) {
                continue;
            }
            alignment.cells[0] = base[first];
            alignment.cells[1] = base[second];
            if (FindExclusionHint(grid, common, alignment, hint)) {
                return true;
            }
        }
    }
    return false;
}

bool FindAlignedTripletExclusion(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    const Geometry& geometry = Geometry::Get();
    // Three base cells can use up three digits, so excluders with three candidates count here too.
    const CellSet excluders = CellsWithCandidates(grid, 2, 3);
    const CellSet baseSet = BaseCandidates(grid, excluders);
    nurvo::fixed_size_array<CELL_COUNT, Cell, 0> base;
    const int count = ListCells(baseSet, base);
    Alignment alignment;
    alignment.size = 3;
    // A cell's index in base, which is its rank in the scan. Cells outside base keep 0, so it may
    // be read only for base cells.
    nurvo::fixed_size_array<CELL_COUNT, int, 0> indexOf;
    for (int i = 0; i < count; ++i) {
        indexOf[base[i]] = i;
    }
    // Whether x is listed as a third cell for the pair a, b.
    const auto listedFor = [&](Cell x, Cell a, Cell b) {
        return excluders.Contains(x) && (geometry.peerSet[a].Contains(x) || geometry.peerSet[b].Contains(x));
    };
    // Each base cell's excluders that are base cells too, in peer order.
    nurvo::fixed_size_array<CELL_COUNT, nurvo::fixed_size_array<PEER_COUNT, Cell, 0>, 0> baseExcluders;
    nurvo::fixed_size_array<CELL_COUNT, int, 0> baseExcluderCount;
    for (int i = 0; i < count; ++i) {
        for (const Cell peer : geometry.peers[base[i]]) {
            if (excluders.Contains(peer) && baseSet.Contains(peer)) {
                baseExcluders[base[i]][baseExcluderCount[base[i]]++] = peer;
            }
        }
    }
    nurvo::fixed_size_array<2 * PEER_COUNT, Cell, 0> thirds;
    for (int second = 1; second < count; ++second) {
        cancel.Check();
        for (int first = 0; first < second; ++first) {
            const Cell c1 = base[first];
            const Cell c2 = base[second];
            // The excluders common to a triple are a subset of these, so fewer than two here rules
            // out every third cell at once.
            const CellSet pairCommon = geometry.peerSet[c1] & geometry.peerSet[c2] & excluders;
            if (pairCommon.Count() < 2) {
                continue;
            }
            // c1's excluders, then c2's not listed already.
            int thirdCount = 0;
            for (int k = 0; k < baseExcluderCount[c1]; ++k) {
                if (baseExcluders[c1][k] != c2) {
                    thirds[thirdCount++] = baseExcluders[c1][k];
                }
            }
            for (int k = 0; k < baseExcluderCount[c2]; ++k) {
                const Cell peer = baseExcluders[c2][k];
                // A peer of c1 on c2's list is both an excluder and a base cell, so c1's list has
                // it already.
                if (peer != c1 && !geometry.peerSet[c1].Contains(peer)) {
                    thirds[thirdCount++] = peer;
                }
            }
            for (int t = 0; t < thirdCount; ++t) {
                const Cell c3 = thirds[t];
                const CellSet common = pairCommon & geometry.peerSet[c3];
                if (common.Count() < 2) {
                    continue;
                }
                // A triple found no removal the first time the scan met it: skip it when met again.
                const int third = indexOf[c3];
                // The scan orders pairs by their larger index, then by the smaller. With c1, c2
                // and c3 at 2, 5 and 1, the pairs (1,2) and (1,5) came before (2,5); with c3 at 3,
                // only (2,3) did; with c3 at 7, none did. An earlier pair met this triple only if
                // the remaining cell was listed as its third, which is what listedFor tests.
                const bool metBefore = third < first ? listedFor(c2, c3, c1) || listedFor(c1, c3, c2)
                                                     : third < second && listedFor(c2, c1, c3);
                if (metBefore) {
                    continue;
                }
                alignment.cells[0] = c1;
                alignment.cells[1] = c2;
                alignment.cells[2] = c3;
                if (FindExclusionHint(grid, common, alignment, hint)) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace rating
