// The exact solver on per-digit band words, every digit of a band at once.
//
// The state is one vector of sixteen lanes per band of three rows; lane d
// (0..8) of band b's vector holds the cells of the band where digit d + 1 may
// stand, lanes 9..15 stay zero:
//
//   bit  26 ........ 18 17 ........ 9 8 ......... 0
//       |    row 2     |    row 1    |    row 0    |   bits 27..31 zero
//   each row: bits 0-2 box 0 (columns 0-2), 3-5 box 1, 6-8 box 2
//
// Three cells of one row and box are a triad; its lowest bit is its origin.
// A cell is decided when one digit is left in it. The reasoning runs on all
// lanes of all bands at once and repeats until nothing changes:
// 1. rows to boxes, per digit and band: each row holds the digit in one box
//    and each box in one row, so triads that belong to no one-to-one matching
//    of the band's rows to its boxes go (locked candidates and hidden singles
//    inside the band);
// 2. bands to columns, per digit and stack of three columns: the same
//    matching between the three bands and the stack's columns (locked
//    candidates across bands, hidden singles in columns);
// 3. a row of a digit's word with one cell left gives that cell the digit
//    (hidden single): the other digits leave the cell;
// 4. a cell with one digit left keeps only that cell in its row of the
//    digit's word (naked single); a cell without a digit, or two such cells of
//    one digit in a row, fail.
// When reasoning stalls, the search branches on the first cell with two
// digits, else on the first with fewest, trying its digits in increasing
// order. Every branch but the last works on a copy of the state; the last
// goes on in it. The search is compiled for SSE2, AVX2 and AVX-512 and runs
// the widest the processor has.
#include "solver.h"

#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "cancellation.h"
#include "solver_array.h"
#include "solver_lanes.h"

