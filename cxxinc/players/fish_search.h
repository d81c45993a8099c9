// The one search behind every fish finder of the players' scale.
//
// For each digit 1..9, first with rows as base lines (columns as cover
// lines), then the other way round, it takes every set of `size` base units
// in lexicographic order over the candidate base units, and for each every
// set of `size` cover units in lexicographic order over the candidate cover
// units (those that hold a base cell and are not base units). The first pair
// that is a fish of the wanted shape and eliminates something is the step.
//
//   candidate base units: basic finless, the lines holding the digit in at
//     most `size` cells; basic finned, every line holding it; Franken, the
//     lines holding it, then the boxes holding it;
//   fins: the base cells outside every cover unit, plus the cells two base
//     units share (endo fins; none allowed without fins, at most 2 with);
//     finless wants none, finned 1 to 5;
//   eliminations: the cover cells outside the base and the base cells in
//     two cover units (cannibalistic), each seeing every fin, ascending;
//   sashimi: some base unit keeps at most one cell besides the fins.
//
// Stateless functions of their arguments.
#ifndef PLAYERS_FISH_SEARCH_H
#define PLAYERS_FISH_SEARCH_H

#include <cstdint>

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"

namespace players {

// Which fins a search accepts.
enum class FinRule : std::uint8_t {
    None,     // finless only
    Finned,   // 1..5 fins, not sashimi
    Sashimi,  // 1..5 fins, sashimi
    Any       // 1..5 fins (the Franken slot does not tell sashimi apart)
};

// The fish a finder looks for. A plain value.
struct FishRules {
    int size = 2;  // base and cover units, 2..4
    bool franken = false;
    FinRule fins = FinRule::None;
};

// The first fish of rules in the scan order above, as a step named by the
// units it uses: lines only, the basic name; lines and boxes on both sides,
// Franken; boxes only on one side, mutant. False when none.
// Requires: size 2..4, at most 3 with franken.
bool FindFish(const Board& board, const FishRules& rules, Step& step, const Cancellation& cancel);

}  // namespace players

#endif
