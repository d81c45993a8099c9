#include "players/als_sets.h"

#include <algorithm>

#include "players/notation.h"
#include "rating/scan.h"

namespace players {

namespace {

constexpr int MAX_ALS_CELLS = 8;

Digit LowestDigit(Digits digits)
{
    return static_cast<Digit>(__builtin_ctz(digits) + 1);
}

// The unit kinds in the order the list visits them.
enum class UnitKind : std::uint8_t { Row, Column, Box };

UnitKind KindOf(Unit u)
{
    return u < 9 ? UnitKind::Row : u < 18 ? UnitKind::Column : UnitKind::Box;
}

// True when a set found in a unit of kind was already listed from an
// earlier unit: one cell is listed from its row; a box's set inside one
// row or column from that line.
bool ListedBefore(UnitKind kind, const Cell* cells, int count)
{
    if (kind == UnitKind::Row) {
        return false;
    }
    if (count == 1) {
        return true;
    }
    if (kind == UnitKind::Column) {
        return false;
    }
    bool oneRow = true;
    bool oneColumn = true;
    for (int i = 1; i < count; ++i) {
        oneRow = oneRow && rating::RowOf(cells[i]) == rating::RowOf(cells[0]);
        oneColumn = oneColumn && rating::ColumnOf(cells[i]) == rating::ColumnOf(cells[0]);
    }
    return oneRow || oneColumn;
}

Als MakeAls(const DigitCellSets& digitCells, const CellSet& cells, Digits digits)
{
    const rating::Geometry& geometry = rating::Geometry::Get();
    Als als;
    als.cells = cells;
    als.digits = digits;
    for (unsigned rest = digits; rest != 0; rest &= rest - 1) {
        const int d = __builtin_ctz(rest);
        const CellSet holding = cells & digitCells[d];
        CellSet seeing = digitCells[d].Minus(cells);
        holding.ForEach([&seeing, &geometry](Cell c) { seeing = seeing & geometry.peerSet[c]; });
        als.holding[d] = holding;
        als.exposed[d] = seeing;
    }
    return als;
}

// The depth-first walk over the subsets of a unit's blank cells.
struct SubsetWalk {
    const Board& board;
    const DigitCellSets& digitCells;
    UnitKind kind = UnitKind::Row;
    const Cell* blanks = nullptr;
    int blankCount = 0;
    std::vector<Als>& sets;
    nurvo::fixed_size_array<MAX_ALS_CELLS, Cell, 0> chosen;

