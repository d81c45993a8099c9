#include "logic_solver.h"

#include <cassert>
#include <cstdint>
#include <string>

#include "solver.h"

namespace {

typedef LogicSolver::DigitSet DigitSet;
typedef LogicSolver::Step Step;
typedef LogicSolver::Technique Technique;

const DigitSet ALL_DIGITS = 0x1FF;

// Houses are numbered 0..26: boxes 0..8, rows 9..17, columns 18..26. Cells are
// numbered 0..80 row-major; inside a row or column house they sit in order of
// the crossing line, inside a box row-major.
const int HOUSE_COUNT = 27;
const int FIRST_ROW_HOUSE = 9;
const int FIRST_COLUMN_HOUSE = 18;

// The smallest digit of a non-empty set.
int LowestDigit(DigitSet set)
{
    return __builtin_ctz(set) + 1;
}

DigitSet Bit(int digit)
{
    return static_cast<DigitSet>(1U << (digit - 1));
}

bool IsSingle(DigitSet set)
{
    return set != 0 && (set & (set - 1)) == 0;
}

// A set of up to 64 * Words flags, numbered from 0. A plain value.
template <int Words>
class FlagSet {
public:
    void Set(int flag, bool on)
    {
        std::uint64_t& word = words[flag / 64];
        const std::uint64_t bit = std::uint64_t{1} << (flag % 64);
        word = on ? word | bit : word & ~bit;
    }

    // The lowest flag set, or -1 when none is.
    int Lowest() const
    {
        for (int i = 0; i < Words; ++i) {
            if (words[i] != 0) {
                return i * 64 + __builtin_ctzll(words[i]);
            }
        }
        return -1;
    }

private:
    nurvo::fixed_size_array<Words, std::uint64_t, 0> words;
};

// Which thirds of a house's positions (0..2, 3..5, 6..8) hold one of positions.
DigitSet Thirds(DigitSet positions)
{
    return static_cast<DigitSet>(((positions & 0x7) != 0 ? 1U : 0U) | ((positions & 0x38) != 0 ? 2U : 0U) |
                                 ((positions & 0x1C0) != 0 ? 4U : 0U));
}

// Stands for no third, or for several.
const int NO_THIRD = 3;

// The one element (0..2) of a set of three bits, or NO_THIRD when it has none or several.
int OnlyElement(unsigned set)
{
    return set == 1 ? 0 : set == 2 ? 1 : set == 4 ? 2 : NO_THIRD;
}

typedef nurvo::fixed_size_array<9, std::uint8_t, 0> NineCells;
typedef nurvo::fixed_size_array<512, std::uint8_t, 0> PositionTable;
typedef nurvo::fixed_size_array<81, std::uint8_t, 0> CellTable;

// The fixed tables of the board: houses, peers and facts about sets of nine
// bits. Built once, on first use, and read-only until exit.
struct Geometry {
    nurvo::fixed_size_array<HOUSE_COUNT, NineCells, 0> houseCells;
    // 0-based row, column and box of every cell.
    CellTable row;
    CellTable column;
    CellTable box;
    // 0-based position of every cell in its box.
    CellTable boxPosition;
    nurvo::fixed_size_array<81, nurvo::fixed_size_array<20, std::uint8_t, 0>, 0> peers;
    // The number of elements of every set of nine bits: the processor's
    // population count instruction is not in the baseline target.
    nurvo::fixed_size_array<512, std::uint8_t, 0> sizes;

    int Count(unsigned set) const { return sizes[static_cast<int>(set)]; }

    // For every set of positions in a house: the one third (0..2) that holds
    // them all, or NO_THIRD; for a box the thirds are its rows.
    PositionTable onlyThird;
    // For every set of positions in a box: the one column (0..2) of the box
    // that holds them all, or NO_THIRD.
    PositionTable onlyBoxColumn;

    // True when the two cells differ and share a house.
    bool Sees(int a, int b) const { return a != b && (row[a] == row[b] || column[a] == column[b] || box[a] == box[b]); }

