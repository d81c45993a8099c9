// The exact solver on per-digit bitboards.
//
// For each digit and each band (three rows), one 27-bit word holds the cells of
// the band where the digit may stand, bit 9 * rowInBand + column. A placed digit
// keeps its cell's bit and is then the only digit that does. Reasoning:
// - per digit and band: the digit fills one cell in each row and in each box of
//   the band, so the row/box intersections (triads) that hold it must allow a
//   one-to-one matching of rows to boxes; a table keeps the triads of some
//   matching (locked candidates inside the band), a row left with one cell is
//   placed (hidden single);
// - per digit, across the bands: a box whose cells lie in one column takes
//   that column from the other two bands (a placed digit's column included),
//   and a column whose cells lie in one band confines the digit in that box to
//   the column;
// - per band: a cell with one candidate is placed, a cell with none fails;
// - per digit: a column left with one cell is placed there.
// When reasoning stalls, the search branches on the cell with two candidates
// whose placements take most (candidates of its two digits among its peers and
// peers with two candidates), else on a cell with fewest candidates, trying its
// digits in increasing order. Every branch but the last works on a copy of the
// state; the last goes on in it.
#include "solver.h"

#include <cassert>
#include <cstdint>

#include "cancellation.h"
#include "solver_array.h"

namespace {

template <int Size, typename Element>
using Array = SolverArray<Size, Element>;

constexpr int DIGITS = 9;
constexpr int BANDS = 3;
constexpr int ROWS_PER_BAND = 3;
constexpr int BOXES_PER_BAND = 3;
constexpr int COLUMNS = 9;
constexpr int WORDS = DIGITS * BANDS;
// Patterns of nine bits: the cells of one row of a band, the columns in use,
// the triads in use (bit 3 * rowInBand + box).
constexpr int NINE_BIT_PATTERNS = 512;
constexpr std::uint32_t ROW_CELLS = 0x1FF;
constexpr std::uint32_t ALL_BAND_CELLS = 0x7FFFFFF;
// The three cells of column 0 in a band.
constexpr std::uint32_t COLUMN_CELLS = 1U | 1U << 9 | 1U << 18;
// Bit positions of a 32-bit word: every lowest-bit index of a word is below this.
constexpr int BIT_POSITIONS = 32;

static_assert(ROWS_PER_BAND * COLUMNS == 27 && ALL_BAND_CELLS == (1U << 27) - 1, "a band word holds 27 cells");
static_assert(BANDS * ROWS_PER_BAND == 9 && BOXES_PER_BAND * 3 == COLUMNS, "three bands of three rows");

typedef Array<WORDS, std::uint32_t> DigitBands;

// Index of a (digit, band) word; digits are 0-based.
int Word(int digit, int band)
{
    return digit * BANDS + band;
}

// Requires: bits != 0.
int LowestBit(std::uint32_t bits)
{
    return __builtin_ctz(bits);
}

bool AtMostOneBit(std::uint32_t bits)
{
    return (bits & (bits - 1)) == 0;
}

// The number of bits set; portable, no processor extension needed.
int BitCount(std::uint32_t bits)
{
    bits = bits - (bits >> 1 & 0x55555555U);
    bits = (bits & 0x33333333U) + (bits >> 2 & 0x33333333U);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0FU;
    return static_cast<int>((bits * 0x01010101U) >> 24);
}

// The low nine bits of bits: an index into a table of nine-bit patterns.
int NineBits(std::uint32_t bits)
{
    return static_cast<int>(bits & ROW_CELLS);
}

// The columns (bits 0..8) in which a band word has cells.
std::uint32_t Columns(std::uint32_t cells)
{
    return (cells | cells >> 9 | cells >> 18) & ROW_CELLS;
}

std::uint32_t TriadCells(int rowInBand, int box)
{
    return 7U << (9 * rowInBand + 3 * box);
}

// Lookup tables of the reasoning. Built once on first use and never changed;
// lives until exit.
struct Tables {
    // Boxes (bits 0..2) that one row of a band word touches, by its nine cells.
    Array<NINE_BIT_PATTERNS, std::uint32_t> boxesOfRow;
    // By the triads in use: the cells of the triads that belong to some
    // one-to-one matching of the band's rows to its boxes; 0 when none exists.
    Array<NINE_BIT_PATTERNS, std::uint32_t> matchedCells;
    // By the columns in use in one band: the cells the other two bands keep.
    // A box whose cells lie in one column takes that column from them.
    Array<NINE_BIT_PATTERNS, std::uint32_t> otherBandsKeep;
    // By the columns that hold the digit in one band only: the cells that band
    // keeps. A box with such a column keeps only those columns.
    Array<NINE_BIT_PATTERNS, std::uint32_t> claimKeep;
    // By cell: its peers in its band (row and box, the cell excluded).
    Array<BIT_POSITIONS, std::uint32_t> bandPeers;
    // By cell: what a digit placed there keeps of its band word, that is the
    // cell itself and everything outside its row and box. Cells 27..31 keep
    // nothing; they exist so that any bit position is an index.
    Array<BIT_POSITIONS, std::uint32_t> placementKeep;
};

Tables BuildTables()
{
    Tables tables;
    for (int row = 0; row < NINE_BIT_PATTERNS; ++row) {
        std::uint32_t boxes = 0;
        for (int box = 0; box < BOXES_PER_BAND; ++box) {
            if ((static_cast<std::uint32_t>(row) & TriadCells(0, box)) != 0) {
                boxes |= 1U << box;
            }
        }
        tables.boxesOfRow[row] = boxes;
    }
    for (int triads = 0; triads < NINE_BIT_PATTERNS; ++triads) {
        const auto inUse = [triads](int rowInBand, int box) { return (triads >> (3 * rowInBand + box) & 1) != 0; };
        std::uint32_t cells = 0;
        for (int box0 = 0; box0 < BOXES_PER_BAND; ++box0) {
            for (int box1 = 0; box1 < BOXES_PER_BAND; ++box1) {
                const int box2 = 3 - box0 - box1;
                if (box1 != box0 && box2 != box0 && box2 != box1 && inUse(0, box0) && inUse(1, box1) &&
                    inUse(2, box2)) {
                    cells |= TriadCells(0, box0) | TriadCells(1, box1) | TriadCells(2, box2);
                }
            }
        }
        tables.matchedCells[triads] = cells;
    }
    for (int columns = 0; columns < NINE_BIT_PATTERNS; ++columns) {
        std::uint32_t keep = ALL_BAND_CELLS;
        for (int box = 0; box < BOXES_PER_BAND; ++box) {
            const std::uint32_t inBox = static_cast<std::uint32_t>(columns) & TriadCells(0, box);
            if (inBox != 0 && AtMostOneBit(inBox)) {
                keep &= ~(COLUMN_CELLS << LowestBit(inBox));
            }
        }
        tables.otherBandsKeep[columns] = keep;
    }
    for (int columns = 0; columns < NINE_BIT_PATTERNS; ++columns) {
        std::uint32_t keep = ALL_BAND_CELLS;
        for (int box = 0; box < BOXES_PER_BAND; ++box) {
            const std::uint32_t inBox = static_cast<std::uint32_t>(columns) & TriadCells(0, box);
            if (inBox != 0) {
                keep &= ~((TriadCells(0, box) & ~inBox) * COLUMN_CELLS);
            }
        }
        tables.claimKeep[columns] = keep;
    }
    for (int cell = 0; cell < ROWS_PER_BAND * COLUMNS; ++cell) {
        const int rowInBand = cell / COLUMNS;
        const int box = cell % COLUMNS / 3;
        const std::uint32_t peers =
            ROW_CELLS << (9 * rowInBand) | TriadCells(0, box) | TriadCells(1, box) | TriadCells(2, box);
        tables.placementKeep[cell] = (ALL_BAND_CELLS & ~peers) | 1U << cell;
        tables.bandPeers[cell] = peers & ~(1U << cell);
    }
    return tables;
}

const Tables& SolverTables()
{
    static const Tables tables = BuildTables();
    return tables;
}

// One node of the search: a plain value of 57 words, copied for a branch.
struct State {
    // Every digit possible everywhere, nothing placed, nothing reasoned on.
    State()
    {
        for (int word = 0; word < WORDS; ++word) {
            candidates[word] = ALL_BAND_CELLS;
        }
        for (int band = 0; band < BANDS; ++band) {
            unsolved[band] = ALL_BAND_CELLS;
        }
    }

