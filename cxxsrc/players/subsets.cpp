#include "players/subsets.h"

namespace players {

bool FindLockedPair(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindLockedTriple(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindPointing(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindClaiming(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindNakedPair(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindNakedTriple(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindNakedQuadruple(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindHiddenPair(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindHiddenTriple(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindHiddenQuadruple(const Board&, Step&, const Cancellation&)
{
    return false;
}

}  // namespace players
