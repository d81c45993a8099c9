// Boards and eliminations as the subset and wing tables write them.
#ifndef PLAYERS_SUBSETS_CASES_H
#define PLAYERS_SUBSETS_CASES_H

#include <sstream>
#include <string>

#include "players/board.h"
#include "players/step.h"
#include "rating/hint.h"
#include "test_boards.h"

namespace players_cases {

// The puzzle's board with the candidates of removed ("r4c3-6 r4c5-6") taken out.
inline players::Board BoardOf(const std::string& puzzle, const std::string& removed)
{
    players::Board board(test_boards::BoardFromText(puzzle));
    std::istringstream in(removed);
    std::string candidate;
    while (in >> candidate) {
        const int row = candidate.at(1) - '1';
        const int column = candidate.at(3) - '1';
        board.Remove(static_cast<players::Cell>(row * 9 + column), static_cast<players::Digit>(candidate.at(5) - '0'));
    }
    return board;
}

// "r3c3-5 r3c5-4": the step's eliminations in its order.
inline std::string EliminationsOf(const players::Step& step)
{
    std::string text;
    for (const players::Candidate& elimination : step.eliminations) {
        text +=
            (text.empty() ? "" : " ") + rating::CellName(elimination.cell) + "-" + std::to_string(elimination.digit);
    }
    return text;
}

}  // namespace players_cases

#endif
