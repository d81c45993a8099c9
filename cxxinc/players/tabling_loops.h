// Nice loops and AICs on the tables of a plain or grouped graph.
//
// Order: every candidate's "on" table (cell * 10 + digit ascending), then every
// "off" table, looking for loops: entries of a candidate node in the premise's
// cell; then every "off" table again for AICs: "on" candidate nodes of other
// cells. A chain is the route of the closing entry; it is dropped when its
// distance is at most 2, when it is a loop whose first link stays in the
// start cell, or when it comes back to a cell it has left (a lasso; a group
// counts as its first cell, and a loop may pass its start cell). With
// premise d in cell s (first link strong from "d off", weak from "d on") and
// the closing entry e in s:
//   d on leads to d off, or to e on:  discontinuous, s loses d;
//   d off leads to d on:              discontinuous, s loses every other digit;
//   d off leads to e off:             discontinuous, s loses e;
//   continuous otherwise when both links are weak, s is bivalue and e != d;
//   both strong and e != d; or one of each and e == d: every cell entered and
//   left by strong links (s when both ends are) loses its other digits, and
//   every weak link between two cells removes its digit from the cells that
//   see both ends and are not in the chain.
// An AIC "d off" in s to "e on" in t: e == d removes d from the cells seeing
// both ends, when there are at least two; e != d, t seeing s, s holding e and
// t holding d: s loses e and t loses d.
//
// One step per elimination set: the first found, and later ones that are
// shorter than the last kept of their set. The eliminations are sorted by
// digit, then cell; chainLength is the number of nodes (a group counts one).
//
// Only the steps that can come first in the standard order are built: the
// tables' sets (tabling_closure.h) show every loop and AIC with its
// eliminations but for continuous loops, whose eliminations follow the
// route; those tables, and tables cut by the capacity, are expanded. The
// others are expanded only to check the routes of the steps with the most
// eliminations and the smallest index sum, then of the next rank, until
// one holds.
#ifndef PLAYERS_TABLING_LOOPS_H
#define PLAYERS_TABLING_LOOPS_H

#include <vector>

#include "cancellation.h"
#include "players/step.h"
#include "players/tabling_table.h"

namespace players {
namespace tabling {

// A step with the route it rests on. A plain value.
struct Found {
    Step step;
    Route route;
};

// Appends to found, in the order above, the nice loops and AICs of graph that
// have the most eliminations and, of those, the smallest index sum; kind,
// eliminations and chainLength set. Nothing when there is none.
void FindLoops(const Graph& graph, const Cancellation& cancel, std::vector<Found>& found);

}  // namespace tabling
}  // namespace players

#endif
