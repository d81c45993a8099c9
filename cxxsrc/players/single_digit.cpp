#include "players/single_digit.h"

namespace players {

bool FindSkyscraper(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindTwoStringKite(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindEmptyRectangle(const Board&, Step&, const Cancellation&)
{
    return false;
}

}  // namespace players
