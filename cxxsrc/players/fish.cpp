#include "players/fish.h"

namespace players {

bool FindXWing(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindSwordfish(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindJellyfish(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindFinnedXWing(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindSashimiXWing(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindFinnedSwordfish(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindSashimiSwordfish(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindFinnedJellyfish(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindSashimiJellyfish(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindFrankenXWing(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindFrankenSwordfish(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindFinnedFrankenXWing(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindFinnedFrankenSwordfish(const Board&, Step&, const Cancellation&)
{
    return false;
}

}  // namespace players
