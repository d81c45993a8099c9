#include "players/single_digit_cells.h"

#include <algorithm>

#include "rating/hint.h"

namespace players {

CellSet DigitCells(const Board& board, Digit d)
{
    CellSet cells;
    for (Unit row = 0; row < 9; ++row) {
        for (unsigned bits = board.Positions(row, d); bits != 0; bits &= bits - 1) {
            cells.Add(static_cast<Cell>(row * 9 + __builtin_ctz(bits)));
        }
    }
    return cells;
}

CellSet SeenByAny(const CellSet& cells)
{
    const rating::Geometry& geometry = rating::Geometry::Get();
    CellSet seen;
    cells.ForEach([&](Cell c) { seen = seen | geometry.peerSet[c]; });
    return seen;
}

std::string CellList(const CellSet& cells)
{
    std::string text;
    cells.ForEach([&text](Cell c) { text += (text.empty() ? "" : ",") + rating::CellName(c); });
    return text;
}

std::string EliminationList(const std::vector<Candidate>& eliminations)
{
    std::string text;
    for (const Candidate& elimination : eliminations) {
        text += (text.empty() ? "" : ",") + rating::CellName(elimination.cell);
    }
    return eliminations.empty() ? text : text + "<>" + std::to_string(eliminations.front().digit);
}

void AddEliminations(const CellSet& cells, Digit d, std::vector<Candidate>& eliminations)
{
    cells.ForEach([&](Cell c) {
        const Candidate candidate{c, d};
        if (std::find(eliminations.begin(), eliminations.end(), candidate) == eliminations.end()) {
            eliminations.push_back(candidate);
        }
    });
}

}  // namespace players
