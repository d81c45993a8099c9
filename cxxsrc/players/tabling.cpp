#include "players/tabling.h"

namespace players {

bool FindNiceLoop(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindGroupedNiceLoop(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindForcingChain(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindForcingNet(const Board&, Step&, const Cancellation&)
{
    return false;
}

}  // namespace players
