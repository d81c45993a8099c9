// The generator. Carving keeps the puzzle's one solution, the grid, in view:
// without a given at cell c the puzzle has another solution exactly when one
// avoids the grid's digit at c. Each removal is decided by the cheapest test
// that settles it:
// - the givens force the digit at c by a naked or hidden single: unique;
// - a set of cells where the grid's digits can be rearranged into another
//   grid (two digits swapped, or two rows or columns exchanging digits in a
//   cycle) has no given left: not unique;
// - else the exact solver looks for a solution avoiding the digit
//   (Solver::SolveAvoiding).
// The tests agree, so the puzzles are those a count of solutions would give.
#include "generator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "rating/rater.h"
#include "solver.h"
#include "split_mix.h"

namespace {

using split_mix::SplitMix;
using split_mix::SplitMixStream;

// The last cell (0-based, row-major) and the centre, under a half turn.
const int LAST_CELL = 80;
const int CELLS = LAST_CELL + 1;
// The digits 1..9 as a set: bit d - 1 for digit d.
const unsigned ALL_DIGITS = 0x1FF;
// The positions 0..8 of a row, column or box as a set.
const unsigned ALL_POSITIONS = 0x1FF;

unsigned char& CellAt(Sudoku::Board& board, int cell)
{
    return board[cell / 9 + 1][cell % 9 + 1];
}

int DigitAt(const Sudoku::Board& board, int cell)
{
    return board[cell / 9 + 1][cell % 9 + 1];
}

// A clue target carving can meet.
bool ValidClueTarget(int clues)
{
    return clues == Generator::MINIMAL || (clues >= Generator::MIN_CLUES && clues <= 81);
}

// A clue target below carving's, which the pattern search meets.
bool SearchedClueTarget(int clues)
{
    return clues >= Generator::FEWEST_CLUES && clues < Generator::MIN_CLUES;
}

// Options that Generate takes, their clue target apart.
bool ValidOptions(const Generator::Options& options)
{
    const bool symmetric = options.symmetry != Generator::Symmetry::None;
    const bool alone = options.clues == Generator::MINIMAL && !symmetric;
    return options.attempts >= 1 && (!SearchedClueTarget(options.clues) || !symmetric) &&
           (!options.unbiased || alone) &&
           (!options.patternRequired ||
            (alone && PatternSearch::CountPlaces(options.pattern) >= Generator::FEWEST_CLUES));
}

int RowOf(int cell)
{
    return cell / 9;
}

int ColumnOf(int cell)
{
    return cell % 9;
}

int BoxOf(int cell)
{
    return cell / 27 * 3 + cell % 9 / 3;
}

// The cell at position 0..8 of a row, a column and a box (boxes row-major).
int CellOfRow(int row, int position)
{
    return row * 9 + position;
}

int CellOfColumn(int column, int position)
{
    return position * 9 + column;
}

int CellOfBox(int box, int position)
{
    return (box / 3 * 3 + position / 3) * 9 + box % 3 * 3 + position % 3;
}

// Requires: bits != 0.
int LowestBit(unsigned bits)
{
    return __builtin_ctz(bits);
}

bool AtMostOneBit(unsigned bits)
{
    return (bits & (bits - 1)) == 0;
}

unsigned DigitBit(int digit)
{
    return 1U << (digit - 1);
}

// Whether every row, column and box of board holds each digit 1..9 once.
bool IsCompleteGrid(const Sudoku::Board& board)
{
    nurvo::fixed_size_array<9, unsigned, 0> rows;
    nurvo::fixed_size_array<9, unsigned, 0> columns;
    nurvo::fixed_size_array<9, unsigned, 0> boxes;
    for (int cell = 0; cell < CELLS; ++cell) {
        const int digit = DigitAt(board, cell);
        if (digit < 1 || digit > 9) {
            return false;
        }
        rows[RowOf(cell)] |= DigitBit(digit);
        columns[ColumnOf(cell)] |= DigitBit(digit);
        boxes[BoxOf(cell)] |= DigitBit(digit);
    }
    for (int house = 0; house < 9; ++house) {
        if ((rows[house] & columns[house] & boxes[house]) != ALL_DIGITS) {
            return false;
        }
    }
    return true;
}

// A set of cells. A plain value.
class CellSet {
public:
    void Add(int cell) { words[cell / WORD_BITS] |= std::uint64_t{1} << (cell % WORD_BITS); }
    void Remove(int cell) { words[cell / WORD_BITS] &= ~(std::uint64_t{1} << (cell % WORD_BITS)); }
    bool Meets(const CellSet& other) const
    {
        return (words[0] & other.words[0]) != 0 || (words[1] & other.words[1]) != 0;
    }

private:
    static constexpr int WORD_BITS = 64;
    nurvo::fixed_size_array<2, std::uint64_t, 0> words;
};

static_assert(CELLS <= 2 * 64, "two words hold a set of cells");

// Sets of cells of a complete grid that every puzzle with that grid as its
// only solution has a given in: in each, the grid's digits can be rearranged
// to make another grid. Two kinds: the cells of two digits that can swap them,
// and the cells of two rows (columns) that can exchange their digits in a
// cycle of at least three columns (rows). Owns its sets; a plain value.
class UnavoidableSets {
public:
    // Requires: grid is a complete grid that obeys the rules.
    explicit UnavoidableSets(const Sudoku::Board& grid)
    {
        for (int cell = 0; cell < CELLS; ++cell) {
            digits[cell] = DigitAt(grid, cell) - 1;
        }
        AddDigitSwaps();
        AddLineSwaps([](int line, int position) { return CellOfRow(line, position); });
        AddLineSwaps([](int line, int position) { return CellOfColumn(line, position); });
    }

