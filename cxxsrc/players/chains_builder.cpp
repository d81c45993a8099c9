#include "players/chains_builder.h"

#include <cassert>
#include <cstddef>
#include <unordered_map>

namespace players {

namespace {

struct Link {
    Cell cell;
    Digit digit;
    bool strong;
};
// The link in the cell, 8 in the row, 8 in the column, 4 more in the box.
constexpr int MAX_LINKS_PER_CANDIDATE = 1 + 8 + 8 + 4;
constexpr int CANDIDATE_COUNT = rating::CELL_COUNT * 9;
// Reports come after an odd number of links only.
constexpr int LAST_REPORTED_LINK = MAX_CHAIN_LINKS % 2 == 1 ? MAX_CHAIN_LINKS : MAX_CHAIN_LINKS - 1;
constexpr int TURBOT_LINKS = 3;
constexpr int CANCEL_INTERVAL = 4096;

constexpr int CandidateIndex(Cell c, Digit d)
{
    return c * 9 + d - 1;
}

int Count(unsigned bits)
{
    return __builtin_popcount(bits);
}

// A set of eliminations as the keeping rule compares them.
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
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }
};

// One walk over a board. Holds a reference to the board and the check, which
// must outlive it.
class Builder {
public:
    Builder(const Board& board, ChainShape shape, const Cancellation& cancel)
        : board_(board), shape_(shape), cancel_(cancel), links_(CANDIDATE_COUNT * MAX_LINKS_PER_CANDIDATE)
    {
    }

    std::vector<FoundChain> Run();

private:
    bool Pairs() const { return shape_ == ChainShape::XYChain || shape_ == ChainShape::RemotePair; }
    bool TakesPart(Cell c) const;
    bool Joins(Cell from, Cell to) const;
    void BuildLinks();
    void AddLink(Cell from, Digit d, const Link& link);
    void Walk(Cell cell, Digit digit, int links);
    void Report();
    void ReportRemotePair();
    void Keep(const FoundChain& chain);

    const Board& board_;
    const ChainShape shape_;
    const Cancellation& cancel_;
    // links_[CandidateIndex(c, d) * MAX_LINKS_PER_CANDIDATE + i], linkCounts_ of them.
    std::vector<Link> links_;
    nurvo::fixed_size_array<CANDIDATE_COUNT, std::uint8_t, 0> linkCounts_;
    nurvo::fixed_size_array<10, CellSet, 0> digitCells_;
    nurvo::fixed_size_array<rating::CELL_COUNT, bool, 0> visited_;
    Cell start_ = 0;
    Digit startDigit_ = 0;
    FoundChain path_;
    int walks_ = 0;
    std::vector<FoundChain> kept_;
    std::unordered_map<EliminationKey, int, EliminationKeyHash> keptByEliminations_;
};

bool Builder::TakesPart(Cell c) const
{
    if (board_.Value(c) != 0) {
        return false;
    }
    return !Pairs() || Count(board_.Candidates(c)) == 2;
}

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

void Builder::AddLink(Cell from, Digit d, const Link& link)
{
    std::uint8_t& count = linkCounts_[CandidateIndex(from, d)];
    assert(count < MAX_LINKS_PER_CANDIDATE);
    links_[CandidateIndex(from, d) * MAX_LINKS_PER_CANDIDATE + count] = link;
    ++count;
}

