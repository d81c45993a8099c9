// Basic, finned, sashimi and Franken fish of the players' scale. Each is a finder with the signature and contract of
// players/step.h, scanning as players/fish_search.h describes and returning the first fish found. The finned slots
// skip sashimi fish and the sashimi slots finned ones; the Franken slots take both and name a fish by the units it
// uses (a base or cover of boxes only makes a mutant). Eliminations come in ascending cell order; values hold the
// digit, cells and pattern the base cells.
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
