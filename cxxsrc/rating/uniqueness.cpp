/*
 * Finds loops of cells sharing two candidates that could be swapped into a second solution if no
 * cell had more, and derives removals from the cells that do. FindUniqueLoops starts LoopSearch at
 * each two-candidate cell; Extend grows a path depth first through houses, and Closed checks a
 * finished loop and tries four types of reasoning on its extra candidates. Results go to a shared
 * BestHint, so the whole grid is searched before a hint is written. The reasoning holds only for
 * puzzles with one solution, which RatePuzzle checks beforehand.
 */
#include "rating/uniqueness.h"

#include "rating/scan.h"

namespace rating {

namespace {

constexpr int MAX_LOOP = CELL_COUNT;

// The cells of a loop in path order.
struct Loop {
    // Entries of cells from length on are stale, as Extend shortens the path without clearing
    // them.
    int length = 0;
    nurvo::fixed_size_array<MAX_LOOP, Cell, 0> cells;
};

// The best hint so far in the producer's order: difficulty, then type, then discovery.
struct BestHint {
    bool found = false;
    int type = 0;
    Hint hint;

    // extra: the candidates the type's reasoning adds to the loop's pair.
    void Offer(double difficulty, int hintType, const Loop& loop, Digits pair, const CandidateSet& removals,
               const CandidateSet& extra, const std::string& detail)
    {
        // Using >= on the type keeps the first of equals, so a loop met again from another start
        // or in the other direction changes nothing. Empty removals are dropped here, which lets
        // callers offer without checking.
        if (removals.Empty() ||
            (found && (difficulty > hint.difficulty || (difficulty == hint.difficulty && hintType >= type)))) {
            return;
        }
        found = true;
        type = hintType;
        std::string cells;
        CandidateSet pattern = extra;
        for (int i = 0; i < loop.length; ++i) {
            cells += (i == 0 ? "" : " ") + CellName(loop.cells[i]);
            pattern.AddDigits(loop.cells[i], pair);
        }
        hint = Hint::Elimination(
            std::string(loop.length == 4 ? "Unique Rectangle" : "Unique Loop") + " type " + std::to_string(hintType),
            difficulty, removals, pattern,
            cells + " on " + DigitsText(pair) + detail + " removes " + RemovalsText(removals));
    }
};

class LoopSearch {
public:
    LoopSearch(const CandidateGrid& grid, BestHint& best) : grid_(grid), best_(best) {}

    void From(Cell start)
    {
        // The start must have exactly two candidates, which FindUniqueLoops ensures, because they
        // become the pair that the whole loop has to share.
        pair_ = grid_.Candidates(start);
        path_.length = 0;
        inPath_ = CellSet();
        Extend(start, -1, 0, 0);
    }

private:
    // Adds cell to the path, then tries every next cell through a house of
    // another kind than the one that led here. The extra digits grow over
    // every cell tried at this depth, not only along the path.
    void Extend(Cell cell, int lastKind, Digits extra, int extraCells)
    {
        const Geometry& geometry = Geometry::Get();
        path_.cells[path_.length++] = cell;
        inPath_.Add(cell);
        for (int kind = 0; kind < 3; ++kind) {
            // Two steps in a row through one house would put three loop cells in it, which Valid
            // rejects.
            if (kind == lastKind) {
                continue;
            }
            for (const Cell next : geometry.houseCells[geometry.cellHouses[cell][kind]]) {
                // With fewer than four cells the start does not close a loop; it is in inPath_, so
                // the next test skips it.
                if (next == path_.cells[0] && path_.length >= 4) {
                    Closed();
                } else if (!inPath_.Contains(next)) {
                    const Digits candidates = grid_.Candidates(next);
                    // A loop cell must still hold both digits, or the two could not be swapped
                    // around the loop.
                    if ((candidates & pair_) != pair_) {
                        continue;
                    }
                    extra = static_cast<Digits>(extra | (candidates & ~pair_));
                    const bool hasExtra = CountBits(candidates) > 2;
                    // Wider cells may be many while they share one extra digit (type 2); with
                    // differing extras two is the limit, since types 3 and 4 work on two cells. In
                    // Closed, three or more wider cells therefore imply a single extra digit.
                    if (!hasExtra || CountBits(extra) == 1 || extraCells < 2) {
                        Extend(next, kind, extra, extraCells + (hasExtra ? 1 : 0));
                    }
                }
            }
        }
        // The ordered path and the set are undone together, so the caller's next branch starts
        // from its own path.
        --path_.length;
        inPath_ = inPath_.Minus(SingleCell(cell));
    }

