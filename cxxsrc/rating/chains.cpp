#include "rating/chains.h"

namespace rating {

bool FindStaticChains(const CandidateGrid&, Hint&, const Cancellation&)
{
    return false;
}
bool FindNishioChains(const CandidateGrid&, Hint&, const Cancellation&)
{
    return false;
}
bool FindMultipleChains(const CandidateGrid&, Hint&, const Cancellation&)
{
    return false;
}
bool FindDynamicChains(const CandidateGrid&, Hint&, const Cancellation&)
{
    return false;
}
bool FindDynamicPlusChains(const CandidateGrid&, Hint&, const Cancellation&)
{
    return false;
}
bool FindNestedChains(const CandidateGrid&, Hint&, const Cancellation&)
{
    return false;
}
bool FindDeepNestedChains(const CandidateGrid&, Hint&, const Cancellation&)
{
    return false;
}

}  // namespace rating