    bool Solved() const { return (unsolved[0] | unsolved[1] | unsolved[2]) == 0; }

    // candidates[Word(digit, band)]: the cells of the band where the digit may
    // stand or stands.
    DigitBands candidates;
    // The value of each word when the reasoning last finished with it; a word
    // that differs has to be reasoned on again.
    DigitBands settled;
    // Per band: the cells where no digit is placed yet.
    Array<BANDS, std::uint32_t> unsolved;
};

static_assert(sizeof(State) == (2 * WORDS + BANDS) * sizeof(std::uint32_t), "a state is 57 words, copied whole");

enum class Progress { Failed, None, Placed };

// Search nodes between two cancellation checks.
constexpr std::uint32_t NODES_PER_CHECK = 4096;

// One count: the search from a loaded state, stopping at the limit. Lives in
// the frame of one CountSolutions call and refers to the shared tables.
class Search {
public:
    // Requires: limit >= 1.
    Search(const Tables& tablesArg, std::uint64_t limitArg, const Cancellation& cancelArg)
        : tables(tablesArg), limit(limitArg), cancel(cancelArg)
    {
    }

    // Counts the completions of s, until the count reaches the limit; the
    // first one found is kept. Changes s.
    void Run(State& s);

    // Places digit at cell of band. Requires: the cell is unsolved and digit
    // is its candidate. Other digits leave the cell, digit leaves the cell's
    // row and box in the band; the other bands follow in the reasoning.
    void Place(State& s, int digit, int band, int cell) const;

