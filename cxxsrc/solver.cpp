// The exact solver on per-digit band words, every digit of a band at once.
//
// The search state is one vector of sixteen 32-bit lanes per band of three
// rows; lane d (0..8) of band b's vector holds the cells of the band where
// digit d + 1 may stand or stands, lanes 9..15 stay zero:
//
//   lane d of band b (bit 9 * r + c: row 3b + r, column c):
//   bits  31..27 | 26 ........ 18 | 17 ......... 9 | 8 .......... 0
//         zero   |   row 3b + 2   |   row 3b + 1   |    row 3b
//   a row's nine bits, columns 8..0:  8 7 6 | 5 4 3 | 2 1 0
//                                      box 2 | box 1 | box 0   (a triad each)
//
//   band b:  lane 0 | lane 1 | ... | lane 8 | lanes 9..15 zero
//   state:   band 0 | band 1 | band 2       (192 bytes, copied whole)
//
// The reasoning (solver_reasoning.h) repeats until nothing changes. When it
// stalls, the search branches on the cell with two digits whose placements
// take most (its peers with two digits and its digits' cells among its
// peers), else on the first cell with fewest digits, trying its digits in
// increasing order; a branch places its digit at once. Every branch but the
// last works on a copy of the state; the last goes on in it. A count that
// keeps no solution branches on the first cell with two digits instead. The
// search is compiled for SSE2, AVX2 and AVX-512 and runs the widest the
// processor has, or the one chosen.
#include "solver.h"

#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "cancellation.h"
#include "solver_array.h"
#include "solver_lanes.h"
#include "solver_reasoning.h"

namespace {

using namespace solver_reasoning;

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
// its peers), the first of equals, or, when firstPair, the first; without
// such cells the first with fewest digits. Requires: reasoning has stalled.
template <int W>
__attribute__((always_inline)) inline void ChooseBranch(const Bands<W>& s, bool firstPair, int& band, int& cell)
{
    BandWords lanes;
    SolverArray<BANDS, std::uint32_t> pairs;
    for (int pairBand = 0; pairBand < BANDS; ++pairBand) {
        lanes[pairBand] = ValuesOf(s[pairBand]);
        pairs[pairBand] = ValuesOf(PairCells(s[pairBand]))[0];
    }
    if (firstPair) {
        for (int pairBand = 0; pairBand < BANDS; ++pairBand) {
            if (pairs[pairBand] != 0) {
                band = pairBand;
                cell = LowestBit(pairs[pairBand]);
                return;
            }
        }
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
    Search(std::uint64_t limitArg, bool firstPairArg, const Cancellation& cancelArg)
        : limit(limitArg), firstPair(firstPairArg), cancel(cancelArg)
    {
        for (int digit = 0; digit < DIGITS; ++digit) {
            digitLanes[digit] = ~0U;
        }
    }

    std::uint64_t limit;
    // True when only the count matters, not which solution comes first: the
    // search then branches on the first cell with two digits, which costs
    // less to find than the best one, and checks a grid whose cells are all
    // decided at once (see Propagate).
    bool firstPair;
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
    const Outcome outcome = Propagate(s[0], s[1], s[2], LanesOf<W>(search.digitLanes), search.firstPair);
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
    ChooseBranch(s, search.firstPair, band, cell);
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

// The search for each instruction set. The wide ones and the processor's
// report of its features are x86's; elsewhere (WebAssembly) every search runs
// on four lanes, which the compiler maps onto 128-bit vectors where it has them.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw,popcnt,bmi,bmi2"))) void SearchAvx512(Search& search,
                                                                                                Bands<16>& s)
{
    SearchNode<16, SearchAvx512>(search, s);
}

__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw,popcnt,bmi,bmi2"))) void StartAvx512(Search& search,
                                                                                               const BandWords& words)
{
    SearchFrom<16, SearchAvx512>(search, words);
}

__attribute__((target("avx2,popcnt,bmi,bmi2"))) void SearchAvx2(Search& search, Bands<8>& s)
{
    SearchNode<8, SearchAvx2>(search, s);
}

__attribute__((target("avx2,popcnt,bmi,bmi2"))) void StartAvx2(Search& search, const BandWords& words)
{
    SearchFrom<8, SearchAvx2>(search, words);
}
#endif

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
#if defined(__x86_64__) || defined(__i386__)
    switch (set) {
        case Solver::InstructionSet::Avx512:
            return StartAvx512;
        case Solver::InstructionSet::Avx2:
            return StartAvx2;
        case Solver::InstructionSet::Sse2:
            break;
    }
#else
    static_cast<void>(set);
#endif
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
    Search search(limit, firstSolution == nullptr && limit > 2, cancel);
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
#if !defined(__x86_64__) && !defined(__i386__)
    return set == InstructionSet::Sse2;
#else
    __builtin_cpu_init();
    // The wide searches use the bit-counting instructions too.
    const bool bitInstructions =
        __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    switch (set) {
        case InstructionSet::Avx512:
            return bitInstructions && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
                   __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw");
        case InstructionSet::Avx2:
            return bitInstructions && __builtin_cpu_supports("avx2");
        case InstructionSet::Sse2:
            break;
    }
    return true;
#endif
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

bool Solver::Solve(const rating::CandidateGrid& marks, Sudoku::Board& solution, const Cancellation& cancel)
{
    return CountSolutions(marks, 1, &solution, cancel) == 1;
}

std::uint64_t Solver::CountSolutions(const rating::CandidateGrid& marks, std::uint64_t limit,
                                     Sudoku::Board* firstSolution, const Cancellation& cancel)
{
    assert(limit >= 1);
    AllowedDigits allowed;
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        const rating::Cell cell = static_cast<rating::Cell>(c);
        const rating::Digit value = marks.Value(cell);
        allowed[rating::RowOf(cell) + 1][rating::ColumnOf(cell) + 1] =
            value != 0 ? rating::DigitBit(value) : marks.Candidates(cell);
    }
    const Sudoku::Board noGivens;
    BandWords words = OpenWords();
    if (!RestrictTo(allowed, noGivens, words)) {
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
