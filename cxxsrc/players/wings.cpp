/*
 * Searches a candidate board for four eliminating patterns and reports the first one that removes
 * something. The three wing finders gather blank cells by candidate count, test pairs or triples
 * against the peer sets, and collect the removable candidates before anything is written;
 * FindBugPlusOne instead checks the whole board for a single pattern. A finder returns true with
 * step filled, or false with step untouched. The wing finders share FillWing, which resets the
 * step, so text and extra pattern marks have to be added after it.
 */
#include "players/wings.h"

#include <string>
#include <vector>

#include "bounded-array"
#include "players/notation.h"
#include "rating/hint.h"
#include "rating/scan.h"

namespace players {

namespace {

int Count(unsigned bits)
{
    return rating::CountBits(bits);
}

// Digit d sits at bit d - 1, so a lowest set bit 2 gives digit 3. The mask must not be zero,
// because __builtin_ctz has no defined result for 0.
Digit Lowest(unsigned digits)
{
    return static_cast<Digit>(__builtin_ctz(digits) + 1);
}

const CellSet& PeersOf(Cell c)
{
    return rating::Geometry::Get().peerSet[c];
}

// The blank cells with count candidates, ascending.
std::vector<Cell> CellsWith(const Board& board, int count)
{
    std::vector<Cell> cells;
    // The index order lets callers pair a cell with later ones only and so meet no pair twice.
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        const Cell cell = static_cast<Cell>(c);
        if (board.Value(cell) == 0 && Count(board.Candidates(cell)) == count) {
            cells.push_back(cell);
        }
    }
    return cells;
}

// The cells of among holding d, ascending.
std::vector<Candidate> Holding(const Board& board, const CellSet& among, Digit d)
{
    // An empty result tells the finders that the pattern removes nothing, and they move on.
    std::vector<Candidate> eliminations;
    among.ForEach([&](Cell c) {
        if (board.Has(c, d)) {
            eliminations.push_back({c, d});
        }
    });
    return eliminations;
}

// A wing's step: its cells (the pivot first, a W-Wing's two cells in order), their digits and candidates.
void FillWing(const Board& board, Kind kind, const std::vector<Cell>& cells, std::vector<Candidate> eliminations,
              Step& step)
{
    // Starting from a blank step drops whatever it held before, text and pattern included.
    step = Step();
    step.kind = kind;
    step.eliminations = std::move(eliminations);
    step.cells = cells;
    Digits digits = 0;
    for (const Cell c : cells) {
        digits = static_cast<Digits>(digits | board.Candidates(c));
        step.pattern.AddDigits(c, board.Candidates(c));
    }
    // rest & (rest - 1) clears the lowest set bit, so the digits come out ascending: 0b1010 yields
    // 2, then 4.
    for (unsigned rest = digits; rest != 0; rest &= rest - 1) {
        step.values.push_back(Lowest(rest));
    }
}

std::string CellWithDigits(const Board& board, Cell c)
{
    return rating::CellName(c) + " (" + DigitsText(board.Candidates(c)) + ")";
}

// A unit whose only two cells holding x see one of the wing cells each; ends are those two cells.
bool StrongLinkBetween(const Board& board, Digit x, Cell first, Cell second, Cell& firstEnd, Cell& secondEnd)
{
    for (int u = 0; u < UNIT_COUNT; ++u) {
        const Unit unit = static_cast<Unit>(u);
        const std::uint16_t positions = board.Positions(unit, x);
        if (Count(positions) != 2) {
            continue;
        }
        // With exactly two bits set, the lowest and the highest are the two places: 0b000100100
        // gives indexes 2 and 5 in the unit.
        const Cell a = Board::UnitCells(unit)[__builtin_ctz(positions)];
        const Cell b = Board::UnitCells(unit)[31 - __builtin_clz(positions)];
        // Either end may belong to either wing cell, so both pairings are tried; the ends are
        // returned in the order of the wing cells.
        if (PeersOf(first).Contains(a) && PeersOf(second).Contains(b)) {
            firstEnd = a;
            secondEnd = b;
            return true;
        }
        if (PeersOf(first).Contains(b) && PeersOf(second).Contains(a)) {
            firstEnd = b;
            secondEnd = a;
            return true;
        }
    }
    return false;
}

}  // namespace

