#include "players/uniqueness_notation.h"

#include "rating/hint.h"

namespace players {

std::string CommaCells(const CellSet& cells)
{
    std::string text;
    cells.ForEach([&text](Cell c) { text += (text.empty() ? "" : ",") + rating::CellName(c); });
    return text;
}

std::string EliminationsText(const std::vector<Candidate>& eliminations)
{
    std::string text;
    for (Digit d = 1; d <= 9; ++d) {
        std::string cells;
        for (const Candidate& elimination : eliminations) {
            if (elimination.digit == d) {
                cells += (cells.empty() ? "" : ",") + rating::CellName(elimination.cell);
            }
        }
        if (!cells.empty()) {
            text += (text.empty() ? "" : ", ") + cells + "<>" + std::to_string(d);
        }
    }
    return text;
}

}  // namespace players