    void Extend(int from, int size, const CellSet& cells, Digits digits)
    {
        for (int i = from; i < blankCount; ++i) {
            const Cell cell = blanks[i];
            chosen[size] = cell;
            CellSet grownCells = cells;
            grownCells.Add(cell);
            const Digits grown = static_cast<Digits>(digits | board.Candidates(cell));
            const int count = size + 1;
            if (rating::CountBits(grown) == count + 1 && !ListedBefore(kind, &chosen[0], count)) {
                sets.push_back(MakeAls(digitCells, grownCells, grown));
            }
            if (count < MAX_ALS_CELLS) {
                Extend(i + 1, count, grownCells, grown);
            }
        }
    }
};

}  // namespace

AlsIndex::AlsIndex(const Board& board)
{
    DigitCellSets digitCells;
    for (Digit d = 1; d <= 9; ++d) {
        digitCells[d - 1] = rating::DigitCells(board.Grid(), d);
    }
    sets_.reserve(512);
    for (int u = 0; u < UNIT_COUNT; ++u) {
        AddUnit(board, digitCells, static_cast<Unit>(u));
    }
    BuildCommons();
}

void AlsIndex::AddUnit(const Board& board, const DigitCellSets& digitCells, Unit u)
{
    nurvo::fixed_size_array<9, Cell, 0> blanks;
    int blankCount = 0;
    for (const Cell c : Board::UnitCells(u)) {
        if (board.Value(c) == 0) {
            blanks[blankCount++] = c;
        }
    }
    SubsetWalk walk{board, digitCells, KindOf(u), &blanks[0], blankCount, sets_, {}};
    walk.Extend(0, 0, CellSet(), 0);
}

void AlsIndex::BuildCommons()
{
    // A later set j has RC digit d with set i when its cells holding d all lie
    // in i's exposed cells for d, so in particular its first one: the sets
    // are filed by digit and first cell holding it, and each set i looks up
    // only the files of its exposed cells. A file lists its sets ascending,
    // and its cursor passes those up to i as i grows.
    struct Filed {
        CellSet holding;
        std::uint16_t set = 0;
    };
    const std::size_t count = sets_.size();
    constexpr std::size_t FILES = std::size_t{9} * rating::CELL_COUNT;
    const auto fileOf = [](int d, const CellSet& cells) {
        const int first = cells.low != 0 ? __builtin_ctzll(cells.low) : 64 + __builtin_ctzll(cells.high);
        return static_cast<std::size_t>(d) * rating::CELL_COUNT + static_cast<std::size_t>(first);
    };
    std::vector<int> fileEnd(FILES + 1, 0);
    for (const Als& als : sets_) {
        for (unsigned rest = als.digits; rest != 0; rest &= rest - 1) {
            const int d = __builtin_ctz(rest);
            ++fileEnd[fileOf(d, als.holding[d]) + 1];
        }
    }
    for (std::size_t f = 0; f < FILES; ++f) {
        fileEnd[f + 1] += fileEnd[f];
    }
    std::vector<Filed> filed(static_cast<std::size_t>(fileEnd[FILES]));
    std::vector<int> cursor(fileEnd.begin(), fileEnd.end() - 1);
    for (std::size_t j = 0; j < count; ++j) {
        for (unsigned rest = sets_[j].digits; rest != 0; rest &= rest - 1) {
            const int d = __builtin_ctz(rest);
            const std::size_t file = fileOf(d, sets_[j].holding[d]);
            filed[static_cast<std::size_t>(fileEnd[file]++)] = {sets_[j].holding[d], static_cast<std::uint16_t>(j)};
        }
    }
    // fileEnd[f] now ends file f; cursor[f] is its start.

    // For the current i: each later set's RC digits, and a bit for each set
    // with any (read ascending).
    std::vector<Digits> links(count, 0);
    std::vector<std::uint64_t> linked((count + 63) / 64, 0);
    commonsFrom_.assign(count + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        commonsFrom_[i] = static_cast<int>(commons_.size());
        const Als& a = sets_[i];
        for (unsigned rest = a.digits; rest != 0; rest &= rest - 1) {
            const int d = __builtin_ctz(rest);
            const CellSet exposed = a.exposed[d];
            exposed.ForEach([&](Cell c) {
                const std::size_t file = static_cast<std::size_t>(d) * rating::CELL_COUNT + c;
                int k = cursor[file];
                const int end = fileEnd[file];
                while (k != end && filed[static_cast<std::size_t>(k)].set <= i) {
                    ++k;
                }
                cursor[file] = k;
                for (; k != end; ++k) {
                    const Filed& entry = filed[static_cast<std::size_t>(k)];
                    const unsigned seen = entry.holding.Minus(exposed).Empty() ? 1U : 0U;
                    links[entry.set] = static_cast<Digits>(links[entry.set] | (seen << d));
                    linked[entry.set / 64U] |= std::uint64_t{seen} << (entry.set % 64U);
                }
            });
        }
        for (std::size_t word = i / 64; word < linked.size(); ++word) {
            for (; linked[word] != 0; linked[word] &= linked[word] - 1) {
                const std::size_t j = word * 64 + static_cast<std::size_t>(__builtin_ctzll(linked[word]));
                const Digits digits = links[j];
                links[j] = 0;
                if (!(a.cells & sets_[j].cells).Empty()) {
                    continue;
                }
                // The first RC digit and the last after it: a third replaces the second.
                const Digits first = static_cast<Digits>(digits & (~digits + 1));
                const Digits last = static_cast<Digits>(1U << (31 - __builtin_clz(digits)));
                commons_.push_back(
                    {static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j), static_cast<Digits>(first | last)});
            }
        }
    }
    commonsFrom_[count] = static_cast<int>(commons_.size());
}

void AlsIndex::AddCommonEliminations(const Als& a, const Als& b, Digits excluded, std::vector<Candidate>& out)
{
    for (unsigned rest = a.digits & b.digits & ~excluded & rating::ALL_DIGITS; rest != 0; rest &= rest - 1) {
        const Digit d = LowestDigit(static_cast<Digits>(rest));
        (a.exposed[d - 1] & b.exposed[d - 1]).ForEach([&out, d](Cell c) { out.push_back({c, d}); });
    }
}

void AlsIndex::AddDoublyLinkedEliminations(const Als& a, const Als& b, Digits links, std::vector<Candidate>& out)
{
    for (unsigned rest = a.digits & ~links & rating::ALL_DIGITS; rest != 0; rest &= rest - 1) {
        const Digit d = LowestDigit(static_cast<Digits>(rest));
        a.exposed[d - 1].Minus(b.cells).ForEach([&out, d](Cell c) { out.push_back({c, d}); });
    }
}

std::string AlsText(const Als& als)
{
    return players::CellsText(als.cells) + " {" + DigitsText(als.digits) + "}";
}

void AddAlsPattern(const Board& board, const Als& als, rating::CandidateSet& pattern)
{
    als.cells.ForEach([&board, &pattern](Cell c) { pattern.AddDigits(c, board.Candidates(c)); });
}

void AppendCells(const Als& als, std::vector<Cell>& cells)
{
    als.cells.ForEach([&cells](Cell c) { cells.push_back(c); });
}

void AppendDigits(Digits digits, std::vector<Digit>& values)
{
    for (unsigned rest = digits; rest != 0; rest &= rest - 1) {
        values.push_back(LowestDigit(static_cast<Digits>(rest)));
    }
}

}  // namespace players
