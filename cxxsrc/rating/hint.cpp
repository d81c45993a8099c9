#include "rating/hint.h"

namespace rating {

bool CandidateSet::Contains(Cell c, Digit d) const
{
    const int bit = c * 9 + d - 1;
    return (words_[bit / 64] >> (bit % 64) & 1U) != 0;
}

bool CandidateSet::Empty() const
{
    for (const std::uint64_t word : words_) {
        if (word != 0) {
            return false;
        }
    }
    return true;
}

int CandidateSet::Count() const
{
    int count = 0;
    for (const std::uint64_t word : words_) {
        count += __builtin_popcountll(word);
    }
    return count;
}

bool CandidateSet::operator==(const CandidateSet& other) const
{
    for (int word = 0; word < WORDS; ++word) {
        if (words_[word] != other.words_[word]) {
            return false;
        }
    }
    return true;
}

}  // namespace rating
