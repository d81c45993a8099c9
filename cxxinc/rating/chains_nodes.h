// The nodes chains are made of and the sets of them. A node is a candidate
// (cell, digit) in one of two states: on (the cell holds the digit) or off (it
// does not). Nodes are numbered by candidate, the state in the lowest bit:
//
//   node = (cell * 9 + digit - 1) * 2 + on        cell 0..80 row-major, digit 1..9
//
//   cell 0:  r1c1<>1 r1c1=1 | r1c1<>2 r1c1=2 | ... | r1c1<>9 r1c1=9     nodes 0..17
//   cell 1:  r1c2<>1 r1c2=1 | ...                                       nodes 18..35
//   ...
//   cell 80: ...                            r9c9<>9 r9c9=9              nodes 1440..1457
//
// so node / 2 is the candidate (the index of per-candidate tables), node ^ 1
// its twin, and a NodeSet is 1458 bits, two per candidate.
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

// A set of nodes: one bit each. A plain value.
class NodeSet {
public:
    // n < NODE_COUNT, as every node is: the words are read unchecked.
    bool Contains(Node n) const { return (words_.data()[n / 64] >> (n % 64) & 1U) != 0; }
    void Add(Node n) { words_.data()[n / 64] |= std::uint64_t{1} << (n % 64); }
    void Clear() { words_.fill(0); }
    // Keeps only the nodes other holds too.
    void Intersect(const NodeSet& other)
    {
        for (int w = 0; w < WORDS; ++w) {
            words_.data()[w] &= other.words_.data()[w];
        }
    }
    bool Empty() const
    {
        std::uint64_t any = 0;
        for (int w = 0; w < WORDS; ++w) {
            any |= words_.data()[w];
        }
        return any == 0;
    }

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