// Two cells hold the same pair {x, y}, and a unit has just two places for x, one seen by each
// cell. One of those places must be x, so the wing cell seeing it is y. With pair 27 linked by 2,
// at least one of the two cells is 7, and 7 leaves the cells that see both.
bool FindWWing(const Board& board, Step& step, const Cancellation& cancel)
{
    const std::vector<Cell> bivalue = CellsWith(board, 2);
    for (std::size_t i = 0; i < bivalue.size(); ++i) {
        cancel.Check();
        const Cell first = bivalue[i];
        const Digits digits = board.Candidates(first);
        for (std::size_t j = i + 1; j < bivalue.size(); ++j) {
            const Cell second = bivalue[j];
            // Equal pairs that see each other already form a naked pair and need no link.
            if (board.Candidates(second) != digits || PeersOf(first).Contains(second)) {
                continue;
            }
            const CellSet seeingBoth = PeersOf(first) & PeersOf(second);
            const Digit low = Lowest(digits);
            // Clearing the lowest bit leaves the higher digit of the pair.
            const Digit high = Lowest(digits & (digits - 1));
            for (const Digit x : {low, high}) {
                const Digit y = x == low ? high : low;
                std::vector<Candidate> eliminations = Holding(board, seeingBoth, y);
                Cell firstEnd = 0;
                Cell secondEnd = 0;
                // The elimination test comes first, so units are scanned only when there is
                // something to remove. The two ends are set only if a link is found.
                if (eliminations.empty() || !StrongLinkBetween(board, x, first, second, firstEnd, secondEnd)) {
                    continue;
                }
                FillWing(board, Kind::WWing, {first, second}, std::move(eliminations), step);
                // Added after FillWing, which would otherwise wipe these marks; cells and values
                // describe the two wing cells alone.
                step.pattern.Add(firstEnd, x);
                step.pattern.Add(secondEnd, x);
                step.text = DigitsText(digits) + " in " + rating::CellName(first) + "," + rating::CellName(second) +
                            " (connected by " + std::to_string(x) + " in " + rating::CellName(firstEnd) + "," +
                            rating::CellName(secondEnd) + ") => " + EliminationsText(step.eliminations);
                return true;
            }
        }
    }
    return false;
}

// The pivot {x, y} sees two pincers {x, z} and {y, z}. Whichever digit the pivot takes, one pincer
// is forced to z, so z leaves the cells that see both pincers. With pivot 12 and pincers 13 and
// 23, a 1 in the pivot forces 3 into the first pincer and a 2 forces it into the second.
bool FindXYWing(const Board& board, Step& step, const Cancellation& cancel)
{
    const std::vector<Cell> bivalue = CellsWith(board, 2);
    const std::size_t count = bivalue.size();
    for (std::size_t i = 0; i < count; ++i) {
        cancel.Check();
        for (std::size_t j = i + 1; j < count; ++j) {
            for (std::size_t k = j + 1; k < count; ++k) {
                nurvo::fixed_size_array<3, Cell, 0> cells;
                cells[0] = bivalue[i];
                cells[1] = bivalue[j];
                cells[2] = bivalue[k];
                const Digits a = board.Candidates(cells[0]);
                const Digits b = board.Candidates(cells[1]);
                const Digits c = board.Candidates(cells[2]);
                // Three different pairs over three digits can only be xy, xz and yz, so two of
                // them share exactly one digit. 12, 13, 14 fails on its four digits; 12, 13, 12
                // fails on the repeat.
                if (Count(a | b | c) != 3 || a == b || b == c || a == c) {
                    continue;
                }
                // The triple is in index order, so each cell takes a turn as pivot: p = 1 leaves
                // cells[0] and cells[2] as pincers.
                for (int p = 0; p < 3; ++p) {
                    const Cell pivot = cells[p];
                    const Cell one = cells[p == 0 ? 1 : 0];
                    const Cell other = cells[p == 2 ? 1 : 2];
                    if (!PeersOf(pivot).Contains(one) || !PeersOf(pivot).Contains(other)) {
                        continue;
                    }
                    // The digit common to the pincers is the one the pivot lacks, so the pivot
                    // itself is never among the eliminations.
                    const Digit z = Lowest(board.Candidates(one) & board.Candidates(other));
                    std::vector<Candidate> eliminations = Holding(board, PeersOf(one) & PeersOf(other), z);
                    if (eliminations.empty()) {
                        continue;
                    }
                    FillWing(board, Kind::XYWing, {pivot, one, other}, std::move(eliminations), step);
                    step.text = "pivot " + CellWithDigits(board, pivot) + ", pincers " + CellWithDigits(board, one) +
                                ", " + CellWithDigits(board, other) + " => " + EliminationsText(step.eliminations);
                    return true;
                }
            }
        }
    }
    return false;
}

