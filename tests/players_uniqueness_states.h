// Boards for the uniqueness and Sue de Coq tables: a puzzle's givens and a
// state written as marks, and the eliminations a finder returns as text.
#ifndef PLAYERS_UNIQUENESS_STATES_H
#define PLAYERS_UNIQUENESS_STATES_H

#include <sstream>
#include <string>

#include "players/board.h"
#include "players/step.h"
#include "test_boards.h"

namespace players_states {

// The cell named "r3c5".
inline rating::Cell CellNamed(const std::string& name)
{
    return static_cast<rating::Cell>((name.at(1) - '1') * 9 + (name.at(3) - '1'));
}

inline rating::Digits DigitsOf(const std::string& text)
{
    rating::Digits digits = 0;
    for (const char c : text) {
        digits = static_cast<rating::Digits>(digits | rating::DigitBit(static_cast<rating::Digit>(c - '0')));
    }
    return digits;
}

// The puzzle's givens (empty: none), then the state of marks, in one of two forms:
//   a grid: 81 tokens, a solved cell's digit or a blank cell's candidates;
//   a sketch: "r5c9=2" a cell the solver filled, "r1c1:13" a blank cell's
//   candidates, every other blank cell keeping all it still has.
// Cells solved in marks but not given are placed as the solver places them.
inline players::Board StateOf(const std::string& puzzle, const std::string& marks)
{
    players::Board board(test_boards::BoardFromText(puzzle.empty() ? std::string(81, '.') : puzzle));
    nurvo::fixed_size_array<rating::CELL_COUNT, rating::Digits, 0> keep;
    keep.fill(rating::ALL_DIGITS);
    std::istringstream tokens(marks);
    std::string token;
    const bool sketch = marks.find_first_of(":=") != std::string::npos;
    for (int c = 0; tokens >> token; ++c) {
        const rating::Cell cell = sketch ? CellNamed(token) : static_cast<rating::Cell>(c);
        const std::string digits = sketch ? token.substr(5) : token;
        if (sketch ? token.at(4) == '=' : digits.size() == 1) {
            if (board.Value(cell) == 0) {
                board.Place(cell, static_cast<rating::Digit>(digits.at(0) - '0'));
            }
        } else {
            keep[cell] = DigitsOf(digits);
        }
    }
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        const rating::Cell cell = static_cast<rating::Cell>(c);
        for (rating::Digit d = 1; d <= 9; ++d) {
            if (board.Value(cell) == 0 && (keep[cell] & rating::DigitBit(d)) == 0) {
                board.Remove(cell, d);
            }
        }
    }
    return board;
}

// "r1c8<>8 r1c8<>9": the eliminations in their order.
inline std::string EliminationList(const players::Step& step)
{
    std::string text;
    for (const players::Candidate& e : step.eliminations) {
        text += (text.empty() ? "" : " ") + rating::CellName(e.cell) + "<>" + std::to_string(e.digit);
    }
    return text;
}

}  // namespace players_states

#endif
