// Where a static chain search can arrive, found before it runs. A search
// alternates weak links ("on" -> "off") and strong links ("off" -> "on"), so
// past its start it only ever reaches "on" nodes of strong candidates: those
// with a strong link in the pass. Their "on" nodes form a small graph,
//
//   b -> c   when b has a weak link to some strong candidate a and a a strong link to c,
//
// and what each leads to in it (Reachability) tells whether a search from a
// start can close a cycle, reach the start's twin from "on" (a removal), or
// reach it from "off" (a placement). A "no" is certain; a "may" is not.
//
//   strong_     by digit: the cells where the digit is a strong candidate
//   vertex_     by candidate (cell * 9 + digit - 1): its vertex, or -1
//   after_      by vertex a: the vertices reached past a strong link from
//               "off" a, as a row of reach_'s words
//
// Owns its tables; rebuilt for each pass, allocating only while they grow.
#ifndef RATING_CHAINS_ARRIVAL_H
#define RATING_CHAINS_ARRIVAL_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rating/chains_links.h"
#include "rating/chains_reach.h"

namespace rating {
namespace chains {

class ArrivalFilter {
public:
    // strongLinks: by candidate, the strong links of its "off" node in the
    // pass (read for the candidates of grid); cellRule: the pass's weak links
    // include the cell's other candidates. Both are read again by the queries.
    void Build(const CandidateGrid& grid, bool cellRule, const StrongLinks* strongLinks);

    // Where a search from a start may arrive; false is certain.
    struct Arrival {
        // From "on": at a cycle of four links or more back to it.
        bool cycle;
        // From "on": at its twin.
        bool removal;
        // From "off": at its twin.
        bool placement;
    };
    Arrival Query(Node on) const;

private:
    // A set of vertices: bit v for vertex v, read up to reach_.Words() words.
    struct Row {
        std::uint64_t words[(CELL_COUNT * 9 + 63) / 64] = {};

        void Add(int vertex) { words[vertex / 64] |= std::uint64_t{1} << (vertex % 64); }
        void Remove(int vertex) { words[vertex / 64] &= ~(std::uint64_t{1} << (vertex % 64)); }
        void Or(const std::uint64_t* other, std::size_t count)
        {
            for (std::size_t w = 0; w < count; ++w) {
                words[w] |= other[w];
            }
        }
        bool Meets(const Row& other, std::size_t count) const
        {
            std::uint64_t common = 0;
            for (std::size_t w = 0; w < count; ++w) {
                common |= words[w] & other.words[w];
            }
            return common != 0;
        }
    };

    int VertexOf(Cell cell, Digit digit) const { return vertex_.data()[cell * 9 + digit - 1]; }
    // Calls visit(cell, digit) for each strong candidate candidate (cell,
    // digit) has a weak link to.
    template <typename Visit>
    void ForEachStrongPeer(Cell cell, Digit digit, Visit visit) const;
    // The vertices of the strong candidates (cell, digit) has a weak link to.
    Row PeerRow(Cell cell, Digit digit) const;
    // True when candidate is the other end of a strong link of candidate of.
    bool IsStrongEnd(int candidate, int of) const;

    const CandidateGrid* grid_ = nullptr;
    const StrongLinks* strongLinks_ = nullptr;
    bool cellRule_ = false;
    nurvo::fixed_size_array<10, CellSet, 0> strong_;
    nurvo::fixed_size_array<CELL_COUNT * 9, std::int16_t, 0> vertex_;
    Reachability reach_;
    std::vector<std::uint64_t> after_;
};

}  // namespace chains
}  // namespace rating

#endif
