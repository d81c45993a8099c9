#include "players/uniqueness.h"

#include <algorithm>
#include <bitset>
#include <string>

#include "bounded-array"
#include "players/notation.h"
#include "players/uniqueness_subsets.h"
#include "rating/hint.h"
#include "rating/scan.h"

namespace players {

namespace {

using rating::ColumnOf;
using rating::DigitBit;
using rating::Geometry;
using rating::RowOf;

Digit LowestDigit(unsigned bits)
{
    return static_cast<Digit>(__builtin_ctz(bits) + 1);
}

Cell CellAt(int row, int column)
{
    return static_cast<Cell>(row * 9 + column);
}

bool SameLine(Cell x, Cell y)
{
    return RowOf(x) == RowOf(y) || ColumnOf(x) == ColumnOf(y);
}

// The position of {x, y} (x < y < 9) among the 36 pairs.
constexpr int PairIndex(int x, int y)
{
    return x * 8 - x * (x - 1) / 2 + (y - x - 1);
}

static_assert(PairIndex(0, 1) == 0 && PairIndex(7, 8) == 35, "the 36 pairs of nine lines, numbered 0 to 35");

// The cells of a rectangle (two rows, two columns) as one number below 36 * 36.
int RectangleKey(Cell x, Cell y)
{
    const int rows = PairIndex(std::min(RowOf(x), RowOf(y)), std::max(RowOf(x), RowOf(y)));
    const int columns = PairIndex(std::min(ColumnOf(x), ColumnOf(y)), std::max(ColumnOf(x), ColumnOf(y)));
    return rows * 36 + columns;
}

// A rectangle as the scans find it. corners: start, partner (the start's box,
// its row or column), third (across from the start), fourth (across from the
// partner). a and b: the start's digits (a < b), or for an avoidable
// rectangle the start's and the partner's values.
struct Rectangle {
    nurvo::fixed_size_array<4, Cell, 0> corners;
    Digit a = 0;
    Digit b = 0;

    void SetCorners(Cell start, Cell partner, Cell third, Cell fourth)
    {
        corners[0] = start;
        corners[1] = partner;
        corners[2] = third;
        corners[3] = fourth;
    }

    CellSet Cells() const
    {
        CellSet cells;
        for (const Cell c : corners) {
            cells.Add(c);
        }
        return cells;
    }
};

// Walks the far side of start and partner (same box, same row or column):
// the two lines through them across the other boxes, from row 0 or column 0.
// accept(third, fourth) returns true to stop the walk.
template <typename Accept>
bool WalkFarSide(Cell start, Cell partner, Accept accept)
{
    const bool sameRow = RowOf(start) == RowOf(partner);
    const int boxBand = (sameRow ? RowOf(start) : ColumnOf(start)) / 3;
    for (int line = 0; line < 9; ++line) {
        if (line / 3 == boxBand) {
            continue;
        }
        const Cell third = sameRow ? CellAt(line, ColumnOf(start)) : CellAt(RowOf(start), line);
        const Cell fourth = sameRow ? CellAt(line, ColumnOf(partner)) : CellAt(RowOf(partner), line);
        if (accept(third, fourth)) {
            return true;
        }
    }
    return false;
}

// The cells of start's box in box order that share its row or column.
template <typename Visit>
bool ForEachPartner(Cell start, Visit visit)
{
    for (const Cell partner : Geometry::Get().houseCells[rating::BoxOf(start)]) {
        if (partner != start && SameLine(start, partner) && visit(partner)) {
            return true;
        }
    }
    return false;
}

// The digits placed in each unit, for telling what Board::Allowed tells
// without visiting the peers.
class PlacedDigits {
public:
    explicit PlacedDigits(const Board& board) : board_(board)
    {
        for (int c = 0; c < rating::CELL_COUNT; ++c) {
            const Cell cell = static_cast<Cell>(c);
            if (board.Value(cell) != 0) {
                for (const Unit u : {RowUnit(cell), ColumnUnit(cell), BoxUnit(cell)}) {
                    placed_[u] = static_cast<Digits>(placed_[u] | DigitBit(board.Value(cell)));
                }
            }
        }
    }