    std::uint64_t Count() const { return count; }

    // The candidates of the first completion found; meaningful when Count() >= 1.
    const DigitBands& FirstSolution() const { return firstSolution; }

private:
    // Reasons until nothing more follows. Returns false on a contradiction.
    bool Propagate(State& s) const;

    // Reasons on one (digit, band) word; see the file comment.
    bool Reason(State& s, int digit, int band) const;

    Progress PlaceNakedSingles(State& s) const;
    Progress PlaceColumnSingles(State& s) const;

    // The digits (bits 0..8) that may stand at cell of band.
    static std::uint32_t DigitsAt(const State& s, int band, int cell);

    // The cell to branch on, as the file comment says; the first of equals in
    // row-major order. Requires: reasoning has stalled with cells unsolved.
    void ChooseBranch(const State& s, int& band, int& cell) const;

    const Tables& tables;
    std::uint64_t limit;
    const Cancellation& cancel;
    std::uint64_t count = 0;
    // Nodes searched since the cancellation check last ran.
    std::uint32_t nodesSinceCheck = 0;
    DigitBands firstSolution;
};

void Search::Place(State& s, int digit, int band, int cell) const
{
    const std::uint32_t bit = 1U << cell;
    const std::uint32_t kept = s.candidates[Word(digit, band)] & tables.placementKeep[cell];
    for (int other = 0; other < DIGITS; ++other) {
        s.candidates[Word(other, band)] &= ~bit;
    }
    s.candidates[Word(digit, band)] = kept;
    s.unsolved[band] &= ~bit;
}

bool Search::Reason(State& s, int digit, int band) const
{
    std::uint32_t cells = s.candidates[Word(digit, band)];
    for (;;) {
        const std::uint32_t triads = tables.boxesOfRow[NineBits(cells)] | tables.boxesOfRow[NineBits(cells >> 9)] << 3 |
                                     tables.boxesOfRow[NineBits(cells >> 18)] << 6;
        cells &= tables.matchedCells[NineBits(triads)];
        if (cells == 0) {
            return false;
        }
        std::uint32_t lone = 0;
        for (int rowInBand = 0; rowInBand < ROWS_PER_BAND; ++rowInBand) {
            const std::uint32_t row = cells & ROW_CELLS << (9 * rowInBand);
            if (AtMostOneBit(row)) {
                lone |= row;
            }
        }
        lone &= s.unsolved[band];
        if (lone == 0) {
            break;
        }
        do {
            const int cell = LowestBit(lone);
            const std::uint32_t bit = 1U << cell;
            lone &= lone - 1;
            // An earlier lone cell in the same box took this one.
            if ((cells & bit) == 0) {
                return false;
            }
            cells &= tables.placementKeep[cell];
            for (int other = 0; other < DIGITS; ++other) {
                s.candidates[Word(other, band)] &= ~bit;
            }
            s.unsolved[band] &= ~bit;
        } while (lone != 0);
    }
    s.settled[Word(digit, band)] = cells;
    const int band1 = (band + 1) % BANDS;
    const int band2 = (band + 2) % BANDS;
    const std::uint32_t columns0 = Columns(cells);
    const std::uint32_t keep = tables.otherBandsKeep[NineBits(columns0)];
    const std::uint32_t cells1 = s.candidates[Word(digit, band1)] & keep;
    const std::uint32_t cells2 = s.candidates[Word(digit, band2)] & keep;
    const std::uint32_t columns1 = Columns(cells1);
    const std::uint32_t columns2 = Columns(cells2);
    if ((columns0 | columns1 | columns2) != ROW_CELLS) {
        return false;
    }
    s.candidates[Word(digit, band)] = cells & tables.claimKeep[NineBits(columns0 & ~(columns1 | columns2))];
    s.candidates[Word(digit, band1)] = cells1 & tables.claimKeep[NineBits(columns1 & ~(columns0 | columns2))];
    s.candidates[Word(digit, band2)] = cells2 & tables.claimKeep[NineBits(columns2 & ~(columns0 | columns1))];
    return true;
}

Progress Search::PlaceNakedSingles(State& s) const
{
    Progress progress = Progress::None;
    for (int band = 0; band < BANDS; ++band) {
        const std::uint32_t unsolved = s.unsolved[band];
        std::uint32_t once = 0;
        std::uint32_t twice = 0;
        for (int digit = 0; digit < DIGITS; ++digit) {
            const std::uint32_t cells = s.candidates[Word(digit, band)];
            twice |= once & cells;
            once |= cells;
        }
        if ((unsolved & ~once) != 0) {
            return Progress::Failed;
        }
        std::uint32_t singles = unsolved & ~twice;
        while (singles != 0) {
            const int cell = LowestBit(singles);
            singles &= singles - 1;
            const std::uint32_t digits = DigitsAt(s, band, cell);
            // An earlier single of the band took the last candidate.
            if (digits == 0) {
                return Progress::Failed;
            }
            Place(s, LowestBit(digits), band, cell);
            progress = Progress::Placed;
        }
    }
    return progress;
}

Progress Search::PlaceColumnSingles(State& s) const
{
    Progress progress = Progress::None;
    for (int digit = 0; digit < DIGITS; ++digit) {
        std::uint32_t once = 0;
        std::uint32_t twice = 0;
        std::uint32_t placedColumns = 0;
        for (int band = 0; band < BANDS; ++band) {
            const std::uint32_t cells = s.candidates[Word(digit, band)];
            for (int rowInBand = 0; rowInBand < ROWS_PER_BAND; ++rowInBand) {
                const std::uint32_t row = cells >> (9 * rowInBand) & ROW_CELLS;
                twice |= once & row;
                once |= row;
            }
            placedColumns |= Columns(cells & ~s.unsolved[band]);
        }
        if (once != ROW_CELLS) {
            return Progress::Failed;
        }
        std::uint32_t lone = once & ~twice & ~placedColumns;
        while (lone != 0) {
            const std::uint32_t column = COLUMN_CELLS << LowestBit(lone);
            lone &= lone - 1;
            bool found = false;
            for (int band = 0; band < BANDS && !found; ++band) {
                const std::uint32_t cell = s.candidates[Word(digit, band)] & column;
                if (cell != 0) {
                    Place(s, digit, band, LowestBit(cell));
                    found = true;
                }
            }
            // An earlier placement of the digit took the column's last cell.
            if (!found) {
                return Progress::Failed;
            }
            progress = Progress::Placed;
        }
    }
    return progress;
}

std::uint32_t Search::DigitsAt(const State& s, int band, int cell)
{
    std::uint32_t digits = 0;
    for (int digit = 0; digit < DIGITS; ++digit) {
        digits |= (s.candidates[Word(digit, band)] >> cell & 1U) << digit;
    }
    return digits;
}

void Search::ChooseBranch(const State& s, int& band, int& cell) const
{
    Array<BANDS, std::uint32_t> pairs;
    for (int pairsBand = 0; pairsBand < BANDS; ++pairsBand) {
        std::uint32_t once = 0;
        std::uint32_t twice = 0;
        std::uint32_t thrice = 0;
        for (int digit = 0; digit < DIGITS; ++digit) {
            const std::uint32_t cells = s.candidates[Word(digit, pairsBand)];
            thrice |= twice & cells;
            twice |= once & cells;
            once |= cells;
        }
        // Unsolved cells have two candidates or more once reasoning stalls.
        pairs[pairsBand] = s.unsolved[pairsBand] & ~thrice;
    }
    int best = -1;
    for (int pairBand = 0; pairBand < BANDS; ++pairBand) {
        const int band1 = (pairBand + 1) % BANDS;
        const int band2 = (pairBand + 2) % BANDS;
        for (std::uint32_t cells = pairs[pairBand]; cells != 0; cells &= cells - 1) {
            const int pairCell = LowestBit(cells);
            const int column = pairCell % COLUMNS;
            const std::uint32_t peers = tables.bandPeers[pairCell];
            int taken = BitCount(pairs[pairBand] & peers) + BitCount((pairs[band1] >> column & COLUMN_CELLS) |
                                                                     (pairs[band2] >> column & COLUMN_CELLS) << 1);
            for (std::uint32_t digits = DigitsAt(s, pairBand, pairCell); digits != 0; digits &= digits - 1) {
                const int digit = LowestBit(digits);
                taken += BitCount(s.candidates[Word(digit, pairBand)] & peers) +
                         BitCount((s.candidates[Word(digit, band1)] >> column & COLUMN_CELLS) |
                                  (s.candidates[Word(digit, band2)] >> column & COLUMN_CELLS) << 1);
            }
            if (taken > best) {
                best = taken;
                band = pairBand;
                cell = pairCell;
            }
        }
    }
    if (best >= 0) {
        return;
    }
    int fewest = DIGITS + 1;
    for (int candidateBand = 0; candidateBand < BANDS; ++candidateBand) {
        for (std::uint32_t unsolved = s.unsolved[candidateBand]; unsolved != 0; unsolved &= unsolved - 1) {
            const int candidateCell = LowestBit(unsolved);
            const int digits = BitCount(DigitsAt(s, candidateBand, candidateCell));
            if (digits < fewest) {
                fewest = digits;
                band = candidateBand;
                cell = candidateCell;
            }
        }
    }
}

bool Search::Propagate(State& s) const
{
    for (;;) {
        bool changed = true;
        while (changed) {
            changed = false;
            for (int digit = 0; digit < DIGITS; ++digit) {
                for (int band = 0; band < BANDS; ++band) {
                    if (s.candidates[Word(digit, band)] != s.settled[Word(digit, band)]) {
                        if (!Reason(s, digit, band)) {
                            return false;
                        }
                        changed = true;
                    }
                }
            }
        }
        if (s.Solved()) {
            return true;
        }
        Progress progress = PlaceNakedSingles(s);
        if (progress == Progress::None) {
            progress = PlaceColumnSingles(s);
        }
        if (progress == Progress::Failed) {
            return false;
        }
        if (progress == Progress::None) {
            return true;
        }
    }
}

void Search::Run(State& s)
{
    if (++nodesSinceCheck == NODES_PER_CHECK) {
        nodesSinceCheck = 0;
        cancel.Check();
    }
    if (!Propagate(s)) {
        return;
    }
    if (s.Solved()) {
        if (count == 0) {
            firstSolution = s.candidates;
        }
        ++count;
        return;
    }
    int band = 0;
    int cell = 0;
    ChooseBranch(s, band, cell);
    std::uint32_t digits = DigitsAt(s, band, cell);
    for (;;) {
        const int digit = LowestBit(digits);
        digits &= digits - 1;
        if (digits == 0) {
            Place(s, digit, band, cell);
            Run(s);
            return;
        }
        State branch = s;
        Place(branch, digit, band, cell);
        Run(branch);
        if (count >= limit) {
            return;
        }
    }
}

// Places the givens of puzzle into s. Returns false when they break the rules
// inside a band (the reasoning finds the rest). Raises "index out of range"
// when a cell holds a value above 9, before s changes.
bool LoadGivens(const Search& search, const Sudoku::Board& puzzle, State& s)
{
    // givens[value * BANDS + band]: the cells of the band holding value.
    Array<(DIGITS + 1) * BANDS, std::uint32_t> givens;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            givens[puzzle[row + 1][column + 1] * BANDS + row / ROWS_PER_BAND] |=
                1U << (row % ROWS_PER_BAND * COLUMNS + column);
        }
    }
    for (int digit = 0; digit < DIGITS; ++digit) {
        for (int band = 0; band < BANDS; ++band) {
            for (std::uint32_t cells = givens[Word(digit + 1, band)]; cells != 0; cells &= cells - 1) {
                const int cell = LowestBit(cells);
                if ((s.candidates[Word(digit, band)] >> cell & 1U) == 0) {
                    return false;
                }
                search.Place(s, digit, band, cell);
            }
        }
    }
    return true;
}

