// Simple and multi colours of the players' scale. Each is a finder with the signature and contract of
// players/step.h.
#ifndef PLAYERS_COLOURING_H
#define PLAYERS_COLOURING_H

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"

namespace players {

bool FindSimpleColors(const Board& board, Step& step, const Cancellation& cancel);
bool FindMultiColors(const Board& board, Step& step, const Cancellation& cancel);

}  // namespace players

#endif
