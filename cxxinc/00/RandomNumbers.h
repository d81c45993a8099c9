// Random numbers for the engine, drawn from the C library's process-wide
// sequence (rand, seeded by srand). The generator record is passed along but
// neither read nor changed by the draws.
#ifndef RANDOM_NUMBERS_H
#define RANDOM_NUMBERS_H

#include "bounded-array"

class RandomNumbers {
public:
    static constexpr int N = 624;
    static constexpr int MAX_IMAGE_WIDTH = 6864;

    typedef nurvo::fixed_size_array<624, unsigned int, 0> State;

    class Generator;

    // A pointer to a generator, or null when bound to none. Owns nothing.
    class WritableAccess {
    public:
        WritableAccess();
        explicit WritableAccess(Generator* parmSelf);

        // True when the two hold different pointers.
        bool operator!=(const WritableAccess& other) const;

        Generator* __self;  // NOLINT(bugprone-reserved-identifier): the public field's name, which callers use
    };

    // A generator record: plain value, owns nothing beyond its fields.
    class Generator {
    public:
        // writable unbound, all state words 0, i 0.
        Generator();

        // Compares writable, then s, then i, stopping at the first difference.
        bool operator==(const Generator& other) const;
        bool operator!=(const Generator& other) const;

        WritableAccess writable;
        State s;
        int i;
    };

    RandomNumbers();

    // Seeds the sequence from the current calendar time (one-second resolution);
    // gen is untouched.
    static void Reset(const Generator& gen);

    // The next value of the sequence divided by 2147483647.0: a value in
    // [0.0, 1.0], both ends included. gen is untouched.
    static double Random(const Generator& gen);

    Generator gen;

private:
    static constexpr int M = 397;
};

#endif
