/*
 * Recognises a grid that, apart from extra candidates in a few cells, has two candidates in each
 * blank cell and each digit twice or not at all in each house, and turns it into an elimination
 * hint. That bare pattern cannot have exactly one solution, so in a puzzle with a unique solution
 * at least one BUG cell must take one of its BUG digits. FindGrave has to succeed first, as the
 * type checks rely on the cells, digits and common peers it collects in Grave. FindBug then picks
 * the type by the number of cells and digits, and FillHint writes the hint only on success.
 */
#include "rating/scan.h"
#include "rating/uniqueness.h"

namespace rating {

namespace {

// The BUG cells of a grid and their BUG digits.
struct Grave {
    CellSet cells;
    // Per cell, the extra digits found in it; one cell can collect several.
    nurvo::fixed_size_array<CELL_COUNT, Digits, 0> digits;
    Digits allDigits = 0;
    // The cells that see every BUG cell, the BUG cells themselves excluded; solved cells can be
    // among them.
    CellSet common;
};

// Finds the BUG cells: false when the grid is no BUG plus those cells.
bool FindGrave(const CandidateGrid& grid, Grave& grave)
{
    const Geometry& geometry = Geometry::Get();
    // A working copy from which the BUG digits are struck, so that the rest can be tested as a
    // bare pattern.
    nurvo::fixed_size_array<CELL_COUNT, Digits, 0> scratch;
    for (int c = 0; c < CELL_COUNT; ++c) {
        scratch[c] = grid.Candidates(static_cast<Cell>(c));
    }
    for (int h = 0; h < HOUSE_COUNT; ++h) {
        for (Digit d = 1; d <= 9; ++d) {
            const unsigned places = grid.Positions(static_cast<House>(h), d);
            const int count = CountBits(places);
            if (count == 0 || count == 2) {
                continue;
            }
            // Only a cell with three or more candidates can have one to spare, so an odd count
            // without such a cell rules the pattern out.
            int wide = 0;
            Cell bugCell = 0;
            for (unsigned rest = places; rest != 0; rest &= rest - 1) {
                const Cell c = geometry.houseCells[h][__builtin_ctz(rest)];
                if (CountBits(grid.Candidates(c)) >= 3) {
                    ++wide;
                    bugCell = c;
                }
            }
            if (wide == 0) {
                return false;
            }
            // With several wide cells this house cannot tell which one holds the extra digit.
            // Nothing is recorded, since another house may settle it; if none does, the checks on
            // scratch below fail.
            if (wide == 1) {
                grave.cells.Add(bugCell);
                grave.digits[bugCell] = static_cast<Digits>(grave.digits[bugCell] | DigitBit(d));
                grave.allDigits = static_cast<Digits>(grave.allDigits | DigitBit(d));
                scratch[bugCell] = static_cast<Digits>(scratch[bugCell] & ~DigitBit(d));
            }
        }
    }
    if (grave.cells.Empty()) {
        return false;
    }
    // Starts from all cells, 64 bits in the first word and the remaining 17 of 81 in the second,
    // and narrows to the peers of each BUG cell in turn.
    grave.common = CellSet{~std::uint64_t{0}, (std::uint64_t{1} << (CELL_COUNT - 64)) - 1};
    grave.cells.ForEach([&](Cell c) { grave.common = grave.common & geometry.peerSet[c]; });
    grave.common = grave.common.Minus(grave.cells);
    // FindBug gives up on several cells with several digits and no common peer, so this ends
    // before the grid-wide checks.
    if (grave.cells.Count() >= 2 && CountBits(grave.allDigits) >= 2 && grave.common.Empty()) {
        return false;
    }
    // Each blank cell must be left with exactly two candidates. A BUG cell 1257 therefore needs
    // two BUG digits; with only one it would keep three and fail.
    for (int c = 0; c < CELL_COUNT; ++c) {
        if (grid.Value(static_cast<Cell>(c)) == 0 && CountBits(scratch[c]) != 2) {
            return false;
        }
    }
    for (int h = 0; h < HOUSE_COUNT; ++h) {
        for (Digit d = 1; d <= 9; ++d) {
            int count = 0;
            for (const Cell c : geometry.houseCells[h]) {
                count += (scratch[c] & DigitBit(d)) != 0 ? 1 : 0;
            }
            if (count != 0 && count != 2) {
                return false;
            }
        }
    }
    return true;
}

// extra: the candidates the type's reasoning adds to the BUG cells'.
void FillHint(const CandidateGrid& grid, int type, double difficulty, const Grave& grave, const CandidateSet& removals,
              const CandidateSet& extra, const std::string& detail, Hint& hint)
{
    // detail is appended directly after the cell list, so it is either empty or starts with its
    // own space.
    std::string cells;
    CandidateSet pattern = extra;
    grave.cells.ForEach([&](Cell c) {
        cells += (cells.empty() ? "" : " ") + CellName(c) + " " + DigitsText(grave.digits[c]);
        pattern.AddDigits(c, grid.Candidates(c));
    });
    hint = Hint::Elimination("Bivalue Universal Grave type " + std::to_string(type), difficulty, removals, pattern,
                             cells + detail + " removes " + RemovalsText(removals));
}

// Two BUG cells in a common house sharing one other candidate v keep only
// their BUG digits and v.
bool TypeFour(const CandidateGrid& grid, const Grave& grave, Cell c1, Cell c2, Hint& hint)
{
    const Geometry& geometry = Geometry::Get();
    // Each cell has exactly two candidates besides its BUG digits. The house holds v in these two
    // cells alone, so one takes v and the other must take a BUG digit. With BUG digit 5 in cells
    // 125 and 135, v is 1, and 2 leaves the first cell and 3 the second.
    const Digits shared =
        static_cast<Digits>((grid.Candidates(c1) & ~grave.digits[c1]) & (grid.Candidates(c2) & ~grave.digits[c2]));
    if (CountBits(shared) != 1) {
        return false;
    }
    for (int kind = 0; kind < 3; ++kind) {
        const House h = geometry.cellHouses[c1][kind];
        if (h != geometry.cellHouses[c2][kind]) {
            continue;
        }
        CandidateSet removals;
        for (const Cell c : {c1, c2}) {
            for (Digit d = 1; d <= 9; ++d) {
                if (grid.Has(c, d) && ((grave.digits[c] | shared) & DigitBit(d)) == 0) {
                    removals.Add(c, d);
                }
            }
        }
        if (!removals.Empty()) {
            FillHint(grid, 4, 5.7, grave, removals, CandidateSet(), " in " + HouseName(h), hint);
            return true;
        }
    }
    return false;
}

// A naked set of empty common cells in a house of every BUG cell, with the
// BUG digits as one more member (a solved cell adds no digit, so it can be
// no member).
bool TypeThree(const CandidateGrid& grid, const Grave& grave, Hint& hint)
{
    const Geometry& geometry = Geometry::Get();
    for (int kind = 0; kind < 3; ++kind) {
        House h = 0;
        bool shared = true;
        bool first = true;
        // The first cell only sets h; each later one must lie in the same house of this kind.
        grave.cells.ForEach([&](Cell c) {
            const House own = geometry.cellHouses[c][kind];
            shared = shared && (first || own == h);
            h = own;
            first = false;
        });
        if (!shared) {
            continue;
        }
        nurvo::fixed_size_array<9, Cell, 0> cells;
        int count = 0;
        for (const Cell c : geometry.houseCells[h]) {
            if (grave.common.Contains(c) && grid.Value(c) == 0) {
                cells[count++] = c;
            }
        }
        // k counts the digits of the set and its members, one of them the BUG cells taken
        // together, so k - 1 real cells are needed. Once these exceed the cells at hand, a larger
        // k cannot fit either.
        for (int k = 2; k <= 6; ++k) {
            if (k - 1 > count) {
                break;
            }
            for (unsigned subset = FirstSubset(k - 1); subset < (1U << count); subset = NextSubset(subset)) {
                unsigned real = 0;
                for (unsigned rest = subset; rest != 0; rest &= rest - 1) {
                    real |= grid.Candidates(cells[__builtin_ctz(rest)]);
                }
                // The real cells must hold k digits and these must include all BUG digits. With
                // BUG digits 1 and 4, cells 148 and 18 make a set for k = 3, and 1, 4 and 8 leave
                // the other common cells of the house.
                if (CountBits(real | grave.allDigits) != k || CountBits(real) != k) {
                    continue;
                }
                CandidateSet removals;
                for (int i = 0; i < count; ++i) {
                    if ((subset >> i & 1U) != 0) {
                        continue;
                    }
                    for (Digit d = 1; d <= 9; ++d) {
                        if ((real & DigitBit(d)) != 0 && grid.Has(cells[i], d)) {
                            removals.Add(cells[i], d);
                        }
                    }
                }
                if (!removals.Empty()) {
                    CandidateSet set;
                    for (unsigned rest = subset; rest != 0; rest &= rest - 1) {
                        const Cell c = cells[__builtin_ctz(rest)];
                        set.AddDigits(c, grid.Candidates(c));
                    }
                    // The difficulty grows with the set, from 5.8 for k = 2 to 6.2 for k = 6.
                    FillHint(grid, 3, 5.7 + (k - 1) * 0.1, grave, removals, set,
                             " naked set " + DigitsText(static_cast<Digits>(real)) + " in " + HouseName(h), hint);
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

bool FindBug(const CandidateGrid& grid, Hint& hint, const Cancellation&)
{
    Grave grave;
    if (!FindGrave(grid, grave)) {
        return false;
    }
    const int cellCount = grave.cells.Count();
    nurvo::fixed_size_array<2, Cell, 0> pair;
    // pair has room for two cells, so it is filled for exactly that count and read only then.
    if (cellCount == 2) {
        int next = 0;
        grave.cells.ForEach([&](Cell c) { pair[next++] = c; });
    }
    // A lone BUG cell must take one of its BUG digits, so its other candidates go: 257 with BUG
    // digit 5 loses 2 and 7.
    if (cellCount == 1) {
        Cell c = 0;
        grave.cells.ForEach([&c](Cell cell) { c = cell; });
        CandidateSet removals;
        for (Digit d = 1; d <= 9; ++d) {
            if (grid.Has(c, d) && (grave.digits[c] & DigitBit(d)) == 0) {
                removals.Add(c, d);
            }
        }
        if (!removals.Empty()) {
            FillHint(grid, 1, 5.6, grave, removals, CandidateSet(), "", hint);
            return true;
        }
        return false;
    }
    // With one digit across several cells, at least one of them holds it, so it leaves every cell
    // that sees them all. If that removes nothing, two cells can still give a type 4.
    if (CountBits(grave.allDigits) == 1) {
        const Digit d = static_cast<Digit>(__builtin_ctz(grave.allDigits) + 1);
        CandidateSet removals;
        grave.common.ForEach([&](Cell c) {
            if (grid.Has(c, d)) {
                removals.Add(c, d);
            }
        });
        if (!removals.Empty()) {
            FillHint(grid, 2, 5.7, grave, removals, CandidateSet(), "", hint);
            return true;
        }
        return cellCount == 2 && TypeFour(grid, grave, pair[0], pair[1], hint);
    }
    if (grave.common.Empty()) {
        return false;
    }
    // Type 4 rates 5.7 and type 3 at least 5.8, so the easier hint is tried first.
    if (cellCount == 2 && TypeFour(grid, grave, pair[0], pair[1], hint)) {
        return true;
    }
    return TypeThree(grid, grave, hint);
}

}  // namespace rating
