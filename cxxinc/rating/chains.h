// The chain producers of the rating scale, each a sorting producer: it
// collects every chain hint of its family, sorts them by difficulty, then
// complexity, then kind, then discovery order, and reports the first.
//
// A hint's text writes the chain node by node: a node is rRcC=d (the cell
// holds d) or rRcC<>d (it does not); " -> " leads from a node to the node it
// implies. A cycle ends on the node it starts from, then " => " and its
// removals as "off" nodes separated by ", ". A forcing chain ends with
// " => " and its conclusion; one with several branches (a contradiction's
// two, a cell's candidates, a region's positions) writes each branch from
// its assumption, separated by "; ". Where a node follows from several
// (dynamic chains), the line through its first cause is written.
#ifndef RATING_CHAINS_H
#define RATING_CHAINS_H

#include "cancellation.h"
#include "rating/grid.h"
#include "rating/hint.h"

namespace rating {

// X, Y and XY cycles and forcing chains on a fixed grid (base 6.5 to 7.0).
bool FindStaticChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// Nishio forcing chains: contradictions by house links alone (base 7.5).
bool FindNishioChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// Cell and region forcing chains on a fixed grid (base 8.0).
bool FindMultipleChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// Dynamic contradiction, double, cell and region forcing chains (base 8.5).
bool FindDynamicChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// Dynamic chains helped by pointing, claiming, pairs and X-Wings (base 9.0).
bool FindDynamicPlusChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// Dynamic chains helped also by static, then multiple chains (levels 2 and 3, base 9.5 and 10.0).
bool FindNestedChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());
// Dynamic chains helped also by dynamic, then nested chains (levels 4 and 5, base 10.5 and 11.0).
bool FindDeepNestedChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation());

}  // namespace rating

#endif