    bool InHouse(int cell, int house) const
    {
        if (house < FIRST_ROW_HOUSE) {
            return box[cell] == house;
        }
        if (house < FIRST_COLUMN_HOUSE) {
            return row[cell] == house - FIRST_ROW_HOUSE;
        }
        return column[cell] == house - FIRST_COLUMN_HOUSE;
    }
};

const Geometry& Geo()
{
    static const Geometry geometry = [] {
        Geometry g;
        for (int cell = 0; cell < 81; ++cell) {
            const int r = cell / 9;
            const int c = cell % 9;
            const int b = r / 3 * 3 + c / 3;
            g.row[cell] = static_cast<std::uint8_t>(r);
            g.column[cell] = static_cast<std::uint8_t>(c);
            g.box[cell] = static_cast<std::uint8_t>(b);
            g.boxPosition[cell] = static_cast<std::uint8_t>(r % 3 * 3 + c % 3);
            g.houseCells[b][r % 3 * 3 + c % 3] = static_cast<std::uint8_t>(cell);
            g.houseCells[FIRST_ROW_HOUSE + r][c] = static_cast<std::uint8_t>(cell);
            g.houseCells[FIRST_COLUMN_HOUSE + c][r] = static_cast<std::uint8_t>(cell);
        }
        for (int set = 0; set < 512; ++set) {
            g.sizes[set] = static_cast<std::uint8_t>(set == 0 ? 0 : g.sizes[set / 2] + set % 2);
            g.onlyThird[set] = static_cast<std::uint8_t>(OnlyElement(Thirds(static_cast<DigitSet>(set))));
            g.onlyBoxColumn[set] = static_cast<std::uint8_t>(OnlyElement((set | set >> 3 | set >> 6) & 0x7));
        }
        for (int cell = 0; cell < 81; ++cell) {
            int count = 0;
            for (int other = 0; other < 81; ++other) {
                if (g.Sees(cell, other)) {
                    g.peers[cell][count++] = static_cast<std::uint8_t>(other);
                }
            }
        }
        return g;
    }();
    return geometry;
}

LogicSolver::House HouseOf(int house)
{
    LogicSolver::House h{LogicSolver::HouseKind::Box, static_cast<LogicSolver::Digit>(house % 9 + 1)};
    if (house >= FIRST_COLUMN_HOUSE) {
        h.kind = LogicSolver::HouseKind::Column;
    } else if (house >= FIRST_ROW_HOUSE) {
        h.kind = LogicSolver::HouseKind::Row;
    }
    return h;
}

// Up to nine sets (of digits, or of positions in a house) and what each
// stands for. A plain value.
struct SetList {
    int count = 0;
    nurvo::fixed_size_array<9, DigitSet, 0> sets;
    nurvo::fixed_size_array<9, std::uint8_t, 0> owners;

    void Add(DigitSet set, int owner)
    {
        sets[count] = set;
        owners[count] = static_cast<std::uint8_t>(owner);
        ++count;
    }
};

// Indices into a SetList, in increasing order.
typedef nurvo::fixed_size_array<4, int, 0> Choice;

// Extends choice[0 .. depth - 1] (whose union is sofar) with members from
// start on, to size members whose union has exactly size elements, and calls
// found(choice, union) for each such choice until one call returns true.
template <typename Found>
bool ExtendClosedChoice(const Geometry& geo, const SetList& list, int size, int depth, int start, DigitSet sofar,
                        Choice& choice, Found& found)
{
    if (depth == size) {
        return geo.Count(sofar) == size && found(choice, sofar);
    }
    for (int i = start; i <= list.count - (size - depth); ++i) {
        const DigitSet joined = static_cast<DigitSet>(sofar | list.sets[i]);
        if (geo.Count(joined) > size) {
            continue;
        }
        choice[depth] = i;
        if (ExtendClosedChoice(geo, list, size, depth + 1, i + 1, joined, choice, found)) {
            return true;
        }
    }
    return false;
}

// Calls found(choice, union) for each choice of size members of list whose
// union has exactly size elements, until one call returns true; true when one did.
// Requires: 1 <= size <= 4.
template <typename Found>
bool FindClosedChoice(const Geometry& geo, const SetList& list, int size, Found found)
{
    Choice choice;
    return ExtendClosedChoice(geo, list, size, 0, 0, 0, choice, found);
}

// Where each digit may go in each house: bit p of at[house][digit] stands
// for the house's cell at position p. A plain value.
struct Places {
    nurvo::fixed_size_array<HOUSE_COUNT, nurvo::fixed_size_array<9, DigitSet, 1>, 0> at;
};

// The positions of a box (in the order of its cells) that lie in each of its
// three rows (the first of each three-bit group) or its three columns.
const DigitSet BOX_ROW = 0x7;
const DigitSet BOX_COLUMN = 0x49;

// The pencil marks of a board being solved: the digits placed, the
// candidates of every blank cell (0 for a filled cell) and, kept in step with
// them, the places of every digit in every house and which of those sets hold
// one element. A plain value; refers to the geometry, which outlives it.
class PencilMarks {
public:
    // Requires: the givens break no rule.
    explicit PencilMarks(const Sudoku::Board& puzzle) : geo(Geo())
    {
        nurvo::fixed_size_array<HOUSE_COUNT, DigitSet, 0> placed;
        for (int house = 0; house < HOUSE_COUNT; ++house) {
            blanksIn[house] = 9;
        }
        for (int cell = 0; cell < 81; ++cell) {
            const int given = puzzle[cell / 9 + 1][cell % 9 + 1];
            if (given == 0) {
                continue;
            }
            values[cell] = static_cast<std::uint8_t>(given);
            --blanks;
            for (const int house : {static_cast<int>(geo.box[cell]), FIRST_ROW_HOUSE + geo.row[cell],
                                    FIRST_COLUMN_HOUSE + geo.column[cell]}) {
                placed[house] = static_cast<DigitSet>(placed[house] | Bit(given));
                --blanksIn[house];
            }
        }
        for (int cell = 0; cell < 81; ++cell) {
            if (values[cell] != 0) {
                continue;
            }
            const int box = geo.box[cell];
            const int row = FIRST_ROW_HOUSE + geo.row[cell];
            const int column = FIRST_COLUMN_HOUSE + geo.column[cell];
            candidates[cell] = static_cast<DigitSet>(ALL_DIGITS & ~(placed[box] | placed[row] | placed[column]));
            singleCandidates.Set(cell, IsSingle(candidates[cell]));
            for (DigitSet rest = candidates[cell]; rest != 0; rest = static_cast<DigitSet>(rest & (rest - 1))) {
                const int digit = LowestDigit(rest);
                AddPlace(box, digit, geo.boxPosition[cell]);
                AddPlace(row, digit, geo.column[cell]);
                AddPlace(column, digit, geo.row[cell]);
            }
        }
        for (int house = 0; house < HOUSE_COUNT; ++house) {
            for (int digit = 1; digit <= 9; ++digit) {
                singlePlaces.Set(house * 9 + digit - 1, IsSingle(places.at[house][digit]));
            }
        }
    }

