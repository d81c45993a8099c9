/*
 * Joins the names of a cell set with commas and no spaces; an empty set gives an empty string.
 */
#include "players/uniqueness_notation.h"

#include "rating/hint.h"

namespace players {

std::string CommaCells(const CellSet& cells)
{
    std::string text;
    cells.ForEach([&text](Cell c) { text += (text.empty() ? "" : ",") + rating::CellName(c); });
    return text;
}

}  // namespace players
