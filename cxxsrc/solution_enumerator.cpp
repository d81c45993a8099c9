// The enumerator keeps one set of candidates a cell (bit d - 1 for digit d)
// and copies it whole at each branch: 81 sets of 16 bits.
#include "solution_enumerator.h"

#include <cassert>
#include <cstdint>

namespace {

const int CELLS = 81;
const int HOUSES = 27;
const int PEERS = 20;
const unsigned ALL_DIGITS = 0x1FF;
// Nodes between two cancellation checks.
const int NODES_PER_CHECK = 1024;

typedef nurvo::fixed_size_array<CELLS, std::uint16_t, 0> Candidates;

// The cells of each house (rows, columns, boxes) and the peers of each cell.
struct Geometry {
    Geometry()
    {
        for (int house = 0; house < 9; ++house) {
            for (int position = 0; position < 9; ++position) {
                houses[house * 9 + position] = house * 9 + position;
                houses[(9 + house) * 9 + position] = position * 9 + house;
                houses[(18 + house) * 9 + position] = (house / 3 * 3 + position / 3) * 9 + house % 3 * 3 + position % 3;
            }
        }
        for (int cell = 0; cell < CELLS; ++cell) {
            int count = 0;
            for (int other = 0; other < CELLS; ++other) {
                const bool sameRow = other / 9 == cell / 9;
                const bool sameColumn = other % 9 == cell % 9;
                const bool sameBox = other / 27 == cell / 27 && other % 9 / 3 == cell % 9 / 3;
                if (other != cell && (sameRow || sameColumn || sameBox)) {
                    peers[cell * PEERS + count++] = other;
                }
            }
        }
    }

    nurvo::fixed_size_array<HOUSES * 9, int, 0> houses;
    nurvo::fixed_size_array<CELLS * PEERS, int, 0> peers;
};

const Geometry& TheGeometry()
{
    static const Geometry geometry;
    return geometry;
}

bool Single(unsigned digits)
{
    return digits != 0 && (digits & (digits - 1)) == 0;
}

// One enumeration: its limit, its output and its cancellation check. Lives in
// the frame of Enumerate and refers to the caller's vector and check.
class Enumeration {
public:
    Enumeration(int limitArg, std::vector<Sudoku::Board>& solutionsArg, const Cancellation& cancelArg)
        : geometry(TheGeometry()), limit(limitArg), solutions(solutionsArg), cancel(cancelArg)
    {
    }

    // Narrows cell to digit and propagates; false when that leaves a cell or a
    // digit of a house without a place.
    bool Place(Candidates& candidates, int cell, unsigned digit) const
    {
        candidates[cell] = static_cast<std::uint16_t>(digit);
        return Propagate(candidates, cell);
    }

    // Counts and keeps the completions of candidates until the limit.
    void Search(Candidates& candidates)
    {
        if (++nodes % NODES_PER_CHECK == 0) {
            cancel.Check();
        }
        if (!PlaceHiddenSingles(candidates)) {
            return;
        }
        int branch = -1;
        int fewest = 10;
        for (int cell = 0; cell < CELLS; ++cell) {
            const int count = __builtin_popcount(candidates[cell]);
            if (count > 1 && count < fewest) {
                fewest = count;
                branch = cell;
            }
        }
        if (branch < 0) {
            Keep(candidates);
            return;
        }
        for (unsigned left = candidates[branch]; left != 0 && Found() < limit; left &= left - 1) {
            Candidates next = candidates;
            if (Place(next, branch, left & (~left + 1))) {
                Search(next);
            }
        }
    }

    int Found() const { return static_cast<int>(solutions.size()); }

private:
    // Removes the digit of the newly single cell from its peers, and so on for
    // each peer left single.
    bool Propagate(Candidates& candidates, int first) const
    {
        nurvo::fixed_size_array<CELLS, int, 0> pending;
        int count = 0;
        pending[count++] = first;
        while (count > 0) {
            const int cell = pending[--count];
            const unsigned digit = candidates[cell];
            for (int k = 0; k < PEERS; ++k) {
                const int peer = geometry.peers[cell * PEERS + k];
                const unsigned before = candidates[peer];
                if ((before & digit) == 0) {
                    continue;
                }
                const unsigned after = before & ~digit;
                if (after == 0) {
                    return false;
                }
                candidates[peer] = static_cast<std::uint16_t>(after);
                if (Single(after)) {
                    pending[count++] = peer;
                }
            }
        }
        return true;
    }

    // Places every digit that has one place left in a house, until none is
    // left; false on a contradiction.
    bool PlaceHiddenSingles(Candidates& candidates) const
    {
        for (bool placed = true; placed;) {
            placed = false;
            for (int house = 0; house < HOUSES; ++house) {
                unsigned once = 0;
                unsigned twice = 0;
                unsigned fixed = 0;
                for (int position = 0; position < 9; ++position) {
                    const unsigned digits = candidates[geometry.houses[house * 9 + position]];
                    twice |= once & digits;
                    once |= digits;
                    fixed |= Single(digits) ? digits : 0;
                }
                if (once != ALL_DIGITS) {
                    return false;
                }
                const unsigned hidden = once & ~twice & ~fixed;
                for (unsigned left = hidden; left != 0; left &= left - 1) {
                    const unsigned digit = left & (~left + 1);
                    for (int position = 0; position < 9; ++position) {
                        const int cell = geometry.houses[house * 9 + position];
                        if ((candidates[cell] & digit) != 0) {
                            if (!Place(candidates, cell, digit)) {
                                return false;
                            }
                            break;
                        }
                    }
                    placed = true;
                }
            }
        }
        return true;
    }

    void Keep(const Candidates& candidates)
    {
        Sudoku::Board solution;
        for (int cell = 0; cell < CELLS; ++cell) {
            solution[cell / 9 + 1][cell % 9 + 1] = static_cast<unsigned char>(__builtin_ctz(candidates[cell]) + 1);
        }
        solutions.push_back(solution);
    }

    const Geometry& geometry;
    int limit;
    std::vector<Sudoku::Board>& solutions;
    const Cancellation& cancel;
    int nodes = 0;
};

}  // namespace

int SolutionEnumerator::Enumerate(const Sudoku::Board& puzzle, int limit, std::vector<Sudoku::Board>& solutions,
                                  const Cancellation& cancel)
{
    assert(limit >= 1);
    solutions.clear();
    Enumeration enumeration(limit, solutions, cancel);
    Candidates candidates;
    for (int cell = 0; cell < CELLS; ++cell) {
        candidates[cell] = ALL_DIGITS;
    }
    for (int cell = 0; cell < CELLS; ++cell) {
        const int digit = puzzle[cell / 9 + 1][cell % 9 + 1];
        assert(digit >= 0 && digit <= 9);
        if (digit == 0) {
            continue;
        }
        if ((candidates[cell] & (1U << (digit - 1))) == 0 || !enumeration.Place(candidates, cell, 1U << (digit - 1))) {
            return 0;
        }
    }
    enumeration.Search(candidates);
    return enumeration.Found();
}