// The pivot holds all three digits and each pincer two of them. With pivot 123 and pincers 13 and
// 23, a 1 or 2 in the pivot makes one pincer 3, and otherwise the pivot is 3. As the pivot may be
// the one holding the shared digit, a cell must see it too, unlike in FindXYWing.
bool FindXYZWing(const Board& board, Step& step, const Cancellation& cancel)
{
    const std::vector<Cell> bivalue = CellsWith(board, 2);
    for (const Cell pivot : CellsWith(board, 3)) {
        cancel.Check();
        const Digits digits = board.Candidates(pivot);
        for (std::size_t j = 0; j < bivalue.size(); ++j) {
            const Cell one = bivalue[j];
            // A pincer with a digit outside the pivot's three would not be forced by the pivot's
            // choice.
            if ((board.Candidates(one) & ~digits) != 0 || !PeersOf(pivot).Contains(one)) {
                continue;
            }
            for (std::size_t k = j + 1; k < bivalue.size(); ++k) {
                const Cell other = bivalue[k];
                const Digits shared = static_cast<Digits>(board.Candidates(one) & board.Candidates(other));
                // Two shared digits mean both pincers hold the same pair, which leaves no single
                // digit to eliminate.
                if ((board.Candidates(other) & ~digits) != 0 || Count(shared) != 1 || !PeersOf(pivot).Contains(other)) {
                    continue;
                }
                std::vector<Candidate> eliminations =
                    Holding(board, PeersOf(pivot) & PeersOf(one) & PeersOf(other), Lowest(shared));
                if (eliminations.empty()) {
                    continue;
                }
                FillWing(board, Kind::XYZWing, {pivot, one, other}, std::move(eliminations), step);
                step.text = "pivot " + CellWithDigits(board, pivot) + ", pincers " + CellWithDigits(board, one) + ", " +
                            CellWithDigits(board, other) + " => " + EliminationsText(step.eliminations);
                return true;
            }
        }
    }
    return false;
}

// If the one cell with three candidates did not take the digit standing three times in its units,
// every digit would stand twice or not at all in each unit, a pattern that cannot have exactly one
// solution. The conclusion therefore relies on the puzzle having a unique solution.
bool FindBugPlusOne(const Board& board, Step& step, const Cancellation&)
{
    int trivalue = -1;
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        const Cell cell = static_cast<Cell>(c);
        if (board.Value(cell) != 0) {
            continue;
        }
        const int candidates = Count(board.Candidates(cell));
        // A second cell with three candidates falls through to the next test and ends the search,
        // as does a blank cell with none or one.
        if (candidates == 3 && trivalue < 0) {
            trivalue = c;
        } else if (candidates != 2) {
            return false;
        }
    }
    if (trivalue < 0) {
        return false;
    }
    // The cell's digit three times in its row (and, as checked below, its column and box); every other
    // digit of every unit twice or not at all.
    const Cell cell = static_cast<Cell>(trivalue);
    Digits thrice = 0;
    for (unsigned rest = board.Candidates(cell); rest != 0; rest &= rest - 1) {
        if (Count(board.Positions(RowUnit(cell), Lowest(rest))) == 3) {
            thrice = static_cast<Digits>(thrice | rating::DigitBit(Lowest(rest)));
        }
    }
    if (Count(thrice) != 1) {
        return false;
    }
    for (int u = 0; u < UNIT_COUNT; ++u) {
        const Unit unit = static_cast<Unit>(u);
        const bool own = unit == RowUnit(cell) || unit == ColumnUnit(cell) || unit == BoxUnit(cell);
        for (Digit d = 1; d <= 9; ++d) {
            const int places = Count(board.Positions(unit, d));
            // The conditional picks the required count: 3 for the cell's digit in its own row,
            // column and box, otherwise 0 or 2. The same digit in other units falls under the
            // second rule.
            if (own && thrice == rating::DigitBit(d) ? places != 3 : places != 0 && places != 2) {
                return false;
            }
        }
    }
    const Digit digit = Lowest(thrice);
    step = Step();
    step.kind = Kind::BugPlusOne;
    // The other two candidates go: a cell 257 with 5 standing three times loses 2 and 7.
    for (unsigned rest = board.Candidates(cell) & ~thrice; rest != 0; rest &= rest - 1) {
        step.eliminations.push_back({cell, Lowest(rest)});
    }
    step.values.push_back(digit);
    step.cells.push_back(cell);
    step.pattern.AddDigits(cell, board.Candidates(cell));
    step.text = CellWithDigits(board, cell) + " must be " + std::to_string(digit) + " => " +
                EliminationsText(step.eliminations);
    return true;
}

}  // namespace players
