// Simple and multi colours of the players' scale. Each is a finder with the signature and contract of
// players/step.h and returns the first instance, digits ascending.
//
// A digit's clusters: the cells that lie in a conjugate pair (a unit holding the digit twice), joined by their
// pairs and coloured in turn; each cluster starts at the lowest uncoloured such cell, which takes colour A.
// Clusters are numbered by their start.
//   simple colours, clusters in order: wrap when two cells of one colour see each other (that colour's cells
//     lose the digit, A's then B's); else trap: the cells seeing both colours lose it;
//   multi colours, ordered pairs of clusters (i, j), i outer: type 2 when cells of one colour of i see both
//     colours of j (that colour's cells lose the digit, A's then B's); else type 1: for each pair of colours
//     (iA, jA), (iA, jB), (iB, jA), (iB, jB) whose cells see each other, the cells seeing both other colours.
// Eliminations keep the order in which they arise, each candidate once.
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