    // Whether one of the sets that hold cell has no cell in givens: then a
    // puzzle with those givens has a solution besides the grid.
    bool AnyMissedBy(const CellSet& givens, int cell) const
    {
        const int first = cell * MOST_SETS_OF_A_CELL;
        for (int set = first; set < first + setsOfCellCount[cell]; ++set) {
            if (!sets[setsOfCell[set]].Meets(givens)) {
                return true;
            }
        }
        return false;
    }

private:
    // Two digits swap in sets of at least two rows: at most four sets a pair.
    // Two lines exchange digits in cycles of at least three: at most three.
    static constexpr int CAPACITY = 36 * 4 + 2 * 36 * 3;
    // A cell is in one swap with each of eight other digits, and in at most
    // one cycle with each of eight other rows and eight other columns.
    static constexpr int MOST_SETS_OF_A_CELL = 3 * 8;

    // Adds cell to cells, the set about to be added.
    void Include(CellSet& cells, int cell)
    {
        cells.Add(cell);
        setsOfCell[cell * MOST_SETS_OF_A_CELL + setsOfCellCount[cell]++] = static_cast<std::uint16_t>(count);
    }

    void Add(const CellSet& cells) { sets[count++] = cells; }

    void AddDigitSwaps()
    {
        // Where each digit stands in each row, column and box.
        nurvo::fixed_size_array<9 * 9, int, 0> columnInRow;
        nurvo::fixed_size_array<9 * 9, int, 0> rowInColumn;
        nurvo::fixed_size_array<9 * 9, int, 0> rowInBox;
        for (int cell = 0; cell < CELLS; ++cell) {
            columnInRow[digits[cell] * 9 + RowOf(cell)] = ColumnOf(cell);
            rowInColumn[digits[cell] * 9 + ColumnOf(cell)] = RowOf(cell);
            rowInBox[digits[cell] * 9 + BoxOf(cell)] = RowOf(cell);
        }
        for (int first = 0; first < 9; ++first) {
            for (int second = first + 1; second < 9; ++second) {
                // Swapping the two digits in a row moves each into the column,
                // and the box, of the other: there the other row must swap too.
                nurvo::fixed_size_array<9, unsigned, 0> linked;
                for (int row = 0; row < 9; ++row) {
                    const int firstColumn = columnInRow[first * 9 + row];
                    const int secondColumn = columnInRow[second * 9 + row];
                    const int band = row / 3 * 3;
                    linked[row] = 1U << rowInColumn[second * 9 + firstColumn] |
                                  1U << rowInColumn[first * 9 + secondColumn] |
                                  1U << rowInBox[second * 9 + band + firstColumn / 3] |
                                  1U << rowInBox[first * 9 + band + secondColumn / 3];
                }
                for (unsigned rowsLeft = ALL_POSITIONS; rowsLeft != 0;) {
                    unsigned rows = rowsLeft & (~rowsLeft + 1);
                    for (unsigned grown = 0; grown != rows;) {
                        grown = rows;
                        for (unsigned each = grown; each != 0; each &= each - 1) {
                            rows |= linked[LowestBit(each)];
                        }
                    }
                    rowsLeft &= ~rows;
                    // The cells of the two digits in those rows.
                    CellSet cells;
                    for (unsigned each = rows; each != 0; each &= each - 1) {
                        const int row = LowestBit(each);
                        Include(cells, CellOfRow(row, columnInRow[first * 9 + row]));
                        Include(cells, CellOfRow(row, columnInRow[second * 9 + row]));
                    }
                    Add(cells);
                }
            }
        }
    }