    static CellSet SingleCell(Cell c)
    {
        CellSet set;
        set.Add(c);
        return set;
    }

    // Every house the loop touches holds one even- and one odd-numbered loop cell.
    bool Valid() const
    {
        const Geometry& geometry = Geometry::Get();
        nurvo::fixed_size_array<HOUSE_COUNT, std::uint8_t, 0> even;
        nurvo::fixed_size_array<HOUSE_COUNT, std::uint8_t, 0> odd;
        for (int i = 0; i < path_.length; ++i) {
            for (const House h : geometry.cellHouses[path_.cells[i]]) {
                ++(i % 2 == 0 ? even : odd)[h];
            }
        }
        for (int h = 0; h < HOUSE_COUNT; ++h) {
            // The loop alternates the pair's digits, so with one even and one odd cell per house
            // they can be swapped throughout without a conflict. A rectangle spread over four
            // boxes fails, as each box holds one cell. Odd lengths fail too, because the even
            // cells would outnumber the odd ones.
            if (even[h] > 1 || odd[h] > 1 || even[h] != odd[h]) {
                return false;
            }
        }
        return true;
    }

    void Closed()
    {
        if (!Valid()) {
            return;
        }
        const Geometry& geometry = Geometry::Get();
        const Loop& loop = path_;
        double base = 4.5;
        // The two tests add up: length 4 gives 4.5, 6 gives 4.6, 8 gives 4.7, and 10 or more gives
        // 4.5 + 0.3 + 0.2 = 5.0.
        if (loop.length >= 10) {
            base += 0.3;
        }
        if (loop.length >= 8) {
            base += 0.2;
        } else if (loop.length >= 6) {
            base += 0.1;
        }
        int extraCount = 0;
        Digits extra = 0;
        nurvo::fixed_size_array<MAX_LOOP, Cell, 0> extraCells;
        for (int i = 0; i < loop.length; ++i) {
            const Digits candidates = grid_.Candidates(loop.cells[i]);
            if (CountBits(candidates) > 2) {
                extraCells[extraCount++] = loop.cells[i];
                extra = static_cast<Digits>(extra | (candidates & ~pair_));
            }
        }
        const Digit a = static_cast<Digit>(__builtin_ctz(pair_) + 1);
        // a is the lower digit and b the higher: a mask of 0b10010 gives 2 and 5.
        const Digit b = static_cast<Digit>(31 - __builtin_clz(pair_) + 1);
        // Type 1: the one cell with extras must take one of them, or the pair could be swapped, so
        // it loses both pair digits.
        if (extraCount == 1) {
            CandidateSet removals;
            removals.Add(extraCells[0], a);
            removals.Add(extraCells[0], b);
            best_.Offer(base, 1, loop, pair_, removals, CandidateSet(), "");
        }
        // Type 2: the wider cells share one extra digit z and at least one of them must be z, so
        // cells that see all of them lose it.
        if (extraCount >= 3 || (extraCount == 2 && CountBits(extra) == 1)) {
            const Digits firstExtra = grid_.Candidates(extraCells[0]) & ~pair_;
            const Digit z = static_cast<Digit>(__builtin_ctz(firstExtra) + 1);
            CellSet seeing = geometry.peerSet[extraCells[0]];
            for (int i = 1; i < extraCount; ++i) {
                seeing = seeing & geometry.peerSet[extraCells[i]];
            }
            CandidateSet removals;
            seeing.ForEach([&](Cell c) {
                if (grid_.Has(c, z)) {
                    removals.Add(c, z);
                }
            });
            CandidateSet extraZ;
            for (int i = 0; i < extraCount; ++i) {
                extraZ.Add(extraCells[i], z);
            }
            best_.Offer(base, 2, loop, pair_, removals, extraZ, "");
        }
        if (extraCount == 2) {
            if (CountBits(extra) >= 2) {
                TypeThree(loop, base, extraCells[0], extraCells[1], extra);
            }
            TypeFour(loop, base, extraCells[0], extraCells[1], a, b);
        }
    }

