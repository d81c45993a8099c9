// Sue de Coq of the players' scale. Each is a finder with the signature and contract of
// players/step.h.
#ifndef PLAYERS_SUE_DE_COQ_H
#define PLAYERS_SUE_DE_COQ_H

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"

namespace players {

bool FindSueDeCoq(const Board& board, Step& step, const Cancellation& cancel);

}  // namespace players

#endif
