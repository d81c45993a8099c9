// Almost locked sets of the players' scale: the XZ rule, the XY-wing and chains. Each is a finder with the signature
// and contract of players/step.h, on the sets and restricted commons of players/als_sets.h.
//
//   XZ rule (first found): RCs in list order; the common rule with the RC digit excluded; with a second RC digit
//     also with that one excluded, then the doubly linked rule for each set in turn.
//   XY-wing (first found): pairs of RCs i < j sharing exactly one set C, the other two A and B disjoint and not
//     both linked by the same single digit; the common rule on A and B with every RC digit excluded.
//   Chain (all found, best by CompareAls): from every set, a depth-first walk along forward RCs (at most 50); a
//     first RC with two digits is taken once with each; each later RC uses its digits other than the previous
//     RC's (of a previous RC that used both, only the smaller counts); from three RCs on, the common rule on the
//     first and the last set with the first and the last RC's digits excluded. One step per elimination set: a
//     later chain replaces it only with fewer cells in its sets.
//
// The text, after the wording, names each set as its cells and digits and each link by its digits:
//   XZ rule  "A=r1c2,r1c5 {1,3,5} B=r4c5 {3,5} X=3 => r2c2<>5"  (X=3,5 when doubly linked)
//   XY-wing  "A=r1c1 {1,2} B=r9c9 {1,3} C=r1c9,r2c9 {1,2,3} X=2 Y=3 => r9c1<>1"  (X links A and C, Y B and C)
//   chain    "r1c2 {1,3} -3- r4c5,r4c6 {3,5,7} -5- r7c6 {5,7} -7- r7c2 {1,7} => r2c2<>1"
// The pattern holds every candidate of the sets' cells; values the link digits in the text's order; cells the
// sets' cells, set by set, each ascending; a chain's chainLength is its number of sets (its links join sets, not
// candidates, so the step's chain stays empty).
#ifndef PLAYERS_ALS_H
#define PLAYERS_ALS_H

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"

namespace players {

bool FindAlsXZ(const Board& board, Step& step, const Cancellation& cancel);
bool FindAlsXYWing(const Board& board, Step& step, const Cancellation& cancel);
bool FindAlsChain(const Board& board, Step& step, const Cancellation& cancel);

// The order the chain finder chooses by, on steps whose eliminations are in
// (digit, cell) order: negative when a comes first, 0 when equal, positive
// when b does.
//   1. more eliminations first;
//   2. different kinds or elimination sets: the smaller index sum
//      (players/step.h); an equal sum ends the comparison;
//   3. fewer sets (chainLength), then fewer cells in all sets, then the kind.
int CompareAls(const Step& a, const Step& b);

}  // namespace players

#endif
