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

    // False when no cycle of at least four links through on can be found from it.
    bool MayCloseCycle(Node on);
    // False when on does not lead to its twin.
    bool MayRemove(Node on);
    // False when off does not lead to its twin.
    bool MayPlace(Node off) const;

private:
    int VertexOf(Cell cell, Digit digit) const { return vertex_.data()[cell * 9 + digit - 1]; }
    // Calls visit(cell, digit) for each strong candidate candidate (cell,
    // digit) has a weak link to.
    template <typename Visit>
    void ForEachStrongPeer(Cell cell, Digit digit, Visit visit) const;
    // Into reached_: the vertices reached from "on" (cell, digit) past its
    // first strong link, leaving it by any strong candidate but skipped (a
    // candidate index, or -1), and never arriving at the start again.
    void CollectFrom(Cell cell, Digit digit, int skipped);
    // True when reached_ holds a strong candidate other than except (a
    // candidate index) with a weak link to (cell, digit).
    bool ReachedNextTo(Cell cell, Digit digit, int except) const;

    const CandidateGrid* grid_ = nullptr;
    const StrongLinks* strongLinks_ = nullptr;
    bool cellRule_ = false;
    nurvo::fixed_size_array<10, CellSet, 0> strong_;
    nurvo::fixed_size_array<CELL_COUNT * 9, std::int16_t, 0> vertex_;
    Reachability reach_;
    std::vector<std::uint64_t> after_;
    std::vector<std::uint64_t> reached_;
};

}  // namespace chains
}  // namespace rating

#endif
