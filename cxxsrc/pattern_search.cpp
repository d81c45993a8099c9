// The search settles a node by its listed solutions: the puzzles below it are
// its digits plus, on the cells still open, the digits of one of its
// solutions (any other digits leave none), and such a puzzle has one solution
// exactly when no other solution of the node has the same digits there.
#include "pattern_search.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "solution_enumerator.h"
#include "solver.h"
#include "split_mix.h"

namespace {

const int CELLS = 81;

unsigned char& CellAt(Sudoku::Board& board, int cell)
{
    return board[cell / 9 + 1][cell % 9 + 1];
}

int DigitAt(const Sudoku::Board& board, int cell)
{
    return board[cell / 9 + 1][cell % 9 + 1];
}

bool Peers(int cell, int other)
{
    return cell != other && (cell / 9 == other / 9 || cell % 9 == other % 9 ||
                             (cell / 27 == other / 27 && cell % 9 / 3 == other % 9 / 3));
}

// One attempt: the pattern's cells in the order they get digits, the digits
// given so far and the nodes left. Lives in the frame of Attempt.
class Search {
public:
    Search(const PatternSearch::Pattern& pattern, std::uint64_t key, const Cancellation& cancelArg)
        : random(key), cancel(cancelArg)
    {
        for (int cell = 0; cell < CELLS; ++cell) {
            if (pattern[cell]) {
                cells[places++] = cell;
            }
        }
        random.Shuffle(cells, places);
    }

    // Searches below the node where cells[0 .. level - 1] have digits: true
    // with the puzzle in given and its solution written.
    bool Descend(int level, Sudoku::Board& solution)
    {
        if (nodesLeft-- == 0) {
            return false;
        }
        const std::uint64_t count = Solver::CountSolutions(given, PatternSearch::ENUMERATED + 1, nullptr, cancel);
        if (count == 0) {
            return false;
        }
        if (count <= PatternSearch::ENUMERATED) {
            return Settle(level, solution);
        }
        if (level == places) {
            return false;
        }
        const int cell = cells[level];
        nurvo::fixed_size_array<9, int, 0> digits;
        int choices = 0;
        for (int digit = 1; digit <= 9; ++digit) {
            if (Allowed(cell, level, digit)) {
                digits[choices++] = digit;
            }
        }
        random.Shuffle(digits, choices);
        for (int k = 0; k < choices && nodesLeft > 0; ++k) {
            CellAt(given, cell) = static_cast<unsigned char>(digits[k]);
            if (Descend(level + 1, solution)) {
                return true;
            }
        }
        CellAt(given, cell) = 0;
        return false;
    }

    const Sudoku::Board& Given() const { return given; }

private:
    // Whether digit at cell clashes with none of cells[0 .. level - 1].
    bool Allowed(int cell, int level, int digit) const
    {
        for (int k = 0; k < level; ++k) {
            if (DigitAt(given, cells[k]) == digit && Peers(cell, cells[k])) {
                return false;
            }
        }
        return true;
    }

    // Lists the node's solutions and gives the open cells the digits of one
    // that no other matches there, drawn at random among those.
    bool Settle(int level, Sudoku::Board& solution)
    {
        SolutionEnumerator::Enumerate(given, PatternSearch::ENUMERATED, solutions, cancel);
        keys.clear();
        for (std::size_t k = 0; k < solutions.size(); ++k) {
            std::uint64_t key = 0;
            for (int open = level; open < places; ++open) {
                key = split_mix::SplitMix(key ^ static_cast<std::uint64_t>(DigitAt(solutions[k], cells[open])));
            }
            keys.emplace_back(key, static_cast<int>(k));
        }
        std::sort(keys.begin(), keys.end());
        std::vector<int> alone;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const bool sameAsLast = k > 0 && keys[k - 1].first == keys[k].first;
            const bool sameAsNext = k + 1 < keys.size() && keys[k + 1].first == keys[k].first;
            if (!sameAsLast && !sameAsNext) {
                alone.push_back(keys[k].second);
            }
        }
        if (alone.empty()) {
            return false;
        }
        solution = solutions[alone[random.Below(static_cast<int>(alone.size()))]];
        for (int open = level; open < places; ++open) {
            CellAt(given, cells[open]) = static_cast<unsigned char>(DigitAt(solution, cells[open]));
        }
        return true;
    }

    split_mix::SplitMixStream random;
    const Cancellation& cancel;
    nurvo::fixed_size_array<CELLS, int, 0> cells;
    int places = 0;
    int nodesLeft = PatternSearch::NODES_PER_ATTEMPT;
    Sudoku::Board given;
    std::vector<Sudoku::Board> solutions;
    std::vector<std::pair<std::uint64_t, int>> keys;
};

}  // namespace

bool PatternSearch::Attempt(const Pattern& pattern, std::uint64_t key, Sudoku::Board& puzzle, Sudoku::Board& solution,
                            const Cancellation& cancel)
{
    Search search(pattern, key, cancel);
    if (!search.Descend(0, solution)) {
        return false;
    }
    puzzle = search.Given();
    return true;
}

int PatternSearch::CountPlaces(const Pattern& pattern)
{
    int places = 0;
    for (int cell = 0; cell < CELLS; ++cell) {
        places += pattern[cell] ? 1 : 0;
    }
    return places;
}
