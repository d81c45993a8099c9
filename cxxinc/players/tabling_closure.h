// Every table of a graph as a set: the nodes its premise reaches through the
// direct lists (tabling_graph.h). A table that would hold no more than
// TABLE_CAPACITY entries holds exactly this set (in an order only
// tabling_table.h knows); a larger one is cut, and only a Table says which
// entries it keeps.
//
// The sets come from the graph's strongly connected components (every node of
// one reaches the same nodes), each the union of its own nodes and its
// successors' sets, components taken successors first.
//
// Nodes are renumbered densely: the candidates by digit, then cell (k = 0 ..
// K - 1), "off" at k, "on" at STRIDE + k (STRIDE = K rounded up to 64), then
// the groups, "off" at 2 * STRIDE + g and "on" after all "off" groups; so a
// digit's candidates in one state are a run of bits.
// A Closures value owns its sets; it keeps no reference to the graph. Every
// node asked about (but Dense's) must be a node of the graph.
#ifndef PLAYERS_TABLING_CLOSURE_H
#define PLAYERS_TABLING_CLOSURE_H

#include <cstdint>
#include <vector>

#include "bounded-array"
#include "players/tabling_graph.h"

namespace players {
namespace tabling {

class Closures {
public:
    explicit Closures(const Graph& graph);

    // The dense number of n, -1 for a node of no candidate or group.
    int Dense(Node n) const { return dense_[n] == NONE ? -1 : dense_[n]; }
    Node NodeAt(int dense) const { return nodes_[static_cast<std::size_t>(dense)]; }
    int Words() const { return words_; }
    // The words holding candidate nodes: "off" ones in the first half, "on"
    // ones in the second, a candidate's two states a half apart.
    int CandidateWords() const { return 2 * stride_ / 64; }
    // The set reached from n (n included), and its size; the size is 0 for
    // every set when the graph has no more nodes than a table can hold.
    const std::uint64_t* Of(Node n) const
    {
        return sets_.data() + static_cast<std::size_t>(component_[static_cast<std::size_t>(dense_[n])]) * words_;
    }
    // The strongly connected component of n: successors' numbers are smaller.
    int ComponentOf(Node n) const { return component_[static_cast<std::size_t>(dense_[n])]; }
    int SizeOf(Node n) const
    {
        return sizes_[static_cast<std::size_t>(component_[static_cast<std::size_t>(dense_[n])])];
    }
    bool Reaches(Node from, Node to) const
    {
        const int d = dense_[to];
        return d != NONE && (Of(from)[d / 64] >> (d % 64) & 1U) != 0;
    }
    // Calls visit(cell) for the cells, ascending, where the set holds digit d
    // in the given state.
    template <typename Visit>
    void ForEachIn(const std::uint64_t* set, Digit d, bool on, Visit visit) const
    {
        const int first = (on ? stride_ : 0) + digitStart_[d];
        const int end = first + digitStart_[d + 1] - digitStart_[d];
        for (int w = first / 64; w * 64 < end; ++w) {
            std::uint64_t bits = set[w];
            if (w == first / 64) {
                bits &= ~std::uint64_t{0} << (first % 64);
            }
            if ((w + 1) * 64 > end) {
                bits &= ~(~std::uint64_t{0} << (end % 64));
            }
            for (; bits != 0; bits &= bits - 1) {
                visit(NodeCell(
                    nodes_[static_cast<std::size_t>(w) * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))]));
            }
        }
    }
    // Calls visit(cell, digit) for every candidate node of the set in the
    // given state (by digit, then cell), or, when outside, for every one the
    // set lacks.
    template <typename Visit>
    void ForEachCandidate(const std::uint64_t* set, bool on, bool outside, Visit visit) const
    {
        const int first = on ? stride_ / 64 : 0;
        const std::uint64_t flip = outside ? ~std::uint64_t{0} : 0;
        for (int w = 0; w < stride_ / 64; ++w) {
            for (std::uint64_t bits = (set[first + w] ^ flip) & valid_[static_cast<std::size_t>(w)]; bits != 0;
                 bits &= bits - 1) {
                const std::size_t k =
                    static_cast<std::size_t>(w) * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
                visit(cellOf_[k], digitOf_[k]);
            }
        }
    }

private:
    static constexpr std::uint16_t NONE = 0xFFFF;
    void Number(const Graph& graph);
    void Components();

    int words_ = 0;
    int stride_ = 0;
    int candidates_ = 0;
    // The first dense number of each digit's candidates (digit 10: K).
    nurvo::fixed_size_array<11, int, 0> digitStart_;
    // Per candidate k, its cell and digit; per word of a state's half, the
    // bits of candidates.
    std::vector<Cell> cellOf_;
    std::vector<Digit> digitOf_;
    std::vector<std::uint64_t> valid_;
    nurvo::fixed_size_array<NODE_COUNT, std::uint16_t, 0> dense_;
    std::vector<Node> nodes_;
    // Per dense node its direct list, densely.
    std::vector<std::uint32_t> start_;
    std::vector<std::uint16_t> targets_;
    std::vector<int> component_;
    std::vector<std::uint64_t> sets_;
    std::vector<int> sizes_;
};

}  // namespace tabling
}  // namespace players

#endif
