// Locked sets, locked candidates and naked and hidden subsets of the players' scale. Each is a finder with the
// signature and contract of players/step.h.
#ifndef PLAYERS_SUBSETS_H
#define PLAYERS_SUBSETS_H

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"

namespace players {

bool FindLockedPair(const Board& board, Step& step, const Cancellation& cancel);
bool FindLockedTriple(const Board& board, Step& step, const Cancellation& cancel);
bool FindPointing(const Board& board, Step& step, const Cancellation& cancel);
bool FindClaiming(const Board& board, Step& step, const Cancellation& cancel);
bool FindNakedPair(const Board& board, Step& step, const Cancellation& cancel);
bool FindNakedTriple(const Board& board, Step& step, const Cancellation& cancel);
bool FindNakedQuadruple(const Board& board, Step& step, const Cancellation& cancel);
bool FindHiddenPair(const Board& board, Step& step, const Cancellation& cancel);
bool FindHiddenTriple(const Board& board, Step& step, const Cancellation& cancel);
bool FindHiddenQuadruple(const Board& board, Step& step, const Cancellation& cancel);

}  // namespace players

#endif