    // Lines are rows or columns: cellOf(line, position) is the cell at
    // position 0..8 of line 0..8. Two lines can exchange their digits at the
    // positions of a cycle (the first line's digit at each position is the
    // second line's at the next): rows and columns keep their digits, and so
    // do the boxes when the lines cross the same boxes or the cycle lies in
    // one box of each. Cycles of two are swaps of two digits, found above.
    template <typename CellOf>
    void AddLineSwaps(CellOf cellOf)
    {
        for (int first = 0; first < 9; ++first) {
            nurvo::fixed_size_array<9, int, 0> positionInFirst;
            for (int position = 0; position < 9; ++position) {
                positionInFirst[digits[cellOf(first, position)]] = position;
            }
            for (int second = first + 1; second < 9; ++second) {
                for (unsigned positionsLeft = ALL_POSITIONS; positionsLeft != 0;) {
                    const int start = LowestBit(positionsLeft);
                    unsigned cycle = 0;
                    int position = start;
                    do {
                        cycle |= 1U << position;
                        position = positionInFirst[digits[cellOf(second, position)]];
                    } while (position != start);
                    positionsLeft &= ~cycle;
                    const bool oneBox = (cycle & ~(7U << (start / 3 * 3))) == 0;
                    if (AtMostOneBit(cycle & (cycle - 1)) || (first / 3 != second / 3 && !oneBox)) {
                        continue;
                    }
                    CellSet cells;
                    for (unsigned each = cycle; each != 0; each &= each - 1) {
                        Include(cells, cellOf(first, LowestBit(each)));
                        Include(cells, cellOf(second, LowestBit(each)));
                    }
                    Add(cells);
                }
            }
        }
    }

    // The grid's digits, 0-based.
    nurvo::fixed_size_array<CELLS, int, 0> digits;
    int count = 0;
    nurvo::fixed_size_array<CAPACITY, CellSet, 0> sets;
    // The sets that hold a cell: setsOfCellCount[cell] of them from
    // setsOfCell[cell * MOST_SETS_OF_A_CELL].
    nurvo::fixed_size_array<CELLS * MOST_SETS_OF_A_CELL, std::uint16_t, 0> setsOfCell;
    nurvo::fixed_size_array<CELLS, int, 0> setsOfCellCount;
};

// A puzzle carved from a complete grid: its board, and the cells and the
// digits of each row, column and box that are given. Refers to the grid; a
// plain value that must not outlive it.
class CarvedPuzzle {
public:
    // Every cell of grid given. Requires: grid is a complete grid.
    explicit CarvedPuzzle(const Sudoku::Board& gridArg) : grid(gridArg), board(gridArg)
    {
        for (int cell = 0; cell < CELLS; ++cell) {
            Toggle(cell);
            givenCells.Add(cell);
        }
    }

    const Sudoku::Board& Board() const { return board; }
    const CellSet& GivenCells() const { return givenCells; }
    bool Given(int cell) const { return DigitAt(board, cell) != 0; }
    int GridDigit(int cell) const { return DigitAt(grid, cell); }

    // Requires: cell is given.
    void Blank(int cell)
    {
        CellAt(board, cell) = 0;
        Toggle(cell);
        givenCells.Remove(cell);
    }

    // Gives cell its digit of the grid again. Requires: cell is blank.
    void Restore(int cell)
    {
        CellAt(board, cell) = static_cast<unsigned char>(GridDigit(cell));
        Toggle(cell);
        givenCells.Add(cell);
    }

