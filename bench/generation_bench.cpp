// Generating by search, on one thread: puzzles on patterns of 22, 24 and 26
// places (those of minimal puzzles), minimal puzzles of 20 to 24 givens, and
// the unbiased draw. Each iteration makes the next puzzle of a fixed seed;
// items per second are puzzles a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "generator.h"

namespace {

const std::uint64_t SEED = 1;

void MakePuzzles(benchmark::State& state, const Generator::Options& options)
{
    std::uint64_t index = 0;
    int failed = 0;
    for (auto _ : state) {
        const Generator::Result result = Generator::Generate(SEED, index++, options, Generator::RunUnguarded);
        failed += result.failure == Generator::Failure::None ? 0 : 1;
        benchmark::DoNotOptimize(result.puzzle);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failed"] = failed;
}

void BM_Pattern(benchmark::State& state, const std::string& cells)
{
    Generator::Options options;
    options.patternRequired = true;
    for (int cell = 0; cell < 81; ++cell) {
        options.pattern[cell] = cells[cell] != '.';
    }
    MakePuzzles(state, options);
}

void BM_Clues(benchmark::State& state)
{
    Generator::Options options;
    options.clues = static_cast<int>(state.range(0));
    options.attempts = 1000000;
    MakePuzzles(state, options);
}

void BM_Unbiased(benchmark::State& state)
{
    Generator::Options options;
    options.unbiased = true;
    MakePuzzles(state, options);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Pattern, places22,
                  std::string("38.......9....6.5.......4..5.2...8.......53.....1.3.6....57.6...93.....4.7.8....."))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pattern, places24,
                  std::string("....4.6.524.........5.....11.8..4.....9..1.837.2.9........3......75.6........8.29"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pattern, places26,
                  std::string("...1.2...8.4....31....35...9..3...843.......214...7..9...78....53....6.8...9.3..."))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clues)->Arg(24)->Arg(22)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clues)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Unbiased)->Unit(benchmark::kMillisecond);
