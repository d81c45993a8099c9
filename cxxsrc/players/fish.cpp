/*
 * Gives each fish technique an entry point of the same signature and reduces it to a size, a
 * switch for boxes and a fin rule. Find packs these into FishRules for the shared search,
 * FindFish, whose result is returned unchanged.
 */
#include "players/fish.h"

#include "players/fish_search.h"

namespace players {

namespace {

bool Find(int size, bool franken, FinRule fins, const Board& board, Step& step, const Cancellation& cancel)
{
    // The search refers to these rules without copying them, but only until FindFish returns, so a
    // local is enough.
    FishRules rules;
    rules.size = size;
    rules.franken = franken;
    rules.fins = fins;
    return FindFish(board, rules, step, cancel);
}

}  // namespace

bool FindXWing(const Board& board, Step& step, const Cancellation& cancel)
{
    return Find(2, false, FinRule::None, board, step, cancel);
}

bool FindSwordfish(const Board& board, Step& step, const Cancellation& cancel)
{
    return Find(3, false, FinRule::None, board, step, cancel);
}

bool FindJellyfish(const Board& board, Step& step, const Cancellation& cancel)
{
    return Find(4, false, FinRule::None, board, step, cancel);
}

bool FindFinnedXWing(const Board& board, Step& step, const Cancellation& cancel)
{
    // Finned and Sashimi exclude each other: a fish with a base line that keeps at most one cell
    // under the covers is left to the Sashimi search.
    return Find(2, false, FinRule::Finned, board, step, cancel);
}

bool FindSashimiXWing(const Board& board, Step& step, const Cancellation& cancel)
{
    return Find(2, false, FinRule::Sashimi, board, step, cancel);
}

bool FindFinnedSwordfish(const Board& board, Step& step, const Cancellation& cancel)
{
    return Find(3, false, FinRule::Finned, board, step, cancel);
}

bool FindSashimiSwordfish(const Board& board, Step& step, const Cancellation& cancel)
{
    return Find(3, false, FinRule::Sashimi, board, step, cancel);
}

bool FindFinnedJellyfish(const Board& board, Step& step, const Cancellation& cancel)
{
    return Find(4, false, FinRule::Finned, board, step, cancel);
}

bool FindSashimiJellyfish(const Board& board, Step& step, const Cancellation& cancel)
{
    return Find(4, false, FinRule::Sashimi, board, step, cancel);
}

bool FindFrankenXWing(const Board& board, Step& step, const Cancellation& cancel)
{
    // Boxes are allowed here, not required. The step's kind follows the units chosen, so it can
    // differ from the technique asked for.
    return Find(2, true, FinRule::None, board, step, cancel);
}

bool FindFrankenSwordfish(const Board& board, Step& step, const Cancellation& cancel)
{
    // Three is the largest size with boxes: base cells take 9 bits per unit, and 4 units would
    // need 36 of 32 bits.
    return Find(3, true, FinRule::None, board, step, cancel);
}

bool FindFinnedFrankenXWing(const Board& board, Step& step, const Cancellation& cancel)
{
    return Find(2, true, FinRule::Any, board, step, cancel);
}

bool FindFinnedFrankenSwordfish(const Board& board, Step& step, const Cancellation& cancel)
{
    return Find(3, true, FinRule::Any, board, step, cancel);
}

}  // namespace players
