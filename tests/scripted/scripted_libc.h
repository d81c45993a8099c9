// Stand-ins for the C library's rand, srand and time, and a counting global
// operator new. This executable defines them itself, so at link time they take
// the library's place for the engine as well: tests script what rand returns,
// read back what srand received, fix the clock and count allocations.
#ifndef SCRIPTED_LIBC_H
#define SCRIPTED_LIBC_H

#include <ctime>
#include <vector>

namespace scripted {

// The largest value the platform's rand delivers.
constexpr int RAND_LIMIT = 2147483647;

// Forgets the script, the recorded srand arguments and the rand count; the
// fallback generator starts again from seed 1; time follows the clock again.
void ResetLibc();

// rand returns these values in order; once they are used up it falls back to a
// simple deterministic generator, which srand reseeds.
void ScriptRand(const std::vector<int>& values);

// rand returns these values in order, over and over (never falls back).
void ScriptRandCycle(const std::vector<int>& values);

// Number of rand calls since ResetLibc.
long RandCalls();

// Every srand argument since ResetLibc, oldest first.
std::vector<unsigned int> SrandSeeds();

// time reports this calendar time until ResetLibc.
void FixTime(std::time_t now);

// Calls of any form of global operator new since the program started.
long AllocationCount();

}  // namespace scripted

#endif
