// Wings and the bivalue universal grave of the players' scale. Each is a finder with the signature and contract of
// players/step.h.
#ifndef PLAYERS_WINGS_H
#define PLAYERS_WINGS_H

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"

namespace players {

bool FindWWing(const Board& board, Step& step, const Cancellation& cancel);
bool FindXYWing(const Board& board, Step& step, const Cancellation& cancel);
bool FindXYZWing(const Board& board, Step& step, const Cancellation& cancel);
bool FindBugPlusOne(const Board& board, Step& step, const Cancellation& cancel);

}  // namespace players

#endif
