/*
 * Draws random numbers from the C library's single process-wide rand sequence: Reset seeds it and
 * Random reads it. Both ignore the Generator passed in, so all generators share one sequence and a
 * Reset through one affects the others.
 */
#include "RandomNumbers.h"

#include <cstdlib>
#include <ctime>

RandomNumbers::WritableAccess::WritableAccess() : __self(nullptr) {}

RandomNumbers::WritableAccess::WritableAccess(Generator* parmSelf) : __self(parmSelf) {}

// Compares the addresses held, not the generators behind them.
bool RandomNumbers::WritableAccess::operator!=(const WritableAccess& other) const
{
    return __self != other.__self;
}

RandomNumbers::Generator::Generator() : i(0) {}

bool RandomNumbers::Generator::operator==(const Generator& other) const
{
    if (writable != other.writable) {
        return false;
    }
    if (s != other.s) {
        return false;
    }
    return i == other.i;
}

bool RandomNumbers::Generator::operator!=(const Generator& other) const
{
    return !(*this == other);
}

RandomNumbers::RandomNumbers() = default;

void RandomNumbers::Reset(const Generator& /*gen*/)
{
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
}

// Where RAND_MAX is 2147483647, as in glibc, the result runs from 0.0 to 1.0 with both ends
// possible, so code that scales it to an index must allow for exactly 1.0.
double RandomNumbers::Random(const Generator& /*gen*/)
{
    return static_cast<double>(std::rand()) / 2147483647.0;
}
