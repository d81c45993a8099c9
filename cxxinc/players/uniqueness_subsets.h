// The subsets of a short list of cells in the order the uniqueness and Sue de
// Coq searches grow them: depth first, each subset visited as soon as it is
// formed and then extended by the positions after its last one:
//
//   {0}, {0,1}, {0,1,2}, {0,2}, {1}, {1,2}, {2}    (three positions)
//
// Header only; no state beyond the call.
#ifndef PLAYERS_UNIQUENESS_SUBSETS_H
#define PLAYERS_UNIQUENESS_SUBSETS_H

#include "bounded-array"

namespace players {

// What a visitor wants after seeing a subset.
enum class Growth : unsigned char {
    Extend,  // go on with the subsets that contain this one
    Prune,   // skip them
    Stop     // end the walk
};

// The positions of the subset visited, ascending: positions[0 .. size).
typedef nurvo::fixed_size_array<9, int, 0> SubsetPositions;

// Calls visit(positions, size) for every non-empty subset of the positions
// 0 .. count - 1 in the order above; returns true when a visit said Stop.
// Between two visits only positions[size - 1] is new: the entries before it
// are those of an earlier visit, so a visitor can keep running unions by size.
// Requires: count <= 9.
template <typename Visit>
bool GrowSubsets(int count, Visit visit)
{
    SubsetPositions positions;
    int size = 0;
    if (count > 0) {
        positions[size++] = 0;
    }
    while (size > 0) {
        const Growth growth = visit(static_cast<const SubsetPositions&>(positions), size);
        if (growth == Growth::Stop) {
            return true;
        }
        if (growth == Growth::Extend && positions[size - 1] + 1 < count) {
            positions[size] = positions[size - 1] + 1;
            ++size;
            continue;
        }
        while (size > 0 && positions[size - 1] + 1 >= count) {
            --size;
        }
        if (size > 0) {
            ++positions[size - 1];
        }
    }
    return false;
}

}  // namespace players

#endif
