// Singles and intersections, the first producers of the rating scale: hidden
// single (full house first), direct pointing and claiming, naked single,
// pointing and claiming. Each is a scanning producer with the signature and
// contract of rating/hint.h.
#ifndef RATING_SINGLES_H
#define RATING_SINGLES_H

#include "cancellation.h"
#include "rating/grid.h"
#include "rating/hint.h"

namespace rating {

// A digit with one place left in a house: 1.0 when the house has one blank
// cell, else 1.2 in a box, 1.5 in a row or column.
bool FindHiddenSingle(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// A pointing (1.7) or claiming (1.9) that leaves a digit one place in a
// parallel house: places that digit, applies no removal.
bool FindDirectIntersection(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// A cell with one candidate left (2.3).
bool FindNakedSingle(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// A digit of a box confined to one line (pointing, 2.6) or of a line to one
// box (claiming, 2.8), removed from the rest of the second house.
bool FindIntersection(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());

}  // namespace rating

#endif
