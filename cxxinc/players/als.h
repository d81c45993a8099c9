// Almost locked sets of the players' scale: the XZ rule, the XY-wing and chains. Each is a finder with the signature
// and contract of players/step.h.
#ifndef PLAYERS_ALS_H
#define PLAYERS_ALS_H

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"

namespace players {

bool FindAlsXZ(const Board& board, Step& step, const Cancellation& cancel);
bool FindAlsXYWing(const Board& board, Step& step, const Cancellation& cancel);
bool FindAlsChain(const Board& board, Step& step, const Cancellation& cancel);

}  // namespace players

#endif
