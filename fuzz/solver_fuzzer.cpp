// Fuzz target: the exact solver (Solver::Solve, CountSolutions with and
// without allowed digits, SolveAvoiding) against a plain reference search.
//
// Input layout (missing bytes read as 0):
//   bytes 0..3    seed of the complete grid that the board is cut from (InitBoard)
//   bytes 4..14   81 bits, one per cell in row-major order: 1 blanks the cell;
//                 only the first MAX_BLANKS set bits count
//   byte 15       the count limit, 1 + byte % 4
//   bytes 16, 17  the cell (byte % 81) and digit (1 + byte % 9) to avoid
//   byte 18       the number of changes, byte % (MAX_CHANGES + 1); then that
//                 many pairs (cell % 81, value) that overwrite a cell with any
//                 byte value, so that boards with repeated givens and values
//                 above 9 occur too
//   then up to MAX_NARROWED triples (cell % 81, two bytes): the digits that
//                 cell allows (bits 0..8; the others ignored)
// Boards cut from a complete grid keep the reference search short.
//
// Checked on every input: with a value above 9 every call raises "index out
// of range" and leaves its output board unchanged. Otherwise each count equals
// the reference's (up to the limit), asked with or without a first solution
// (without, the search may branch otherwise); a solution is complete, keeps
// the givens, obeys the rules and holds an allowed digit in every cell; Solve
// finds the first solution of the count; SolveAvoiding finds a solution
// exactly when the reference finds one without the digit in the cell, and its
// solution avoids it; and the search of every instruction set gives the same answers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "bounded-array"
#include "fuzz_input.h"
#include "solver.h"
#include "sudoku.h"

namespace {

const int MAX_BLANKS = 55;
const int MAX_CHANGES = 3;
const int MAX_NARROWED = 8;
const unsigned ALL_DIGITS = 0x1FF;
using fuzz_input::INDEX_OUT_OF_RANGE;

using fuzz_input::BlankCells;
using fuzz_input::Cells;
using fuzz_input::InputReader;
using fuzz_input::Text;
typedef unsigned Marks[81];

std::string Text(const Sudoku::Board& board)
{
    Cells cells;
    for (int k = 0; k < 81; ++k) {
        cells[k] = board[k / 9 + 1][k % 9 + 1];
    }
    return Text(cells);
}

[[noreturn]] void Fail(const char* what, const Cells givens, const std::string& detail)
{
    std::fprintf(stderr, "solver_fuzzer: %s\n  givens %s\n  %s\n", what, Text(givens).c_str(), detail.c_str());
    std::abort();
}

int Box(int k)
{
    return k / 27 * 3 + k % 9 / 3;
}

// The reference: a plain search on the cell with fewest digits, counting the
// solutions of givens (digits 1..9, 0 blank) within marks up to limit.
class Reference {
public:
    Reference(const Cells givens, const Marks marks, std::uint64_t limit) : _cells{}, _marks{}, _limit(limit)
    {
        for (int k = 0; k < 81; ++k) {
            _cells[k] = givens[k];
            _marks[k] = marks[k] & ALL_DIGITS;
        }
    }

    std::uint64_t Count()
    {
        unsigned rows[9] = {};
        unsigned columns[9] = {};
        unsigned boxes[9] = {};
        for (int k = 0; k < 81; ++k) {
            if (_cells[k] == 0) {
                continue;
            }
            const unsigned bit = 1U << (_cells[k] - 1);
            if ((_marks[k] & bit) == 0 || ((rows[k / 9] | columns[k % 9] | boxes[Box(k)]) & bit) != 0) {
                return 0;
            }
            rows[k / 9] |= bit;
            columns[k % 9] |= bit;
            boxes[Box(k)] |= bit;
        }
        _count = 0;
        Search(rows, columns, boxes);
        return _count;
    }

private:
    void Search(unsigned* rows, unsigned* columns, unsigned* boxes)
    {
        int chosen = -1;
        unsigned chosenDigits = 0;
        for (int k = 0; k < 81; ++k) {
            if (_cells[k] != 0) {
                continue;
            }
            const unsigned digits = _marks[k] & ~(rows[k / 9] | columns[k % 9] | boxes[Box(k)]);
            if (chosen < 0 || __builtin_popcount(digits) < __builtin_popcount(chosenDigits)) {
                chosen = k;
                chosenDigits = digits;
            }
        }
        if (chosen < 0) {
            ++_count;
            return;
        }
        for (unsigned digits = chosenDigits; digits != 0 && _count < _limit; digits &= digits - 1) {
            const unsigned bit = digits & (0U - digits);
            _cells[chosen] = static_cast<unsigned char>(__builtin_ctz(bit) + 1);
            rows[chosen / 9] |= bit;
            columns[chosen % 9] |= bit;
            boxes[Box(chosen)] |= bit;
            Search(rows, columns, boxes);
            rows[chosen / 9] &= ~bit;
            columns[chosen % 9] &= ~bit;
            boxes[Box(chosen)] &= ~bit;
        }
        _cells[chosen] = 0;
    }

