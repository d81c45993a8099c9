// Lists the solutions of a puzzle, up to a limit: for the searches of the
// generator that ask which of a puzzle's solutions an extra given would pick
// out. A depth-first search over each cell's candidates, placing naked and
// hidden singles before it branches on a cell of fewest candidates. A unit of
// static members only; never instantiated. Pure and thread-safe; the order of
// the solutions is the same on every run.
#ifndef SOLUTION_ENUMERATOR_H
#define SOLUTION_ENUMERATOR_H

#include <vector>

#include "cancellation.h"
#include "sudoku.h"

class SolutionEnumerator {
public:
    // Replaces solutions with the puzzle's solutions, at most limit of them,
    // and returns how many that is: fewer than limit means all of them. None
    // when the givens break the rules. Raises Cancellation::Cancelled when
    // cancel asks it to stop.
    // Requires: limit >= 1; every cell of puzzle 0..9 (both asserted).
    static int Enumerate(const Sudoku::Board& puzzle, int limit, std::vector<Sudoku::Board>& solutions,
                         const Cancellation& cancel = Cancellation());
};

#endif
