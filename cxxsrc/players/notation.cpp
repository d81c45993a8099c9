/*
 * Turns cells, digit sets and eliminations into the short comma-separated text used to describe
 * steps. Empty input gives an empty string.
 */
#include "players/notation.h"

#include "rating/hint.h"

namespace players {

std::string CellsText(const std::vector<Cell>& cells)
{
    std::string text;
    for (const Cell c : cells) {
        text += (text.empty() ? "" : ",") + rating::CellName(c);
    }
    return text;
}

std::string CellsText(const CellSet& cells)
{
    std::string text;
    cells.ForEach([&text](Cell c) { text += (text.empty() ? "" : ",") + rating::CellName(c); });
    return text;
}

// Bit 0 stands for digit 1. Each pass writes the lowest set bit and clears it, so binary 10010
// gives "2,5".
std::string DigitsText(Digits digits)
{
    std::string text;
    for (unsigned rest = digits; rest != 0; rest &= rest - 1) {
        text += (text.empty() ? "" : ",") + std::to_string(__builtin_ctz(rest) + 1);
    }
    return text;
}

// Groups by ascending digit, keeping input order within a group: cells A and B losing 3 and C
// losing 7 give "A,B<>3, C<>7".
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