    Cells _cells;
    Marks _marks;
    std::uint64_t _limit;
    std::uint64_t _count = 0;
};

// Fails unless solution is complete, keeps the givens, obeys the rules and
// holds an allowed digit in every cell.
void CheckSolution(const char* what, const Cells givens, const Marks marks, const Sudoku::Board& solution)
{
    for (int k = 0; k < 81; ++k) {
        const int digit = solution[k / 9 + 1][k % 9 + 1];
        if (digit < 1 || digit > 9 || (givens[k] != 0 && digit != givens[k]) || ((marks[k] >> (digit - 1)) & 1) == 0) {
            Fail(what, givens, "solution " + Text(solution) + ", cell " + std::to_string(k));
        }
    }
    if (!Sudoku::CheckBoard(solution)) {
        Fail(what, givens, "solution " + Text(solution) + " breaks the rules");
    }
}

// The pencil marks of puzzle narrowed to allowed: a given allows only itself.
// Raises "index out of range" for a value above 9, as a board's grid does.
rating::CandidateGrid MarksOf(const Sudoku::Board& puzzle, const Solver::AllowedDigits& allowed)
{
    const rating::CandidateGrid checked(puzzle);
    nurvo::fixed_size_array<rating::CELL_COUNT, rating::Digits, 0> candidates;
    for (int k = 0; k < 81; ++k) {
        const unsigned given = puzzle[k / 9 + 1][k % 9 + 1];
        const unsigned digits = allowed[k / 9 + 1][k % 9 + 1] & Solver::ALL_DIGITS;
        candidates[k] = static_cast<rating::Digits>(given == 0 ? digits : digits & (1U << (given - 1)));
    }
    return rating::CandidateGrid::FromMarks(candidates);
}

// The answers of one instruction set: counts and first solutions as text.
std::string Answers(const Sudoku::Board& puzzle, const Solver::AllowedDigits& allowed, std::uint64_t limit,
                    const Sudoku::Board& untouched, int avoidRow, int avoidColumn, int avoidDigit)
{
    Sudoku::Board first = untouched;
    const std::uint64_t count = Solver::CountSolutions(puzzle, limit, &first);
    Sudoku::Board narrowedFirst = untouched;
    const std::uint64_t narrowedCount = Solver::CountSolutions(MarksOf(puzzle, allowed), limit, &narrowedFirst);
    Sudoku::Board avoiding = untouched;
    const bool avoided =
        Solver::SolveAvoiding(puzzle, static_cast<Sudoku::Digit>(avoidRow), static_cast<Sudoku::Digit>(avoidColumn),
                              static_cast<Sudoku::Digit>(avoidDigit), avoiding);
    return std::to_string(count) + " " + Text(first) + " " + std::to_string(narrowedCount) + " " + Text(narrowedFirst) +
           " " + std::to_string(avoided) + " " + Text(avoiding);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputReader input(data, size);
    const std::uint32_t gridSeed = input.Word();

    Sudoku::Board grid;
    std::srand(gridSeed);
    std::ostringstream sink;
    std::streambuf* const saved = std::cout.rdbuf(sink.rdbuf());
    Sudoku::InitBoard(grid);
    std::cout.rdbuf(saved);
    Cells givens;
    for (int k = 0; k < 81; ++k) {
        givens[k] = grid[k / 9 + 1][k % 9 + 1];
    }
    BlankCells(input, givens, MAX_BLANKS);
    const std::uint64_t limit = 1 + input.Byte() % 4;
    const int avoidCell = input.Byte() % 81;
    const int avoidDigit = 1 + input.Byte() % 9;
    const int changes = input.Byte() % (MAX_CHANGES + 1);
    for (int change = 0; change < changes; ++change) {
        const int k = input.Byte() % 81;
        givens[k] = input.Byte();
    }
    Marks marks;
    Marks everyDigit;
    for (int k = 0; k < 81; ++k) {
        marks[k] = ALL_DIGITS;
        everyDigit[k] = ALL_DIGITS;
    }
    Solver::AllowedDigits allowed;
    for (int k = 0; k < 81; ++k) {
        allowed[k / 9 + 1][k % 9 + 1] = Solver::ALL_DIGITS;
    }
    for (int narrowed = 0; narrowed < MAX_NARROWED && !input.AtEnd(); ++narrowed) {
        const int k = input.Byte() % 81;
        const unsigned low = input.Byte();
        const auto digits = static_cast<Solver::DigitSet>(low | static_cast<unsigned>(input.Byte()) << 8);
        allowed[k / 9 + 1][k % 9 + 1] = digits;
        marks[k] = digits & ALL_DIGITS;
    }

    bool valueAboveNine = false;
    Sudoku::Board puzzle;
    for (int k = 0; k < 81; ++k) {
        valueAboveNine = valueAboveNine || givens[k] > 9;
        puzzle[k / 9 + 1][k % 9 + 1] = givens[k];
    }
    const int avoidRow = avoidCell / 9 + 1;
    const int avoidColumn = avoidCell % 9 + 1;
    const Sudoku::Board untouched = grid;

    if (valueAboveNine) {
        Sudoku::Board solution = untouched;
        for (int call = 0; call < 4; ++call) {
            std::string raised;
            try {
                switch (call) {
                    case 0:
                        Solver::Solve(puzzle, solution);
                        break;
                    case 1:
                        Solver::CountSolutions(puzzle, limit, &solution);
                        break;
                    case 2:
                        Solver::CountSolutions(MarksOf(puzzle, allowed), limit, &solution);
                        break;
                    default:
                        Solver::SolveAvoiding(puzzle, static_cast<Sudoku::Digit>(avoidRow),
                                              static_cast<Sudoku::Digit>(avoidColumn),
                                              static_cast<Sudoku::Digit>(avoidDigit), solution);
                        break;
                }
            } catch (const nurvo::array_constraint_exception& e) {
                raised = e.what();
            }
            if (raised != INDEX_OUT_OF_RANGE) {
                Fail("a value above 9 did not raise \"index out of range\"", givens, "call " + std::to_string(call));
            }
            if (Text(solution) != Text(untouched)) {
                Fail("raising changed the solution", givens, Text(solution));
            }
        }
        return 0;
    }

    Sudoku::Board first = untouched;
    const std::uint64_t count = Solver::CountSolutions(puzzle, limit, &first);
    const std::uint64_t expected = Reference(givens, everyDigit, limit).Count();
    if (count != expected) {
        Fail("the count differs from the reference", givens,
             "count " + std::to_string(count) + ", reference " + std::to_string(expected));
    }
    const std::uint64_t countOnly = Solver::CountSolutions(puzzle, limit);
    if (countOnly != expected) {
        Fail("the count without a first solution differs from the reference", givens,
             "count " + std::to_string(countOnly) + ", reference " + std::to_string(expected));
    }
    Sudoku::Board solved = untouched;
    const bool found = Solver::Solve(puzzle, solved);
    if (found != (count >= 1) || Text(solved) != Text(first)) {
        Fail("Solve differs from the count's first solution", givens, Text(solved) + " / " + Text(first));
    }
    if (found) {
        CheckSolution("a solution is wrong", givens, everyDigit, solved);
    }

    Sudoku::Board narrowedFirst = untouched;
    const std::uint64_t narrowedCount = Solver::CountSolutions(MarksOf(puzzle, allowed), limit, &narrowedFirst);
    const std::uint64_t narrowedExpected = Reference(givens, marks, limit).Count();
    if (narrowedCount != narrowedExpected) {
        Fail("the count with allowed digits differs from the reference", givens,
             "count " + std::to_string(narrowedCount) + ", reference " + std::to_string(narrowedExpected));
    }
    if (narrowedCount >= 1) {
        CheckSolution("a solution with allowed digits is wrong", givens, marks, narrowedFirst);
    } else if (Text(narrowedFirst) != Text(untouched)) {
        Fail("no solution with allowed digits, but the board changed", givens, Text(narrowedFirst));
    }

    Marks avoiding;
    for (int k = 0; k < 81; ++k) {
        avoiding[k] = ALL_DIGITS;
    }
    avoiding[avoidCell] &= ~(1U << (avoidDigit - 1));
    Sudoku::Board avoidingSolution = untouched;
    const bool avoided =
        Solver::SolveAvoiding(puzzle, static_cast<Sudoku::Digit>(avoidRow), static_cast<Sudoku::Digit>(avoidColumn),
                              static_cast<Sudoku::Digit>(avoidDigit), avoidingSolution);
    if (avoided != (Reference(givens, avoiding, 1).Count() == 1)) {
        Fail("SolveAvoiding differs from the reference", givens,
             "cell " + std::to_string(avoidCell) + " digit " + std::to_string(avoidDigit));
    }
    if (avoided) {
        CheckSolution("a solution avoiding a digit is wrong", givens, avoiding, avoidingSolution);
    }

    const Solver::InstructionSet inUse = Solver::InstructionSetInUse();
    const std::string answers = Answers(puzzle, allowed, limit, untouched, avoidRow, avoidColumn, avoidDigit);
    for (const Solver::InstructionSet set :
         {Solver::InstructionSet::Sse2, Solver::InstructionSet::Avx2, Solver::InstructionSet::Avx512}) {
        if (set == inUse || !Solver::Supports(set)) {
            continue;
        }
        Solver::UseInstructionSet(set);
        const std::string setAnswers = Answers(puzzle, allowed, limit, untouched, avoidRow, avoidColumn, avoidDigit);
        Solver::UseInstructionSet(inUse);
        if (setAnswers != answers) {
            std::string detail = "set " + std::to_string(static_cast<int>(set)) + ": ";
            detail += setAnswers;
            detail += "\n  in use: ";
            detail += answers;
            Fail("an instruction set gives other answers", givens, detail);
        }
    }
    return 0;
}
