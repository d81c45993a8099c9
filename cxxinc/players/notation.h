// How the players' scale writes its steps' cells, digits and eliminations:
// cells as "r1c2,r1c5", digits as "1,3,5", eliminations grouped by digit as
// "r7c5<>4, r2c8,r3c8<>7". Pure functions.
#ifndef PLAYERS_NOTATION_H
#define PLAYERS_NOTATION_H

#include <string>
#include <vector>

#include "players/board.h"

namespace players {

// "r1c2,r1c5": the cells in the order given.
std::string CellsText(const std::vector<Cell>& cells);
// "r1c2,r1c5": the cells of a set, ascending.
std::string CellsText(const CellSet& cells);
// "1,3,5": the digits, ascending.
std::string DigitsText(Digits digits);
// The eliminations by digit, digits ascending, each digit's cells in the
// order of the list.
std::string EliminationsText(const std::vector<Candidate>& eliminations);

}  // namespace players

#endif
