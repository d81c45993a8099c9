#include "rating/exclusion.h"

#include "rating/scan.h"

namespace rating {

namespace {

constexpr int MAX_EXCLUDERS = PEER_COUNT;
constexpr int MAX_BASE = 3;

// The cells of an aligned exclusion and what their common excluders allow.
struct Alignment {
    int size = 0;
    nurvo::fixed_size_array<MAX_BASE, Cell, 0> cells;
    int excluderCount = 0;
    nurvo::fixed_size_array<MAX_EXCLUDERS, Digits, 0> excluders;
};

// True when no excluder has all its candidates among the combination's
// digits and no two peer cells take the same digit.
bool Allowed(const Alignment& alignment, const nurvo::fixed_size_array<MAX_BASE, Digit, 0>& digits)
{
    const Geometry& geometry = Geometry::Get();
    Digits taken = 0;
    for (int i = 0; i < alignment.size; ++i) {
        taken = static_cast<Digits>(taken | DigitBit(digits[i]));
        for (int j = 0; j < i; ++j) {
            if (digits[i] == digits[j] && geometry.peerSet[alignment.cells[i]].Contains(alignment.cells[j])) {
                return false;
            }
        }
    }
    for (int e = 0; e < alignment.excluderCount; ++e) {
        if ((alignment.excluders[e] & ~taken) == 0) {
            return false;
        }
    }
    return true;
}

// The removals of an alignment: each base cell's candidates that take part
// in no allowed combination.
CandidateSet Exclusions(const CandidateGrid& grid, const Alignment& alignment)
{
    nurvo::fixed_size_array<MAX_BASE, Digits, 0> supported;
    nurvo::fixed_size_array<MAX_BASE, Digit, 0> digits;
    const Digits last = alignment.size == 3 ? grid.Candidates(alignment.cells[2]) : Digits{1};
    for (Digit d0 = 1; d0 <= 9; ++d0) {
        if (!grid.Has(alignment.cells[0], d0)) {
            continue;
        }
        for (Digit d1 = 1; d1 <= 9; ++d1) {
            if (!grid.Has(alignment.cells[1], d1)) {
                continue;
            }
            for (Digit d2 = 1; d2 <= 9; ++d2) {
                if ((last & DigitBit(d2)) == 0) {
                    continue;
                }
                digits[0] = d0;
                digits[1] = d1;
                digits[2] = d2;
                if (Allowed(alignment, digits)) {
                    for (int i = 0; i < alignment.size; ++i) {
                        supported[i] = static_cast<Digits>(supported[i] | DigitBit(digits[i]));
                    }
                }
            }
        }
    }
    CandidateSet removals;
    for (int i = 0; i < alignment.size; ++i) {
        const Cell c = alignment.cells[i];
        for (Digit d = 1; d <= 9; ++d) {
            if (grid.Has(c, d) && (supported[i] & DigitBit(d)) == 0) {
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

void SetExcluders(const CandidateGrid& grid, const CellSet& common, Alignment& alignment)
{
    alignment.excluderCount = 0;
    common.ForEach([&](Cell e) { alignment.excluders[alignment.excluderCount++] = grid.Candidates(e); });
}

void FillHint(const Alignment& alignment, const CellSet& common, const CandidateSet& removals, Hint& hint)
{
    const bool pair = alignment.size == 2;
    hint.technique = pair ? "Aligned Pair Exclusion" : "Aligned Triplet Exclusion";
    hint.difficulty = pair ? 6.2 : 7.5;
    hint.direct = false;
    hint.cell = 0;
    hint.digit = 0;
    hint.removals = removals;
    CellSet cells;
    for (int i = 0; i < alignment.size; ++i) {
        cells.Add(alignment.cells[i]);
    }
    hint.text = CellsText(cells) + " (excluders " + CellsText(common) + ") removes " + RemovalsText(removals);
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
    const CellSet bivalue = CellsWithCandidates(grid, 2, 2);
    nurvo::fixed_size_array<CELL_COUNT, Cell, 0> base;
    const int count = ListCells(BaseCandidates(grid, bivalue), base);
    Alignment alignment;
    alignment.size = 2;
    for (int second = 1; second < count; ++second) {
        cancel.Check();
        for (int first = 0; first < second; ++first) {
            const CellSet common = geometry.peerSet[base[first]] & geometry.peerSet[base[second]] & bivalue;
            if (common.Count() < 2) {
                continue;
            }
            alignment.cells[0] = base[first];
            alignment.cells[1] = base[second];
            SetExcluders(grid, common, alignment);
            const CandidateSet removals = Exclusions(grid, alignment);
            if (!removals.Empty()) {
                FillHint(alignment, common, removals, hint);
                return true;
            }
        }
    }
    return false;
}

bool FindAlignedTripletExclusion(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    const Geometry& geometry = Geometry::Get();
    const CellSet excluders = CellsWithCandidates(grid, 2, 3);
    const CellSet baseSet = BaseCandidates(grid, excluders);
    nurvo::fixed_size_array<CELL_COUNT, Cell, 0> base;
    const int count = ListCells(baseSet, base);
    Alignment alignment;
    alignment.size = 3;
    nurvo::fixed_size_array<2 * PEER_COUNT, Cell, 0> thirds;
    for (int second = 1; second < count; ++second) {
        cancel.Check();
        for (int first = 0; first < second; ++first) {
            const Cell c1 = base[first];
            const Cell c2 = base[second];
            int thirdCount = 0;
            CellSet listed;
            for (const Cell owner : {c1, c2}) {
                for (const Cell peer : geometry.peers[owner]) {
                    if (excluders.Contains(peer) && !listed.Contains(peer)) {
                        listed.Add(peer);
                        if (baseSet.Contains(peer) && peer != c1 && peer != c2) {
                            thirds[thirdCount++] = peer;
                        }
                    }
                }
            }
            const CellSet pairCommon = geometry.peerSet[c1] & geometry.peerSet[c2] & excluders;
            for (int t = 0; t < thirdCount; ++t) {
                const Cell c3 = thirds[t];
                const CellSet common = pairCommon & geometry.peerSet[c3];
                if (common.Count() < 2) {
                    continue;
                }
                alignment.cells[0] = c1;
                alignment.cells[1] = c2;
                alignment.cells[2] = c3;
                SetExcluders(grid, common, alignment);
                const CandidateSet removals = Exclusions(grid, alignment);
                if (!removals.Empty()) {
                    FillHint(alignment, common, removals, hint);
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace rating
