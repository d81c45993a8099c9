// Wings of the rating scale, each a scanning producer with the signature and
// contract of rating/hint.h: a pivot cell and two bivalue wings among its
// peers that together force a digit z into one of the wings.
#ifndef RATING_WINGS_H
#define RATING_WINGS_H

#include "cancellation.h"
#include "rating/grid.h"
#include "rating/hint.h"

namespace rating {

// Pivot {x,y}, wings {x,z} and {y,z}: z leaves every cell seeing both wings (4.2).
bool FindXYWing(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// Pivot {x,y,z}, wings {x,z} and {y,z}: z leaves every cell seeing all three (4.4).
bool FindXYZWing(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());

}  // namespace rating

#endif
