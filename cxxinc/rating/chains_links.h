// The links every chain search follows, and the deleted candidates a node
// reached by a link rests on. Functions of their arguments only.
//
//   weak   "on" -> "off": the cell's other candidates (cell rule, digits
//          ascending), then the digit's other positions in the box, the rest
//          of the row, the rest of the column (house rule, always);
//   strong "off" -> "on": the other candidate of a bivalue cell (cell rule),
//          then for box, row, column the digit's other position where it has
//          two (house rule); each "on" node listed once.
//
// A link's cause names the rule: CAUSE_CELL, CAUSE_WEAK_HOUSE, or the house
// (0..26) of a strong house link.
#ifndef RATING_CHAINS_LINKS_H
#define RATING_CHAINS_LINKS_H

#include <cstdint>

#include "rating/chains_nodes.h"

namespace rating {
namespace chains {

struct Link {
    Node node;
    std::uint8_t cause;
};
static_assert(sizeof(Link) == 4, "a link list of 28 fits in under two cache lines");

// The most strong links an "off" node has: its cell and its three houses.
constexpr int MAX_STRONG_LINKS = 4;
// The most weak links an "on" node has: eight other digits and 20 peers.
constexpr int MAX_WEAK_LINKS = 8 + PEER_COUNT;

// Up to N links, in link order. A plain value.
template <int N>
struct LinkList {
    int count = 0;
    nurvo::fixed_size_array<N, Link, 0> links;
};
typedef LinkList<MAX_WEAK_LINKS> WeakLinks;
typedef LinkList<MAX_STRONG_LINKS> StrongLinks;

// Which rules a search follows.
struct LinkRules {
    bool cell = true;
    // Strong house links (weak house links are always followed).
    bool house = true;
};

// True when exactly two bits of bits are set (a bivalue cell, a conjugate pair).
constexpr bool TwoBits(unsigned bits)
{
    const unsigned rest = bits & (bits - 1U);
    return rest != 0 && (rest & (rest - 1U)) == 0;
}
static_assert(TwoBits(0x101) && !TwoBits(0x100) && !TwoBits(0x111) && !TwoBits(0), "exactly two bits");

// Calls visit(peer) for every peer of c holding candidate d, in peer order:
// its box (index order), then the rest of its row, then the rest of its column.
template <typename Visit>
inline void ForEachPeerWith(const CandidateGrid& grid, Cell c, Digit d, Visit visit)
{
    const Geometry& geometry = Geometry::Get();
    const House* houses = geometry.cellHouses[c].data();
    const std::uint8_t* index = geometry.indexInHouse[c].data();
    // The row and the column without the cells of c's box.
    const unsigned others[3] = {1U << index[0], 7U << (index[1] / 3 * 3), 7U << (index[2] / 3 * 3)};
    for (int k = 0; k < 3; ++k) {
        const Cell* cells = geometry.houseCells[houses[k]].data();
        for (unsigned bits = grid.Positions(houses[k], d) & ~others[k]; bits != 0; bits &= bits - 1U) {
            visit(cells[__builtin_ctz(bits)]);
        }
    }
}

// Calls visit(link) for each weak link of on, in link order.
template <typename Visit>
inline void ForEachWeakLink(const CandidateGrid& grid, Node on, LinkRules rules, Visit visit)
{
    const Cell cell = NodeCell(on);
    const Digit digit = NodeDigit(on);
    if (rules.cell) {
        for (unsigned bits = grid.Candidates(cell) & ~DigitBit(digit); bits != 0; bits &= bits - 1U) {
            visit(Link{MakeNode(cell, static_cast<Digit>(__builtin_ctz(bits) + 1), false), CAUSE_CELL});
        }
    }
    ForEachPeerWith(grid, cell, digit, [&](Cell peer) { visit(Link{MakeNode(peer, digit, false), CAUSE_WEAK_HOUSE}); });
}

// The strong links of off, in link order.
inline void FindStrongLinks(const CandidateGrid& grid, Node off, LinkRules rules, StrongLinks& out)
{
    const Geometry& geometry = Geometry::Get();
    Link* links = out.links.data();
    const Cell cell = NodeCell(off);
    const Digit digit = NodeDigit(off);
    int count = 0;
    const Digits candidates = grid.Candidates(cell);
    if (rules.cell && TwoBits(candidates)) {
        const unsigned rest = candidates & ~DigitBit(digit);
        links[count++] = Link{MakeNode(cell, static_cast<Digit>(__builtin_ctz(rest) + 1), true), CAUSE_CELL};
    }
    if (!rules.house) {
        out.count = count;
        return;
    }
    const House* houses = geometry.cellHouses[cell].data();
    const std::uint8_t* index = geometry.indexInHouse[cell].data();
    for (int k = 0; k < 3; ++k) {
        const House house = houses[k];
        const std::uint16_t positions = grid.Positions(house, digit);
        if (!TwoBits(positions)) {
            continue;
        }
        const unsigned rest = positions & ~(1U << index[k]);
        const Node on = MakeNode(geometry.houseCells[house].data()[__builtin_ctz(rest)], digit, true);
        bool listed = false;
        for (int i = 0; i < count; ++i) {
            listed = listed || links[i].node == on;
        }
        if (!listed) {
            links[count++] = Link{on, house};
        }
    }
    out.count = count;
}

// The weak links of on, in link order.
inline void FindWeakLinks(const CandidateGrid& grid, Node on, LinkRules rules, WeakLinks& out)
{
    Link* links = out.links.data();
    int count = 0;
    ForEachWeakLink(grid, on, rules, [&](const Link& link) { links[count++] = link; });
    out.count = count;
}

// Calls visit(off) for each candidate of before that after no longer has and
// that node, reached by cause, rests on: the cell's other digits (ascending)
// for the cell rule, the digit's other positions in the house (index order)
// for a strong house link. Nothing for other causes.
template <typename Visit>
inline void ForEachDeletedPremise(const CandidateGrid& before, const CandidateGrid& after, Node node,
                                  std::uint8_t cause, Visit visit)
{
    const Cell cell = NodeCell(node);
    const Digit digit = NodeDigit(node);
    if (cause == CAUSE_CELL) {
        for (unsigned bits = before.Candidates(cell) & ~after.Candidates(cell); bits != 0; bits &= bits - 1U) {
            visit(MakeNode(cell, static_cast<Digit>(__builtin_ctz(bits) + 1), false));
        }
    } else if (cause < HOUSE_COUNT) {
        const Cell* cells = Geometry::Get().houseCells[cause].data();
        const unsigned deleted = before.Positions(cause, digit) & ~after.Positions(cause, digit);
        for (unsigned bits = deleted; bits != 0; bits &= bits - 1U) {
            visit(MakeNode(cells[__builtin_ctz(bits)], digit, false));
        }
    }
}

}  // namespace chains
}  // namespace rating

#endif