    bool Solved() const { return blanks == 0; }

    // Writes to step the first deduction of the simplest technique that makes
    // progress. Requires: step is default-constructed. Guarantees: false with
    // step unchanged when no technique but the guess applies.
    bool FindStep(Step& step) const
    {
        if (FindNakedSingle(step) || FindHiddenSingle(step)) {
            return true;
        }
        return FindPointing(step) || FindClaiming(step) || FindNakedSubset(step, 2, Technique::NakedPair) ||
               FindHiddenSubset(step, 2, Technique::HiddenPair) || FindNakedSubset(step, 3, Technique::NakedTriple) ||
               FindHiddenSubset(step, 3, Technique::HiddenTriple) || FindNakedSubset(step, 4, Technique::NakedQuad) ||
               FindHiddenSubset(step, 4, Technique::HiddenQuad) || FindFish(step, 2, Technique::XWing) ||
               FindFish(step, 3, Technique::Swordfish) || FindXYWing(step);
    }

    // Writes the guess that fills every blank cell. Requires: step is default-constructed.
    void MakeGuess(Step& step) const
    {
        step.technique = Technique::Guess;
        step.guessedCells = blanks;
    }

    // Carries out step; a guess takes its digits from solution.
    void Apply(const Step& step, const Sudoku::Board& solution)
    {
        switch (step.technique) {
            case Technique::NakedSingle:
            case Technique::HiddenSingle:
                Place(CellIndex(step.cells.items[0].row, step.cells.items[0].column), step.digit);
                break;
            case Technique::Guess:
                for (int cell = 0; cell < 81; ++cell) {
                    if (values[cell] == 0) {
                        Place(cell, solution[cell / 9 + 1][cell % 9 + 1]);
                    }
                }
                break;
            default:
                for (const LogicSolver::Removal& removal : step.removals) {
                    Remove(CellIndex(removal.row, removal.column), removal.digits);
                }
                break;
        }
    }

private:
    static int CellIndex(int row, int column) { return (row - 1) * 9 + column - 1; }

    // Takes digits from the candidates of cell and from their places.
    void Remove(int cell, DigitSet digits)
    {
        const DigitSet removed = static_cast<DigitSet>(candidates[cell] & digits);
        if (removed == 0) {
            return;
        }
        candidates[cell] = static_cast<DigitSet>(candidates[cell] & ~removed);
        singleCandidates.Set(cell, IsSingle(candidates[cell]));
        const DigitSet inRow = static_cast<DigitSet>(~(1U << geo.column[cell]));
        const DigitSet inColumn = static_cast<DigitSet>(~(1U << geo.row[cell]));
        const DigitSet inBox = static_cast<DigitSet>(~(1U << geo.boxPosition[cell]));
        for (DigitSet rest = removed; rest != 0; rest = static_cast<DigitSet>(rest & (rest - 1))) {
            const int digit = LowestDigit(rest);
            TakePlace(FIRST_ROW_HOUSE + geo.row[cell], digit, inRow);
            TakePlace(FIRST_COLUMN_HOUSE + geo.column[cell], digit, inColumn);
            TakePlace(geo.box[cell], digit, inBox);
        }
    }

