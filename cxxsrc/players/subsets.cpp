#include "players/subsets.h"

#include "bounded-array"
#include "players/notation.h"
#include "rating/scan.h"

namespace players {

namespace {

int Count(unsigned bits)
{
    return rating::CountBits(bits);
}

// The larger subsets have at most four members.
constexpr int MAX_SIZE = 4;

// Calls visit(picked), picked[0] < ... < picked[size - 1], for each size-combination of 0..count-1 in
// lexicographic order until it returns true; returns whether one did.
template <typename Visit>
bool ForEachCombination(int count, int size, Visit visit)
{
    if (size > count) {
        return false;
    }
    nurvo::fixed_size_array<MAX_SIZE, int, 0> picked;
    for (int i = 0; i < size; ++i) {
        picked[i] = i;
    }
    while (true) {
        if (visit(picked)) {
            return true;
        }
        int i = size - 1;
        while (i >= 0 && picked[i] == count - size + i) {
            --i;
        }
        if (i < 0) {
            return false;
        }
        ++picked[i];
        for (int j = i + 1; j < size; ++j) {
            picked[j] = picked[j - 1] + 1;
        }
    }
}

// Size cells of one unit and the digits they hold between them (a naked set) or the digits confined to
// them (a hidden set). A plain value.
struct Subset {
    nurvo::fixed_size_array<MAX_SIZE, Cell, 0> cells;
    int size = 0;
    Digits digits = 0;

