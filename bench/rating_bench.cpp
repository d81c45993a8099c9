// The rater on the community's scale: time per puzzle of each list (one
// thread), and its agreement with the reference ratings of the calibration
// list (printed as counters; every mismatch goes to standard error).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "board_file.h"
#include "cancellation.h"
#include "rating/rater.h"

namespace {

Sudoku::Board ToBoard(const BoardCells& cells)
{
    Sudoku::Board board;
    for (int k = 0; k < 81; ++k) {
        board[k / 9 + 1][k % 9 + 1] = cells[static_cast<std::size_t>(k)];
    }
    return board;
}

// A list of the data directory; top95's first line is its count and is skipped.
std::vector<Sudoku::Board> ReadList(const std::string& file)
{
    const std::string path = std::string(SUDOKU_BENCH_DATA_DIR) + "/" + file;
    std::ifstream in(path);
    std::vector<Sudoku::Board> puzzles;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() < 81 || line[0] == '#') {
            continue;
        }
        BoardCells cells{};
        for (std::size_t k = 0; k < 81; ++k) {
            cells[k] = static_cast<unsigned char>(line[k] >= '1' && line[k] <= '9' ? line[k] - '0' : 0);
        }
        puzzles.push_back(ToBoard(cells));
    }
    return puzzles;
}

// Every puzzle of the list rated once a pass, validation included.
void BM_SeRate(benchmark::State& state, const std::string& file)
{
    const std::vector<Sudoku::Board> puzzles = ReadList(file);
    for (auto _ : state) {
        for (const Sudoku::Board& puzzle : puzzles) {
            const rating::Rating rating = rating::RatePuzzle(puzzle);
            benchmark::DoNotOptimize(&rating);
        }
    }
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
    state.counters["s/puzzle"] = benchmark::Counter(static_cast<double>(state.iterations() * puzzles.size()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Seconds a calibration puzzle may take before it counts as a timeout
// (SE_ACCURACY_SECONDS in the environment, default 20).
double AccuracyDeadline()
{
    const char* seconds = std::getenv("SE_ACCURACY_SECONDS");
    return seconds != nullptr ? std::atof(seconds) : 20.0;
}

// The calibration list (tests' copy) rated once: the share of puzzles whose
// ER, EP and ED equal the reference's, and whose ER is within 0.1; puzzles
// the reference or this rater did not finish are left out.
void BM_SeAccuracy(benchmark::State& state)
{
    std::ifstream in(SUDOKU_BENCH_DATA_DIR "/../../tests/data/rating/se_calibration.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 82 && line[0] != '#' && line.compare(82, 7, "timeout") != 0) {
            lines.push_back(line);
        }
    }
    int rated = 0, erEqual = 0, erNear = 0, epEqual = 0, edEqual = 0, timeouts = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        for (const std::string& line : lines) {
            BoardCells cells{};
            for (std::size_t k = 0; k < 81; ++k) {
                cells[k] = static_cast<unsigned char>(line[k] >= '1' && line[k] <= '9' ? line[k] - '0' : 0);
            }
            const std::string reference = line.substr(82);
            const auto start = std::chrono::steady_clock::now();
            const Cancellation limit =
                Cancellation().WithDeadline(start + std::chrono::duration_cast<Cancellation::Clock::duration>(
                                                        std::chrono::duration<double>(AccuracyDeadline())));
            std::string got;
            try {
                got = rating::FormatRating(rating::RatePuzzle(ToBoard(cells), rating::StepVisitor(), limit));
            } catch (const Cancellation::Cancelled&) {
                ++timeouts;
                std::fprintf(stderr, "%s reference %s: timeout\n", line.substr(0, 81).c_str(), reference.c_str());
                continue;
            }
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++rated;
            const auto part = [](const std::string& text, int index) {
                std::size_t from = 0;
                for (int i = 0; i < index; ++i) {
                    from = text.find('/', from) + 1;
                }
                return text.substr(from, text.find('/', from) - from);
            };
            const bool er = part(got, 0) == part(reference, 0);
            erEqual += er ? 1 : 0;
            erNear += std::abs(std::atof(got.c_str()) - std::atof(reference.c_str())) < 0.1 + 1e-9 ? 1 : 0;
            epEqual += part(got, 1) == part(reference, 1) ? 1 : 0;
            edEqual += part(got, 2) == part(reference, 2) ? 1 : 0;
            if (got != reference) {
                std::fprintf(stderr, "%s reference %s rated %s\n", line.substr(0, 81).c_str(), reference.c_str(),
                             got.c_str());
            }
        }
    }
    const double share = rated > 0 ? 100.0 / rated : 0.0;
    state.counters["rated"] = rated;
    state.counters["timeouts"] = timeouts;
    state.counters["ER_equal_%"] = erEqual * share;
    state.counters["ER_within_0.1_%"] = erNear * share;
    state.counters["EP_equal_%"] = epEqual * share;
    state.counters["ED_equal_%"] = edEqual * share;
    state.counters["s/puzzle"] = rated > 0 ? seconds / rated : 0.0;
}

BENCHMARK_CAPTURE(BM_SeRate, top95, std::string("top95.txt"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SeRate, top1465, std::string("puzzles3_magictour_top1465.txt"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SeAccuracy)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