    void AddPlace(int house, int digit, int position)
    {
        DigitSet& at = places.at[house][digit];
        at = static_cast<DigitSet>(at | (1U << position));
    }

    void TakePlace(int house, int digit, DigitSet keep)
    {
        DigitSet& at = places.at[house][digit];
        at = static_cast<DigitSet>(at & keep);
        singlePlaces.Set(house * 9 + digit - 1, IsSingle(at));
    }

    void Place(int cell, int digit)
    {
        Remove(cell, ALL_DIGITS);
        values[cell] = static_cast<std::uint8_t>(digit);
        --blanks;
        --blanksIn[geo.box[cell]];
        --blanksIn[FIRST_ROW_HOUSE + geo.row[cell]];
        --blanksIn[FIRST_COLUMN_HOUSE + geo.column[cell]];
        for (const std::uint8_t peer : geo.peers[cell]) {
            Remove(peer, Bit(digit));
        }
    }

    void AddCell(Step& step, int cell) const
    {
        step.cells.Add({static_cast<LogicSolver::Digit>(geo.row[cell] + 1),
                        static_cast<LogicSolver::Digit>(geo.column[cell] + 1), candidates[cell]});
    }

    // Adds the removal of digits from cell, as far as they are its candidates.
    void AddRemoval(Step& step, int cell, DigitSet digits) const
    {
        const DigitSet removed = static_cast<DigitSet>(candidates[cell] & digits);
        if (removed != 0) {
            step.removals.Add({static_cast<LogicSolver::Digit>(geo.row[cell] + 1),
                               static_cast<LogicSolver::Digit>(geo.column[cell] + 1), removed});
        }
    }

    void SetSingle(Step& step, Technique technique, int cell, int digit) const
    {
        step.technique = technique;
        step.digit = static_cast<LogicSolver::Digit>(digit);
        AddCell(step, cell);
    }

    // The first cell, row-major, with one candidate.
    bool FindNakedSingle(Step& step) const
    {
        const int cell = singleCandidates.Lowest();
        if (cell < 0) {
            return false;
        }
        SetSingle(step, Technique::NakedSingle, cell, LowestDigit(candidates[cell]));
        return true;
    }

    // The first house, then the smallest digit, with one place.
    bool FindHiddenSingle(Step& step) const
    {
        const int flag = singlePlaces.Lowest();
        if (flag < 0) {
            return false;
        }
        const int house = flag / 9;
        const int digit = flag % 9 + 1;
        SetSingle(step, Technique::HiddenSingle, geo.houseCells[house][__builtin_ctz(places.at[house][digit])], digit);
        step.houses.Add(HouseOf(house));
        return true;
    }

    // Adds the removal of digit from the cells of house outside except.
    void RemoveOutside(Step& step, int house, int except, int digit) const
    {
        for (const std::uint8_t cell : geo.houseCells[house]) {
            if (!geo.InHouse(cell, except)) {
                AddRemoval(step, cell, Bit(digit));
            }
        }
    }

    // Completes a locked-candidates step: digit confined to within in
    // removes it from the rest of from.
    void SetLocked(Step& step, Technique technique, int within, int from, int digit) const
    {
        step.technique = technique;
        step.digit = static_cast<LogicSolver::Digit>(digit);
        step.houses.Add(HouseOf(within));
        step.houses.Add(HouseOf(from));
        for (const std::uint8_t cell : geo.houseCells[within]) {
            if ((candidates[cell] & Bit(digit)) != 0) {
                AddCell(step, cell);
            }
        }
    }

    bool FindPointing(Step& step) const
    {
        for (int box = 0; box < 9; ++box) {
            for (int digit = 1; digit <= 9; ++digit) {
                const DigitSet positions = places.at[box][digit];
                const int rowInBox = geo.onlyThird[positions];
                if (rowInBox != NO_THIRD) {
                    const int row = FIRST_ROW_HOUSE + box / 3 * 3 + rowInBox;
                    if ((places.at[row][digit] & ~(BOX_ROW << (box % 3 * 3))) != 0) {
                        RemoveOutside(step, row, box, digit);
                        SetLocked(step, Technique::Pointing, box, row, digit);
                        return true;
                    }
                }
                const int columnInBox = geo.onlyBoxColumn[positions];
                if (columnInBox != NO_THIRD) {
                    const int column = FIRST_COLUMN_HOUSE + box % 3 * 3 + columnInBox;
                    if ((places.at[column][digit] & ~(BOX_ROW << (box / 3 * 3))) != 0) {
                        RemoveOutside(step, column, box, digit);
                        SetLocked(step, Technique::Pointing, box, column, digit);
                        return true;
                    }
                }
            }
        }
        return false;
    }

