#include "players/uniqueness.h"

namespace players {

bool FindUniquenessTest1(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindUniquenessTest2(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindUniquenessTest3(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindUniquenessTest4(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindUniquenessTest5(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindUniquenessTest6(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindHiddenRectangle(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindAvoidableRectangle1(const Board&, Step&, const Cancellation&)
{
    return false;
}

bool FindAvoidableRectangle2(const Board&, Step&, const Cancellation&)
{
    return false;
}

}  // namespace players