// Takes from s every digit a cell does not allow. Returns false when a given of
// puzzle is not allowed in its cell. Requires: the givens are loaded into s.
bool RestrictTo(const Solver::AllowedDigits& allowed, const Sudoku::Board& puzzle, State& s)
{
    for (int row = 0; row < 9; ++row) {
        const int band = row / ROWS_PER_BAND;
        for (int column = 0; column < COLUMNS; ++column) {
            const std::uint32_t digits = allowed[row + 1][column + 1];
            const int given = puzzle[row + 1][column + 1];
            if (given != 0 && (digits >> (given - 1) & 1U) == 0) {
                return false;
            }
            const std::uint32_t bit = 1U << (row % ROWS_PER_BAND * COLUMNS + column);
            for (int digit = 0; digit < DIGITS; ++digit) {
                if ((digits >> digit & 1U) == 0) {
                    s.candidates[Word(digit, band)] &= ~bit;
                }
            }
        }
    }
    return true;
}

// Writes the digits of a completed state's candidates to board, every cell.
void WriteSolution(const DigitBands& candidates, Sudoku::Board& board)
{
    for (int digit = 0; digit < DIGITS; ++digit) {
        for (int band = 0; band < BANDS; ++band) {
            for (std::uint32_t cells = candidates[Word(digit, band)]; cells != 0; cells &= cells - 1) {
                const int cell = LowestBit(cells);
                board[band * ROWS_PER_BAND + cell / COLUMNS + 1][cell % COLUMNS + 1] =
                    static_cast<unsigned char>(digit + 1);
            }
        }
    }
}

}  // namespace

