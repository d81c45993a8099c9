// Uniqueness tests, hidden and avoidable rectangles of the players' scale. Each is a finder with the signature and
// contract of players/step.h.
#ifndef PLAYERS_UNIQUENESS_H
#define PLAYERS_UNIQUENESS_H

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"

namespace players {

bool FindUniquenessTest1(const Board& board, Step& step, const Cancellation& cancel);
bool FindUniquenessTest2(const Board& board, Step& step, const Cancellation& cancel);
bool FindUniquenessTest3(const Board& board, Step& step, const Cancellation& cancel);
bool FindUniquenessTest4(const Board& board, Step& step, const Cancellation& cancel);
bool FindUniquenessTest5(const Board& board, Step& step, const Cancellation& cancel);
bool FindUniquenessTest6(const Board& board, Step& step, const Cancellation& cancel);
bool FindHiddenRectangle(const Board& board, Step& step, const Cancellation& cancel);
bool FindAvoidableRectangle1(const Board& board, Step& step, const Cancellation& cancel);
bool FindAvoidableRectangle2(const Board& board, Step& step, const Cancellation& cancel);

}  // namespace players

#endif
