/*
 * Turns cells, digit sets and eliminations into short display text. The three functions keep no
 * state, and empty input gives an empty string.
 */
#include "players/subsets_notation.h"

#include "bounded-array"
#include "rating/hint.h"

namespace players {

std::string CellsNotation(const std::vector<Cell>& cells)
{
    std::string text;
    for (const Cell c : cells) {
        text += (text.empty() ? "" : ",") + rating::CellName(c);
    }
    return text;
}

std::string DigitsNotation(Digits digits)
{
    std::string text;
    // Bit 0 stands for digit 1, and rest &= rest - 1 clears the lowest set bit, so 0b101 gives
    // "1,3".
    for (unsigned rest = digits; rest != 0; rest &= rest - 1) {
        text += (text.empty() ? "" : ",") + std::to_string(__builtin_ctz(rest) + 1);
    }
    return text;
}

std::string EliminationsNotation(const std::vector<Candidate>& eliminations)
{
    nurvo::fixed_size_array<10, CellSet, 0> byDigit;
    for (const Candidate& elimination : eliminations) {
        // Grouping in sets drops duplicates and the order of the input.
        byDigit[elimination.digit].Add(elimination.cell);
    }
    std::string text;
    for (Digit d = 1; d <= 9; ++d) {
        if (byDigit[d].Empty()) {
            continue;
        }
        std::string cells;
        byDigit[d].ForEach([&cells](Cell c) { cells += (cells.empty() ? "" : ",") + rating::CellName(c); });
        text += (text.empty() ? "" : ", ") + cells + "<>" + std::to_string(d);
    }
    return text;
}

}  // namespace players
