#include "players/als.h"

namespace players {

bool FindAlsXZ(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindAlsXYWing(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindAlsChain(const Board&, Step&, const Cancellation&)
{
    return false;
}

}  // namespace players
