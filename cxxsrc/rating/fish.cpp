/*
 * Finds a digit whose places in a few parallel lines fall in equally many crossing lines, so that
 * it can be removed from the rest of those crossing lines. FindFish does the search for all sizes,
 * and the public functions supply size, name and difficulty. Sets of lines are 9-bit masks, with
 * bit i for line i of a kind, and the first fish that removes something becomes the hint.
 */
#include "rating/fish.h"

#include "rating/scan.h"

namespace rating {

namespace {

// "rows 2,7": lines of one kind (1-based).
std::string LinesText(int kind, unsigned lines)
{
    std::string text = kind == ROW_KIND ? "rows " : "columns ";
    for (int i = 0; i < 9; ++i) {
        if ((lines >> i & 1U) != 0) {
            text += (text.back() == ' ' ? "" : ",") + std::to_string(i + 1);
        }
    }
    return text;
}

bool FindFish(const CandidateGrid& grid, int size, const char* name, double difficulty, Hint& hint)
{
    nurvo::fixed_size_array<9, bool, 1> eligible;
    for (Digit d = 1; d <= 9; ++d) {
        // Size 2 admits a digit placed at most 5 times and size 4 one placed at most once, which
        // leaves at least two open lines per base line.
        eligible[d] = PlacedCount(grid, d) <= 9 - 2 * size;
    }
    for (const int baseKind : {COLUMN_KIND, ROW_KIND}) {
        const int coverKind = baseKind == COLUMN_KIND ? ROW_KIND : COLUMN_KIND;
        for (unsigned base = FirstSubset(size); base < SUBSET_END; base = NextSubset(base)) {
            for (Digit d = 1; d <= 9; ++d) {
                if (!eligible[d]) {
                    continue;
                }
                unsigned cover = 0;
                bool eachTwice = true;
                for (unsigned rest = base; rest != 0 && eachTwice; rest &= rest - 1) {
                    // A position in a base line is also the index of the line crossing there, so
                    // the masks can be joined directly. A digit at columns 4 and 8 in both rows 2
                    // and 7 sets cover bits 3 and 7: two lines, as size 2 needs.
                    const unsigned places = grid.Positions(static_cast<House>(baseKind * 9 + __builtin_ctz(rest)), d);
                    eachTwice = CountBits(places) >= 2;
                    cover |= places;
                }
                if (!eachTwice || CountBits(cover) != size) {
                    continue;
                }
                CandidateSet removals;
                for (unsigned rest = cover; rest != 0; rest &= rest - 1) {
                    const House line = static_cast<House>(coverKind * 9 + __builtin_ctz(rest));
                    // Positions along a cover line are base line indexes in turn, so ~base leaves
                    // the cells off the base lines.
                    const unsigned outside = grid.Positions(line, d) & ~base;
                    HouseCellsAt(line, outside).ForEach([&](Cell c) { removals.Add(c, d); });
                }
                if (removals.Empty()) {
                    continue;
                }
                CellSet removed;
                removals.ForEach([&removed](Cell c, Digit) { removed.Add(c); });
                CandidateSet pattern;
                for (unsigned rest = base; rest != 0; rest &= rest - 1) {
                    const House line = static_cast<House>(baseKind * 9 + __builtin_ctz(rest));
                    HouseCellsAt(line, grid.Positions(line, d)).ForEach([&](Cell c) { pattern.Add(c, d); });
                }
                hint = Hint::Elimination(name, difficulty, removals, pattern,
                                         std::to_string(d) + " in " + LinesText(baseKind, base) + " " +
                                             LinesText(coverKind, cover) + " removes " + CellsText(removed));
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// The cancellation argument goes unused here and in the two searches below.
bool FindXWing(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    return FindFish(grid, 2, "X-Wing", 3.2, hint);
}

bool FindSwordfish(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    return FindFish(grid, 3, "Swordfish", 3.8, hint);
}

bool FindJellyfish(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    return FindFish(grid, 4, "Jellyfish", 5.2, hint);
}

}  // namespace rating
