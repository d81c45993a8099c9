// The exact solver: finds a solution of a board or proves there is none, and
// counts solutions up to a limit. Deterministic: the same board always gives
// the same first solution, and Solve and CountSolutions agree on it. A unit of
// static members only; never instantiated. Works on Sudoku::Board (1-based,
// 0 = blank); keeps its state in the runtime's checked fixed arrays and
// allocates nothing while solving. The search is built for three instruction
// sets and uses the widest this processor has, unless told otherwise; every
// set gives the same answers. Every search takes a cancellation check,
// polled every few thousand search nodes: when it fires, Cancellation::Cancelled
// propagates and the outputs are left unchanged.
#ifndef SOLVER_H
#define SOLVER_H

#include <cstdint>

#include "cancellation.h"
#include "rating/grid.h"
#include "sudoku.h"

class Solver {
public:
    // A set of digits: bit d - 1 stands for digit d; bits 9 and above are ignored.
    typedef std::uint16_t DigitSet;
    // The digits each cell may hold, allowed[row][column] (1-based): pencil
    // marks that narrow a puzzle. A plain 162-byte value.
    typedef nurvo::fixed_size_array<9, nurvo::fixed_size_array<9, DigitSet, 1>, 1> AllowedDigits;
    // Every digit in every cell.
    static constexpr DigitSet ALL_DIGITS = 0x1FF;

    // The instruction sets the search is built for, narrowest first.
    enum class InstructionSet : std::uint8_t { Sse2, Avx2, Avx512 };

    // True when this processor runs the search built for set.
    static bool Supports(InstructionSet set);
    // The set every search uses from now on, in the whole process: for tests
    // and benchmarks. Requires: Supports(set) (asserted); no search running.
    static void UseInstructionSet(InstructionSet set);
    // The set searches use: the widest supported one unless another was chosen.
    static InstructionSet InstructionSetInUse();

    // Finds a solution of puzzle. Returns true and writes it to solution (the
    // givens kept), or returns false and leaves solution unchanged when there
    // is none, including when the givens break the rules.
    // Raises "index out of range" when a cell holds a value above 9, before
    // solution changes.
    static bool Solve(const Sudoku::Board& puzzle, Sudoku::Board& solution,
                      const Cancellation& cancel = Cancellation());

    // The number of solutions of puzzle, counting stops at limit: the result
    // is min(solutions, limit). CountSolutions(p, 2) == 1 proves uniqueness.
    // Requires: limit >= 1 (asserted). When firstSolution is not null and the
    // result is at least 1, the solution Solve finds is written to it;
    // otherwise it is left unchanged.
    // Raises "index out of range" when a cell holds a value above 9, before
    // *firstSolution changes.
    static std::uint64_t CountSolutions(const Sudoku::Board& puzzle, std::uint64_t limit,
                                        Sudoku::Board* firstSolution = nullptr,
                                        const Cancellation& cancel = Cancellation());

    // Solve and CountSolutions of pencil marks: the solutions in which every
    // cell holds its value in marks or, blank, one of its candidates there. A
    // cell with one candidate is not a given: it is only held to that digit. A
    // cell with neither value nor candidate leaves no solution.
    static bool Solve(const rating::CandidateGrid& marks, Sudoku::Board& solution,
                      const Cancellation& cancel = Cancellation());
    static std::uint64_t CountSolutions(const rating::CandidateGrid& marks, std::uint64_t limit,
                                        Sudoku::Board* firstSolution = nullptr,
                                        const Cancellation& cancel = Cancellation());

    // Finds a solution of puzzle in which the cell at row, column does not
    // hold digit. Returns true and writes it to solution (the givens kept), or
    // returns false and leaves solution unchanged when there is none, including
    // when that cell is given as digit. For a puzzle with exactly one solution
    // S, blanking a cell of S's digit d keeps the solution unique exactly when
    // SolveAvoiding(blanked, cell, d) is false: one search to a first solution
    // instead of a count to two.
    // Requires: row, column and digit 1..9 (asserted).
    // Raises "index out of range" when a cell holds a value above 9, before
    // solution changes.
    static bool SolveAvoiding(const Sudoku::Board& puzzle, Sudoku::Digit row, Sudoku::Digit column, Sudoku::Digit digit,
                              Sudoku::Board& solution, const Cancellation& cancel = Cancellation());
};

#endif
