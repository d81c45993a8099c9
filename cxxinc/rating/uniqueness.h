// Uniqueness techniques of the rating scale, with the signature and contract
// of rating/hint.h: they assume the puzzle has one solution and remove the
// candidates that would allow a second one.
#ifndef RATING_UNIQUENESS_H
#define RATING_UNIQUENESS_H

#include "cancellation.h"
#include "rating/grid.h"
#include "rating/hint.h"

namespace rating {

// Unique rectangles and loops of types 1-4 (4.5 and up), a sorting producer:
// every hint is collected, sorted by difficulty then type, the first reported.
bool FindUniqueLoops(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// Bivalue universal grave, types 1-4 (5.6 to 6.2), a scanning producer.
bool FindBug(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());

}  // namespace rating

#endif
