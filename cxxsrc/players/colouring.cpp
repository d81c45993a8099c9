#include "players/colouring.h"

namespace players {

bool FindSimpleColors(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindMultiColors(const Board&, Step&, const Cancellation&)
{
    return false;
}

}  // namespace players
