// The almost locked sets of a board and the restricted commons between them,
// as the ALS finders of the players' scale read them.
//
//   ALS: n blank cells of one unit holding n + 1 digits together. Listed unit
//        by unit (rows, columns, boxes), inside a unit the subsets of its
//        blank cells depth-first in cell order ({c1}, {c1,c2}, {c1,c2,c3},
//        ..., {c1,c3}, ...), 1 to 8 cells; a cell set is listed once, where
//        it first appears.
//   RC:  for two ALSs i < j sharing no cell, a common digit whose cells in
//        both sets all see each other. One record a pair, in (i, j) order,
//        holding the first RC digit and the last one after it (so at most
//        two digits).
//
// AlsIndex is a plain value built from one board and refers to nothing
// afterwards; it owns its lists.
#ifndef PLAYERS_ALS_SETS_H
#define PLAYERS_ALS_SETS_H

#include <cstdint>
#include <string>
#include <vector>

#include "bounded-array"
#include "players/board.h"
#include "rating/hint.h"

namespace players {

// A cell set for each digit d, at d - 1.
typedef nurvo::fixed_size_array<9, CellSet, 0> DigitCellSets;

// One almost locked set. A plain value.
struct Als {
    CellSet cells;
    Digits digits = 0;
    // The set's cells holding each digit.
    DigitCellSets holding;
    // For each digit, the cells outside the set that hold it and see every
    // cell of holding: the digit is gone from them once the set holds it.
    DigitCellSets exposed;
};

// One restricted common: ALS first < ALS second (indices into the list) and
// its one or two RC digits. A plain value.
struct RestrictedCommon {
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    Digits digits = 0;
};
static_assert(sizeof(RestrictedCommon) == 6, "a restricted common packs into three words");
// A unit's 9 cells have 511 non-empty subsets.
static_assert(UNIT_COUNT * 511 <= 0xFFFF, "every set's index fits 16 bits");

class AlsIndex {
public:
    explicit AlsIndex(const Board& board);

    const std::vector<Als>& Sets() const { return sets_; }
    // Every RC, in (first, second) order.
    const std::vector<RestrictedCommon>& Commons() const { return commons_; }
    // The RCs whose first ALS is i: [CommonsBegin(i), CommonsEnd(i)) of Commons().
    int CommonsBegin(int i) const { return commonsFrom_[static_cast<std::size_t>(i)]; }
    int CommonsEnd(int i) const { return commonsFrom_[static_cast<std::size_t>(i) + 1]; }

    // The common elimination rule: appends, for every digit both sets hold
    // outside excluded (ascending), the cells outside both that hold it and
    // see every cell of both holding it (ascending).
    static void AddCommonEliminations(const Als& a, const Als& b, Digits excluded, std::vector<Candidate>& out);
    // The doubly linked rule for a next to b linked by both digits of links:
    // appends, for every other digit of a (ascending), the cells outside b
    // that hold it and see every cell of a holding it (ascending).
    static void AddDoublyLinkedEliminations(const Als& a, const Als& b, Digits links, std::vector<Candidate>& out);

private:
    void AddUnit(const Board& board, const DigitCellSets& digitCells, Unit u);
    void BuildCommons();

    std::vector<Als> sets_;
    std::vector<RestrictedCommon> commons_;
    std::vector<int> commonsFrom_;
};

// "r1c2,r1c5 {1,3,5}": an ALS's cells and digits.
std::string AlsText(const Als& als);
// Every candidate of the set's cells.
void AddAlsPattern(const Board& board, const Als& als, rating::CandidateSet& pattern);
// The set's cells, ascending, appended.
void AppendCells(const Als& als, std::vector<Cell>& cells);
// The digits, ascending, appended.
void AppendDigits(Digits digits, std::vector<Digit>& values);

}  // namespace players

#endif
