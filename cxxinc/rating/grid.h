// The candidate grid every rating technique reads: for each of the 81 cells
// (row-major, 0..80) its digit or 0, and for a blank cell its candidates.
// Houses are numbered as the rating scale scans them: boxes 0-8, rows 9-17,
// columns 18-26; the cells of a house are listed in index order (a box
// row-major). The grid also keeps, for every house and digit, the house's
// cells holding the digit as a candidate, and for every house its number of
// blank cells. A plain value (under 1 KB); copying it is how a technique tries
// an assumption.
#ifndef RATING_GRID_H
#define RATING_GRID_H

#include <cstdint>

#include "bounded-array"
#include "sudoku.h"

namespace rating {

// A cell, 0..80 row-major.
typedef std::uint8_t Cell;
// A digit 1..9.
typedef std::uint8_t Digit;
// A set of digits: bit d - 1 stands for digit d.
typedef std::uint16_t Digits;
// A house, 0..26: boxes 0-8, rows 9-17, columns 18-26.
typedef std::uint8_t House;

constexpr int CELL_COUNT = 81;
constexpr int HOUSE_COUNT = 27;
constexpr int PEER_COUNT = 20;
constexpr Digits ALL_DIGITS = 0x1FF;

constexpr Digits DigitBit(Digit d)
{
    return static_cast<Digits>(1U << (d - 1));
}
constexpr int RowOf(Cell c)
{
    return c / 9;
}
constexpr int ColumnOf(Cell c)
{
    return c % 9;
}
constexpr int BoxOf(Cell c)
{
    return (c / 27) * 3 + (c % 9) / 3;
}

// A set of cells: bit c of the 128 bits for cell c. A plain value.
struct CellSet {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    void Add(Cell c) { (c < 64 ? low : high) |= std::uint64_t{1} << (c % 64); }
    bool Contains(Cell c) const { return ((c < 64 ? low : high) >> (c % 64) & 1U) != 0; }
    bool Empty() const { return (low | high) == 0; }
    int Count() const { return CountWord(low) + CountWord(high); }
    CellSet operator&(const CellSet& other) const { return CellSet{low & other.low, high & other.high}; }
    CellSet operator|(const CellSet& other) const { return CellSet{low | other.low, high | other.high}; }
    // The cells of this set not in other.
    CellSet Minus(const CellSet& other) const { return CellSet{low & ~other.low, high & ~other.high}; }
    bool operator==(const CellSet& other) const { return low == other.low && high == other.high; }

    static int CountWord(std::uint64_t bits)
    {
        bits = bits - ((bits >> 1) & 0x5555555555555555ULL);
        bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
        bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return static_cast<int>((bits * 0x0101010101010101ULL) >> 56);
    }

    // Calls visit(cell) for every member, ascending.
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (std::uint64_t bits = low; bits != 0; bits &= bits - 1) {
            visit(static_cast<Cell>(__builtin_ctzll(bits)));
        }
        for (std::uint64_t bits = high; bits != 0; bits &= bits - 1) {
            visit(static_cast<Cell>(64 + __builtin_ctzll(bits)));
        }
    }
};

// The fixed tables of houses and peers, built once.
struct Geometry {
    // The nine cells of each house, in index order.
    nurvo::fixed_size_array<HOUSE_COUNT, nurvo::fixed_size_array<9, Cell, 0>, 0> houseCells;
    // The box, row and column of each cell, in that order.
    nurvo::fixed_size_array<CELL_COUNT, nurvo::fixed_size_array<3, House, 0>, 0> cellHouses;
    // The 20 peers of each cell: its box (index order), then the rest of its
    // row, then the rest of its column, each listed once.
    nurvo::fixed_size_array<CELL_COUNT, nurvo::fixed_size_array<PEER_COUNT, Cell, 0>, 0> peers;
    // The index (0..8) of each cell within each of its three houses, as cellHouses.
    nurvo::fixed_size_array<CELL_COUNT, nurvo::fixed_size_array<3, std::uint8_t, 0>, 0> indexInHouse;
    // The peers of each cell as a set.
    nurvo::fixed_size_array<CELL_COUNT, CellSet, 0> peerSet;
    // The cells of each house as a set.
    nurvo::fixed_size_array<HOUSE_COUNT, CellSet, 0> houseSet;

    static const Geometry& Get()
    {
        static const Geometry geometry = Build();
        return geometry;
    }

private:
    static Geometry Build();
};

class CandidateGrid {
public:
    // Every cell blank with all nine candidates.
    CandidateGrid();
    // The givens of board (rows and columns 1-based, 0 = blank); every blank
    // cell gets the digits not given in its box, row and column.
    explicit CandidateGrid(const Sudoku::Board& board);
    // Pencil marks as they stand: each cell's candidates exactly as given
    // (candidates[c], nothing cleaned); a cell with one candidate that no peer
    // holds is solved, every other cell stays blank, even with one candidate.
    static CandidateGrid FromMarks(const nurvo::fixed_size_array<CELL_COUNT, Digits, 0>& candidates);

    Digit Value(Cell c) const { return values_[c]; }
    Digits Candidates(Cell c) const { return candidates_[c]; }
    bool Has(Cell c, Digit d) const { return (candidates_[c] & DigitBit(d)) != 0; }

    // The cells of house h that hold d as a candidate: bit i for the house's i-th cell.
    std::uint16_t Positions(House h, Digit d) const { return positions_[h * 9 + d - 1]; }
    // The number of blank cells of house h.
    int Blanks(House h) const { return blanks_[h]; }

    // Puts d in c, clears c's candidates and removes d from the candidates of c's peers.
    void Place(Cell c, Digit d);
    // Removes candidate d from c (nothing when it is not there).
    void Remove(Cell c, Digit d)
    {
        if (Has(c, d)) {
            candidates_[c] = static_cast<Digits>(candidates_[c] & ~DigitBit(d));
            const Geometry& geometry = Geometry::Get();
            for (int k = 0; k < 3; ++k) {
                std::uint16_t& positions = positions_[geometry.cellHouses[c][k] * 9 + d - 1];
                positions = static_cast<std::uint16_t>(positions & ~(1U << geometry.indexInHouse[c][k]));
            }
        }
    }

    // True when every cell holds a digit.
    bool Full() const;
    // The grid as a board (blanks 0).
    Sudoku::Board ToBoard() const;

    bool operator==(const CandidateGrid& other) const;

private:
    nurvo::fixed_size_array<CELL_COUNT, Digit, 0> values_;
    nurvo::fixed_size_array<CELL_COUNT, Digits, 0> candidates_;
    nurvo::fixed_size_array<HOUSE_COUNT * 9, std::uint16_t, 0> positions_;
    nurvo::fixed_size_array<HOUSE_COUNT, std::uint8_t, 0> blanks_;
};

}  // namespace rating

#endif