    void TypeThree(const Loop& loop, double base, Cell c1, Cell c2, Digits extra)
    {
        const Geometry& geometry = Geometry::Get();
        // Type 3: c1 or c2 must take an extra digit, so in a house they share the two act as one
        // joint cell with the candidates in extra. common holds the extras that both have.
        const Digits common = static_cast<Digits>(extra & grid_.Candidates(c1) & grid_.Candidates(c2));
        for (int k = CountBits(extra); k <= 7; ++k) {
            for (int kind = 0; kind < 3; ++kind) {
                const House h = geometry.cellHouses[c1][kind];
                if (h != geometry.cellHouses[c2][kind]) {
                    continue;
                }
                const unsigned at1 = 1U << geometry.indexInHouse[c1][kind];
                const unsigned at2 = 1U << geometry.indexInHouse[c2][kind];
                const auto& houseCells = geometry.houseCells[h];
                if (2 * k <= grid_.Blanks(h)) {
                    for (unsigned subset = FirstSubset(k); subset < SUBSET_END; subset = NextSubset(subset)) {
                        // at1 stands for the joint cell and c2 stays out of the subset, so k
                        // positions mean k - 1 ordinary cells.
                        if ((subset & at1) == 0 || (subset & at2) != 0) {
                            continue;
                        }
                        unsigned real = 0;
                        bool eachTwo = true;
                        for (unsigned rest = subset & ~at1; rest != 0 && eachTwo; rest &= rest - 1) {
                            const Digits candidates = grid_.Candidates(houseCells[__builtin_ctz(rest)]);
                            eachTwo = CountBits(candidates) >= 2;
                            real |= candidates;
                        }
                        const unsigned digits = real | extra;
                        // With extra 3 in c1, extra 4 in c2 and one ordinary cell {3,4}, digits
                        // and real are both {3,4} and k is 2. The last test wants each set digit
                        // in an ordinary cell or in both c1 and c2; an extra held by just one of
                        // them is not enough.
                        if (!eachTwo || CountBits(digits) != k || CountBits(real | common) != k) {
                            continue;
                        }
                        CandidateSet removals;
                        for (int i = 0; i < 9; ++i) {
                            // c2 is outside the subset but belongs to the joint cell, so its
                            // candidates must stay.
                            if (((subset | at2) >> i & 1U) != 0) {
                                continue;
                            }
                            for (Digit d = 1; d <= 9; ++d) {
                                if ((digits & DigitBit(d)) != 0 && grid_.Has(houseCells[i], d)) {
                                    removals.Add(houseCells[i], d);
                                }
                            }
                        }
                        CandidateSet set;
                        set.AddDigits(c1, static_cast<Digits>(grid_.Candidates(c1) & extra));
                        set.AddDigits(c2, static_cast<Digits>(grid_.Candidates(c2) & extra));
                        for (unsigned rest = subset & ~at1; rest != 0; rest &= rest - 1) {
                            const Cell c = houseCells[__builtin_ctz(rest)];
                            set.AddDigits(c, grid_.Candidates(c));
                        }
                        best_.Offer(base + (k - 1) * 0.1, 3, loop, pair_, removals, set,
                                    " naked set " + DigitsText(static_cast<Digits>(digits)) + " in " + HouseName(h));
                    }
                }
                if (2 * k < grid_.Blanks(h)) {
                    for (unsigned digits = FirstSubset(k); digits < SUBSET_END; digits = NextSubset(digits)) {
                        // The same idea seen from the digits: c1 and c2 together take at most one
                        // pair digit, so the other k - 1 digits need k - 1 more cells. With c2
                        // left out, the k digits must have exactly k places, c1 among them.
                        if ((digits & pair_) != pair_ || (digits & extra) != 0) {
                            continue;
                        }
                        unsigned positions = 0;
                        bool eachPlaced = true;
                        for (unsigned rest = digits; rest != 0 && eachPlaced; rest &= rest - 1) {
                            const unsigned places =
                                grid_.Positions(h, static_cast<Digit>(__builtin_ctz(rest) + 1)) & ~at2;
                            eachPlaced = places != 0;
                            positions |= places;
                        }
                        if (!eachPlaced || CountBits(positions) != k) {
                            continue;
                        }
                        CandidateSet removals;
                        CandidateSet set;
                        for (unsigned rest = positions; rest != 0; rest &= rest - 1) {
                            const Cell c = houseCells[__builtin_ctz(rest)];
                            set.AddDigits(c, static_cast<Digits>(grid_.Candidates(c) & digits));
                        }
                        // c1 keeps its extras, since one of them may be needed there. For pair
                        // {1,2} and third digit 7, the two ordinary cells keep only 1, 2 and 7, at
                        // base + 0.1.
                        for (unsigned rest = positions & ~at1; rest != 0; rest &= rest - 1) {
                            const Cell c = houseCells[__builtin_ctz(rest)];
                            for (Digit d = 1; d <= 9; ++d) {
                                if ((digits & DigitBit(d)) == 0 && grid_.Has(c, d)) {
                                    removals.Add(c, d);
                                }
                            }
                        }
                        best_.Offer(base + (k - 2) * 0.1, 3, loop, pair_, removals, set,
                                    " hidden set " + DigitsText(static_cast<Digits>(digits)) + " in " + HouseName(h));
                    }
                }
            }
        }
    }

