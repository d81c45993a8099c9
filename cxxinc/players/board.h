// The board the players' scale solves on: the candidate grid, which cells
// were given, and the two queues of singles the scale takes its full houses,
// naked singles and hidden singles from, in the order they arose.
//
//   naked queue:  (cell, digit) appended when a cell's candidates drop to one
//   hidden queue: (cell, digit) appended when a unit's cells holding a digit
//                 drop to one; the cell is the unit's first that holds it
//
// Entries are never removed when a cell is filled: a reader skips stale ones.
// Units are scanned as this scale scans them: rows 0-8, columns 0-8, boxes
// 0-8 (UnitHouse maps them to the grid's house numbers). A plain value that
// owns its queues; copying it is how a finder tries an assumption.
#ifndef PLAYERS_BOARD_H
#define PLAYERS_BOARD_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rating/grid.h"
#include "sudoku.h"

namespace players {

using rating::Cell;
using rating::CellSet;
using rating::Digit;
using rating::Digits;
using rating::House;

// A unit as this scale numbers them: rows 0-8, columns 9-17, boxes 18-26.
typedef std::uint8_t Unit;
constexpr int UNIT_COUNT = 27;

// The grid's house of unit u.
constexpr House UnitHouse(Unit u)
{
    return static_cast<House>(u < 9 ? 9 + u : u < 18 ? 18 + (u - 9) : u - 18);
}
constexpr Unit RowUnit(Cell c)
{
    return static_cast<Unit>(rating::RowOf(c));
}
constexpr Unit ColumnUnit(Cell c)
{
    return static_cast<Unit>(9 + rating::ColumnOf(c));
}
constexpr Unit BoxUnit(Cell c)
{
    return static_cast<Unit>(18 + rating::BoxOf(c));
}

// A candidate: digit in cell. A plain value.
struct Candidate {
    Cell cell = 0;
    Digit digit = 0;

    bool operator==(const Candidate& other) const { return cell == other.cell && digit == other.digit; }
    bool operator!=(const Candidate& other) const { return !(*this == other); }
};

class Board {
public:
    // Every cell blank with all nine candidates, the queues empty.
    Board();
    // The puzzle as the scale loads it: its givens placed one by one in
    // row-major order on an empty board, each with the queues' bookkeeping.
    // Requires: the givens break no rule (the caller has solved the puzzle).
    explicit Board(const Sudoku::Board& puzzle);
    // Pencil marks as they stand (every cell solved in marks counts as
    // given). The queues start as if each candidate had just dropped: the
    // naked queue holds every blank cell with one candidate, ascending; the
    // hidden queue every unit (rows, columns, boxes) and digit (ascending)
    // with one cell left.
    static Board FromMarks(const rating::CandidateGrid& marks);

    const rating::CandidateGrid& Grid() const { return grid_; }
    Digit Value(Cell c) const { return grid_.Value(c); }
    Digits Candidates(Cell c) const { return grid_.Candidates(c); }
    bool Has(Cell c, Digit d) const { return grid_.Has(c, d); }
    bool Given(Cell c) const { return givens_.Contains(c); }
    // The cell is blank and no peer holds d as its value (the candidate itself
    // may have been eliminated).
    bool Allowed(Cell c, Digit d) const;
    // The cells of unit u, in unit order (boxes row-major).
    static const nurvo::fixed_size_array<9, Cell, 0>& UnitCells(Unit u)
    {
        return rating::Geometry::Get().houseCells[UnitHouse(u)];
    }
    // The cells of unit u holding d: bit i for the unit's i-th cell.
    std::uint16_t Positions(Unit u, Digit d) const { return grid_.Positions(UnitHouse(u), d); }

    // Puts d in c: first d leaves c's peers in ascending cell order, then
    // c's other candidates leave its units, each drop queued as above.
    void Place(Cell c, Digit d);
    // Removes candidate d from c (nothing when it is not there), queuing the
    // drops: the cell's first, then its row's, column's and box's.
    void Remove(Cell c, Digit d);

    // The first entry of the naked queue (not consumed) whose cell is blank
    // and the only blank cell of its row, column or box.
    bool FindFullHouse(Candidate& single, Unit& unit) const;
    // Consumes the naked queue up to its first entry whose cell is blank.
    bool TakeNakedSingle(Candidate& single);
    // Consumes the hidden queue up to its first entry whose cell is blank and
    // holds the digit, which one of its units (row, column, box) holds there
    // only; unit is that unit.
    bool TakeHiddenSingle(Candidate& single, Unit& unit);

private:
    void QueueHidden(Unit u, Digit d, std::uint16_t positions);

    rating::CandidateGrid grid_;
    CellSet givens_;
    std::vector<Candidate> nakedQueue_;
    std::vector<Candidate> hiddenQueue_;
    std::size_t nakedHead_ = 0;
    std::size_t hiddenHead_ = 0;
};

}  // namespace players

#endif
