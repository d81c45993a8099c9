// Nice loops, AICs, forcing chains and nets of the players' scale. Each is a finder with the signature and contract of
// players/step.h.
#ifndef PLAYERS_TABLING_H
#define PLAYERS_TABLING_H

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"

namespace players {

bool FindNiceLoop(const Board& board, Step& step, const Cancellation& cancel);
bool FindGroupedNiceLoop(const Board& board, Step& step, const Cancellation& cancel);
bool FindForcingChain(const Board& board, Step& step, const Cancellation& cancel);
bool FindForcingNet(const Board& board, Step& step, const Cancellation& cancel);

}  // namespace players

#endif
