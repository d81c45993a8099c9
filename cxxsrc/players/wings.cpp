#include "players/wings.h"

namespace players {

bool FindWWing(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindXYWing(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindXYZWing(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindBugPlusOne(const Board&, Step&, const Cancellation&)
{
    return false;
}

}  // namespace players
