// The players' scale: time per puzzle of generated and of very hard puzzles
// on one thread, the uniqueness check included, as rate --hodoku does its
// work (top95 is Rate/top95 of sudoku_bench.cpp).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "board_file.h"
#include "cancellation.h"
#include "players/ladder.h"
#include "solver.h"

namespace {

// The first limit boards of a list of the data directory (all when limit is 0).
std::vector<Sudoku::Board> ReadList(const std::string& file, std::size_t limit)
{
    std::vector<Sudoku::Board> puzzles;
    for (const BoardCells& cells : ReadBoardFile(std::string(SUDOKU_BENCH_DATA_DIR) + "/" + file)) {
        if (limit != 0 && puzzles.size() == limit) {
            break;
        }
        Sudoku::Board board;
        for (int k = 0; k < 81; ++k) {
            board[k / 9 + 1][k % 9 + 1] = cells[static_cast<std::size_t>(k)];
        }
        puzzles.push_back(board);
    }
    return puzzles;
}

void BM_PlayersRate(benchmark::State& state, const std::string& file, std::size_t limit)
{
    const std::vector<Sudoku::Board> puzzles = ReadList(file, limit);
    for (auto _ : state) {
        for (const Sudoku::Board& puzzle : puzzles) {
            Sudoku::Board solution;
            Solver::CountSolutions(puzzle, 2, &solution);
            players::Board board(puzzle);
            const players::Rating rating = players::Solve(board, solution, players::StepVisitor(), Cancellation());
            benchmark::DoNotOptimize(&rating);
        }
    }
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
    state.counters["s/puzzle"] = benchmark::Counter(static_cast<double>(state.iterations() * puzzles.size()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PlayersRate, generated, std::string("generated_minimal_seed1_5000.txt"), 1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayersRate, hardest, std::string("puzzles6_forum_hardest_1106.txt"), 50)
    ->Unit(benchmark::kMillisecond);