    // Whether the givens force the grid's digit at the blank cell: they rule
    // out every other digit there (a naked single), or that digit from every
    // other blank cell of a row, column or box of cell (a hidden single).
    // Requires: cell is blank.
    bool ForcedBySingles(int cell) const
    {
        const unsigned digit = DigitBit(GridDigit(cell));
        if ((Seen(cell) | digit) == ALL_DIGITS) {
            return true;
        }
        const int row = RowOf(cell);
        const int column = ColumnOf(cell);
        const int box = BoxOf(cell);
        bool rowForced = true;
        bool columnForced = true;
        bool boxForced = true;
        for (int position = 0; position < 9; ++position) {
            rowForced = rowForced && RuledOut(CellOfRow(row, position), cell, digit);
            columnForced = columnForced && RuledOut(CellOfColumn(column, position), cell, digit);
            boxForced = boxForced && RuledOut(CellOfBox(box, position), cell, digit);
        }
        return rowForced || columnForced || boxForced;
    }

private:
    // Adds the grid's digit at cell to the given digits of its row, column
    // and box when it is not there, takes it away when it is.
    void Toggle(int cell)
    {
        const unsigned digit = DigitBit(GridDigit(cell));
        rowDigits[RowOf(cell)] ^= digit;
        columnDigits[ColumnOf(cell)] ^= digit;
        boxDigits[BoxOf(cell)] ^= digit;
    }

    // The digits given in the row, column and box of cell.
    unsigned Seen(int cell) const
    {
        return rowDigits[RowOf(cell)] | columnDigits[ColumnOf(cell)] | boxDigits[BoxOf(cell)];
    }

    // Whether other is cell itself, given, or blank with digit given in its
    // row, column or box.
    bool RuledOut(int other, int cell, unsigned digit) const
    {
        return other == cell || Given(other) || (Seen(other) & digit) != 0;
    }

