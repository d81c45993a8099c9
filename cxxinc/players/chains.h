// Remote pairs, turbot fish, X- and XY-chains of the players' scale. Each is a finder with the signature and contract
// of players/step.h: it builds every chain of its shape (players/chains_builder.h) and returns the best by the
// standard order, the first found of equals.
//
// A step's chainLength is its number of nodes (an X-chain's cells, two nodes for each cell of an XY-chain or remote
// pair); its chain is one branch, the nodes off, on, off, ...; its pattern every node's candidate. Its text writes the
// chain after the wording, strong links "=", weak links "-", then the eliminations, grouped by digit:
//   X-chain, turbot fish:    "5 r1c2=r1c7-r4c7=r4c3 => r2c3,r3c3<>5" (the digit, then the cells)
//   XY-chain, remote pair:   "r4c4(5=3)-r4c9(3=7)-r7c9(7=5) => r7c4<>5" (each cell with the digit it is entered on
//                            and the one it leaves on)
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
