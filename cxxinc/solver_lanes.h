// Sixteen 32-bit lanes worked on together: the solver's vector value, held as
// parts of PartLanes lanes each, one part a vector register of the instruction
// set the code is compiled for: 4 lanes (SSE2, four parts), 8 (AVX2, two) or
// 16 (AVX-512, one). Built on the compiler's vector extension. The lanes are
// never indexed one by one: values go in and out whole (see the solver); the
// parts are indexed by constants. A plain 64-byte value. Every function here
// is always inlined and passes vectors only inside a Lanes, so that no bare
// vector crosses a call and the code takes on its caller's instruction set.
#ifndef SOLVER_LANES_H
#define SOLVER_LANES_H

#include <cstdint>
#include <utility>

#include "bounded-array"

constexpr int LANE_COUNT = 16;

// The vector of PartLanes 32-bit lanes: a 128-, 256- or 512-bit register.
template <int PartLanes>
struct LanesPart;

template <>
struct LanesPart<4> {
    typedef std::uint32_t Vector __attribute__((vector_size(16)));
};

template <>
struct LanesPart<8> {
    typedef std::uint32_t Vector __attribute__((vector_size(32)));
};

template <>
struct LanesPart<16> {
    typedef std::uint32_t Vector __attribute__((vector_size(64)));
};

template <int PartLanes>
struct Lanes {
    static constexpr int PARTS = LANE_COUNT / PartLanes;
    typedef typename LanesPart<PartLanes>::Vector Part;

    nurvo::fixed_size_array<PARTS, Part, 0> parts;
};

static_assert(sizeof(Lanes<4>) == 64 && sizeof(Lanes<8>) == 64 && sizeof(Lanes<16>) == 64,
              "sixteen lanes of 32 bits, whatever the parts");

namespace solver_lanes {

// out: lane i of part takes lane i ^ Distance.
template <int Distance, typename Part, int... Lane>
__attribute__((always_inline)) inline void SwapInPart(const Part& part, Part& out, std::integer_sequence<int, Lane...>)
{
    out = __builtin_shufflevector(part, part, (Lane ^ Distance)...);
}

}  // namespace solver_lanes

namespace solver_lanes {

// out: value in every lane of a part, one broadcast instruction where the set has one.
template <typename Part, int... Lane>
__attribute__((always_inline)) inline void BroadcastPart(std::uint32_t value, Part& out,
                                                         std::integer_sequence<int, Lane...>)
{
    Part first{};
    first[0] = value;
    out = __builtin_shufflevector(first, first, (Lane * 0)...);
}

}  // namespace solver_lanes

// value in every lane.
template <int W>
__attribute__((always_inline)) inline Lanes<W> Broadcast(std::uint32_t value)
{
    Lanes<W> result;
    solver_lanes::BroadcastPart(value, result.parts[0], std::make_integer_sequence<int, W>());
    for (int part = 1; part < Lanes<W>::PARTS; ++part) {
        result.parts[part] = result.parts[0];
    }
    return result;
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> operator&(const Lanes<W>& a, const Lanes<W>& b)
{
    Lanes<W> result;
    for (int part = 0; part < Lanes<W>::PARTS; ++part) {
        result.parts[part] = a.parts[part] & b.parts[part];
    }
    return result;
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> operator|(const Lanes<W>& a, const Lanes<W>& b)
{
    Lanes<W> result;
    for (int part = 0; part < Lanes<W>::PARTS; ++part) {
        result.parts[part] = a.parts[part] | b.parts[part];
    }
    return result;
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> operator^(const Lanes<W>& a, const Lanes<W>& b)
{
    Lanes<W> result;
    for (int part = 0; part < Lanes<W>::PARTS; ++part) {
        result.parts[part] = a.parts[part] ^ b.parts[part];
    }
    return result;
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> operator-(const Lanes<W>& a, const Lanes<W>& b)
{
    Lanes<W> result;
    for (int part = 0; part < Lanes<W>::PARTS; ++part) {
        result.parts[part] = a.parts[part] - b.parts[part];
    }
    return result;
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> operator~(const Lanes<W>& a)
{
    Lanes<W> result;
    for (int part = 0; part < Lanes<W>::PARTS; ++part) {
        result.parts[part] = ~a.parts[part];
    }
    return result;
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> operator<<(const Lanes<W>& a, int shift)
{
    Lanes<W> result;
    for (int part = 0; part < Lanes<W>::PARTS; ++part) {
        result.parts[part] = a.parts[part] << shift;
    }
    return result;
}

template <int W>
__attribute__((always_inline)) inline Lanes<W> operator>>(const Lanes<W>& a, int shift)
{
    Lanes<W> result;
    for (int part = 0; part < Lanes<W>::PARTS; ++part) {
        result.parts[part] = a.parts[part] >> shift;
    }
    return result;
}

// All ones in the lanes that are zero, zero elsewhere: one comparison per
// part, the part being a register of the instruction set compiled for.
template <int W>
__attribute__((always_inline)) inline Lanes<W> IsZero(const Lanes<W>& a)
{
    Lanes<W> result;
    for (int part = 0; part < Lanes<W>::PARTS; ++part) {
        result.parts[part] = __builtin_convertvector(a.parts[part] == 0, typename Lanes<W>::Part);
    }
    return result;
}

// Lane i takes lane i ^ Distance (Distance 1, 2, 4 or 8): neighbours, pairs,
// quarters or halves swapped.
template <int Distance, int W>
__attribute__((always_inline)) inline Lanes<W> Swap(const Lanes<W>& a)
{
    static_assert(Distance == 1 || Distance == 2 || Distance == 4 || Distance == 8, "a power of two below 16");
    Lanes<W> result;
    for (int part = 0; part < Lanes<W>::PARTS; ++part) {
        if constexpr (Distance >= W) {
            result.parts[part] = a.parts[part ^ (Distance / W)];
        } else {
            solver_lanes::SwapInPart<Distance>(a.parts[part], result.parts[part], std::make_integer_sequence<int, W>());
        }
    }
    return result;
}

// The OR of all lanes, in every lane.
template <int W>
__attribute__((always_inline)) inline Lanes<W> UnionOfLanes(const Lanes<W>& a)
{
    Lanes<W> all = a | Swap<8>(a);
    all = all | Swap<4>(all);
    all = all | Swap<2>(all);
    return all | Swap<1>(all);
}

// True when some bit of some lane is set.
template <int W>
__attribute__((always_inline)) inline bool AnyBit(const Lanes<W>& a)
{
    Lanes<W> all = a | Swap<8>(a);
    all = all | Swap<4>(all);
    // Lanes 0..3 now hold the union.
    struct {
        std::uint64_t low;
        std::uint64_t high;
    } first{};
    __builtin_memcpy(&first, &all, sizeof first);
    return (first.low | first.high) != 0;
}

#endif