    CellSet Members() const
    {
        CellSet members;
        for (int i = 0; i < size; ++i) {
            members.Add(cells[i]);
        }
        return members;
    }
    // Whether its cells share their unit of unitOf.
    bool InOne(Unit (*unitOf)(Cell)) const
    {
        for (int i = 1; i < size; ++i) {
            if (unitOf(cells[i]) != unitOf(cells[0])) {
                return false;
            }
        }
        return true;
    }
};

const CellSet& UnitSet(Unit u)
{
    return rating::Geometry::Get().houseSet[UnitHouse(u)];
}

void AddIfHeld(const Board& board, Cell c, Digit d, std::vector<Candidate>& eliminations)
{
    if (board.Has(c, d)) {
        eliminations.push_back({c, d});
    }
}

// The i-th unit (0..26) in the order boxes, rows, columns.
Unit BoxRowColumn(int i)
{
    return static_cast<Unit>(i < 9 ? 18 + i : i - 9);
}

// The set's digits in the other cells of every unit it lies in: units row, column, box, cells in unit
// order (each once), digits ascending.
void NakedEliminations(const Board& board, const Subset& set, std::vector<Candidate>& eliminations)
{
    eliminations.clear();
    CellSet listed = set.Members();
    for (Unit (*const unitOf)(Cell) : {RowUnit, ColumnUnit, BoxUnit}) {
        if (!set.InOne(unitOf)) {
            continue;
        }
        for (const Cell c : Board::UnitCells(unitOf(set.cells[0]))) {
            if (listed.Contains(c)) {
                continue;
            }
            listed.Add(c);
            for (unsigned rest = set.digits; rest != 0; rest &= rest - 1) {
                AddIfHeld(board, c, static_cast<Digit>(__builtin_ctz(rest) + 1), eliminations);
            }
        }
    }
}

// A pair or triple in one box and one line that eliminates both in the box (the line's part of it
// included) and in the line outside the box.
bool Locked(const Subset& set, const std::vector<Candidate>& eliminations)
{
    if (set.size > 3 || !set.InOne(BoxUnit) || !(set.InOne(RowUnit) || set.InOne(ColumnUnit))) {
        return false;
    }
    const CellSet& box = UnitSet(BoxUnit(set.cells[0]));
    bool inBox = false;
    bool outside = false;
    for (const Candidate& elimination : eliminations) {
        const bool boxCell = box.Contains(elimination.cell);
        inBox = inBox || boxCell;
        outside = outside || !boxCell;
    }
    return inBox && outside;
}

void FillSubset(const Board& board, Kind kind, const Subset& set, bool naked, std::vector<Candidate> eliminations,
                Step& step)
{
    step = Step();
    step.kind = kind;
    step.eliminations = std::move(eliminations);
    for (unsigned rest = set.digits; rest != 0; rest &= rest - 1) {
        step.values.push_back(static_cast<Digit>(__builtin_ctz(rest) + 1));
    }
    for (int i = 0; i < set.size; ++i) {
        const Cell c = set.cells[i];
        step.cells.push_back(c);
        step.pattern.AddDigits(c, naked ? board.Candidates(c) : static_cast<Digits>(board.Candidates(c) & set.digits));
    }
    step.text = DigitsText(set.digits) + " in " + CellsText(step.cells) + " => " + EliminationsText(step.eliminations);
}

enum class Locking : std::uint8_t { LockedOnly, UnlockedOnly };

// The first naked set of size cells in the first units of boxes, rows, columns: cells with 1..size
// candidates in unit order, lexicographic combinations, the first holding size digits that eliminates
// something and is (or is not) locked.
bool FindNakedSet(const Board& board, int size, Locking locking, int units, Kind kind, Step& step,
                  const Cancellation& cancel)
{
    std::vector<Candidate> eliminations;
    for (int i = 0; i < units; ++i) {
        cancel.Check();
        const Unit u = BoxRowColumn(i);
        nurvo::fixed_size_array<9, Cell, 0> small;
        int count = 0;
        for (const Cell c : Board::UnitCells(u)) {
            const int candidates = Count(board.Candidates(c));
            if (board.Value(c) == 0 && candidates >= 1 && candidates <= size) {
                small[count++] = c;
            }
        }
        Subset set;
        set.size = size;
        const bool found =
            ForEachCombination(count, size, [&](const nurvo::fixed_size_array<MAX_SIZE, int, 0>& picked) {
                Digits digits = 0;
                for (int k = 0; k < size; ++k) {
                    digits = static_cast<Digits>(digits | board.Candidates(small[picked[k]]));
                }
                if (Count(digits) != size) {
                    return false;
                }
                for (int k = 0; k < size; ++k) {
                    set.cells[k] = small[picked[k]];
                }
                set.digits = digits;
                NakedEliminations(board, set, eliminations);
                return !eliminations.empty() && Locked(set, eliminations) == (locking == Locking::LockedOnly);
            });
        if (found) {
            FillSubset(board, kind, set, true, std::move(eliminations), step);
            return true;
        }
    }
    return false;
}

// The first hidden set of size digits: units boxes, rows, columns; units with more than size blank
// cells; digits held in 1..size cells of the unit, ascending, lexicographic combinations; the first
// whose cells number size and hold another digit.
bool FindHiddenSet(const Board& board, int size, Kind kind, Step& step, const Cancellation& cancel)
{
    for (int i = 0; i < UNIT_COUNT; ++i) {
        cancel.Check();
        const Unit u = BoxRowColumn(i);
        if (board.Grid().Blanks(UnitHouse(u)) <= size) {
            continue;
        }
        nurvo::fixed_size_array<9, Digit, 0> few;
        int count = 0;
        for (Digit d = 1; d <= 9; ++d) {
            const int places = Count(board.Positions(u, d));
            if (places >= 1 && places <= size) {
                few[count++] = d;
            }
        }
        Subset set;
        set.size = size;
        const bool found =
            ForEachCombination(count, size, [&](const nurvo::fixed_size_array<MAX_SIZE, int, 0>& picked) {
                unsigned positions = 0;
                Digits digits = 0;
                for (int k = 0; k < size; ++k) {
                    positions |= board.Positions(u, few[picked[k]]);
                    digits = static_cast<Digits>(digits | rating::DigitBit(few[picked[k]]));
                }
                if (Count(positions) != size) {
                    return false;
                }
                bool extra = false;
                int k = 0;
                for (unsigned rest = positions; rest != 0; rest &= rest - 1) {
                    const Cell c = Board::UnitCells(u)[__builtin_ctz(rest)];
                    set.cells[k++] = c;
                    extra = extra || (board.Candidates(c) & ~digits) != 0;
                }
                set.digits = digits;
                return extra;
            });
        if (found) {
            std::vector<Candidate> eliminations;
            for (int k = 0; k < size; ++k) {
                const Digits others = static_cast<Digits>(board.Candidates(set.cells[k]) & ~set.digits);
                for (unsigned rest = others; rest != 0; rest &= rest - 1) {
                    eliminations.push_back({set.cells[k], static_cast<Digit>(__builtin_ctz(rest) + 1)});
                }
            }
            FillSubset(board, kind, set, false, std::move(eliminations), step);
            return true;
        }
    }
    return false;
}

void FillIntersection(Kind kind, Digit d, std::uint16_t positions, Unit u, std::vector<Candidate> eliminations,
                      Step& step)
{
    step = Step();
    step.kind = kind;
    step.eliminations = std::move(eliminations);
    step.values.push_back(d);
    for (unsigned rest = positions; rest != 0; rest &= rest - 1) {
        const Cell c = Board::UnitCells(u)[__builtin_ctz(rest)];
        step.cells.push_back(c);
        step.pattern.Add(c, d);
    }
    step.text = std::to_string(d) + " in " + CellsText(step.cells) + " => " + EliminationsText(step.eliminations);
}

// Whether the cells of unit u at positions lie in one unit of unitOf, shared.
bool AllIn(Unit u, std::uint16_t positions, Unit (*unitOf)(Cell), Unit& shared)
{
    const auto& cells = Board::UnitCells(u);
    shared = unitOf(cells[__builtin_ctz(positions)]);
    for (unsigned rest = positions; rest != 0; rest &= rest - 1) {
        if (unitOf(cells[__builtin_ctz(rest)]) != shared) {
            return false;
        }
    }
    return true;
}

// Units from..from+count-1, digits ascending: the digit's 2 or 3 cells in the unit all lie in one unit
// of the kind lineOf gives (else of otherLineOf, when given), which holds the digit elsewhere too: it
// leaves that unit's other cells, in unit order.
bool FindIntersection(const Board& board, Kind kind, int from, int count, Unit (*lineOf)(Cell),
                      Unit (*otherLineOf)(Cell), Step& step)
{
    for (int i = from; i < from + count; ++i) {
        const Unit u = static_cast<Unit>(i);
        for (Digit d = 1; d <= 9; ++d) {
            const std::uint16_t positions = board.Positions(u, d);
            const int places = Count(positions);
            if (places < 2 || places > 3) {
                continue;
            }
            Unit target = 0;
            if (!AllIn(u, positions, lineOf, target) &&
                (otherLineOf == nullptr || !AllIn(u, positions, otherLineOf, target))) {
                continue;
            }
            if (Count(board.Positions(target, d)) <= places) {
                continue;
            }
            std::vector<Candidate> eliminations;
            const CellSet& own = UnitSet(u);
            for (const Cell c : Board::UnitCells(target)) {
                if (!own.Contains(c)) {
                    AddIfHeld(board, c, d, eliminations);
                }
            }
            FillIntersection(kind, d, positions, u, std::move(eliminations), step);
            return true;
        }
    }
    return false;
}

}  // namespace

bool FindLockedPair(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindNakedSet(board, 2, Locking::LockedOnly, 9, Kind::LockedPair, step, cancel);
}

bool FindLockedTriple(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindNakedSet(board, 3, Locking::LockedOnly, 9, Kind::LockedTriple, step, cancel);
}

bool FindPointing(const Board& board, Step& step, const Cancellation&)
{
    return FindIntersection(board, Kind::Pointing, 18, 9, RowUnit, ColumnUnit, step);
}

bool FindClaiming(const Board& board, Step& step, const Cancellation&)
{
    return FindIntersection(board, Kind::Claiming, 0, 18, BoxUnit, nullptr, step);
}

bool FindNakedPair(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindNakedSet(board, 2, Locking::UnlockedOnly, UNIT_COUNT, Kind::NakedPair, step, cancel);
}

bool FindNakedTriple(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindNakedSet(board, 3, Locking::UnlockedOnly, UNIT_COUNT, Kind::NakedTriple, step, cancel);
}

bool FindNakedQuadruple(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindNakedSet(board, 4, Locking::UnlockedOnly, UNIT_COUNT, Kind::NakedQuadruple, step, cancel);
}

bool FindHiddenPair(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindHiddenSet(board, 2, Kind::HiddenPair, step, cancel);
}

bool FindHiddenTriple(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindHiddenSet(board, 3, Kind::HiddenTriple, step, cancel);
}

bool FindHiddenQuadruple(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindHiddenSet(board, 4, Kind::HiddenQuadruple, step, cancel);
}

}  // namespace players