    bool FindClaiming(Step& step) const
    {
        for (int line = FIRST_ROW_HOUSE; line < HOUSE_COUNT; ++line) {
            const bool isRow = line < FIRST_COLUMN_HOUSE;
            const int index = line % 9;
            for (int digit = 1; digit <= 9; ++digit) {
                const int third = geo.onlyThird[places.at[line][digit]];
                if (third == NO_THIRD) {
                    continue;
                }
                const int box = isRow ? index / 3 * 3 + third : third * 3 + index / 3;
                const DigitSet onLine = isRow ? static_cast<DigitSet>(BOX_ROW << (index % 3 * 3))
                                              : static_cast<DigitSet>(BOX_COLUMN << (index % 3));
                if ((places.at[box][digit] & ~onLine) != 0) {
                    RemoveOutside(step, box, line, digit);
                    SetLocked(step, Technique::Claiming, line, box, digit);
                    return true;
                }
            }
        }
        return false;
    }

    // size cells of a house whose candidates together are size digits: those
    // digits leave the house's other cells. In a house of fewer than 2 * size
    // blank cells the other digits form a smaller hidden subset with the same
    // removals, found first: such houses are skipped.
    bool FindNakedSubset(Step& step, int size, Technique technique) const
    {
        for (int house = 0; house < HOUSE_COUNT; ++house) {
            if (blanksIn[house] < 2 * size) {
                continue;
            }
            const NineCells& cells = geo.houseCells[house];
            SetList list;
            for (int position = 0; position < 9; ++position) {
                const DigitSet set = candidates[cells[position]];
                if (set != 0 && geo.Count(set) <= size) {
                    list.Add(set, position);
                }
            }
            const bool found = FindClosedChoice(geo, list, size, [&](const Choice& choice, DigitSet digits) {
                unsigned chosen = 0;
                for (int i = 0; i < size; ++i) {
                    chosen |= 1U << list.owners[choice[i]];
                }
                for (int position = 0; position < 9; ++position) {
                    if ((chosen & (1U << position)) == 0) {
                        AddRemoval(step, cells[position], digits);
                    }
                }
                if (step.removals.count == 0) {
                    return false;
                }
                SetSubset(step, technique, house, chosen, digits);
                return true;
            });
            if (found) {
                return true;
            }
        }
        return false;
    }

    // size digits of a house that fit only size of its cells: those cells
    // lose every other candidate. In a house of at most 2 * size blank cells
    // the other cells form a naked subset of at most size with the same
    // removals, found first: such houses are skipped.
    bool FindHiddenSubset(Step& step, int size, Technique technique) const
    {
        for (int house = 0; house < HOUSE_COUNT; ++house) {
            if (blanksIn[house] <= 2 * size) {
                continue;
            }
            const NineCells& cells = geo.houseCells[house];
            SetList list;
            for (int digit = 1; digit <= 9; ++digit) {
                const DigitSet positions = places.at[house][digit];
                if (positions != 0 && geo.Count(positions) <= size) {
                    list.Add(positions, digit);
                }
            }
            const bool found = FindClosedChoice(geo, list, size, [&](const Choice& choice, DigitSet positions) {
                DigitSet digits = 0;
                for (int i = 0; i < size; ++i) {
                    digits = static_cast<DigitSet>(digits | Bit(list.owners[choice[i]]));
                }
                for (int position = 0; position < 9; ++position) {
                    if ((positions & (1U << position)) != 0) {
                        AddRemoval(step, cells[position], static_cast<DigitSet>(ALL_DIGITS & ~digits));
                    }
                }
                if (step.removals.count == 0) {
                    return false;
                }
                SetSubset(step, technique, house, positions, digits);
                return true;
            });
            if (found) {
                return true;
            }
        }
        return false;
    }

    void SetSubset(Step& step, Technique technique, int house, unsigned positions, DigitSet digits) const
    {
        step.technique = technique;
        step.digits = digits;
        step.houses.Add(HouseOf(house));
        for (int position = 0; position < 9; ++position) {
            if ((positions & (1U << position)) != 0) {
                AddCell(step, geo.houseCells[house][position]);
            }
        }
    }

