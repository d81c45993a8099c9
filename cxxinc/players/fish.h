// Basic, finned, sashimi and Franken fish of the players' scale. Each is a finder with the signature and contract of
// players/step.h.
#ifndef PLAYERS_FISH_H
#define PLAYERS_FISH_H

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"

namespace players {

bool FindXWing(const Board& board, Step& step, const Cancellation& cancel);
bool FindSwordfish(const Board& board, Step& step, const Cancellation& cancel);
bool FindJellyfish(const Board& board, Step& step, const Cancellation& cancel);
bool FindFinnedXWing(const Board& board, Step& step, const Cancellation& cancel);
bool FindSashimiXWing(const Board& board, Step& step, const Cancellation& cancel);
bool FindFinnedSwordfish(const Board& board, Step& step, const Cancellation& cancel);
bool FindSashimiSwordfish(const Board& board, Step& step, const Cancellation& cancel);
bool FindFinnedJellyfish(const Board& board, Step& step, const Cancellation& cancel);
bool FindSashimiJellyfish(const Board& board, Step& step, const Cancellation& cancel);
bool FindFrankenXWing(const Board& board, Step& step, const Cancellation& cancel);
bool FindFrankenSwordfish(const Board& board, Step& step, const Cancellation& cancel);
bool FindFinnedFrankenXWing(const Board& board, Step& step, const Cancellation& cancel);
bool FindFinnedFrankenSwordfish(const Board& board, Step& step, const Cancellation& cancel);

}  // namespace players

#endif
