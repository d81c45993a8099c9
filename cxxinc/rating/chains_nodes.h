// The nodes chains are made of and the sets of them. A node is a candidate
// (cell, digit) in one of two states: on (the cell holds the digit) or off (it
// does not). Nodes are numbered 0..1457: (cell * 9 + digit - 1) * 2, plus 1 for on.
#ifndef RATING_CHAINS_NODES_H
#define RATING_CHAINS_NODES_H

#include <cstdint>

#include "bounded-array"
#include "rating/grid.h"

namespace rating {
namespace chains {

typedef std::uint16_t Node;

constexpr int NODE_COUNT = CELL_COUNT * 9 * 2;

constexpr Node MakeNode(Cell c, Digit d, bool on)
{
    return static_cast<Node>((c * 9 + d - 1) * 2 + (on ? 1 : 0));
}
constexpr Cell NodeCell(Node n)
{
    return static_cast<Cell>(n / 18);
}
constexpr Digit NodeDigit(Node n)
{
    return static_cast<Digit>(n / 2 % 9 + 1);
}
constexpr bool IsOn(Node n)
{
    return (n & 1U) != 0;
}
// The same candidate in the other state.
constexpr Node Twin(Node n)
{
    return static_cast<Node>(n ^ 1U);
}

static_assert(MakeNode(80, 9, true) == NODE_COUNT - 1, "nodes fill 0..NODE_COUNT - 1");
static_assert(NodeCell(MakeNode(40, 7, false)) == 40 && NodeDigit(MakeNode(40, 7, false)) == 7,
              "a node keeps its cell and digit");

// The number of bits set in a 9-bit value (a cell's candidates, a digit's
// positions in a house), by table: the engine is built for any x86-64.
struct NineBitCounts {
    std::uint8_t counts[512];
    constexpr NineBitCounts() : counts{}
    {
        for (int value = 1; value < 512; ++value) {
            counts[value] = static_cast<std::uint8_t>(counts[value >> 1] + (value & 1));
        }
    }
};
inline constexpr NineBitCounts NINE_BIT_COUNTS{};
inline int CountBits(unsigned nineBits)
{
    return NINE_BIT_COUNTS.counts[nineBits & 0x1FFU];
}

// The k-th house of cell c (0 box, 1 row, 2 column), c's index in it, and
// the i-th cell of house h: the geometry's tables by arithmetic.
constexpr House HouseOf(Cell c, int k)
{
    return static_cast<House>(k == 0 ? BoxOf(c) : k == 1 ? 9 + RowOf(c) : 18 + ColumnOf(c));
}
constexpr int IndexInHouse(Cell c, int k)
{
    return k == 0 ? RowOf(c) % 3 * 3 + ColumnOf(c) % 3 : k == 1 ? ColumnOf(c) : RowOf(c);
}
constexpr Cell CellOfHouse(House h, int i)
{
    return static_cast<Cell>(h < 9    ? (h / 3 * 3 + i / 3) * 9 + h % 3 * 3 + i % 3
                             : h < 18 ? (h - 9) * 9 + i
                                      : i * 9 + h - 18);
}
static_assert(HouseOf(40, 0) == 4 && HouseOf(40, 1) == 13 && HouseOf(41, 2) == 23, "houses of a cell");
static_assert(IndexInHouse(41, 0) == 5 && CellOfHouse(4, 5) == 41 && CellOfHouse(23, 4) == 41, "cells of a house");

// Calls visit(peer) for every peer of c holding candidate d, in peer order:
// its box (index order), then the rest of its row, then the rest of its column.
template <typename Visit>
inline void ForEachPeerWith(const CandidateGrid& grid, Cell c, Digit d, Visit visit)
{
    const int row = RowOf(c);
    const int column = ColumnOf(c);
    const int box = BoxOf(c);
    const unsigned inBox = grid.Positions(static_cast<House>(box), d) & ~(1U << (row % 3 * 3 + column % 3));
    const unsigned inRow = grid.Positions(static_cast<House>(9 + row), d) & ~(7U << (column / 3 * 3));
    const unsigned inColumn = grid.Positions(static_cast<House>(18 + column), d) & ~(7U << (row / 3 * 3));
    for (unsigned bits = inBox; bits != 0; bits &= bits - 1U) {
        const int i = __builtin_ctz(bits);
        visit(static_cast<Cell>((box / 3 * 3 + i / 3) * 9 + box % 3 * 3 + i % 3));
    }
    for (unsigned bits = inRow; bits != 0; bits &= bits - 1U) {
        visit(static_cast<Cell>(row * 9 + __builtin_ctz(bits)));
    }
    for (unsigned bits = inColumn; bits != 0; bits &= bits - 1U) {
        visit(static_cast<Cell>(__builtin_ctz(bits) * 9 + column));
    }
}

// A set of nodes: one bit each. A plain value.
class NodeSet {
public:
    bool Contains(Node n) const { return (words_[n / 64] >> (n % 64) & 1U) != 0; }
    void Add(Node n) { words_[n / 64] |= std::uint64_t{1} << (n % 64); }
    void Clear() { words_.fill(0); }

private:
    static constexpr int WORDS = (NODE_COUNT + 63) / 64;
    nurvo::fixed_size_array<WORDS, std::uint64_t, 0> words_;
};

// How a node was derived; a house rule is named by its house (0..26).
enum Cause : std::uint8_t {
    CAUSE_CELL = HOUSE_COUNT,  // the cell's other candidate (on) or its one digit (off)
    CAUSE_WEAK_HOUSE,          // the digit once in each house (off)
    CAUSE_ADVANCED,            // a pattern or a nested chain on the changed grid (off)
    CAUSE_ASSUMED,             // the start of a search
};

// The kinds of chain hints, in their order among hints of equal difficulty and complexity.
enum class ChainKind : std::uint8_t {
    DoubleForcing = 1,
    XChain = 2,
    YCycle = 3,
    XYChain = 4,
    CellForcing = 5,
    RegionForcing = 6,
    Contradiction = 7,
};

// The difficulty added for a chain of the given complexity (distinct nodes):
// 0.1 for each threshold 4, 6, 8, 12, 16, 24, ... that complexity - 2
// exceeds, summed in doubles as the scale sums it.
double LengthIncrement(int complexity);

}  // namespace chains
}  // namespace rating

#endif
