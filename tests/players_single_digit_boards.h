// Boards for the single-digit finders' tables: a state of a reference path
// (its cells and the candidates taken out by steps other than placements), or
// pencil marks where only digit 1 is placed by hand; and the eliminations of a
// step as text. Functions of their arguments.
#ifndef PLAYERS_SINGLE_DIGIT_BOARDS_H
#define PLAYERS_SINGLE_DIGIT_BOARDS_H

#include <sstream>
#include <string>
#include <vector>

#include "players/board.h"
#include "players/step.h"
#include "rating/hint.h"
#include "test_boards.h"

namespace single_digit_boards {

// cells: 81 characters, '.' a blank; removed: "r1c8<>1 r1c9<>1".
inline players::Board FromPath(const std::string& cells, const std::string& removed)
{
    players::Board board(test_boards::BoardFromText(cells));
    std::istringstream in(removed);
    std::string token;
    while (in >> token) {
        const int row = token[1] - '1';
        const int column = token[3] - '1';
        board.Remove(static_cast<rating::Cell>(row * 9 + column), static_cast<rating::Digit>(token[6] - '0'));
    }
    return board;
}

// rows: nine rows of nine characters, '1' where digit 1 is a candidate; every
// cell is blank and holds the digits 2 to 9 besides.
inline players::Board FromOnes(const std::vector<std::string>& rows)
{
    nurvo::fixed_size_array<rating::CELL_COUNT, rating::Digits, 0> candidates;
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        const bool one = rows.at(static_cast<std::size_t>(c / 9)).at(static_cast<std::size_t>(c % 9)) == '1';
        candidates[c] = static_cast<rating::Digits>(rating::ALL_DIGITS & ~(one ? 0U : 1U));
    }
    return players::Board::FromMarks(rating::CandidateGrid::FromMarks(candidates));
}

// "r4c9<>8 r5c2<>8", in the step's order.
inline std::string Eliminations(const players::Step& step)
{
    std::string text;
    for (const players::Candidate& e : step.eliminations) {
        text += (text.empty() ? "" : " ") + rating::CellName(e.cell) + "<>" + std::to_string(e.digit);
    }
    return text;
}

}  // namespace single_digit_boards

#endif