void Builder::BuildLinks()
{
    const bool conjugatesStrong = !Pairs();
    for (int index = 0; index < rating::CELL_COUNT; ++index) {
        const Cell c = static_cast<Cell>(index);
        if (!TakesPart(c)) {
            continue;
        }
        const Digits candidates = board_.Candidates(c);
        for (Digit d = 1; d <= 9; ++d) {
            if ((candidates & rating::DigitBit(d)) == 0) {
                continue;
            }
            if (Pairs()) {
                const Digits other = static_cast<Digits>(candidates & ~rating::DigitBit(d));
                AddLink(c, d, Link{c, static_cast<Digit>(__builtin_ctz(other) + 1), true});
            }
            for (const Unit unit : {RowUnit(c), ColumnUnit(c), BoxUnit(c)}) {
                const std::uint16_t positions = board_.Positions(unit, d);
                const bool strong = conjugatesStrong && Count(positions) == 2;
                for (unsigned rest = positions; rest != 0; rest &= rest - 1) {
                    const Cell to = Board::UnitCells(unit)[__builtin_ctz(rest)];
                    const bool listedUnderLine = unit == BoxUnit(c) && (rating::RowOf(to) == rating::RowOf(c) ||
                                                                        rating::ColumnOf(to) == rating::ColumnOf(c));
                    if (to != c && !listedUnderLine && Joins(c, to)) {
                        AddLink(c, d, Link{to, d, strong});
                    }
                }
            }
        }
    }
}

std::vector<FoundChain> Builder::Run()
{
    BuildLinks();
    for (int index = 0; index < rating::CELL_COUNT; ++index) {
        const Cell c = static_cast<Cell>(index);
        for (Digit d = 1; d <= 9; ++d) {
            if (board_.Has(c, d)) {
                digitCells_[d].Add(c);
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
            visited_[c] = true;
            Walk(c, d, 0);
            visited_[c] = false;
        }
    }
    return kept_;
}

void Builder::Walk(Cell cell, Digit digit, int links)
{
    if (++walks_ % CANCEL_INTERVAL == 0) {
        cancel_.Check();
    }
    const int next = links + 1;
    const bool strongPosition = next % 2 == 1;
    const int lastLink = shape_ == ChainShape::TurbotFish ? TURBOT_LINKS : LAST_REPORTED_LINK;
    const int first = CandidateIndex(cell, digit) * MAX_LINKS_PER_CANDIDATE;
    const int count = linkCounts_[CandidateIndex(cell, digit)];
    for (int i = first; i < first + count; ++i) {
        const Link link = links_[i];
        const bool inCell = link.cell == cell;
        if (Pairs() ? inCell != strongPosition : strongPosition && !link.strong) {
            continue;
        }
        const bool backToStart = link.cell == start_ && !inCell;
        if (!inCell && visited_[link.cell] && !(backToStart && strongPosition && !Pairs())) {
            continue;
        }
        path_.nodes[path_.nodeCount++] = Candidate{link.cell, link.digit};
        visited_[link.cell] = true;
        if (strongPosition && next >= 3) {
            Report();
        }
        if (next < lastLink && !backToStart) {
            Walk(link.cell, link.digit, next);
        }
        --path_.nodeCount;
        visited_[link.cell] = inCell || backToStart;
    }
}

void Builder::Report()
{
    if (shape_ == ChainShape::RemotePair) {
        ReportRemotePair();
        return;
    }
    const Candidate end = path_.nodes[path_.nodeCount - 1];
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
    const int cells = path_.nodeCount / 2;
    if (cells < 4 || cells % 2 != 0) {
        return;
    }
    const rating::Geometry& geometry = rating::Geometry::Get();
    CellSet seeing;
    for (int i = 0; i < cells; ++i) {
        for (int j = i + 3; j < cells; j += 2) {
            seeing = seeing | (geometry.peerSet[path_.nodes[2 * i].cell] & geometry.peerSet[path_.nodes[2 * j].cell]);
        }
    }
    const Digits pair = board_.Candidates(start_);
    const Digit low = static_cast<Digit>(__builtin_ctz(pair) + 1);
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
    if (known != keptByEliminations_.end() && kept_[known->second].nodeCount <= chain.nodeCount) {
        return;
    }
    keptByEliminations_[key] = static_cast<int>(kept_.size());
    kept_.push_back(chain);
}

}  // namespace

std::vector<FoundChain> BuildChains(const Board& board, ChainShape shape, const Cancellation& cancel)
{
    return Builder(board, shape, cancel).Run();
}

}  // namespace players
