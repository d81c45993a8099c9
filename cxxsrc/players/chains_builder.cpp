/*
 * Finds the alternating chains of one shape by depth-first search from each candidate that may
 * start one. Strong and weak links are tabulated first, so the walk only reads lists. Odd links
 * are strong and even ones weak, and a chain is tested for eliminations after each strong link
 * from the third on. One shared path grows and shrinks with the recursion, and a chain is copied
 * out of it when it is reported. Except for turbot fish, a chain is kept only if it is shorter
 * than the one last kept for the same eliminations.
 */
#include "players/chains_builder.h"

#include <cstddef>
#include <unordered_map>
#include <utility>

namespace players {

namespace {

constexpr int CANDIDATE_COUNT = rating::CELL_COUNT * 9;
// The link in the cell, 8 in the row, 8 in the column, 4 more in the box.
constexpr int MOST_LINKS = 1 + 8 + 8 + 4;
static_assert(CANDIDATE_COUNT * MOST_LINKS <= 0xFFFF, "a link table's offsets fit 16 bits");
// Reports come after an odd number of links only.
constexpr int LAST_REPORTED_LINK = MAX_CHAIN_LINKS % 2 == 1 ? MAX_CHAIN_LINKS : MAX_CHAIN_LINKS - 1;
// Strong, weak, strong: with reports starting at the third link, a turbot fish always has four
// nodes.
constexpr int TURBOT_LINKS = 3;
constexpr int CANCEL_INTERVAL = 4096;

// Numbers the candidates without gaps: cell 0 digit 1 is 0, and cell 10 digit 3 is 10 * 9 + 3 - 1
// = 92.
constexpr int CandidateIndex(Cell c, Digit d)
{
    return c * 9 + d - 1;
}

int Count(unsigned bits)
{
    return __builtin_popcount(bits);
}

// A set of eliminations as the keeping rule compares them: each digit's cells,
// the digit above the cells of the upper word.
static_assert(rating::CELL_COUNT - 64 <= 32, "a cell set's upper word leaves 32 bits for the digit");
struct EliminationKey {
    nurvo::fixed_size_array<4, std::uint64_t, 0> words;

    bool operator==(const EliminationKey& other) const
    {
        for (int i = 0; i < 4; ++i) {
            if (words[i] != other.words[i]) {
                return false;
            }
        }
        return true;
    }
};

struct EliminationKeyHash {
    std::size_t operator()(const EliminationKey& key) const
    {
        std::uint64_t hash = 0;
        for (const std::uint64_t word : key.words) {
            hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
        }
        // The multiplications push differences towards the high bits, so the shift folds some back
        // into the low ones. Two keys with one hash are still told apart by operator==.
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }
};

// The links of every candidate a chain may take at one kind of position
// (strong or weak), in list order; a candidate never listed has none. A
// plain value that owns its lists.
class LinkTable {
public:
    // For each candidate, call Start, then Add for its links, then End, before starting the next
    // one: all lists share one vector, and a list is just a range in it. The reserve is a starting
    // capacity, not a limit.
    LinkTable() { targets_.reserve(static_cast<std::size_t>(CANDIDATE_COUNT) * 2); }
    // The links of candidate index are those added from Start(index) to End(index).
    void Start(int index) { first_[index] = static_cast<std::uint16_t>(targets_.size()); }
    void Add(const Candidate& target) { targets_.push_back(target); }
    void End(int index) { end_[index] = static_cast<std::uint16_t>(targets_.size()); }

    int First(int index) const { return first_[index]; }
    // One past the last link, so an empty list has First equal to Last.
    int Last(int index) const { return end_[index]; }
    const Candidate& Target(int i) const { return targets_[static_cast<std::size_t>(i)]; }

private:
    std::vector<Candidate> targets_;
    nurvo::fixed_size_array<CANDIDATE_COUNT, std::uint16_t, 0> first_;
    nurvo::fixed_size_array<CANDIDATE_COUNT, std::uint16_t, 0> end_;
};

// One walk over a board. Holds a reference to the board and the check, which
// must outlive it.
class Builder {
public:
    Builder(const Board& board, ChainShape shape, const Cancellation& cancel)
        : board_(board), shape_(shape), cancel_(cancel)
    {
    }

