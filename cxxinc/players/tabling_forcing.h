// Forcing chains and nets: what the tables of a grouped graph (chains) or of a
// net graph (nets) prove.
//
// Contradictions, for each candidate (cell * 10 + digit ascending) its "on"
// table, then its "off" table: (1) the premise implies its opposite; (2) a
// candidate is both on and off; (3) two digits are on in one cell; (4) a digit
// is on twice in a row, column or box; (5) a blank cell has every candidate
// off; (6) a row, column or box has the digit off in every cell allowing it
// (no peer holds it as its value): a unit with a cell that allows the digit
// but lost it as a candidate never counts, as the reference counts them.
// A contradiction of "d on" removes d, of "d off" places d.
// Verities, in this order: for each candidate, what its "on" and "off" tables
// both imply; for each blank cell (ascending), what the "on" tables of all its
// digits imply; for each row, then column, then box, and digit, what the "on"
// tables of all the unit's cells holding the digit imply. An implied "on"
// places, an implied "off" removes.
//
// Each conclusion is a step of one placement or one elimination. Steps of one
// key (the elimination; or the kind and the placement) are one: the first
// found, with the proof of a later one when that is strictly shorter. A
// proof's length is the number of nodes of its routes; for nets only proofs
// that branch (some entry forced by several reasons) count. The first step in
// the tabling order (CompareTabling) is the answer; only the steps that can
// come first are built: the sets of the tables (tabling_closure.h) show every
// conclusion, and the tables of the first ones are expanded for their proofs.
#ifndef PLAYERS_TABLING_FORCING_H
#define PLAYERS_TABLING_FORCING_H

#include "cancellation.h"
#include "players/step.h"
#include "players/tabling_graph.h"

namespace players {
namespace tabling {

// The tabling order: negative when a comes first, 0 when neither does,
// positive when b does.
//   1. steps that place come before steps that only remove;
//   2. placing: more placements first; two steps not alike (another kind or
//      other cells) by the smaller sum of the placed cells, b first on equal
//      sums (as the reference answers); alike, the shorter chain;
//   3. removing: more eliminations first; not alike (another kind or other
//      eliminations) by the eliminations in their order, each as
//      cell * 10 + digit, the smaller first; then the shorter chain.
int CompareTabling(const Step& a, const Step& b);

// The forcing chain (grouped graph) or net (net graph) that comes first, with
// its text, chain and pattern; false when the tables prove nothing.
bool FindForcing(const Graph& graph, const Cancellation& cancel, Step& step);

}  // namespace tabling
}  // namespace players

#endif