    const Sudoku::Board& grid;
    Sudoku::Board board;
    CellSet givenCells;
    nurvo::fixed_size_array<9, unsigned, 0> rowDigits;
    nurvo::fixed_size_array<9, unsigned, 0> columnDigits;
    nurvo::fixed_size_array<9, unsigned, 0> boxDigits;
};

// Whether every solution of the puzzle holds the grid's digit at the blank
// cell: singles from the givens prove it, a missed unavoidable set disproves
// it, else the solver looks for a solution that avoids the digit.
// Requires: cell is blank; the grid solves the puzzle; sets are the grid's.
bool Determined(const CarvedPuzzle& puzzle, const UnavoidableSets& sets, int cell, const Cancellation& cancel)
{
    if (puzzle.ForcedBySingles(cell)) {
        return true;
    }
    if (sets.AnyMissedBy(puzzle.GivenCells(), cell)) {
        return false;
    }
    Sudoku::Board other;
    return !Solver::SolveAvoiding(puzzle.Board(), static_cast<Sudoku::Digit>(RowOf(cell) + 1),
                                  static_cast<Sudoku::Digit>(ColumnOf(cell) + 1),
                                  static_cast<Sudoku::Digit>(puzzle.GridDigit(cell)), other, cancel);
}

// A random pattern of clues cells drawn from key, such as minimal puzzles
// have: every row and column holds a cell, every box one to three.
// Requires: clues from 9 to 27.
PatternSearch::Pattern RandomPattern(int clues, std::uint64_t key)
{
    SplitMixStream random(key);
    nurvo::fixed_size_array<CELLS, int, 0> cells;
    for (int cell = 0; cell < CELLS; ++cell) {
        cells[cell] = cell;
    }
    for (;;) {
        random.Shuffle(cells, CELLS);
        nurvo::fixed_size_array<9, int, 0> rows;
        nurvo::fixed_size_array<9, int, 0> columns;
        nurvo::fixed_size_array<9, int, 0> boxes;
        PatternSearch::Pattern pattern;
        for (int k = 0; k < clues; ++k) {
            pattern[cells[k]] = true;
            ++rows[RowOf(cells[k])];
            ++columns[ColumnOf(cells[k])];
            ++boxes[BoxOf(cells[k])];
        }
        bool spread = true;
        for (int house = 0; house < 9; ++house) {
            spread = spread && rows[house] > 0 && columns[house] > 0 && boxes[house] > 0 && boxes[house] <= 3;
        }
        if (spread) {
            return pattern;
        }
    }
}

// Whether every given of puzzle, whose one solution is grid, is needed.
bool Minimal(const Sudoku::Board& puzzle, const Sudoku::Board& grid, const Cancellation& cancel)
{
    for (int cell = 0; cell < CELLS; ++cell) {
        if (DigitAt(puzzle, cell) == 0) {
            continue;
        }
        Sudoku::Board fewer = puzzle;
        CellAt(fewer, cell) = 0;
        Sudoku::Board other;
        if (!Solver::SolveAvoiding(fewer, static_cast<Sudoku::Digit>(RowOf(cell) + 1),
                                   static_cast<Sudoku::Digit>(ColumnOf(cell) + 1),
                                   static_cast<Sudoku::Digit>(DigitAt(grid, cell)), other, cancel)) {
            return false;
        }
    }
    return true;
}

// True when rating counts a step of each of techniques.
bool UsesEach(const LogicSolver::Rating& rating, const std::vector<LogicSolver::Technique>& techniques)
{
    for (const LogicSolver::Technique technique : techniques) {
        if (rating.counts[static_cast<int>(technique)] == 0) {
            return false;
        }
    }
    return true;
}

// The puzzle of one attempt, before any rating: true with puzzle and grid,
// its one solution, written; false when the attempt made none (it missed the
// clue target or the pattern, or the unbiased draw dropped it).
bool MakePuzzle(std::uint64_t key, const Generator::Options& options,
                const Generator::EngineRandomGuard& withEngineRandom, const Cancellation& cancel, Sudoku::Board& puzzle,
                Sudoku::Board& grid)
{
    if (options.patternRequired) {
        return PatternSearch::Attempt(options.pattern, key, puzzle, grid, cancel);
    }
    if (options.clues != Generator::MINIMAL && options.clues < Generator::MIN_CLUES) {
        return PatternSearch::Attempt(RandomPattern(options.clues, key), SplitMix(key), puzzle, grid, cancel) &&
               Minimal(puzzle, grid, cancel);
    }
    withEngineRandom([&grid, key] { grid = Generator::DrawGrid(Generator::GridSeed(key)); });
    puzzle = Generator::Carve(grid, key, options, cancel);
    const int givens = Generator::CountGivens(puzzle);
    if (options.clues != Generator::MINIMAL && givens != options.clues) {
        return false;
    }
    if (options.unbiased && givens < Generator::UNBIASED_KEPT_FROM) {
        SplitMixStream draw(SplitMix(key));
        return draw.Fraction() < Generator::UnbiasedKeep(givens);
    }
    return true;
}

}  // namespace

void Generator::RunUnguarded(const std::function<void()>& action)
{
    action();
}

std::uint64_t Generator::AttemptKey(std::uint64_t seed, std::uint64_t index, int attempt)
{
    assert(attempt >= 0);
    return SplitMix(SplitMix(SplitMix(seed) ^ index) ^ static_cast<std::uint64_t>(attempt));
}

unsigned Generator::GridSeed(std::uint64_t key)
{
    return static_cast<unsigned>(key >> 32);
}

Sudoku::Board Generator::DrawGrid(unsigned gridSeed)
{
    Sudoku::Board grid;
    std::srand(gridSeed);
    Sudoku::InitBoard(grid);
    return grid;
}

