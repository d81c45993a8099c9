// The canonical form per puzzle on a list of 17-given puzzles and on one of
// generated minimal puzzles (sudoku-tool generate --count 5000 --seed 1), and
// on complete grids (the solutions of the generated puzzles): puzzles/s.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board_file.h"
#include "canon.h"
#include "solver.h"

namespace {

// Cell k of a line goes to row k / 9 + 1, column k % 9 + 1, as the board counts from 1: cell 10
// lands on [2][2], cell 80 on [9][9]. An unreadable or malformed file ends in the exception of
// ReadBoardFile.
std::vector<Sudoku::Board> ReadPuzzles(const std::string& file)
{
    std::vector<Sudoku::Board> puzzles;
    for (const BoardCells& cells : ReadBoardFile(std::string(SUDOKU_BENCH_DATA_DIR) + "/" + file)) {
        Sudoku::Board puzzle;
        for (int cell = 0; cell < 81; ++cell) {
            puzzle[cell / 9 + 1][cell % 9 + 1] = cells[static_cast<std::size_t>(cell)];
        }
        puzzles.push_back(puzzle);
    }
    return puzzles;
}

std::vector<Sudoku::Board> Solutions(const std::vector<Sudoku::Board>& puzzles)
{
    std::vector<Sudoku::Board> grids(puzzles.size());
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        Solver::Solve(puzzles[k], grids[k]);
    }
    return grids;
}

// One iteration is a pass over the whole list, so the reported time is per list, not per puzzle.
// The one Canon is built before the timed loop and reused for every puzzle.
void FormEach(benchmark::State& state, const std::vector<Sudoku::Board>& puzzles)
{
    Canon canon;
    for (auto _ : state) {
        for (const Sudoku::Board& puzzle : puzzles) {
            std::string form = canon.FormOf(puzzle);
            benchmark::DoNotOptimize(form.data());
        }
    }
    // The rate counts puzzles, not passes: 10 iterations over 5000 puzzles enter as 50000, divided
    // by the measured time.
    state.counters["puzzles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * puzzles.size()), benchmark::Counter::kIsRate);
}

void BM_CanonSeventeenGivens(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count; being
    // static, the list is read once, outside the timed loop.
    static const std::vector<Sudoku::Board> puzzles = ReadPuzzles("puzzles2_17_clue.txt");
    FormEach(state, puzzles);
}

void BM_CanonGeneratedMinimal(benchmark::State& state)
{
    static const std::vector<Sudoku::Board> puzzles = ReadPuzzles("generated_minimal_seed1_5000.txt");
    FormEach(state, puzzles);
}

void BM_CanonCompleteGrids(benchmark::State& state)
{
    // Solving also happens once, before timing starts, so only the forms of the full grids are
    // measured.
    static const std::vector<Sudoku::Board> grids = Solutions(ReadPuzzles("generated_minimal_seed1_5000.txt"));
    FormEach(state, grids);
}

}  // namespace

BENCHMARK(BM_CanonSeventeenGivens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanonGeneratedMinimal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanonCompleteGrids)->Unit(benchmark::kMillisecond);