    // size lines (rows, then columns) in which digit fits only within the
    // same size crossing lines: digit leaves the rest of those crossing lines.
    bool FindFish(Step& step, int size, Technique technique) const
    {
        for (int digit = 1; digit <= 9; ++digit) {
            for (const int base : {FIRST_ROW_HOUSE, FIRST_COLUMN_HOUSE}) {
                const int cover = base == FIRST_ROW_HOUSE ? FIRST_COLUMN_HOUSE : FIRST_ROW_HOUSE;
                SetList list;
                for (int line = 0; line < 9; ++line) {
                    const DigitSet positions = places.at[base + line][digit];
                    if (positions != 0 && geo.Count(positions) <= size) {
                        list.Add(positions, line);
                    }
                }
                const bool found = FindClosedChoice(geo, list, size, [&](const Choice& choice, DigitSet crossing) {
                    unsigned lines = 0;
                    for (int i = 0; i < size; ++i) {
                        lines |= 1U << list.owners[choice[i]];
                    }
                    for (int line = 0; line < 9; ++line) {
                        if ((crossing & (1U << line)) == 0) {
                            continue;
                        }
                        for (int position = 0; position < 9; ++position) {
                            if ((lines & (1U << position)) == 0) {
                                AddRemoval(step, geo.houseCells[cover + line][position], Bit(digit));
                            }
                        }
                    }
                    if (step.removals.count == 0) {
                        return false;
                    }
                    SetFish(step, technique, digit, base, lines, cover, crossing);
                    return true;
                });
                if (found) {
                    return true;
                }
            }
        }
        return false;
    }

    void SetFish(Step& step, Technique technique, int digit, int base, unsigned lines, int cover,
                 unsigned crossing) const
    {
        step.technique = technique;
        step.digit = static_cast<LogicSolver::Digit>(digit);
        for (int line = 0; line < 9; ++line) {
            if ((lines & (1U << line)) != 0) {
                step.houses.Add(HouseOf(base + line));
                for (const std::uint8_t cell : geo.houseCells[base + line]) {
                    if ((candidates[cell] & Bit(digit)) != 0) {
                        AddCell(step, cell);
                    }
                }
            }
        }
        for (int line = 0; line < 9; ++line) {
            if ((crossing & (1U << line)) != 0) {
                step.houses.Add(HouseOf(cover + line));
            }
        }
    }

    // A pivot {x,y} seeing wings {x,z} and {y,z}: z leaves every cell that
    // sees both wings.
    bool FindXYWing(Step& step) const
    {
        for (int pivot = 0; pivot < 81; ++pivot) {
            const DigitSet pivotSet = candidates[pivot];
            if (geo.Count(pivotSet) != 2) {
                continue;
            }
            for (const std::uint8_t wing : geo.peers[pivot]) {
                const DigitSet wingSet = candidates[wing];
                if (geo.Count(wingSet) != 2 || !IsSingle(static_cast<DigitSet>(wingSet & pivotSet))) {
                    continue;
                }
                const DigitSet otherSet = static_cast<DigitSet>(pivotSet ^ wingSet);
                const DigitSet removed = static_cast<DigitSet>(wingSet & ~pivotSet);
                for (const std::uint8_t other : geo.peers[pivot]) {
                    if (candidates[other] != otherSet) {
                        continue;
                    }
                    for (const std::uint8_t cell : geo.peers[wing]) {
                        if (cell != other && geo.Sees(cell, other)) {
                            AddRemoval(step, cell, removed);
                        }
                    }
                    if (step.removals.count > 0) {
                        step.technique = Technique::XYWing;
                        step.digit = static_cast<LogicSolver::Digit>(LowestDigit(removed));
                        AddCell(step, pivot);
                        AddCell(step, wing);
                        AddCell(step, other);
                        return true;
                    }
                }
            }
        }
        return false;
    }

    const Geometry& geo;
    nurvo::fixed_size_array<81, std::uint8_t, 0> values;
    nurvo::fixed_size_array<81, DigitSet, 0> candidates;
    Places places;
    // Cells with one candidate; (house, digit) pairs, flag 9 * house + digit - 1, with one place.
    FlagSet<2> singleCandidates;
    FlagSet<4> singlePlaces;
    static_assert(81 <= 2 * 64, "a flag for every cell");
    static_assert(HOUSE_COUNT * 9 <= 4 * 64, "a flag for every house and digit");
    int blanks = 81;
    nurvo::fixed_size_array<HOUSE_COUNT, int, 0> blanksIn;
};

// True when solution has no blank and holds every given of puzzle.
bool Completes(const Sudoku::Board& puzzle, const Sudoku::Board& solution)
{
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            const int given = puzzle[row][column];
            const int digit = solution[row][column];
            if (digit == 0 || (given != 0 && given != digit)) {
                return false;
            }
        }
    }
    return true;
}

