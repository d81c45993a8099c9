// What the single-digit finders (skyscraper, kite, empty rectangle, colours)
// share: the cells of one digit as a set, the cells seen by a set, and the
// notation of their steps ("r1c2,r6c2", "r2c8,r3c8<>4"). Pure functions.
#ifndef PLAYERS_SINGLE_DIGIT_CELLS_H
#define PLAYERS_SINGLE_DIGIT_CELLS_H

#include <string>
#include <vector>

#include "players/board.h"
#include "players/step.h"

namespace players {

// The cells holding d as a candidate.
CellSet DigitCells(const Board& board, Digit d);
// The cells that see at least one cell of cells (a cell does not see itself).
CellSet SeenByAny(const CellSet& cells);
// "r1c2,r6c2": the cells, ascending.
std::string CellList(const CellSet& cells);
// "r2c8,r3c8<>4": eliminations of one digit, in their order.
std::string EliminationList(const std::vector<Candidate>& eliminations);
// Appends (c, d) for every cell c of cells, ascending, that is not listed yet.
void AddEliminations(const CellSet& cells, Digit d, std::vector<Candidate>& eliminations);

}  // namespace players

#endif