    // As board.Allowed(c, d).
    bool Allowed(Cell c, Digit d) const
    {
        const Digits seen = static_cast<Digits>(placed_[RowUnit(c)] | placed_[ColumnUnit(c)] | placed_[BoxUnit(c)]);
        return board_.Value(c) == 0 && (seen & DigitBit(d)) == 0;
    }

private:
    const Board& board_;
    nurvo::fixed_size_array<UNIT_COUNT, Digits, 0> placed_;
};

// The unique rectangles in scan order, each set of four cells once: start
// cells with two candidates ascending, partners with both digits allowed,
// far sides with a allowed in the third corner and both in the fourth.
// examine(rectangle) returns true to stop the scan.
template <typename Examine>
bool ScanUniqueRectangles(const Board& board, const Cancellation& cancel, Examine examine)
{
    std::bitset<36 * 36> examined;
    const PlacedDigits placed(board);
    for (int s = 0; s < rating::CELL_COUNT; ++s) {
        const Cell start = static_cast<Cell>(s);
        const Digits pair = board.Candidates(start);
        if (board.Value(start) != 0 || rating::CountBits(pair) != 2) {
            continue;
        }
        cancel.Check();
        Rectangle rectangle;
        rectangle.a = LowestDigit(pair);
        rectangle.b = LowestDigit(pair & (pair - 1));
        const bool stopped = ForEachPartner(start, [&](Cell partner) {
            if (!placed.Allowed(partner, rectangle.a) || !placed.Allowed(partner, rectangle.b)) {
                return false;
            }
            return WalkFarSide(start, partner, [&](Cell third, Cell fourth) {
                // The third corner is not asked for b, as the reference does not ask.
                if (!placed.Allowed(third, rectangle.a) || !placed.Allowed(fourth, rectangle.a) ||
                    !placed.Allowed(fourth, rectangle.b)) {
                    return false;
                }
                const int key = RectangleKey(start, fourth);
                if (examined.test(key)) {
                    return false;
                }
                examined.set(key);
                rectangle.SetCorners(start, partner, third, fourth);
                return examine(static_cast<const Rectangle&>(rectangle));
            });
        });
        if (stopped) {
            return true;
        }
    }
    return false;
}

// The corners of a unique rectangle split by their candidates: plain corners
// hold nothing but a and b, extra corners more.
struct Split {
    Digits pair = 0;
    CellSet plain;
    CellSet extra;
    // The extra corners' candidates other than a and b.
    Digits extraDigits = 0;
    int plainCount = 0;
    // The extra corners, ascending (the first extraCount are set).
    nurvo::fixed_size_array<4, Cell, 0> extras;
    int extraCount = 0;
    // The plain corners, ascending.
    nurvo::fixed_size_array<4, Cell, 0> plains;
};

Split SplitCorners(const Board& board, const Rectangle& rectangle)
{
    Split split;
    split.pair = static_cast<Digits>(DigitBit(rectangle.a) | DigitBit(rectangle.b));
    rectangle.Cells().ForEach([&](Cell corner) {
        const Digits more = static_cast<Digits>(board.Candidates(corner) & ~split.pair);
        if (more == 0) {
            split.plain.Add(corner);
            split.plains[split.plainCount++] = corner;
        } else {
            split.extra.Add(corner);
            split.extraDigits = static_cast<Digits>(split.extraDigits | more);
            split.extras[split.extraCount++] = corner;
        }
    });
    return split;
}

// Adds the elimination of d from c when c holds it.
void Eliminate(const Board& board, Cell c, Digit d, Step& step)
{
    if (board.Has(c, d)) {
        step.eliminations.push_back({c, d});
    }
}

// Fills the parts every rectangle step shares: kind, values a and b, the
// corners, the pair's candidates in the pattern, and the text
// "4/8 in r1c2,r1c5,r7c2,r7c5<detail> => <eliminations>".
bool Finish(const Board& board, const Rectangle& rectangle, Kind kind, const std::string& detail, Step& step)
{
    if (step.eliminations.empty()) {
        return false;
    }
    step.kind = kind;
    step.values = {rectangle.a, rectangle.b};
    const CellSet corners = rectangle.Cells();
    corners.ForEach([&](Cell corner) {
        step.cells.push_back(corner);
        step.pattern.AddDigits(
            corner, static_cast<Digits>(board.Candidates(corner) & (DigitBit(rectangle.a) | DigitBit(rectangle.b))));
    });
    step.text = std::to_string(rectangle.a) + "/" + std::to_string(rectangle.b) + " in " + CellsText(step.cells) +
                detail + " => " + EliminationsText(step.eliminations);
    return true;
}

// Type 1: three plain corners; the fourth loses a and b.
bool TestType1(const Board& board, const Rectangle& rectangle, const Split& split, Step& step)
{
    if (split.extraCount != 1) {
        return false;
    }
    Eliminate(board, split.extras[0], rectangle.a, step);
    Eliminate(board, split.extras[0], rectangle.b, step);
    return Finish(board, rectangle, Kind::UniquenessTest1, "", step);
}

// Types 2 and 5: two or three extra corners sharing one extra digit x, which
// leaves every cell seeing them all. Type 2 when the two share a row or column.
bool TestType2Or5(const Board& board, const Rectangle& rectangle, const Split& split, Kind wanted, Step& step)
{
    if (split.plainCount < 1 || split.plainCount > 2 || rating::CountBits(split.extraDigits) != 1) {
        return false;
    }
    const Kind kind = split.extraCount == 2 && SameLine(split.extras[0], split.extras[1]) ? Kind::UniquenessTest2
                                                                                          : Kind::UniquenessTest5;
    if (kind != wanted) {
        return false;
    }
    const Digit x = LowestDigit(split.extraDigits);
    CellSet seeing{~std::uint64_t{0}, ~std::uint64_t{0}};
    for (int i = 0; i < split.extraCount; ++i) {
        seeing = seeing & Geometry::Get().peerSet[split.extras[i]];
    }
    seeing.ForEach([&](Cell c) { Eliminate(board, c, x, step); });
    split.extra.ForEach([&](Cell c) { step.pattern.Add(c, x); });
    return Finish(board, rectangle, kind, " (extra " + std::to_string(x) + ")", step);
}

// Type 3 in one unit the two extra corners share: they act as one cell
// holding their extra digits; a set of k more cells of the unit (holding
// neither a nor b) with k + 1 digits in all locks those digits there.
bool TestType3InUnit(const Board& board, const Rectangle& rectangle, const Split& split, Unit unit, Step& step)
{
    const CellSet corners = rectangle.Cells();
    nurvo::fixed_size_array<9, Cell, 0> cells;
    int count = 0;
    for (const Cell c : Board::UnitCells(unit)) {
        if (board.Value(c) == 0 && (board.Candidates(c) & split.pair) == 0 && !corners.Contains(c)) {
            cells[count++] = c;
        }
    }
    const bool box = unit >= 18;
    nurvo::fixed_size_array<10, Digits, 0> unions;
    unions[0] = split.extraDigits;
    return GrowSubsets(count, [&](const SubsetPositions& positions, int size) {
        unions[size] = static_cast<Digits>(unions[size - 1] | board.Candidates(cells[positions[size - 1]]));
        const Digits digits = unions[size];
        if (rating::CountBits(digits) != size + 1) {
            return Growth::Extend;
        }
        CellSet set = split.extra;
        bool oneRow = true;
        bool oneColumn = true;
        bool oneBox = true;
        for (int i = 0; i < size; ++i) {
            const Cell c = cells[positions[i]];
            set.Add(c);
            oneRow = oneRow && RowOf(c) == RowOf(split.extras[0]);
            oneColumn = oneColumn && ColumnOf(c) == ColumnOf(split.extras[0]);
            oneBox = oneBox && rating::BoxOf(c) == rating::BoxOf(split.extras[0]);
        }
        oneRow = oneRow && RowOf(split.extras[0]) == RowOf(split.extras[1]);
        oneColumn = oneColumn && ColumnOf(split.extras[0]) == ColumnOf(split.extras[1]);
        oneBox = oneBox && rating::BoxOf(split.extras[0]) == rating::BoxOf(split.extras[1]);
        if (box && (oneRow || oneColumn)) {
            return Growth::Extend;
        }
        step.eliminations.clear();
        const auto eliminate = [&](Cell c) {
            if (board.Value(c) != 0 || set.Contains(c)) {
                return;
            }
            for (Digits rest = static_cast<Digits>(board.Candidates(c) & digits); rest != 0; rest &= rest - 1) {
                step.eliminations.push_back({c, LowestDigit(rest)});
            }
        };
        for (const Cell c : Board::UnitCells(unit)) {
            eliminate(c);
        }
        if (!box && oneBox) {
            for (const Cell c : Board::UnitCells(BoxUnit(split.extras[0]))) {
                if (!Geometry::Get().houseSet[UnitHouse(unit)].Contains(c)) {
                    eliminate(c);
                }
            }
        }
        if (step.eliminations.empty()) {
            return Growth::Extend;
        }
        set.ForEach([&](Cell c) { step.pattern.AddDigits(c, static_cast<Digits>(board.Candidates(c) & digits)); });
        Finish(board, rectangle, Kind::UniquenessTest3,
               " (naked set " + rating::DigitsText(digits) + " in " + players::CellsText(set) + ")", step);
        return Growth::Stop;
    });
}

bool TestType3(const Board& board, const Rectangle& rectangle, const Split& split, Step& step)
{
    if (split.extraCount != 2) {
        return false;
    }
    const Cell first = split.extras[0];
    const Cell second = split.extras[1];
    if (RowOf(first) == RowOf(second) && TestType3InUnit(board, rectangle, split, RowUnit(first), step)) {
        return true;
    }
    if (ColumnOf(first) == ColumnOf(second) && TestType3InUnit(board, rectangle, split, ColumnUnit(first), step)) {
        return true;
    }
    return rating::BoxOf(first) == rating::BoxOf(second) &&
           TestType3InUnit(board, rectangle, split, BoxUnit(first), step);
}

// True when some cell of cells holds d.
bool AnyHolds(const Board& board, const CellSet& cells, Digit d)
{
    bool holds = false;
    cells.ForEach([&](Cell c) { holds = holds || board.Has(c, d); });
    return holds;
}

// Removes d from the extra corners.
void EliminateFromExtras(const Board& board, const Split& split, Digit d, Step& step)
{
    for (int i = 0; i < split.extraCount; ++i) {
        Eliminate(board, split.extras[i], d, step);
    }
}

// Type 4: two extra corners in one row or column; when no other cell seeing
// both holds a, they lose b (else, when none holds b, they lose a).
bool TestType4(const Board& board, const Rectangle& rectangle, const Split& split, Step& step)
{
    if (split.extraCount != 2 || !SameLine(split.extras[0], split.extras[1])) {
        return false;
    }
    const Geometry& geometry = Geometry::Get();
    const CellSet seeing = geometry.peerSet[split.extras[0]] & geometry.peerSet[split.extras[1]];
    if (!AnyHolds(board, seeing, rectangle.a)) {
        EliminateFromExtras(board, split, rectangle.b, step);
    } else if (!AnyHolds(board, seeing, rectangle.b)) {
        EliminateFromExtras(board, split, rectangle.a, step);
    }
    return Finish(board, rectangle, Kind::UniquenessTest4, "", step);
}

// The cells of the rectangle's two rows and two columns but its corners.
CellSet RectangleLines(const Rectangle& rectangle)
{
    const Geometry& geometry = Geometry::Get();
    CellSet lines;
    for (const Cell corner : rectangle.corners) {
        lines =
            lines | geometry.houseSet[UnitHouse(RowUnit(corner))] | geometry.houseSet[UnitHouse(ColumnUnit(corner))];
    }
    return lines.Minus(rectangle.Cells());
}

// Type 6: two diagonal extra corners; when no other cell of the rectangle's
// rows and columns holds a, they lose a (else, for b, they lose b).
bool TestType6(const Board& board, const Rectangle& rectangle, const Split& split, Step& step)
{
    if (split.extraCount != 2 || SameLine(split.extras[0], split.extras[1])) {
        return false;
    }
    const CellSet lines = RectangleLines(rectangle);
    if (!AnyHolds(board, lines, rectangle.a)) {
        EliminateFromExtras(board, split, rectangle.a, step);
    } else if (!AnyHolds(board, lines, rectangle.b)) {
        EliminateFromExtras(board, split, rectangle.b, step);
    }
    return Finish(board, rectangle, Kind::UniquenessTest6, "", step);
}

// True when the cells of unit holding d all are corners.
bool OnlyInCorners(const Board& board, Unit unit, Digit d, const CellSet& corners)
{
    bool only = true;
    const std::uint16_t positions = board.Positions(unit, d);
    for (int i = 0; i < 9; ++i) {
        only = only && ((positions >> i & 1U) == 0 || corners.Contains(Board::UnitCells(unit)[i]));
    }
    return only;
}

// Hidden rectangle: one plain corner, or two diagonal ones. For a plain
// corner, when d lies in the opposite corner's row and column only in
// corners, the opposite corner loses the other digit.
bool TestHidden(const Board& board, const Rectangle& rectangle, const Split& split, Step& step)
{
    if (split.plainCount != 1 && (split.plainCount != 2 || SameLine(split.plains[0], split.plains[1]))) {
        return false;
    }
    const CellSet corners = rectangle.Cells();
    for (int i = 0; i < split.plainCount; ++i) {
        const Cell plain = split.plains[i];
        Cell opposite = plain;
        corners.ForEach([&](Cell c) {
            if (RowOf(c) != RowOf(plain) && ColumnOf(c) != ColumnOf(plain)) {
                opposite = c;
            }
        });
        for (const Digit d : {rectangle.a, rectangle.b}) {
            if (OnlyInCorners(board, RowUnit(opposite), d, corners) &&
                OnlyInCorners(board, ColumnUnit(opposite), d, corners)) {
                Eliminate(board, opposite, d == rectangle.a ? rectangle.b : rectangle.a, step);
                if (Finish(board, rectangle, Kind::HiddenRectangle, "", step)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The first unique rectangle step of kind in scan order.
bool FindRectangleStep(const Board& board, Step& step, const Cancellation& cancel, Kind kind)
{
    return ScanUniqueRectangles(board, cancel, [&](const Rectangle& rectangle) {
        const Split split = SplitCorners(board, rectangle);
        Step found;
        bool ok = false;
        switch (kind) {
            case Kind::UniquenessTest1:
                ok = TestType1(board, rectangle, split, found);
                break;
            case Kind::UniquenessTest2:
            case Kind::UniquenessTest5:
                ok = TestType2Or5(board, rectangle, split, kind, found);
                break;
            case Kind::UniquenessTest3:
                ok = TestType3(board, rectangle, split, found);
                break;
            case Kind::UniquenessTest4:
                ok = TestType4(board, rectangle, split, found);
                break;
            case Kind::UniquenessTest6:
                ok = TestType6(board, rectangle, split, found);
                break;
            default:
                ok = TestHidden(board, rectangle, split, found);
                break;
        }
        if (ok) {
            step = std::move(found);
        }
        return ok;
    });
}

// The avoidable rectangle steps in scan order: start cells solved by the
// solver ascending, partners of the start's box in its row or column solved
// by the solver, far sides as for unique rectangles; the first of kind.
bool FindAvoidableStep(const Board& board, Step& step, const Cancellation& cancel, Kind kind)
{
    const auto solved = [&board](Cell c) { return board.Value(c) != 0 && !board.Given(c); };
    const auto pairWith = [&board](Cell c, Digit d) {
        return board.Value(c) == 0 && rating::CountBits(board.Candidates(c)) == 2 && board.Has(c, d);
    };
    for (int s = 0; s < rating::CELL_COUNT; ++s) {
        const Cell start = static_cast<Cell>(s);
        if (!solved(start)) {
            continue;
        }
        cancel.Check();
        Rectangle rectangle;
        rectangle.a = board.Value(start);
        const bool stopped = ForEachPartner(start, [&](Cell partner) {
            if (!solved(partner)) {
                return false;
            }
            rectangle.b = board.Value(partner);
            return WalkFarSide(start, partner, [&](Cell third, Cell fourth) {
                rectangle.SetCorners(start, partner, third, fourth);
                Step found;
                if (kind == Kind::AvoidableRectangle1 && solved(third) && board.Value(third) == rectangle.b &&
                    pairWith(fourth, rectangle.a)) {
                    Eliminate(board, fourth, rectangle.a, found);
                } else if (kind == Kind::AvoidableRectangle1 && solved(fourth) && board.Value(fourth) == rectangle.a &&
                           pairWith(third, rectangle.b)) {
                    Eliminate(board, third, rectangle.b, found);
                } else if (kind == Kind::AvoidableRectangle2 && pairWith(third, rectangle.b) &&
                           pairWith(fourth, rectangle.a)) {
                    const Digits x = static_cast<Digits>(board.Candidates(third) & ~DigitBit(rectangle.b));
                    if (x != (board.Candidates(fourth) & ~DigitBit(rectangle.a))) {
                        return false;
                    }
                    const Digit extra = LowestDigit(x);
                    const Geometry& geometry = Geometry::Get();
                    (geometry.peerSet[third] & geometry.peerSet[fourth]).ForEach([&](Cell c) {
                        Eliminate(board, c, extra, found);
                    });
                    found.pattern.Add(third, extra);
                    found.pattern.Add(fourth, extra);
                }
                if (!Finish(board, rectangle, kind, "", found)) {
                    return false;
                }
                step = std::move(found);
                return true;
            });
        });
        if (stopped) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool FindUniquenessTest1(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindRectangleStep(board, step, cancel, Kind::UniquenessTest1);
}

bool FindUniquenessTest2(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindRectangleStep(board, step, cancel, Kind::UniquenessTest2);
}

bool FindUniquenessTest3(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindRectangleStep(board, step, cancel, Kind::UniquenessTest3);
}

bool FindUniquenessTest4(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindRectangleStep(board, step, cancel, Kind::UniquenessTest4);
}

bool FindUniquenessTest5(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindRectangleStep(board, step, cancel, Kind::UniquenessTest5);
}

bool FindUniquenessTest6(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindRectangleStep(board, step, cancel, Kind::UniquenessTest6);
}

bool FindHiddenRectangle(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindRectangleStep(board, step, cancel, Kind::HiddenRectangle);
}

bool FindAvoidableRectangle1(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindAvoidableStep(board, step, cancel, Kind::AvoidableRectangle1);
}

bool FindAvoidableRectangle2(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindAvoidableStep(board, step, cancel, Kind::AvoidableRectangle2);
}

}  // namespace players
