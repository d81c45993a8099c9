// How the subset and wing steps write their cells, digits and eliminations:
// cells "r1c2,r1c5", digits "3,7", eliminations "r1c7,r1c8<>3, r1c8<>7"
// (grouped by digit, digits ascending, cells ascending). Pure functions.
#ifndef PLAYERS_SUBSETS_NOTATION_H
#define PLAYERS_SUBSETS_NOTATION_H

#include <string>
#include <vector>

#include "players/board.h"

namespace players {

std::string CellsNotation(const std::vector<Cell>& cells);
std::string DigitsNotation(Digits digits);
std::string EliminationsNotation(const std::vector<Candidate>& eliminations);

}  // namespace players

#endif
