// Aligned exclusion of the rating scale, with the signature and contract of
// rating/hint.h: a candidate of two (three) cells is removed when every
// combination of digits it would take part in empties a common peer or repeats
// a digit in a house.
#ifndef RATING_EXCLUSION_H
#define RATING_EXCLUSION_H

#include "cancellation.h"
#include "rating/grid.h"
#include "rating/hint.h"

namespace rating {

// Two cells and their common bivalue peers (6.2).
bool FindAlignedPairExclusion(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// Three cells and their common peers of two or three candidates (7.5).
bool FindAlignedTripletExclusion(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());

}  // namespace rating

#endif