namespace {

constexpr int DIGITS = 9;
constexpr int BANDS = 3;
constexpr int ROWS_PER_BAND = 3;
constexpr int COLUMNS = 9;

constexpr std::uint32_t BAND_CELLS = (1U << 27) - 1;
constexpr std::uint32_t ROW_CELLS = 0x1FF;
// The origins of every triad, and of the triads of box 0, 1 and 2.
constexpr std::uint32_t TRIAD_ORIGINS = 0x1249249;
constexpr std::uint32_t BOX0_ORIGINS = 1U | 1U << 9 | 1U << 18;
constexpr std::uint32_t BOX1_ORIGINS = BOX0_ORIGINS << 3;
constexpr std::uint32_t BOX2_ORIGINS = BOX0_ORIGINS << 6;
// In a set of nine columns: the first, second and third column of each stack.
constexpr std::uint32_t FIRST_COLUMNS = 1U | 1U << 3 | 1U << 6;
constexpr std::uint32_t SECOND_COLUMNS = FIRST_COLUMNS << 1;
constexpr std::uint32_t THIRD_COLUMNS = FIRST_COLUMNS << 2;
// The three cells of column 0 in a band.
constexpr std::uint32_t COLUMN_CELLS = 1U | 1U << 9 | 1U << 18;

static_assert(ROWS_PER_BAND * COLUMNS == 27, "a band word holds 27 cells");
static_assert((TRIAD_ORIGINS & ~(BOX0_ORIGINS | BOX1_ORIGINS | BOX2_ORIGINS)) == 0 &&
                  (TRIAD_ORIGINS | TRIAD_ORIGINS << 1 | TRIAD_ORIGINS << 2) == BAND_CELLS,
              "nine triads of three cells make a band");
static_assert(DIGITS <= LANE_COUNT, "a lane for every digit");

// One band's lanes as values, lane d at index d.
typedef SolverArray<LANE_COUNT, std::uint32_t> LaneValues;
// The words of every band as values: lane d of band b at [b][d].
typedef SolverArray<BANDS, LaneValues> BandWords;
// The search state: band b's lanes at index b.
template <int W>
using Bands = SolverArray<BANDS, Lanes<W>>;

static_assert(std::is_trivially_copyable<LaneValues>::value && sizeof(LaneValues) == sizeof(Lanes<16>),
              "lanes and their values are the same 64 bytes");
static_assert(sizeof(Bands<4>) == BANDS * sizeof(Lanes<4>), "a state is three vectors, copied whole");

// Every function from here to the search is inlined into the search, compiled
// once per instruction set; W is the lanes per vector register.

template <int W>
__attribute__((always_inline)) inline LaneValues ValuesOf(const Lanes<W>& lanes)
{
    LaneValues values;
    std::memcpy(static_cast<void*>(&values), &lanes, sizeof values);
    return values;
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> LanesOf(const LaneValues& values)
{
    Lanes<W> lanes;
    std::memcpy(static_cast<void*>(&lanes), &values, sizeof lanes);
    return lanes;
}

// One bit at the origin of each triad that holds a cell.
template <int W>
__attribute__((always_inline)) inline Lanes<W> Triads(const Lanes<W>& cells)
{
    return (cells | cells >> 1 | cells >> 2) & Broadcast<W>(TRIAD_ORIGINS);
}

// Row r takes the bits of row r + 1, and of row r + 2 (rows counted mod 3).
template <int W>
__attribute__((always_inline)) inline Lanes<W> NextRow(const Lanes<W>& bits)
{
    return (bits >> 9 | bits << 18) & Broadcast<W>(BAND_CELLS);
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> RowAfterNext(const Lanes<W>& bits)
{
    return (bits >> 18 | bits << 9) & Broadcast<W>(BAND_CELLS);
}

// At triad origins: box b takes the bit of box b + 1, and of box b + 2 (mod 3).
template <int W>
__attribute__((always_inline)) inline Lanes<W> NextBox(const Lanes<W>& origins)
{
    return (origins >> 3 & Broadcast<W>(BOX0_ORIGINS | BOX1_ORIGINS)) | (origins << 6 & Broadcast<W>(BOX2_ORIGINS));
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> BoxAfterNext(const Lanes<W>& origins)
{
    return (origins >> 6 & Broadcast<W>(BOX0_ORIGINS)) | (origins << 3 & Broadcast<W>(BOX1_ORIGINS | BOX2_ORIGINS));
}

// Step 1: the cells of the triads that belong to some matching of rows to boxes.
template <int W>
__attribute__((always_inline)) inline Lanes<W> MatchRowsToBoxes(const Lanes<W>& cells)
{
    const Lanes<W> triads = Triads(cells);
    const Lanes<W> next = NextRow(triads);
    const Lanes<W> afterNext = RowAfterNext(triads);
    const Lanes<W> matched =
        triads & ((NextBox(next) & BoxAfterNext(afterNext)) | (BoxAfterNext(next) & NextBox(afterNext)));
    return cells & (matched | matched << 1 | matched << 2);
}

// The columns (bits 0..8) in which a band word has cells.
template <int W>
__attribute__((always_inline)) inline Lanes<W> Columns(const Lanes<W>& cells)
{
    return (cells | cells >> 9 | cells >> 18) & Broadcast<W>(ROW_CELLS);
}

// In a set of columns: each column takes the bit of the next, and of the one
// after, in its stack (mod 3).
template <int W>
__attribute__((always_inline)) inline Lanes<W> NextColumn(const Lanes<W>& columns)
{
    return (columns >> 1 & Broadcast<W>(FIRST_COLUMNS | SECOND_COLUMNS)) | (columns << 2 & Broadcast<W>(THIRD_COLUMNS));
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> ColumnAfterNext(const Lanes<W>& columns)
{
    return (columns >> 2 & Broadcast<W>(FIRST_COLUMNS)) | (columns << 1 & Broadcast<W>(SECOND_COLUMNS | THIRD_COLUMNS));
}

// Step 2 for one band: the columns of the band that belong to some matching
// of the bands to the columns of each stack, the other bands' columns given.
template <int W>
__attribute__((always_inline)) inline Lanes<W> MatchedColumns(const Lanes<W>& columns, const Lanes<W>& next,
                                                              const Lanes<W>& afterNext)
{
    return columns &
           ((NextColumn(next) & ColumnAfterNext(afterNext)) | (ColumnAfterNext(next) & NextColumn(afterNext)));
}

// The cells of a band in the given columns.
template <int W>
__attribute__((always_inline)) inline Lanes<W> CellsOfColumns(const Lanes<W>& columns)
{
    return columns | columns << 9 | columns << 18;
}

// The rows of a band word that hold exactly one cell, those cells.
template <int W>
__attribute__((always_inline)) inline Lanes<W> LoneCellsOfRows(const Lanes<W>& cells)
{
    Lanes<W> lone{};
    for (int rowInBand = 0; rowInBand < ROWS_PER_BAND; ++rowInBand) {
        const Lanes<W> row = cells & Broadcast<W>(ROW_CELLS << (9 * rowInBand));
        lone = lone | (row & IsZero(row & (row - Broadcast<W>(1))));
    }
    return lone;
}

// Folds in other lanes' cells seen once and twice or more.
template <int W>
__attribute__((always_inline)) inline void FoldCounts(Lanes<W>& once, Lanes<W>& twice, const Lanes<W>& otherOnce,
                                                      const Lanes<W>& otherTwice)
{
    twice = twice | otherTwice | (once & otherOnce);
    once = once | otherOnce;
}

// Folds in other lanes' cells seen once, twice or more and three times or more.
template <int W>
__attribute__((always_inline)) inline void FoldCounts(Lanes<W>& once, Lanes<W>& twice, Lanes<W>& thrice,
                                                      const Lanes<W>& otherOnce, const Lanes<W>& otherTwice,
                                                      const Lanes<W>& otherThrice)
{
    thrice = thrice | otherThrice | (twice & otherOnce) | (once & otherTwice);
    FoldCounts(once, twice, otherOnce, otherTwice);
}

// The cells seen in at least one lane, and in at least two, in every lane.
template <int W>
__attribute__((always_inline)) inline void CountDigits(const Lanes<W>& cells, Lanes<W>& once, Lanes<W>& twice)
{
    once = cells;
    twice = Lanes<W>{};
    FoldCounts(once, twice, Swap<8>(once), Swap<8>(twice));
    FoldCounts(once, twice, Swap<4>(once), Swap<4>(twice));
    FoldCounts(once, twice, Swap<2>(once), Swap<2>(twice));
    FoldCounts(once, twice, Swap<1>(once), Swap<1>(twice));
}

// Steps 3 and 4 on one band. Adds failures to failed; returns the cells with
// two digits or more.
template <int W>
__attribute__((always_inline)) inline Lanes<W> SettleBand(Lanes<W>& cells, Lanes<W>& failed)
{
    const Lanes<W> hidden = LoneCellsOfRows(cells);
    Lanes<W> once;
    Lanes<W> twice;
    CountDigits(cells, once, twice);
    failed = failed | (~once & Broadcast<W>(BAND_CELLS));
    const Lanes<W> naked = cells & ~twice;
    Lanes<W> keep = Broadcast<W>(BAND_CELLS);
    for (int rowInBand = 0; rowInBand < ROWS_PER_BAND; ++rowInBand) {
        const Lanes<W> rowCells = Broadcast<W>(ROW_CELLS << (9 * rowInBand));
        const Lanes<W> row = naked & rowCells;
        failed = failed | ~IsZero(row & (row - Broadcast<W>(1)));
        keep = keep & ~(rowCells & ~IsZero(row));
    }
    cells = ((cells & keep) | naked) & (~UnionOfLanes(hidden) | hidden);
    return twice;
}

enum class Outcome { Failed, Stalled, Solved };

// Reasons until nothing changes (see the file comment). digitLanes: all ones
// in lanes 0..8.
template <int W>
__attribute__((always_inline)) inline Outcome Propagate(Bands<W>& s, const Lanes<W>& digitLanes)
{
    for (;;) {
        Lanes<W> band0 = MatchRowsToBoxes(s[0]);
        Lanes<W> band1 = MatchRowsToBoxes(s[1]);
        Lanes<W> band2 = MatchRowsToBoxes(s[2]);
        Lanes<W> failed = (IsZero(band0) | IsZero(band1) | IsZero(band2)) & digitLanes;
        const Lanes<W> columns0 = Columns(band0);
        const Lanes<W> columns1 = Columns(band1);
        const Lanes<W> columns2 = Columns(band2);
        band0 = band0 & CellsOfColumns(MatchedColumns(columns0, columns1, columns2));
        band1 = band1 & CellsOfColumns(MatchedColumns(columns1, columns2, columns0));
        band2 = band2 & CellsOfColumns(MatchedColumns(columns2, columns0, columns1));
        const Lanes<W> undecided = SettleBand(band0, failed) | SettleBand(band1, failed) | SettleBand(band2, failed);
        if (AnyBit(failed)) {
            return Outcome::Failed;
        }
        const bool changed = AnyBit((band0 ^ s[0]) | (band1 ^ s[1]) | (band2 ^ s[2]));
        s[0] = band0;
        s[1] = band1;
        s[2] = band2;
        if (!changed) {
            return AnyBit(undecided) ? Outcome::Stalled : Outcome::Solved;
        }
    }
}

// Requires: bits != 0.
int LowestBit(std::uint32_t bits)
{
    return __builtin_ctz(bits);
}

// The digits (bits 0..8) that may stand at cell of a band.
__attribute__((always_inline)) inline std::uint32_t DigitsAt(const LaneValues& band, int cell)
{
    std::uint32_t digits = 0;
    for (int digit = 0; digit < DIGITS; ++digit) {
        digits |= (band[digit] >> cell & 1U) << digit;
    }
    return digits;
}

// The cells of a band with exactly two digits, in every lane.
template <int W>
__attribute__((always_inline)) inline Lanes<W> PairCells(const Lanes<W>& cells)
{
    Lanes<W> once = cells;
    Lanes<W> twice{};
    Lanes<W> thrice{};
    FoldCounts(once, twice, thrice, Swap<8>(once), Swap<8>(twice), Swap<8>(thrice));
    FoldCounts(once, twice, thrice, Swap<4>(once), Swap<4>(twice), Swap<4>(thrice));
    FoldCounts(once, twice, thrice, Swap<2>(once), Swap<2>(twice), Swap<2>(thrice));
    FoldCounts(once, twice, thrice, Swap<1>(once), Swap<1>(twice), Swap<1>(thrice));
    return twice & ~thrice;
}

// The peers of a cell inside its band: its row and its box, itself excluded.
std::uint32_t BandPeers(int cell)
{
    const std::uint32_t row = ROW_CELLS << (cell / COLUMNS * COLUMNS);
    const std::uint32_t box = (7U << (cell % COLUMNS / 3 * 3)) * COLUMN_CELLS;
    return (row | box) & ~(1U << cell);
}

// The cells of bits at column of the other two bands, as bits 0..5.
std::uint32_t InColumn(std::uint32_t next, std::uint32_t afterNext, int column)
{
    return (next >> column & COLUMN_CELLS) | (afterNext >> column & COLUMN_CELLS) << 1;
}

// The cell to branch on: of the cells with two digits, the one whose two
// placements take most (its peers with two digits and its digits' cells among
// its peers), the first of equals; without such cells the first with fewest
// digits. Requires: reasoning has stalled.
template <int W>
__attribute__((always_inline)) inline void ChooseBranch(const Bands<W>& s, int& band, int& cell)
{
    BandWords lanes;
    SolverArray<BANDS, std::uint32_t> pairs;
    for (int pairBand = 0; pairBand < BANDS; ++pairBand) {
        lanes[pairBand] = ValuesOf(s[pairBand]);
        pairs[pairBand] = ValuesOf(PairCells(s[pairBand]))[0];
    }
    int best = -1;
    for (int pairBand = 0; pairBand < BANDS; ++pairBand) {
        const int band1 = (pairBand + 1) % BANDS;
        const int band2 = (pairBand + 2) % BANDS;
        for (std::uint32_t cells = pairs[pairBand]; cells != 0; cells &= cells - 1) {
            const int pairCell = LowestBit(cells);
            const int column = pairCell % COLUMNS;
            const std::uint32_t peers = BandPeers(pairCell);
            int taken = __builtin_popcount(pairs[pairBand] & peers) +
                        __builtin_popcount(InColumn(pairs[band1], pairs[band2], column));
            for (std::uint32_t digits = DigitsAt(lanes[pairBand], pairCell); digits != 0; digits &= digits - 1) {
                const int digit = LowestBit(digits);
                taken += __builtin_popcount(lanes[pairBand][digit] & peers) +
                         __builtin_popcount(InColumn(lanes[band1][digit], lanes[band2][digit], column));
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
        for (int candidateCell = 0; candidateCell < ROWS_PER_BAND * COLUMNS; ++candidateCell) {
            const int digits = __builtin_popcount(DigitsAt(lanes[candidateBand], candidateCell));
            if (digits >= 2 && digits < fewest) {
                fewest = digits;
                band = candidateBand;
                cell = candidateCell;
            }
        }
    }
}

// Places digit (0-based) at cell of band: the other digits leave the cell, the
// digit leaves the cell's row, box and column.
template <int W>
__attribute__((always_inline)) inline void Place(Bands<W>& s, int band, int cell, int digit)
{
    LaneValues digitOnly;
    digitOnly[digit] = ~0U;
    const Lanes<W> digitLane = LanesOf<W>(digitOnly);
    const std::uint32_t bit = 1U << cell;
    const Lanes<W> column = Broadcast<W>(COLUMN_CELLS << (cell % COLUMNS)) & digitLane;
    for (int other = 0; other < BANDS; ++other) {
        s[other] = s[other] & ~column;
    }
    s[band] = (s[band] & ~(Broadcast<W>(BandPeers(cell) | bit) & digitLane) & (Broadcast<W>(~bit) | digitLane)) |
              (Broadcast<W>(bit) & digitLane);
}

// Search nodes between two cancellation checks.
constexpr std::uint32_t NODES_PER_CHECK = 4096;

// One count: the search from a loaded state, stopping at the limit. Lives in
// the frame of one count and refers to the caller's cancellation check.
struct Search {
    // Requires: limit >= 1.
    Search(std::uint64_t limitArg, const Cancellation& cancelArg) : limit(limitArg), cancel(cancelArg)
    {
        for (int digit = 0; digit < DIGITS; ++digit) {
            digitLanes[digit] = ~0U;
        }
    }

    std::uint64_t limit;
    const Cancellation& cancel;
    std::uint64_t count = 0;
    // Nodes searched since the cancellation check last ran.
    std::uint32_t nodesSinceCheck = 0;
    // All ones in the digits' lanes 0..8.
    LaneValues digitLanes;
    // The first completion found; meaningful when count >= 1.
    BandWords firstSolution;
};

// One node of the search, inlined into the search function of each
// instruction set, which it calls back as Recurse for the branches: counts
// the completions of s, until the count reaches the limit; the first one
// found is kept. Changes s.
template <int W, void (*Recurse)(Search&, Bands<W>&)>
__attribute__((always_inline)) inline void SearchNode(Search& search, Bands<W>& s)
{
    if (++search.nodesSinceCheck == NODES_PER_CHECK) {
        search.nodesSinceCheck = 0;
        search.cancel.Check();
    }
    const Outcome outcome = Propagate(s, LanesOf<W>(search.digitLanes));
    if (outcome == Outcome::Failed) {
        return;
    }
    if (outcome == Outcome::Solved) {
        if (search.count == 0) {
            for (int band = 0; band < BANDS; ++band) {
                search.firstSolution[band] = ValuesOf(s[band]);
            }
        }
        ++search.count;
        return;
    }
    int band = 0;
    int cell = 0;
    ChooseBranch(s, band, cell);
    const std::uint32_t digits = DigitsAt(ValuesOf(s[band]), cell);
    for (std::uint32_t left = digits; left != 0;) {
        const int digit = LowestBit(left);
        left &= left - 1;
        if (left == 0) {
            Place(s, band, cell, digit);
            Recurse(search, s);
            return;
        }
        Bands<W> branch = s;
        Place(branch, band, cell, digit);
        Recurse(search, branch);
        if (search.count >= search.limit) {
            return;
        }
    }
}

// The search from words, loaded into vectors of W lanes.
template <int W, void (*Run)(Search&, Bands<W>&)>
__attribute__((always_inline)) inline void SearchFrom(Search& search, const BandWords& words)
{
    Bands<W> s;
    for (int band = 0; band < BANDS; ++band) {
        s[band] = LanesOf<W>(words[band]);
    }
    Run(search, s);
}

// The search for each instruction set.
__attribute__((target("avx512f,popcnt,bmi"))) void SearchAvx512(Search& search, Bands<16>& s)
{
    SearchNode<16, SearchAvx512>(search, s);
}

__attribute__((target("avx512f,popcnt,bmi"))) void StartAvx512(Search& search, const BandWords& words)
{
    SearchFrom<16, SearchAvx512>(search, words);
}

__attribute__((target("avx2,popcnt,bmi"))) void SearchAvx2(Search& search, Bands<8>& s)
{
    SearchNode<8, SearchAvx2>(search, s);
}

__attribute__((target("avx2,popcnt,bmi"))) void StartAvx2(Search& search, const BandWords& words)
{
    SearchFrom<8, SearchAvx2>(search, words);
}

void SearchSse2(Search& search, Bands<4>& s)
{
    SearchNode<4, SearchSse2>(search, s);
}

void StartSse2(Search& search, const BandWords& words)
{
    SearchFrom<4, SearchSse2>(search, words);
}

typedef void (*StartFunction)(Search&, const BandWords&);

// The search for each set, by Solver::InstructionSet.
StartFunction StartFor(Solver::InstructionSet set)
{
    switch (set) {
        case Solver::InstructionSet::Avx512:
            return StartAvx512;
        case Solver::InstructionSet::Avx2:
            return StartAvx2;
        case Solver::InstructionSet::Sse2:
            break;
    }
    return StartSse2;
}

// The set searches use; until chosen or first needed, none.
std::atomic<StartFunction> startInUse{nullptr};

// Every digit possible in every cell.
BandWords OpenWords()
{
    BandWords words;
    for (int band = 0; band < BANDS; ++band) {
        for (int digit = 0; digit < DIGITS; ++digit) {
            words[band][digit] = BAND_CELLS;
        }
    }
    return words;
}

// The bit of a cell (0-based row and column) in its band's word.
std::uint32_t CellBit(int row, int column)
{
    return 1U << (row % ROWS_PER_BAND * COLUMNS + column);
}

// Leaves each given of puzzle alone in its cell. Raises "index out of range"
// when a cell holds a value above 9, before words change. Givens that break
// the rules are left to the reasoning, which fails on them.
void LoadGivens(const Sudoku::Board& puzzle, BandWords& words)
{
    // givens[value * BANDS + band]: the cells of the band holding value.
    SolverArray<(DIGITS + 1) * BANDS, std::uint32_t> givens;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            givens[puzzle[row + 1][column + 1] * BANDS + row / ROWS_PER_BAND] |= CellBit(row, column);
        }
    }
    for (int band = 0; band < BANDS; ++band) {
        std::uint32_t given = 0;
        for (int value = 1; value <= DIGITS; ++value) {
            given |= givens[value * BANDS + band];
        }
        for (int digit = 0; digit < DIGITS; ++digit) {
            words[band][digit] &= ~(given & ~givens[(digit + 1) * BANDS + band]);
        }
    }
    // Each given takes its digit from its peers; two givens of a digit in one
    // unit take it from each other's cells, which then fail.
    for (int digit = 0; digit < DIGITS; ++digit) {
        for (int band = 0; band < BANDS; ++band) {
            for (std::uint32_t cells = givens[(digit + 1) * BANDS + band]; cells != 0; cells &= cells - 1) {
                const int cell = LowestBit(cells);
                const std::uint32_t column = COLUMN_CELLS << (cell % COLUMNS);
                for (int other = 0; other < BANDS; ++other) {
                    words[other][digit] &= ~column;
                }
                words[band][digit] &= ~BandPeers(cell);
                words[band][digit] |= column & (1U << cell);
            }
        }
    }
}

// Takes from words every digit a cell does not allow. Returns false when a
// given of puzzle is not allowed in its cell.
bool RestrictTo(const Solver::AllowedDigits& allowed, const Sudoku::Board& puzzle, BandWords& words)
{
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            const std::uint32_t digits = allowed[row + 1][column + 1];
            const int given = puzzle[row + 1][column + 1];
            if (given != 0 && (digits >> (given - 1) & 1U) == 0) {
                return false;
            }
            for (int digit = 0; digit < DIGITS; ++digit) {
                if ((digits >> digit & 1U) == 0) {
                    words[row / ROWS_PER_BAND][digit] &= ~CellBit(row, column);
                }
            }
        }
    }
    return true;
}

// Counts the solutions of words up to limit; writes the first to
// firstSolution when there is one and it is not null.
std::uint64_t CountFrom(const BandWords& words, std::uint64_t limit, Sudoku::Board* firstSolution,
                        const Cancellation& cancel)
{
    StartFunction start = startInUse.load(std::memory_order_relaxed);
    if (start == nullptr) {
        start = StartFor(Solver::InstructionSetInUse());
        startInUse.store(start, std::memory_order_relaxed);
    }
    Search search(limit, cancel);
    start(search, words);
    if (search.count >= 1 && firstSolution != nullptr) {
        for (int band = 0; band < BANDS; ++band) {
            const LaneValues& lanes = search.firstSolution[band];
            for (int digit = 0; digit < DIGITS; ++digit) {
                for (std::uint32_t cells = lanes[digit]; cells != 0; cells &= cells - 1) {
                    const int cell = LowestBit(cells);
                    (*firstSolution)[band * ROWS_PER_BAND + cell / COLUMNS + 1][cell % COLUMNS + 1] =
                        static_cast<unsigned char>(digit + 1);
                }
            }
        }
    }
    return search.count;
}

}  // namespace

bool Solver::Supports(InstructionSet set)
{
    __builtin_cpu_init();
    // The wide searches use the bit-counting instructions too.
    const bool bitInstructions = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
    switch (set) {
        case InstructionSet::Avx512:
            return bitInstructions && __builtin_cpu_supports("avx512f");
        case InstructionSet::Avx2:
            return bitInstructions && __builtin_cpu_supports("avx2");
        case InstructionSet::Sse2:
            break;
    }
    return true;
}

void Solver::UseInstructionSet(InstructionSet set)
{
    assert(Supports(set));
    startInUse.store(StartFor(set), std::memory_order_relaxed);
}

Solver::InstructionSet Solver::InstructionSetInUse()
{
    const StartFunction start = startInUse.load(std::memory_order_relaxed);
    for (const InstructionSet set : {InstructionSet::Avx512, InstructionSet::Avx2}) {
        if (start == nullptr ? Supports(set) : start == StartFor(set)) {
            return set;
        }
    }
    return InstructionSet::Sse2;
}

bool Solver::Solve(const Sudoku::Board& puzzle, Sudoku::Board& solution, const Cancellation& cancel)
{
    return CountSolutions(puzzle, 1, &solution, cancel) == 1;
}

std::uint64_t Solver::CountSolutions(const Sudoku::Board& puzzle, std::uint64_t limit, Sudoku::Board* firstSolution,
                                     const Cancellation& cancel)
{
    assert(limit >= 1);
    BandWords words = OpenWords();
    LoadGivens(puzzle, words);
    return CountFrom(words, limit, firstSolution, cancel);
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
    BandWords words = OpenWords();
    LoadGivens(puzzle, words);
    if (!RestrictTo(allowed, puzzle, words)) {
        return 0;
    }
    return CountFrom(words, limit, firstSolution, cancel);
}

bool Solver::SolveAvoiding(const Sudoku::Board& puzzle, Sudoku::Digit row, Sudoku::Digit column, Sudoku::Digit digit,
                           Sudoku::Board& solution, const Cancellation& cancel)
{
    assert(row >= 1 && row <= 9 && column >= 1 && column <= COLUMNS && digit >= 1 && digit <= DIGITS);
    BandWords words = OpenWords();
    LoadGivens(puzzle, words);
    if (puzzle[row][column] == digit) {
        return false;
    }
    words[(row - 1) / ROWS_PER_BAND][digit - 1] &= ~CellBit(row - 1, column - 1);
    return CountFrom(words, 1, &solution, cancel) == 1;
}
