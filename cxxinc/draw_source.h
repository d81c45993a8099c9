// Draws that depend only on a seed and an index: splitmix64 started from
// both, so that record i of a run draws the same for any number of threads.
// Never the C library's rand. A plain value.
#ifndef DRAW_SOURCE_H
#define DRAW_SOURCE_H

#include <cstdint>
#include <utility>

#include "bounded-array"

class DrawSource {
public:
    DrawSource(std::uint64_t seed, std::uint64_t index) : state_(Mix(Mix(seed) ^ Mix(index + GAMMA))) {}

    // Uniform in 0..bound-1, by rejection. Requires: bound >= 1.
    std::uint64_t Below(std::uint64_t bound)
    {
        const std::uint64_t unbiasedLimit = UINT64_MAX - UINT64_MAX % bound;
        std::uint64_t draw = Next();
        while (draw >= unbiasedLimit) {
            draw = Next();
        }
        return draw % bound;
    }

    // Shuffles values in place (Fisher-Yates).
    template <int Size>
    void Shuffle(nurvo::fixed_size_array<Size, std::uint8_t, 0>& values)
    {
        for (int k = Size - 1; k > 0; --k) {
            const int other = static_cast<int>(Below(static_cast<std::uint64_t>(k) + 1));
            std::swap(values[k], values[other]);
        }
    }

private:
    static constexpr std::uint64_t GAMMA = 0x9E3779B97F4A7C15ULL;

    static std::uint64_t Mix(std::uint64_t value)
    {
        value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
        value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
        return value ^ (value >> 31);
    }

    std::uint64_t Next()
    {
        state_ += GAMMA;
        return Mix(state_);
    }

    std::uint64_t state_;
};

#endif
