// rand, srand and time for this executable, in place of the C library's.
// Nothing here allocates while the engine runs: the script is read in place
// and srand arguments go into a fixed table.
#include "scripted_libc.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int MAX_RECORDED_SEEDS = 64;

std::vector<int> script;
std::size_t nextScripted = 0;
bool cycleScript = false;
long randCalls = 0;

unsigned int recordedSeeds[MAX_RECORDED_SEEDS];
int recordedSeedCount = 0;

std::uint64_t fallbackState = 1;

bool timeIsFixed = false;
std::time_t fixedTime = 0;

// A 64-bit linear congruential step; the top 31 bits give 0..RAND_LIMIT.
int FallbackDraw()
{
    fallbackState = fallbackState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>(fallbackState >> 33);
}

std::time_t ClockTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

}  // namespace

namespace scripted {

void ResetLibc()
{
    script.clear();
    nextScripted = 0;
    cycleScript = false;
    randCalls = 0;
    recordedSeedCount = 0;
    fallbackState = 1;
    timeIsFixed = false;
}

void ScriptRand(const std::vector<int>& values)
{
    script = values;
    nextScripted = 0;
    cycleScript = false;
}

void ScriptRandCycle(const std::vector<int>& values)
{
    script = values;
    nextScripted = 0;
    cycleScript = !values.empty();
}

long RandCalls()
{
    return randCalls;
}

std::vector<unsigned int> SrandSeeds()
{
    return std::vector<unsigned int>(recordedSeeds, recordedSeeds + recordedSeedCount);
}

void FixTime(std::time_t now)
{
    timeIsFixed = true;
    fixedTime = now;
}

}  // namespace scripted

extern "C" int rand() noexcept
{
    ++randCalls;
    if (cycleScript && nextScripted == script.size()) {
        nextScripted = 0;
    }
    if (nextScripted < script.size()) {
        return script[nextScripted++];
    }
    return FallbackDraw();
}

extern "C" void srand(unsigned int seed) noexcept
{
    if (recordedSeedCount < MAX_RECORDED_SEEDS) {
        recordedSeeds[recordedSeedCount++] = seed;
    }
    fallbackState = seed;
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the C library names it with a reserved name
extern "C" std::time_t time(std::time_t* result) noexcept
{
    const std::time_t now = timeIsFixed ? fixedTime : ClockTime();
    if (result != nullptr) {
        *result = now;
    }
    return now;
}
