// Single-digit patterns of the players' scale: skyscraper, 2-string kite, empty rectangle. Each is a finder with the
// signature and contract of players/step.h.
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