// Rates puzzle, whose one solution is solution, handing every step to onStep.
template <typename OnStep>
LogicSolver::Rating RunUnique(const Sudoku::Board& puzzle, const Sudoku::Board& solution, const Cancellation& cancel,
                              OnStep onStep)
{
    LogicSolver::Rating rating;
    PencilMarks marks(puzzle);
    while (!marks.Solved()) {
        cancel.Check();
        Step step;
        if (!marks.FindStep(step)) {
            marks.MakeGuess(step);
        }
        marks.Apply(step, solution);
        ++rating.counts[static_cast<int>(step.technique)];
        const LogicSolver::Level level = LogicSolver::LevelOf(step.technique);
        if (level > rating.level) {
            rating.level = level;
        }
        onStep(step);
    }
    return rating;
}

// Rates puzzle, handing every step to onStep and writing the solution.
template <typename OnStep>
LogicSolver::Rating Run(const Sudoku::Board& puzzle, Sudoku::Board& solution, const Cancellation& cancel, OnStep onStep)
{
    const std::uint64_t solutions = Solver::CountSolutions(puzzle, 2, &solution, cancel);
    if (solutions != 1) {
        LogicSolver::Rating rating;
        rating.outcome = solutions == 0 ? LogicSolver::Outcome::NoSolution : LogicSolver::Outcome::NotUnique;
        solution = Sudoku::Board();
        return rating;
    }
    return RunUnique(puzzle, solution, cancel, onStep);
}

std::string CellName(LogicSolver::Digit row, LogicSolver::Digit column)
{
    return "r" + std::to_string(row) + "c" + std::to_string(column);
}

std::string HouseName(const LogicSolver::House& house)
{
    switch (house.kind) {
        case LogicSolver::HouseKind::Row:
            return "row " + std::to_string(house.index);
        case LogicSolver::HouseKind::Column:
            return "column " + std::to_string(house.index);
        case LogicSolver::HouseKind::Box:
            break;
    }
    return "box " + std::to_string(house.index);
}

// "{3,7}".
std::string SetText(DigitSet set)
{
    std::string text = "{";
    for (int digit = 1; digit <= 9; ++digit) {
        if ((set & Bit(digit)) != 0) {
            text += (text.size() > 1 ? "," : "") + std::to_string(digit);
        }
    }
    return text + "}";
}

// "r1c2 r1c5".
std::string CellsText(const Step& step)
{
    std::string text;
    for (const LogicSolver::StepCell& cell : step.cells) {
        text += (text.empty() ? "" : " ") + CellName(cell.row, cell.column);
    }
    return text;
}

// "r1c5 {1,3}": a cell and its candidates.
std::string CellText(const LogicSolver::StepCell& cell)
{
    return CellName(cell.row, cell.column) + " " + SetText(cell.candidates);
}

// "r2c4 r2c7": the cells losing the step's one digit.
std::string RemovedCells(const Step& step)
{
    std::string text;
    for (const LogicSolver::Removal& removal : step.removals) {
        text += (text.empty() ? "" : " ") + CellName(removal.row, removal.column);
    }
    return text;
}

// "3 from r1c7 r1c9, 7 from r1c8": the removals grouped by digit.
std::string RemovedDigits(const Step& step)
{
    std::string text;
    for (int digit = 1; digit <= 9; ++digit) {
        std::string cells;
        for (const LogicSolver::Removal& removal : step.removals) {
            if ((removal.digits & Bit(digit)) != 0) {
                cells += " " + CellName(removal.row, removal.column);
            }
        }
        if (!cells.empty()) {
            text += (text.empty() ? "" : ", ") + std::to_string(digit) + " from" + cells;
        }
    }
    return text;
}

// "{4,5} from r1c3 r2c3, {4,8} from r3c3": the removals grouped by digit set,
// in order of first appearance.
std::string RemovedSets(const Step& step)
{
    std::string text;
    for (int i = 0; i < step.removals.count; ++i) {
        const DigitSet digits = step.removals.items[i].digits;
        bool seen = false;
        for (int j = 0; j < i; ++j) {
            seen = seen || step.removals.items[j].digits == digits;
        }
        if (seen) {
            continue;
        }
        text += (text.empty() ? "" : ", ") + SetText(digits) + " from";
        for (const LogicSolver::Removal& removal : step.removals) {
            if (removal.digits == digits) {
                text += " " + CellName(removal.row, removal.column);
            }
        }
    }
    return text;
}

// "rows 2,7 columns 3,8": a fish's base lines, then its cover lines.
std::string FishLines(const Step& step)
{
    std::string text;
    const int size = step.houses.count / 2;
    for (int part = 0; part < 2; ++part) {
        const LogicSolver::House& first = step.houses.items[part * size];
        text += part == 0 ? "" : " ";
        text += first.kind == LogicSolver::HouseKind::Row ? "rows " : "columns ";
        for (int i = 0; i < size; ++i) {
            text += (i == 0 ? "" : ",") + std::to_string(step.houses.items[part * size + i].index);
        }
    }
    return text;
}

}  // namespace

