// rand and srand with the sequence the tool's Linux builds draw from, in
// place of the WebAssembly C library's own: the generator's grids
// (Generator::DrawGrid) come from rand, so that generate's puzzles are the
// tool's only with the same sequence.
//
// The generator is additive, r[i] = r[i - 3] + r[i - 31] (mod 2^32), each
// number drawn r[i] >> 1; srand(s) fills r[0..30] from s by the multiplier
// 16807 modulo 2^31 - 1, then draws 310 numbers unseen. One state for the
// process, as the C library's: the module runs on one thread.
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int DEGREE = 31;
constexpr int SEPARATION = 3;
constexpr int DISCARDED = 10 * DEGREE;

struct Sequence {
    std::int32_t state[DEGREE];
    int front;
    int rear;
};

std::uint32_t Next(Sequence& sequence)
{
    std::int32_t& front = sequence.state[sequence.front];
    const std::uint32_t value =
        static_cast<std::uint32_t>(front) + static_cast<std::uint32_t>(sequence.state[sequence.rear]);
    front = static_cast<std::int32_t>(value);
    sequence.front = (sequence.front + 1) % DEGREE;
    sequence.rear = (sequence.rear + 1) % DEGREE;
    return value >> 1;
}

void Seed(Sequence& sequence, unsigned seed)
{
    // The seed as a signed 32-bit word; 0 is taken as 1.
    std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1U : seed);
    sequence.state[0] = word;
    for (int i = 1; i < DEGREE; ++i) {
        // 16807 * word modulo 2^31 - 1, in 32 bits (Schrage's method).
        const std::int64_t high = word / 127773;
        const std::int64_t low = word % 127773;
        std::int64_t next = 16807 * low - 2836 * high;
        if (next < 0) {
            next += 2147483647;
        }
        word = static_cast<std::int32_t>(next);
        sequence.state[i] = word;
    }
    sequence.front = SEPARATION;
    sequence.rear = 0;
    for (int k = 0; k < DISCARDED; ++k) {
        Next(sequence);
    }
}

Sequence& TheSequence()
{
    static Sequence sequence = [] {
        Sequence seeded{};
        Seed(seeded, 1);
        return seeded;
    }();
    return sequence;
}

}  // namespace

static_assert(RAND_MAX == 2147483647, "rand draws 31 bits");

extern "C" void srand(unsigned seed)
{
    Seed(TheSequence(), seed);
}

extern "C" int rand(void)
{
    return static_cast<int>(Next(TheSequence()));
}
