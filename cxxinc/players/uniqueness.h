// Uniqueness tests, hidden and avoidable rectangles of the players' scale.
// Each is a finder with the signature and contract of players/step.h that
// returns the first step of its kind in one scan of rectangles:
//
//   unique rectangles: start cells with two candidates a < b, ascending; the
//     partner in the start's box and row or column; the far side walked from
//     row or column 0 outside that box; a and b allowed in partner and fourth
//     corner, a in the third (candidates may be missing); each set of four
//     cells examined once per scan whatever its digits. Per rectangle: type 1;
//     types 2 and 5; type 3 (row, column, box); type 4; type 6; hidden.
//   avoidable rectangles: the same walk over cells the solver filled (not
//     givens), the far side filled by the solver or holding two candidates.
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