const char* LogicSolver::TechniqueName(Technique technique)
{
    switch (technique) {
        case Technique::NakedSingle:
            return "naked-single";
        case Technique::HiddenSingle:
            return "hidden-single";
        case Technique::Pointing:
            return "pointing";
        case Technique::Claiming:
            return "claiming";
        case Technique::NakedPair:
            return "naked-pair";
        case Technique::HiddenPair:
            return "hidden-pair";
        case Technique::NakedTriple:
            return "naked-triple";
        case Technique::HiddenTriple:
            return "hidden-triple";
        case Technique::NakedQuad:
            return "naked-quad";
        case Technique::HiddenQuad:
            return "hidden-quad";
        case Technique::XWing:
            return "x-wing";
        case Technique::Swordfish:
            return "swordfish";
        case Technique::XYWing:
            return "xy-wing";
        case Technique::Guess:
            break;
    }
    return "guess";
}

const char* LogicSolver::LevelName(Level level)
{
    switch (level) {
        case Level::Easy:
            return "easy";
        case Level::Medium:
            return "medium";
        case Level::Hard:
            return "hard";
        case Level::Expert:
            break;
    }
    return "expert";
}

LogicSolver::Level LogicSolver::LevelOf(Technique technique)
{
    if (technique <= Technique::HiddenSingle) {
        return Level::Easy;
    }
    if (technique <= Technique::HiddenPair) {
        return Level::Medium;
    }
    if (technique <= Technique::XYWing) {
        return Level::Hard;
    }
    return Level::Expert;
}

LogicSolver::Rating LogicSolver::Rate(const Sudoku::Board& puzzle, const Cancellation& cancel)
{
    Sudoku::Board solution;
    return Run(puzzle, solution, cancel, [](const Step&) {});
}

LogicSolver::Rating LogicSolver::RateUnique(const Sudoku::Board& puzzle, const Sudoku::Board& solution,
                                            const Cancellation& cancel)
{
    assert(Completes(puzzle, solution));
    return RunUnique(puzzle, solution, cancel, [](const Step&) {});
}

LogicSolver::Explanation LogicSolver::Explain(const Sudoku::Board& puzzle, const Cancellation& cancel)
{
    Explanation explanation;
    explanation.rating =
        Run(puzzle, explanation.solution, cancel, [&](const Step& step) { explanation.steps.push_back(step); });
    return explanation;
}

std::string LogicSolver::DescribeStep(const Step& step)
{
    const std::string name = std::string(TechniqueName(step.technique)) + ": ";
    switch (step.technique) {
        case Technique::NakedSingle:
            return name + CellsText(step) + " = " + std::to_string(step.digit);
        case Technique::HiddenSingle:
            return name + CellsText(step) + " = " + std::to_string(step.digit) + " (" +
                   HouseName(step.houses.items[0]) + ")";
        case Technique::Pointing:
        case Technique::Claiming:
            return name + std::to_string(step.digit) + " in " + HouseName(step.houses.items[0]) + " " +
                   HouseName(step.houses.items[1]) + " removes " + RemovedCells(step);
        case Technique::XWing:
        case Technique::Swordfish:
            return name + std::to_string(step.digit) + " in " + FishLines(step) + " removes " + RemovedCells(step);
        case Technique::XYWing:
            return name + "pivot " + CellText(step.cells.items[0]) + " wings " + CellText(step.cells.items[1]) + " " +
                   CellText(step.cells.items[2]) + " removes " + RemovedDigits(step);
        case Technique::Guess:
            return name + "the remaining " + std::to_string(step.guessedCells) + " cells from the exact solver";
        case Technique::HiddenPair:
        case Technique::HiddenTriple:
        case Technique::HiddenQuad:
            return name + SetText(step.digits) + " in " + CellsText(step) + " (" + HouseName(step.houses.items[0]) +
                   ") removes " + RemovedSets(step);
        default:
            break;
    }
    return name + SetText(step.digits) + " in " + CellsText(step) + " (" + HouseName(step.houses.items[0]) +
           ") removes " + RemovedDigits(step);
}

std::string LogicSolver::FormatRating(const Rating& rating)
{
    if (rating.outcome == Outcome::NoSolution) {
        return "no solution";
    }
    if (rating.outcome == Outcome::NotUnique) {
        return "not unique";
    }
    std::string text = LevelName(rating.level);
    for (int technique = 0; technique < TECHNIQUE_COUNT; ++technique) {
        if (rating.counts[technique] > 0) {
            text += " " + std::string(TechniqueName(static_cast<Technique>(technique))) + "=" +
                    std::to_string(rating.counts[technique]);
        }
    }
    return text;
}
