#include "players/sue_de_coq.h"

namespace players {

bool FindSueDeCoq(const Board&, Step&, const Cancellation&)
{
    return false;
}

}  // namespace players
