// Sue de Coq of the players' scale, a finder with the signature and contract
// of players/step.h. It returns the first that eliminates something of: rows
// then columns, each with the boxes it crosses; two or three blank cells C of
// the intersection (each pair, then the triples extending it) holding at
// least two digits D more than cells; then line sets and box sets grown
// depth first in cell order. Eliminations: the box part, then the line part,
// cells ascending; the box part spares the box set and C but not a cell of
// the line set in the box.
#ifndef PLAYERS_SUE_DE_COQ_H
#define PLAYERS_SUE_DE_COQ_H

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"

namespace players {

bool FindSueDeCoq(const Board& board, Step& step, const Cancellation& cancel);

}  // namespace players

#endif