const std::vector<std::vector<int>>& Generator::Orbits(Symmetry symmetry)
{
    // Each symmetry's generators as maps of (row, column), 0-based.
    typedef std::pair<int, int> (*Map)(int row, int column);
    const Map halfTurn = [](int row, int column) { return std::make_pair(8 - row, 8 - column); };
    const Map quarterTurn = [](int row, int column) { return std::make_pair(column, 8 - row); };
    const Map mirror = [](int row, int column) { return std::make_pair(row, 8 - column); };
    const Map transpose = [](int row, int column) { return std::make_pair(column, row); };
    const auto orbitsOf = [](const std::vector<Map>& generators) {
        std::vector<std::vector<int>> orbits;
        std::vector<bool> placed(CELLS, false);
        for (int first = 0; first < CELLS; ++first) {
            if (placed[static_cast<std::size_t>(first)]) {
                continue;
            }
            std::vector<int> orbit = {first};
            placed[static_cast<std::size_t>(first)] = true;
            for (std::size_t k = 0; k < orbit.size(); ++k) {
                for (const Map map : generators) {
                    const std::pair<int, int> image = map(RowOf(orbit[k]), ColumnOf(orbit[k]));
                    const int cell = image.first * 9 + image.second;
                    if (!placed[static_cast<std::size_t>(cell)]) {
                        placed[static_cast<std::size_t>(cell)] = true;
                        orbit.push_back(cell);
                    }
                }
            }
            std::sort(orbit.begin(), orbit.end());
            orbits.push_back(orbit);
        }
        return orbits;
    };
    static const std::vector<std::vector<std::vector<int>>> all = {
        orbitsOf({}),       orbitsOf({halfTurn}),  orbitsOf({quarterTurn}),
        orbitsOf({mirror}), orbitsOf({transpose}), orbitsOf({quarterTurn, mirror}),
    };
    return all.at(static_cast<std::size_t>(symmetry));
}

bool Generator::CluesKeep(Symmetry symmetry, int clues)
{
    std::vector<bool> reachable(CELLS + 1, false);
    reachable[0] = true;
    for (const std::vector<int>& orbit : Orbits(symmetry)) {
        for (int sum = CELLS; sum >= static_cast<int>(orbit.size()); --sum) {
            if (reachable[static_cast<std::size_t>(sum - static_cast<int>(orbit.size()))]) {
                reachable[static_cast<std::size_t>(sum)] = true;
            }
        }
    }
    return clues >= 0 && clues <= CELLS && reachable[static_cast<std::size_t>(clues)];
}

Sudoku::Board Generator::Carve(const Sudoku::Board& grid, std::uint64_t key, const Options& options,
                               const Cancellation& cancel)
{
    assert(ValidClueTarget(options.clues));
    assert(IsCompleteGrid(grid));
    const std::vector<std::vector<int>>& orbits = Orbits(options.symmetry);
    const int groups = static_cast<int>(orbits.size());
    nurvo::fixed_size_array<CELLS, int, 0> order;
    for (int i = 0; i < groups; ++i) {
        order[i] = i;
    }
    SplitMixStream random(key);
    random.Shuffle(order, groups);

    const UnavoidableSets sets(grid);
    CarvedPuzzle puzzle(grid);
    int givens = CELLS;
    for (int i = 0; i < groups && givens != options.clues; ++i) {
        cancel.Check();
        const std::vector<int>& orbit = orbits.at(static_cast<std::size_t>(order[i]));
        const int size = static_cast<int>(orbit.size());
        if (options.clues != MINIMAL && givens - size < options.clues) {
            continue;
        }
        // The puzzle has one solution, the grid. Without a cell it keeps it
        // alone when that cell is determined; so cell by cell for the orbit.
        bool unique = true;
        for (std::size_t k = 0; k < orbit.size() && unique; ++k) {
            puzzle.Blank(orbit[k]);
            unique = Determined(puzzle, sets, orbit[k], cancel);
        }
        if (unique) {
            givens -= size;
            continue;
        }
        for (const int blanked : orbit) {
            if (!puzzle.Given(blanked)) {
                puzzle.Restore(blanked);
            }
        }
    }
    return puzzle.Board();
}

