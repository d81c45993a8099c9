// How the uniqueness and Sue de Coq steps write cells and eliminations:
// cells as "r1c2,r1c5", eliminations grouped by digit as "r7c5<>4, r2c8,r3c8<>7".
#ifndef PLAYERS_UNIQUENESS_NOTATION_H
#define PLAYERS_UNIQUENESS_NOTATION_H

#include <string>
#include <vector>

#include "players/board.h"
#include "players/notation.h"

namespace players {

// "r1c2,r1c5": the cells of a set, ascending.
std::string CommaCells(const CellSet& cells);

}  // namespace players

#endif
