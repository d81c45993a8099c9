// Basic fish of the rating scale, each a scanning producer with the signature
// and contract of rating/hint.h: a digit whose places in n columns (then n
// rows) lie in n rows (columns) is removed from the rest of those.
#ifndef RATING_FISH_H
#define RATING_FISH_H

#include "cancellation.h"
#include "rating/grid.h"
#include "rating/hint.h"

namespace rating {

bool FindXWing(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());      // 3.2
bool FindSwordfish(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());  // 3.8
bool FindJellyfish(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());  // 5.2

}  // namespace rating

#endif