Generator::Result Generator::Generate(std::uint64_t seed, std::uint64_t index, const Options& options,
                                      const EngineRandomGuard& withEngineRandom, const Cancellation& cancel)
{
    assert(ValidClueTarget(options.clues) || SearchedClueTarget(options.clues));
    assert(ValidOptions(options));
    bool cluesReached = false;
    for (int attempt = 0; attempt < options.attempts; ++attempt) {
        cancel.Check();
        const std::uint64_t key = AttemptKey(seed, index, attempt);
        Sudoku::Board puzzle;
        Sudoku::Board grid;
        if (!MakePuzzle(key, options, withEngineRandom, cancel, puzzle, grid)) {
            continue;
        }
        cluesReached = true;
        if (options.erRequired) {
            // The puzzle's only solution is grid.
            rating::CandidateGrid candidates(puzzle);
            const rating::Rating scale = rating::RateGrid(candidates, rating::StepVisitor(), cancel);
            const int tenths = static_cast<int>((scale.er + 0.05) * 10);
            if (scale.outcome != rating::Outcome::Rated || tenths < options.er.lowTenths ||
                tenths > options.er.highTenths) {
                continue;
            }
        }
        // The puzzle's only solution is grid.
        const LogicSolver::Rating rating = options.rated || options.levelRequired || !options.techniques.empty()
                                               ? LogicSolver::RateUnique(puzzle, grid, cancel)
                                               : LogicSolver::Rating();
        if (options.levelRequired && (rating.level < options.level || rating.level > options.highestLevel)) {
            continue;
        }
        if (!UsesEach(rating, options.techniques)) {
            continue;
        }
        Result result;
        result.puzzle = puzzle;
        result.grid = grid;
        result.attempt = attempt;
        result.rating = rating;
        return result;
    }
    Result result;
    result.failure = cluesReached
                         ? (options.erRequired                                      ? Failure::ErNotReached
                            : !options.techniques.empty() && !options.levelRequired ? Failure::TechniquesNotUsed
                                                                                    : Failure::LevelNotReached)
                     : options.patternRequired ? Failure::PatternNotFilled
                     : options.unbiased        ? Failure::UnbiasedNotKept
                                               : Failure::CluesNotReached;
    result.attempt = options.attempts;
    return result;
}

std::string Generator::DescribeFailure(const Result& result, const Options& options)
{
    const std::string attempts = std::to_string(options.attempts) + " attempts";
    switch (result.failure) {
        case Failure::None:
            break;
        case Failure::CluesNotReached:
            if (options.clues < MIN_CLUES) {
                return "no minimal puzzle of " + std::to_string(options.clues) + " clues was found in " + attempts;
            }
            return "no grid in " + attempts + " could be carved" +
                   (options.symmetry != Symmetry::None ? " symmetrically" : "") + " to " +
                   std::to_string(options.clues) + " clues";
        case Failure::LevelNotReached:
            return "no puzzle in " + attempts + " was rated " + LogicSolver::LevelName(options.level) +
                   (options.highestLevel > options.level
                        ? std::string(" to ") + LogicSolver::LevelName(options.highestLevel)
                        : std::string());
        case Failure::TechniquesNotUsed: {
            std::string names;
            for (const LogicSolver::Technique technique : options.techniques) {
                names += (names.empty() ? "" : ",") + std::string(LogicSolver::TechniqueName(technique));
            }
            return "no puzzle in " + attempts + " was solved with " + names;
        }
        case Failure::ErNotReached:
            return "no puzzle in " + attempts + " had an ER of " +
                   rating::FormatDifficulty(options.er.lowTenths / 10.0) +
                   (options.er.highTenths >= ER_UNBOUNDED
                        ? " or more"
                        : " to " + rating::FormatDifficulty(options.er.highTenths / 10.0));
        case Failure::PatternNotFilled:
            return "no puzzle was found on the pattern in " + attempts;
        case Failure::UnbiasedNotKept:
            return "no carved puzzle in " + attempts + " was kept by the unbiased draw";
    }
    return "";
}

double Generator::UnbiasedKeep(int givens)
{
    // The mean log importance weight of carving's paths to minimal puzzles of
    // 21 to 28 givens, measured over 24,000 carved puzzles; its spread within
    // a count (a standard deviation of 2.2) is the same for every count.
    static const double MEAN_LOG_WEIGHT[] = {25.21, 27.25, 29.19, 31.04, 32.92, 34.68, 36.16, 37.85};
    const int first = 21;
    static_assert(sizeof MEAN_LOG_WEIGHT / sizeof MEAN_LOG_WEIGHT[0] == UNBIASED_KEPT_FROM - first + 1,
                  "a weight for each count up to the first always kept");
    if (givens >= UNBIASED_KEPT_FROM) {
        return 1;
    }
    // Below 21 givens two more log units a given, as from 21 to 24.
    const int counted = std::max(givens, first);
    const double logWeight = MEAN_LOG_WEIGHT[counted - first] - 2.0 * (counted - givens);
    return std::exp(logWeight - MEAN_LOG_WEIGHT[UNBIASED_KEPT_FROM - first]);
}

int Generator::CountGivens(const Sudoku::Board& board)
{
    int givens = 0;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            givens += board[row][column] != 0 ? 1 : 0;
        }
    }
    return givens;
}
