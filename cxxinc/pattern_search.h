// The search for a puzzle whose givens stand exactly on a pattern of cells.
// One attempt is a depth-first search that gives the pattern's cells digits in
// a random order (cells and digits drawn from a key), at most NODES_PER_ATTEMPT
// nodes. At each node the exact solver counts the solutions of the digits
// given so far; once there are at most ENUMERATED of them they are listed, and
// the node is settled at once: a solution that no other one matches on the
// pattern's cells still open gives the puzzle (those cells take its digits),
// and without one no completion of the node has one solution. A unit of static
// members only; never instantiated. Pure and thread-safe.
#ifndef PATTERN_SEARCH_H
#define PATTERN_SEARCH_H

#include <cstdint>

#include "cancellation.h"
#include "sudoku.h"

class PatternSearch {
public:
    // The cells a given stands on: pattern[cell], cells 0..80 row-major. A
    // plain value.
    typedef nurvo::fixed_size_array<81, bool, 0> Pattern;

    // The most search nodes (counts of solutions) of one attempt.
    static constexpr int NODES_PER_ATTEMPT = 200;
    // The most solutions a node lists to settle itself.
    static constexpr int ENUMERATED = 3;

    // One attempt of the search drawn from key: true with puzzle (givens on
    // pattern's cells exactly, one solution) and its solution written; false
    // when the attempt found none. Raises Cancellation::Cancelled when cancel
    // asks it to stop.
    static bool Attempt(const Pattern& pattern, std::uint64_t key, Sudoku::Board& puzzle, Sudoku::Board& solution,
                        const Cancellation& cancel = Cancellation());

    // The number of cells of pattern.
    static int CountPlaces(const Pattern& pattern);
};

#endif
