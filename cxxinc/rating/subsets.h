// Naked and hidden subsets of the rating scale, each a scanning producer with
// the signature and contract of rating/hint.h: the direct hidden pair and
// triplet (placements only), naked and hidden pairs, triplets and quads.
#ifndef RATING_SUBSETS_H
#define RATING_SUBSETS_H

#include "cancellation.h"
#include "rating/grid.h"
#include "rating/hint.h"

namespace rating {

// A hidden pair (2.0) or triplet (2.5) that leaves another digit of its house
// one place: places that digit, applies no removal.
bool FindDirectHiddenPair(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
bool FindDirectHiddenTriplet(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// n cells of a house holding n digits between them (3.0, 3.6, 5.0).
bool FindNakedPair(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
bool FindNakedTriplet(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
bool FindNakedQuad(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// n digits of a house confined to n cells (3.4, 4.0, 5.4).
bool FindHiddenPair(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
bool FindHiddenTriplet(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
bool FindHiddenQuad(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());

}  // namespace rating

#endif