    // Call once per Builder: the result is moved out of kept_, and the link tables are appended
    // to, not reset.
    std::vector<FoundChain> Run();

private:
    // The pair shapes walk through two-candidate cells and take their strong links inside a cell;
    // the other shapes stay on one digit and take them between cells.
    bool Pairs() const { return shape_ == ChainShape::XYChain || shape_ == ChainShape::RemotePair; }
    bool TakesPart(Cell c) const;
    bool Joins(Cell from, Cell to) const;
    bool HasStrongLink(Cell c, Digit d) const;
    void BuildLinks();
    void Walk(Cell cell, Digit digit, int links);
    void Report();
    void ReportRemotePair();
    void Keep(const FoundChain& chain);

    const Board& board_;
    const ChainShape shape_;
    const Cancellation& cancel_;
    LinkTable strongLinks_;
    LinkTable weakLinks_;
    // Indexed by the digit itself, so slot 0 stays unused.
    nurvo::fixed_size_array<10, CellSet, 0> digitCells_;
    // Marks the cells on the current path. Walk restores it on the way back, so each new start
    // finds it clear.
    nurvo::fixed_size_array<rating::CELL_COUNT, bool, 0> visited_;
    Cell start_ = 0;
    Digit startDigit_ = 0;
    FoundChain path_;
    int walks_ = 0;
    std::vector<FoundChain> kept_;
    // Gives the index in kept_ of the newest chain kept for these eliminations.
    std::unordered_map<EliminationKey, int, EliminationKeyHash> keptByEliminations_;
};

bool Builder::TakesPart(Cell c) const
{
    if (board_.Value(c) != 0) {
        return false;
    }
    return !Pairs() || Count(board_.Candidates(c)) == 2;
}

// The caller takes the cells from a digit's positions, so both already hold the link's digit and
// only the shape's own demand is tested here.
bool Builder::Joins(Cell from, Cell to) const
{
    switch (shape_) {
        case ChainShape::RemotePair:
            return board_.Candidates(to) == board_.Candidates(from);
        case ChainShape::XYChain:
            return Count(board_.Candidates(to)) == 2;
        default:
            return true;
    }
}

// X-chains and turbot fish: some unit of c holds d in c and one other cell
// only, that box cell not in c's row or column.
bool Builder::HasStrongLink(Cell c, Digit d) const
{
    // Assumes that c holds d; otherwise two places in a unit would say nothing about c.
    if (Count(board_.Positions(RowUnit(c), d)) == 2 || Count(board_.Positions(ColumnUnit(c), d)) == 2) {
        return true;
    }
    const std::uint16_t box = board_.Positions(BoxUnit(c), d);
    if (Count(box) != 2) {
        return false;
    }
    // With exactly two bits set, the lowest and the highest are the two cells: bits 1 and 5 give
    // places 1 and 5 of the box.
    const Cell first = Board::UnitCells(BoxUnit(c))[__builtin_ctz(box)];
    const Cell second = Board::UnitCells(BoxUnit(c))[31 - __builtin_clz(box)];
    return rating::RowOf(first) != rating::RowOf(second) && rating::ColumnOf(first) != rating::ColumnOf(second);
}

void Builder::BuildLinks()
{
    for (int index = 0; index < rating::CELL_COUNT; ++index) {
        const Cell c = static_cast<Cell>(index);
        if (!TakesPart(c)) {
            continue;
        }
        const Digits candidates = board_.Candidates(c);
        for (unsigned rest = candidates; rest != 0; rest &= rest - 1) {
            const Digit d = static_cast<Digit>(__builtin_ctz(rest) + 1);
            // Without a strong link of its own, a candidate is never reached at a weak position.
            if (!Pairs() && !HasStrongLink(c, d)) {
                continue;
            }
            strongLinks_.Start(CandidateIndex(c, d));
            weakLinks_.Start(CandidateIndex(c, d));
            if (Pairs()) {
                // A cell taking part in a pair shape has two candidates, so exactly one bit is
                // left and counting its trailing zeros is well defined.
                const Digits other = static_cast<Digits>(candidates & ~rating::DigitBit(d));
                strongLinks_.Add(Candidate{c, static_cast<Digit>(__builtin_ctz(other) + 1)});
            }
            // The order row, column, box is also the order in which Walk tries the links, and so
            // decides which of several equally short chains is kept.
            for (const Unit unit : {RowUnit(c), ColumnUnit(c), BoxUnit(c)}) {
                const std::uint16_t positions = board_.Positions(unit, d);
                const bool strong = !Pairs() && Count(positions) == 2;
                for (unsigned cells = positions; cells != 0; cells &= cells - 1) {
                    const Cell to = Board::UnitCells(unit)[__builtin_ctz(cells)];
                    // A box cell in c's row or column was listed with that line, and listing it
                    // again would walk the same chains twice. Two places of a box in one line
                    // therefore make a strong link only if the line has no third.
                    const bool listedUnderLine = unit == BoxUnit(c) && (rating::RowOf(to) == rating::RowOf(c) ||
                                                                        rating::ColumnOf(to) == rating::ColumnOf(c));
                    if (to == c || listedUnderLine || !Joins(c, to)) {
                        continue;
                    }
                    if (strong) {
                        strongLinks_.Add(Candidate{to, d});
                    }
                    // A strong link may also serve as a weak one, so the cell goes into both
                    // tables.
                    weakLinks_.Add(Candidate{to, d});
                }
            }
            strongLinks_.End(CandidateIndex(c, d));
            weakLinks_.End(CandidateIndex(c, d));
        }
    }
}

std::vector<FoundChain> Builder::Run()
{
    BuildLinks();
    for (int row = 0; row < 9; ++row) {
        for (Digit d = 1; d <= 9; ++d) {
            // Bit i of a row's positions is column i. The sets must be complete before the first
            // Walk, because reports intersect with them.
            for (unsigned rest = board_.Positions(static_cast<Unit>(row), d); rest != 0; rest &= rest - 1) {
                digitCells_[d].Add(static_cast<Cell>(row * 9 + __builtin_ctz(rest)));
            }
        }
    }
    for (int index = 0; index < rating::CELL_COUNT; ++index) {
        const Cell c = static_cast<Cell>(index);
        if (!TakesPart(c)) {
            continue;
        }
        for (Digit d = 1; d <= 9; ++d) {
            if (!board_.Has(c, d)) {
                continue;
            }
            start_ = c;
            startDigit_ = d;
            path_.nodes[0] = Candidate{c, d};
            path_.nodeCount = 1;
            // The start cell is marked here because Walk marks only the cells it steps to.
            visited_[c] = true;
            Walk(c, d, 0);
            visited_[c] = false;
        }
    }
    return std::move(kept_);
}

// Extends the path, which ends at digit in cell after the given number of links, by each link
// allowed next. Path and marks are as before when it returns; a cancelled walk need not restore
// them, as the Builder is then dropped.
void Builder::Walk(Cell cell, Digit digit, int links)
{
    if (++walks_ % CANCEL_INTERVAL == 0) {
        cancel_.Check();
    }
    const int next = links + 1;
    const bool strongPosition = next % 2 == 1;
    const int lastLink = shape_ == ChainShape::TurbotFish ? TURBOT_LINKS : LAST_REPORTED_LINK;
    const LinkTable& table = strongPosition ? strongLinks_ : weakLinks_;
    const int last = table.Last(CandidateIndex(cell, digit));
    for (int i = table.First(CandidateIndex(cell, digit)); i < last; ++i) {
        const Candidate to = table.Target(i);
        const bool inCell = to.cell == cell;
        const bool backToStart = to.cell == start_ && !inCell;
        // A cell may appear once, with two exceptions: a pair shape steps to the other digit of
        // the cell it is in, and a single-digit chain may close on its start by a strong link.
        if (!inCell && visited_[to.cell] && !(backToStart && strongPosition && !Pairs())) {
            continue;
        }
        path_.nodes[path_.nodeCount++] = to;
        visited_[to.cell] = true;
        if (strongPosition && next >= 3) {
            Report();
        }
        // A closed loop is reported but not extended. The depth limit is an odd link, since a weak
        // link after it could never be reported.
        if (next < lastLink && !backToStart) {
            Walk(to.cell, to.digit, next);
        }
        --path_.nodeCount;
        // The chain is still in the cell it stayed in, and still starts at the start cell.
        visited_[to.cell] = inCell || backToStart;
    }
}

void Builder::Report()
{
    if (shape_ == ChainShape::RemotePair) {
        ReportRemotePair();
        return;
    }
    const Candidate end = path_.nodes[path_.nodeCount - 1];
    // If the start digit is false, the chain makes its end true. Only when both are the same digit
    // does one of the two cells surely hold it, so that cells seeing both can lose it. From 1 in
    // {1,2} through {2,3} to {3,1}, the end digit is 1 again.
    if (end.digit != startDigit_) {
        return;
    }
    const rating::Geometry& geometry = rating::Geometry::Get();
    const CellSet eliminated = digitCells_[startDigit_] & geometry.peerSet[start_] & geometry.peerSet[end.cell];
    if (eliminated.Empty()) {
        return;
    }
    FoundChain chain = path_;
    chain.digits[0] = startDigit_;
    chain.cells[0] = eliminated;
    Keep(chain);
}

void Builder::ReportRemotePair()
{
    // Each cell adds two nodes, one per digit. With an even number of cells the two ends hold
    // different digits of the pair.
    const int cells = path_.nodeCount / 2;
    if (cells < 4 || cells % 2 != 0) {
        return;
    }
    const rating::Geometry& geometry = rating::Geometry::Get();
    CellSet seeing;
    for (int i = 0; i < cells; ++i) {
        // Cells an odd number of steps apart hold opposite digits, so a cell seeing both can hold
        // neither. Neighbours, one step apart, are left out. Six cells give the pairs 0-3, 0-5,
        // 1-4 and 2-5.
        for (int j = i + 3; j < cells; j += 2) {
            seeing = seeing | (geometry.peerSet[path_.nodes[2 * i].cell] & geometry.peerSet[path_.nodes[2 * j].cell]);
        }
    }
    const Digits pair = board_.Candidates(start_);
    const Digit low = static_cast<Digit>(__builtin_ctz(pair) + 1);
    // The highest set bit gives the larger digit: for {3,7} bits 2 and 6 are set, clz is 25 and 32
    // - 25 = 7.
    const Digit high = static_cast<Digit>(32 - __builtin_clz(pair));
    FoundChain chain = path_;
    chain.digits[0] = low;
    chain.cells[0] = seeing & digitCells_[low];
    chain.digits[1] = high;
    chain.cells[1] = seeing & digitCells_[high];
    if (chain.cells[0].Empty() && chain.cells[1].Empty()) {
        return;
    }
    Keep(chain);
}

void Builder::Keep(const FoundChain& chain)
{
    // Turbot fish all have the same length, so none could replace another and every one goes to
    // the caller for ranking.
    if (shape_ == ChainShape::TurbotFish) {
        kept_.push_back(chain);
        return;
    }
    EliminationKey key;
    for (int i = 0; i < 2; ++i) {
        key.words[2 * i] = chain.cells[i].low;
        key.words[2 * i + 1] = chain.cells[i].high | std::uint64_t{chain.digits[i]} << 32;
    }
    const auto known = keptByEliminations_.find(key);
    // A chain of equal length is dropped too, so the first one found stays. A longer chain kept
    // earlier is not erased from kept_; the map just moves on to the shorter one.
    if (known != keptByEliminations_.end() && kept_[known->second].nodeCount <= chain.nodeCount) {
        return;
    }
    // The index is taken before push_back, when the size is still the new chain's place.
    keptByEliminations_[key] = static_cast<int>(kept_.size());
    kept_.push_back(chain);
}

}  // namespace

std::vector<FoundChain> BuildChains(const Board& board, ChainShape shape, const Cancellation& cancel)
{
    return Builder(board, shape, cancel).Run();
}

}  // namespace players
