#include "players/chains.h"

namespace players {

bool FindRemotePair(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindTurbotFish(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindXChain(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindXYChain(const Board&, Step&, const Cancellation&)
{
    return false;
}

}  // namespace players
