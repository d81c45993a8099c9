/*
 * Keeps a Sudoku position's candidates and finds singles from two queues instead of scanning the
 * whole grid. Placing or removing a digit queues a candidate once it is the last in its cell or
 * the last place for its digit in a unit. Queued entries are not withdrawn when the board changes,
 * so the searches test each one against the current grid before reporting it. The two Take methods
 * move a queue's head past what they read, so a passed entry is not read again.
 */
#include "players/board.h"

namespace players {

namespace {

// The searches try k from 0 to 2, so a single that fits several units is reported under its row
// first, then its column, then its box.
constexpr Unit UnitsOf(Cell c, int k)
{
    return k == 0 ? RowUnit(c) : k == 1 ? ColumnUnit(c) : BoxUnit(c);
}

// The place of c in the k-th of UnitsOf(c, k).
std::uint16_t BitInUnit(Cell c, int k)
{
    // The grid lists a cell's houses as box, row, column.
    const int grid = k == 2 ? 0 : k + 1;
    return static_cast<std::uint16_t>(1U << rating::Geometry::Get().indexInHouse[c][grid]);
}

int Count(unsigned bits)
{
    return __builtin_popcount(bits);
}

}  // namespace

Board::Board() = default;

Board::Board(const Sudoku::Board& puzzle)
{
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        const Cell cell = static_cast<Cell>(c);
        const Digit d = puzzle[rating::RowOf(cell) + 1][rating::ColumnOf(cell) + 1];
        // A value above 9 raises "index out of range".
        nurvo::array_check::index(d, 10);
        if (d != 0) {
            Place(cell, d);
            givens_.Add(cell);
        }
    }
}

// Copying the marks bypasses Remove, so nothing has been queued yet and both queues are filled by
// a full scan here. A cell that already has a value counts as a given.
Board Board::FromMarks(const rating::CandidateGrid& marks)
{
    Board board;
    board.grid_ = marks;
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        const Cell cell = static_cast<Cell>(c);
        if (marks.Value(cell) != 0) {
            board.givens_.Add(cell);
        } else if (Count(marks.Candidates(cell)) == 1) {
            board.nakedQueue_.push_back({cell, static_cast<Digit>(__builtin_ctz(marks.Candidates(cell)) + 1)});
        }
    }
    for (int u = 0; u < UNIT_COUNT; ++u) {
        for (Digit d = 1; d <= 9; ++d) {
            board.QueueHidden(static_cast<Unit>(u), d, board.Positions(static_cast<Unit>(u), d));
        }
    }
    return board;
}

bool Board::Allowed(Cell c, Digit d) const
{
    if (Value(c) != 0) {
        return false;
    }
    for (const Cell peer : rating::Geometry::Get().peers[c]) {
        if (Value(peer) == d) {
            return false;
        }
    }
    return true;
}

// The caller passes the positions so that Place can ask about a state the grid has not reached
// yet. Bit i stands for the i-th cell of UnitCells(u).
void Board::QueueHidden(Unit u, Digit d, std::uint16_t positions)
{
    if (Count(positions) == 1) {
        hiddenQueue_.push_back({UnitCells(u)[__builtin_ctz(positions)], d});
    }
}

void Board::Remove(Cell c, Digit d)
{
    // Without this exit, removing an absent candidate would queue the same singles again.
    if (!Has(c, d)) {
        return;
    }
    grid_.Remove(c, d);
    const Digits left = Candidates(c);
    if (Count(left) == 1) {
        nakedQueue_.push_back({c, static_cast<Digit>(__builtin_ctz(left) + 1)});
    }
    for (int k = 0; k < 3; ++k) {
        const Unit u = UnitsOf(c, k);
        QueueHidden(u, d, Positions(u, d));
    }
}

void Board::Place(Cell c, Digit d)
{
    rating::Geometry::Get().peerSet[c].ForEach([this, d](Cell peer) { Remove(peer, d); });
    // Filling c also takes its other digits out of its units. This loop reads them from the grid,
    // so it runs before grid_.Place and masks c out itself: places 0b10010 with c at bit 1 become
    // 0b10000, and the cell at bit 4 is queued.
    for (Digits rest = static_cast<Digits>(Candidates(c) & ~rating::DigitBit(d)); rest != 0; rest &= rest - 1) {
        const Digit k = static_cast<Digit>(__builtin_ctz(rest) + 1);
        for (int j = 0; j < 3; ++j) {
            const Unit u = UnitsOf(c, j);
            QueueHidden(u, k, static_cast<std::uint16_t>(Positions(u, k) & ~BitInUnit(c, j)));
        }
    }
    grid_.Place(c, d);
}

bool Board::FindFullHouse(Candidate& single, Unit& unit) const
{
    // Starts at the head but leaves it in place, so the single found is still there for
    // TakeNakedSingle.
    for (std::size_t i = nakedHead_; i < nakedQueue_.size(); ++i) {
        const Candidate entry = nakedQueue_[i];
        if (Value(entry.cell) != 0) {
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            const Unit u = UnitsOf(entry.cell, k);
            if (grid_.Blanks(UnitHouse(u)) == 1) {
                single = entry;
                unit = u;
                return true;
            }
        }
    }
    return false;
}

bool Board::TakeNakedSingle(Candidate& single)
{
    while (nakedHead_ < nakedQueue_.size()) {
        const Candidate entry = nakedQueue_[nakedHead_++];
        if (Value(entry.cell) == 0) {
            single = entry;
            return true;
        }
    }
    return false;
}

bool Board::TakeHiddenSingle(Candidate& single, Unit& unit)
{
    while (hiddenHead_ < hiddenQueue_.size()) {
        const Candidate entry = hiddenQueue_[hiddenHead_++];
        if (Value(entry.cell) != 0 || !Has(entry.cell, entry.digit)) {
            continue;
        }
        // The queue does not record which unit made the entry a single, so the unit is looked up
        // again.
        for (int k = 0; k < 3; ++k) {
            const Unit u = UnitsOf(entry.cell, k);
            if (Count(Positions(u, entry.digit)) == 1) {
                single = entry;
                unit = u;
                return true;
            }
        }
    }
    return false;
}

}  // namespace players
