// The splitmix64 generator: the generator's own random numbers, apart from the
// C library's rand. SplitMix mixes one value; SplitMixStream is the sequence
// from a seed, a plain value.
#ifndef SPLIT_MIX_H
#define SPLIT_MIX_H

#include <cassert>
#include <cstdint>
#include <utility>

namespace split_mix {

const std::uint64_t GOLDEN_GAMMA = 0x9E3779B97F4A7C15ULL;

// The splitmix64 output function.
inline std::uint64_t Finalize(std::uint64_t x)
{
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// One splitmix64 step from state x: a well-mixed 64-bit value of x.
inline std::uint64_t SplitMix(std::uint64_t x)
{
    return Finalize(x + GOLDEN_GAMMA);
}

// The splitmix64 sequence from a seed. A plain value.
class SplitMixStream {
public:
    explicit SplitMixStream(std::uint64_t seed) : state(seed) {}

    // The next 64-bit value.
    std::uint64_t Next()
    {
        state += GOLDEN_GAMMA;
        return Finalize(state);
    }

    // A value in 0 .. bound - 1. Requires: bound >= 1 (asserted).
    int Below(int bound)
    {
        assert(bound >= 1);
        return static_cast<int>(Next() % static_cast<std::uint64_t>(bound));
    }

    // A value in [0, 1), of 53 random bits.
    double Fraction() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    // Puts the first count values of items in a random order: a Fisher-Yates
    // shuffle from the last.
    template <typename Items>
    void Shuffle(Items& items, int count)
    {
        for (int i = count - 1; i > 0; --i) {
            std::swap(items[i], items[Below(i + 1)]);
        }
    }

private:
    std::uint64_t state;
};

}  // namespace split_mix

#endif
