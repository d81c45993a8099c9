// Single-digit patterns of the players' scale: skyscraper, 2-string kite, empty rectangle. Each is a finder with the
// signature and contract of players/step.h and returns the first instance in its scan order:
//
//   skyscraper: two rows holding the digit twice each, digits ascending, pairs of rows ascending; then the same
//     with columns; one end of each line aligned with the other's; the digit leaves the cells seeing both other
//     ends, ascending;
//   2-string kite: digits ascending; a row pair and a column pair of the digit (rows outer, columns inner, each
//     ascending) with one end of each, distinct, in one box; the digit leaves the cell seeing both other ends;
//   empty rectangle: digits ascending, boxes ascending; a box whose three to five cells of the digit lie in one
//     row and one column of it (crossings row-major), each line with a cell off the crossing; a column's conjugate
//     pair from that row (then a row's from that column) outside the box; the digit leaves the cell where the
//     pair's far end meets the other line.
#ifndef PLAYERS_SINGLE_DIGIT_H
#define PLAYERS_SINGLE_DIGIT_H

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"

namespace players {

bool FindSkyscraper(const Board& board, Step& step, const Cancellation& cancel);
bool FindTwoStringKite(const Board& board, Step& step, const Cancellation& cancel);
bool FindEmptyRectangle(const Board& board, Step& step, const Cancellation& cancel);

}  // namespace players

#endif