bool Solver::Solve(const Sudoku::Board& puzzle, Sudoku::Board& solution, const Cancellation& cancel)
{
    return CountSolutions(puzzle, 1, &solution, cancel) == 1;
}

std::uint64_t Solver::CountSolutions(const Sudoku::Board& puzzle, std::uint64_t limit, Sudoku::Board* firstSolution,
                                     const Cancellation& cancel)
{
    assert(limit >= 1);
    Search search(SolverTables(), limit, cancel);
    State s;
    if (!LoadGivens(search, puzzle, s)) {
        return 0;
    }
    search.Run(s);
    if (search.Count() >= 1 && firstSolution != nullptr) {
        WriteSolution(search.FirstSolution(), *firstSolution);
    }
    return search.Count();
}

bool Solver::Solve(const Sudoku::Board& puzzle, const AllowedDigits& allowed, Sudoku::Board& solution,
                   const Cancellation& cancel)
{
    return CountSolutions(puzzle, allowed, 1, &solution, cancel) == 1;
}

std::uint64_t Solver::CountSolutions(const Sudoku::Board& puzzle, const AllowedDigits& allowed, std::uint64_t limit,
                                     Sudoku::Board* firstSolution, const Cancellation& cancel)
{
    assert(limit >= 1);
    Search search(SolverTables(), limit, cancel);
    State s;
    if (!LoadGivens(search, puzzle, s) || !RestrictTo(allowed, puzzle, s)) {
        return 0;
    }
    search.Run(s);
    if (search.Count() >= 1 && firstSolution != nullptr) {
        WriteSolution(search.FirstSolution(), *firstSolution);
    }
    return search.Count();
}

bool Solver::SolveAvoiding(const Sudoku::Board& puzzle, Sudoku::Digit row, Sudoku::Digit column, Sudoku::Digit digit,
                           Sudoku::Board& solution, const Cancellation& cancel)
{
    assert(row >= 1 && row <= 9 && column >= 1 && column <= COLUMNS && digit >= 1 && digit <= DIGITS);
    Search search(SolverTables(), 1, cancel);
    State s;
    if (!LoadGivens(search, puzzle, s) || puzzle[row][column] == digit) {
        return false;
    }
    const int band = (row - 1) / ROWS_PER_BAND;
    s.candidates[Word(digit - 1, band)] &= ~(1U << ((row - 1) % ROWS_PER_BAND * COLUMNS + column - 1));
    search.Run(s);
    if (search.Count() == 0) {
        return false;
    }
    WriteSolution(search.FirstSolution(), solution);
    return true;
}