    void TypeFour(const Loop& loop, double base, Cell c1, Cell c2, Digit a, Digit b)
    {
        const Geometry& geometry = Geometry::Get();
        CandidateSet removals;
        for (int kind = 0; kind < 3; ++kind) {
            const House h = geometry.cellHouses[c1][kind];
            if (h != geometry.cellHouses[c2][kind]) {
                continue;
            }
            const unsigned pair = (1U << geometry.indexInHouse[c1][kind]) | (1U << geometry.indexInHouse[c2][kind]);
            Digit removed = 0;
            // Type 4: if a has no other place in the house, c1 or c2 is a; b in the other would
            // complete the swappable loop, so both lose b. Here pair is a mask of positions, not
            // digits.
            if ((grid_.Positions(h, a) & ~pair) == 0) {
                removed = b;
            } else if ((grid_.Positions(h, b) & ~pair) == 0) {
                removed = a;
            }
            if (removed != 0) {
                // A later shared house replaces the earlier result instead of adding to it.
                removals = CandidateSet();
                removals.Add(c1, removed);
                removals.Add(c2, removed);
            }
        }
        best_.Offer(base, 4, loop, pair_, removals, CandidateSet(), "");
    }

    const CandidateGrid& grid_;
    BestHint& best_;
    Digits pair_ = 0;
    Loop path_;
    CellSet inPath_;
};

}  // namespace

bool FindUniqueLoops(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    BestHint best;
    LoopSearch search(grid, best);
    for (int c = 0; c < CELL_COUNT; ++c) {
        if (CountBits(grid.Candidates(static_cast<Cell>(c))) == 2) {
            cancel.Check();
            search.From(static_cast<Cell>(c));
        }
    }
    // When nothing was found, the caller's hint stays as it was.
    if (best.found) {
        hint = best.hint;
    }
    return best.found;
}

}  // namespace rating
