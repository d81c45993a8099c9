// Which vertices of a small directed graph lead to which: its strongly
// connected components (vertices that lead to each other) and, for each
// vertex, the set of vertices it leads to, itself included.
//
//   edgeStart_/edges_  the graph, vertex after vertex (CSR)
//   component_         by vertex: its component, numbered as each is
//                      completed, so a component leads only to itself and
//                      to components of lower numbers
//   rows_              by component: Words() words, bit k for vertex k reached
//
// Owns its tables; rebuilt for each graph, allocating only while they grow.
#ifndef RATING_CHAINS_REACH_H
#define RATING_CHAINS_REACH_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rating {
namespace chains {

class Reachability {
public:
    // Starts a graph of count vertices (0..count - 1) without edges.
    void Reset(int count);
    // Adds the edge from -> to; from never below the last edge's from.
    void Link(int from, int to);
    // Finds what each vertex leads to; Reaches and Row hold from then on.
    void Finish();

    // The number of words of a row.
    std::size_t Words() const { return words_; }
    // The vertices from leads to: bit k of the row for vertex k.
    const std::uint64_t* Row(int from) const
    {
        return rows_.data() + static_cast<std::size_t>(component_[static_cast<std::size_t>(from)]) * words_;
    }
    bool Reaches(int from, int to) const { return (Row(from)[to / 64] >> (to % 64) & 1U) != 0; }

private:
    void FindComponents();
    void FindRows();

    int count_ = 0;
    std::vector<std::uint32_t> edgeStart_;
    std::vector<std::int32_t> edges_;
    std::vector<std::int32_t> component_;
    int componentCount_ = 0;
    // The vertices in order of their components.
    std::vector<std::int32_t> byComponent_;
    std::vector<std::uint32_t> componentStart_;
    std::size_t words_ = 0;
    std::vector<std::uint64_t> rows_;
    // Tarjan's search: visit order (-1 before the visit), lowest order
    // reached, the vertices of components not yet completed, the path.
    std::vector<std::int32_t> order_;
    std::vector<std::int32_t> low_;
    std::vector<std::int32_t> open_;
    std::vector<std::uint8_t> isOpen_;
    struct Frame {
        std::int32_t vertex;
        std::uint32_t nextEdge;
    };
    std::vector<Frame> frames_;
};

}  // namespace chains
}  // namespace rating

#endif
