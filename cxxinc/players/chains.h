// Remote pairs, turbot fish, X- and XY-chains of the players' scale. Each is a finder with the signature and contract
// of players/step.h.
#ifndef PLAYERS_CHAINS_H
#define PLAYERS_CHAINS_H

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"

namespace players {

bool FindRemotePair(const Board& board, Step& step, const Cancellation& cancel);
bool FindTurbotFish(const Board& board, Step& step, const Cancellation& cancel);
bool FindXChain(const Board& board, Step& step, const Cancellation& cancel);
bool FindXYChain(const Board& board, Step& step, const Cancellation& cancel);

}  // namespace players

#endif
