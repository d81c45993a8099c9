/*
 * Searches a board for three eliminations that rest on one digit at a time: Skyscraper, 2-String
 * Kite and Empty Rectangle. For each digit a finder takes a DigitPlaces snapshot, looks for rows
 * and columns where the digit has just two places, and combines them until some cell can lose the
 * digit. The first hit goes through Fill and ends the search with true; on false, step is left as
 * it came. Units are numbered rows 0..8, columns 9..17, boxes 18..26, and a positions mask has one
 * bit for each place in its unit.
 */
#include "players/single_digit.h"

#include <initializer_list>

#include "bounded-array"
#include "players/notation.h"
#include "players/single_digit_cells.h"

namespace players {

using namespace single_digit;

namespace {

typedef nurvo::fixed_size_array<9, Unit, 0> Lines;

// The units first..first+8 (rows or columns) where the digit is a conjugate pair.
int ConjugateLines(const DigitPlaces& places, Unit first, Lines& lines)
{
    int count = 0;
    for (int k = 0; k < 9; ++k) {
        const Unit u = static_cast<Unit>(first + k);
        if (places.Conjugate(u)) {
            lines[count++] = u;
        }
    }
    return count;
}

// "4 in r1c7,r6c8 (connected by r1c2,r6c2) => r2c8,r3c8<>4".
std::string PatternText(Digit d, const std::string& cells, const std::string& links,
                        const std::vector<Candidate>& eliminations)
{
    return std::to_string(d) + " in " + cells + " (connected by " + links + ") => " + EliminationsText(eliminations);
}

std::string Pair(Cell a, Cell b)
{
    return players::CellsText(std::vector<Cell>{a, b});
}

// Resets the whole step first, so nothing of an earlier find survives. The text must be set
// afterwards, both because it would be cleared here and because it is built from these
// eliminations.
void Fill(Kind kind, Digit d, const CellSet& pattern, const CellSet& targets, Step& step)
{
    step = Step();
    step.kind = kind;
    step.values.push_back(d);
    pattern.ForEach([&](Cell c) {
        step.cells.push_back(c);
        step.pattern.Add(c, d);
    });
    AddEliminations(targets, d, step.eliminations);
}

CellSet Cells(std::initializer_list<Cell> cells)
{
    CellSet set;
    for (const Cell c : cells) {
        set.Add(c);
    }
    return set;
}

}  // namespace

bool FindSkyscraper(const Board& board, Step& step, const Cancellation& cancel)
{
    const rating::Geometry& geometry = rating::Geometry::Get();
    for (const Unit first : {Unit{0}, Unit{9}}) {
        for (Digit d = 1; d <= 9; ++d) {
            cancel.Check();
            const DigitPlaces places = DigitPlaces::Of(board, d);
            Lines lines;
            const int count = ConjugateLines(places, first, lines);
            for (int i = 0; i < count; ++i) {
                const unsigned one = places.positions[lines[i]];
                for (int j = i + 1; j < count; ++j) {
                    const unsigned other = places.positions[lines[j]];
                    // In PatternText's example, rows 0 and 5 hold 4 at places 1,6 and 1,7: one is
                    // 0x42, other 0x82 and aligned 0x02, a single bit. Clearing it leaves 0x40 and
                    // 0x80, the ends r1c7 and r6c8.
                    const unsigned aligned = one & other;
                    // None aligned, or both: an X-Wing.
                    if (aligned == 0 || (aligned & (aligned - 1)) != 0) {
                        continue;
                    }
                    const Cell end = CellAt(lines[i], one & ~aligned);
                    const Cell otherEnd = CellAt(lines[j], other & ~aligned);
                    // The two base cells share a line, so at most one of them holds the digit and
                    // at least one end does. A cell that sees both ends therefore loses it;
                    // places.cells keeps only those that still have it.
                    const CellSet targets = geometry.peerSet[end] & geometry.peerSet[otherEnd] & places.cells;
                    if (targets.Empty()) {
                        continue;
                    }
                    const Cell base = CellAt(lines[i], aligned);
                    const Cell otherBase = CellAt(lines[j], aligned);
                    Fill(Kind::Skyscraper, d, Cells({base, otherBase, end, otherEnd}), targets, step);
                    step.text = PatternText(d, Pair(end, otherEnd), Pair(base, otherBase), step.eliminations);
                    return true;
                }
            }
        }
    }
    return false;
}

bool FindTwoStringKite(const Board& board, Step& step, const Cancellation& cancel)
{
    for (Digit d = 1; d <= 9; ++d) {
        cancel.Check();
        const DigitPlaces places = DigitPlaces::Of(board, d);
        Lines rows;
        Lines columns;
        const int rowCount = ConjugateLines(places, 0, rows);
        const int columnCount = ConjugateLines(places, 9, columns);
        for (int i = 0; i < rowCount; ++i) {
            const unsigned rowBits = places.positions[rows[i]];
            const Cell rowFirst = CellAt(rows[i], rowBits);
            // A conjugate line has exactly two bits, so clearing the lowest leaves the second
            // place: 0x42 & 0x41 is 0x40, place 6.
            const Cell rowSecond = CellAt(rows[i], rowBits & (rowBits - 1));
            for (int j = 0; j < columnCount; ++j) {
                const unsigned columnBits = places.positions[columns[j]];
                const Cell columnFirst = CellAt(columns[j], columnBits);
                const Cell columnSecond = CellAt(columns[j], columnBits & (columnBits - 1));
                for (int r = 0; r < 2; ++r) {
                    for (int c = 0; c < 2; ++c) {
                        const Cell rowInBox = r == 0 ? rowFirst : rowSecond;
                        const Cell rowEnd = r == 0 ? rowSecond : rowFirst;
                        const Cell columnInBox = c == 0 ? columnFirst : columnSecond;
                        const Cell columnEnd = c == 0 ? columnSecond : columnFirst;
                        // Four distinct cells, two of them sharing a box.
                        if (rowInBox == columnInBox || rating::BoxOf(rowInBox) != rating::BoxOf(columnInBox) ||
                            rowEnd == columnEnd || rowEnd == columnInBox || rowInBox == columnEnd) {
                            continue;
                        }
                        // Target sees columnEnd along its row and rowEnd along its column. Row
                        // pair r1c2,r1c7 and column pair r2c1,r6c1 give row 5 and column 6, so
                        // cell 51, r6c7.
                        const Cell target = static_cast<Cell>(rating::RowOf(columnEnd) * 9 + rating::ColumnOf(rowEnd));
                        if (!places.cells.Contains(target)) {
                            continue;
                        }
                        Fill(Kind::TwoStringKite, d, Cells({rowInBox, columnInBox, rowEnd, columnEnd}), Cells({target}),
                             step);
                        step.text =
                            PatternText(d, Pair(rowEnd, columnEnd), Pair(rowInBox, columnInBox), step.eliminations);
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

namespace {

constexpr unsigned BOX_ROW = 0x7;      // a box's top row: places 0, 1, 2
constexpr unsigned BOX_COLUMN = 0x49;  // a box's left column: places 0, 3, 6

// The box's cells of the digit (positions) lie in the row and the column
// through crossing (0..8, row-major in the box), each line holds one besides
// the crossing, and one line holds two: one cell in each line is the shape the
// scale leaves out.
bool EmptyRectangleShape(unsigned positions, int crossing)
{
    // For crossing 4, row is 0x38, column 0x92 and cross 0x10. Places 1, 3 and 5 (0x2A) pass: none
    // lies outside, the column has place 1 and the row has two. Places 1 and 3 alone (0x0A) fail
    // the last test.
    const unsigned row = BOX_ROW << (3 * (crossing / 3));
    const unsigned column = BOX_COLUMN << (crossing % 3);
    const unsigned cross = 1U << crossing;
    return (positions & ~(row | column)) == 0 && (positions & row & ~cross) != 0 &&
           (positions & column & ~cross) != 0 &&
           (rating::CountBits(positions & row) >= 2 || rating::CountBits(positions & column) >= 2);
}

// The step of the empty rectangle in box, linked by the conjugate pair from
// pairStart (in one of the rectangle's lines) to pairEnd, deleting the digit from target.
void FillEmptyRectangle(const DigitPlaces& places, int box, Cell pairStart, Cell pairEnd, Cell target, Step& step)
{
    // Only the box's own cells are named in the text's first bracket; the pair's cells lie outside
    // the box and are added for step.cells.
    const CellSet pattern = places.cells & rating::Geometry::Get().houseSet[UnitHouse(static_cast<Unit>(18 + box))];
    Fill(Kind::EmptyRectangle, places.digit, pattern | Cells({pairStart, pairEnd}), Cells({target}), step);
    step.text = std::to_string(places.digit) + " in b" + std::to_string(box + 1) + " (" + players::CellsText(pattern) +
                ") (connected by " + Pair(pairStart, pairEnd) + ") => " + EliminationsText(step.eliminations);
}

}  // namespace

bool FindEmptyRectangle(const Board& board, Step& step, const Cancellation& cancel)
{
    for (Digit d = 1; d <= 9; ++d) {
        cancel.Check();
        const DigitPlaces places = DigitPlaces::Of(board, d);
        for (int box = 0; box < 9; ++box) {
            const unsigned positions = places.positions[18 + box];
            const int count = rating::CountBits(positions);
            // One row and one column of a box cover five cells, so six places cannot fit the
            // shape, and a single one cannot serve both lines.
            if (count < 2 || count > 5) {
                continue;
            }
            const int band = box / 3;
            const int stack = box % 3;
            for (int crossing = 0; crossing < 9; ++crossing) {
                if (!EmptyRectangleShape(positions, crossing)) {
                    continue;
                }
                const int row = band * 3 + crossing / 3;
                const int column = stack * 3 + crossing % 3;
                // A column's conjugate pair from the rectangle's row: the target is in the rectangle's column.
                for (int k = 0; k < 9; ++k) {
                    // If pairEnd has the digit, target loses it by row. If not, pairStart has it,
                    // which clears the rectangle's row and forces the box's digit into its column,
                    // where target sees it.
                    const unsigned pair = places.positions[9 + k];
                    if (k / 3 == stack || !places.Conjugate(static_cast<Unit>(9 + k)) || (pair >> row & 1U) == 0) {
                        continue;
                    }
                    // The pair has two bits and row is one of them, so __builtin_ctz does not get
                    // zero. Box 0, crossing 4 and a pair in column 6 at rows 1 and 5 (0x22) give
                    // away 5 and target 46, r6c2.
                    const int away = __builtin_ctz(pair & ~(1U << row));
                    const Cell target = static_cast<Cell>(away * 9 + column);
                    // With away in the box's own band, target would be a cell of the box itself,
                    // which the argument does not cover.
                    if (away / 3 != band && places.cells.Contains(target)) {
                        FillEmptyRectangle(places, box, static_cast<Cell>(row * 9 + k), static_cast<Cell>(away * 9 + k),
                                           target, step);
                        return true;
                    }
                }
                // A row's conjugate pair from the rectangle's column: the target is in the rectangle's row.
                for (int k = 0; k < 9; ++k) {
                    const unsigned pair = places.positions[k];
                    if (k / 3 == band || !places.Conjugate(static_cast<Unit>(k)) || (pair >> column & 1U) == 0) {
                        continue;
                    }
                    // The same with rows and columns exchanged: box 0, crossing 4 and a pair in
                    // row 6 at columns 1 and 7 (0x82) give away 7 and target 1 * 9 + 7 = 16, r2c8.
                    const int away = __builtin_ctz(pair & ~(1U << column));
                    const Cell target = static_cast<Cell>(row * 9 + away);
                    if (away / 3 != stack && places.cells.Contains(target)) {
                        FillEmptyRectangle(places, box, static_cast<Cell>(k * 9 + column),
                                           static_cast<Cell>(k * 9 + away), target, step);
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

}  // namespace players
