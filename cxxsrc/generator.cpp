#include "generator.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "solver.h"

namespace {

const std::uint64_t GOLDEN_GAMMA = 0x9E3779B97F4A7C15ULL;

// The splitmix64 output function.
std::uint64_t Finalize(std::uint64_t x)
{
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// One splitmix64 step from state x: a well-mixed 64-bit value of x.
std::uint64_t SplitMix(std::uint64_t x)
{
    return Finalize(x + GOLDEN_GAMMA);
}

// The splitmix64 sequence from a seed. A plain value.
class SplitMixStream {
public:
    explicit SplitMixStream(std::uint64_t seed) : state(seed) {}

    // A value in 0 .. bound - 1. Requires: bound >= 1 (asserted).
    int Below(int bound)
    {
        assert(bound >= 1);
        state += GOLDEN_GAMMA;
        return static_cast<int>(Finalize(state) % static_cast<std::uint64_t>(bound));
    }

private:
    std::uint64_t state;
};

// The last cell (0-based, row-major) and the centre, under a half turn.
const int LAST_CELL = 80;
const int CENTRE = 40;

unsigned char& CellAt(Sudoku::Board& board, int cell)
{
    return board[cell / 9 + 1][cell % 9 + 1];
}

bool ValidClueTarget(int clues)
{
    return clues == Generator::MINIMAL || (clues >= Generator::MIN_CLUES && clues <= 81);
}

}  // namespace

void Generator::RunUnguarded(const std::function<void()>& action)
{
    action();
}

std::uint64_t Generator::AttemptKey(std::uint64_t seed, std::uint64_t index, int attempt)
{
    assert(attempt >= 0);
    return SplitMix(SplitMix(SplitMix(seed) ^ index) ^ static_cast<std::uint64_t>(attempt));
}

unsigned Generator::GridSeed(std::uint64_t key)
{
    return static_cast<unsigned>(key >> 32);
}

Sudoku::Board Generator::DrawGrid(unsigned gridSeed)
{
    Sudoku::Board grid;
    std::srand(gridSeed);
    Sudoku::InitBoard(grid);
    return grid;
}

Sudoku::Board Generator::Carve(const Sudoku::Board& grid, std::uint64_t key, const Options& options)
{
    assert(ValidClueTarget(options.clues));
    // Under a half turn cell c pairs with LAST_CELL - c: cells 0..CENTRE stand for the pairs.
    const int groups = options.symmetric ? CENTRE + 1 : LAST_CELL + 1;
    nurvo::fixed_size_array<LAST_CELL + 1, int, 0> order;
    for (int i = 0; i < groups; ++i) {
        order[i] = i;
    }
    SplitMixStream random(key);
    for (int i = groups - 1; i > 0; --i) {
        std::swap(order[i], order[random.Below(i + 1)]);
    }

    Sudoku::Board puzzle = grid;
    int givens = CountGivens(puzzle);
    for (int i = 0; i < groups && givens != options.clues; ++i) {
        const int cell = order[i];
        const int partner = options.symmetric ? LAST_CELL - cell : cell;
        const int size = cell == partner ? 1 : 2;
        if (options.clues != MINIMAL && givens - size < options.clues) {
            continue;
        }
        const unsigned char digit = CellAt(puzzle, cell);
        const unsigned char partnerDigit = CellAt(puzzle, partner);
        CellAt(puzzle, cell) = 0;
        CellAt(puzzle, partner) = 0;
        if (Solver::CountSolutions(puzzle, 2) == 1) {
            givens -= size;
        } else {
            CellAt(puzzle, cell) = digit;
            CellAt(puzzle, partner) = partnerDigit;
        }
    }
    return puzzle;
}

Generator::Result Generator::Generate(std::uint64_t seed, std::uint64_t index, const Options& options,
                                      const EngineRandomGuard& withEngineRandom)
{
    assert(ValidClueTarget(options.clues));
    bool cluesReached = false;
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        const std::uint64_t key = AttemptKey(seed, index, attempt);
        Sudoku::Board grid;
        withEngineRandom([&grid, key] { grid = DrawGrid(GridSeed(key)); });
        const Sudoku::Board puzzle = Carve(grid, key, options);
        if (options.clues != MINIMAL && CountGivens(puzzle) != options.clues) {
            continue;
        }
        cluesReached = true;
        const LogicSolver::Rating rating = LogicSolver::Rate(puzzle);
        if (options.levelRequired && rating.level != options.level) {
            continue;
        }
        Result result;
        result.puzzle = puzzle;
        result.grid = grid;
        result.attempt = attempt;
        result.rating = rating;
        return result;
    }
    Result result;
    result.failure = cluesReached ? Failure::LevelNotReached : Failure::CluesNotReached;
    result.attempt = MAX_ATTEMPTS;
    return result;
}

std::string Generator::DescribeFailure(const Result& result, const Options& options)
{
    const std::string attempts = std::to_string(MAX_ATTEMPTS) + " attempts";
    switch (result.failure) {
        case Failure::None:
            break;
        case Failure::CluesNotReached:
            return "no grid in " + attempts + " could be carved" + (options.symmetric ? " symmetrically" : "") +
                   " to " + std::to_string(options.clues) + " clues";
        case Failure::LevelNotReached:
            return "no puzzle in " + attempts + " was rated " + LogicSolver::LevelName(options.level);
    }
    return "";
}

int Generator::CountGivens(const Sudoku::Board& board)
{
    int givens = 0;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            givens += board[row][column] != 0 ? 1 : 0;
        }
    }
    return givens;
}
