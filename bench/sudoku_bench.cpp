// Benchmarks of the engine (checked: every array access range-tested) against
// the unchecked yardstick, on the same seeds and the same boards. After the
// usual table it prints the ratio checked/unchecked of each pair, taken from
// the best CPU time per iteration of each (over all repetitions). Exits 1 when
// a benchmark reported an error (a board that was not completed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "board_file.h"
#include "sudoku.h"
#include "sudoku_test.h"
#include "unchecked_sudoku.h"

namespace {

// The engine as the program uses it.
struct Checked {
    typedef Sudoku::Board Board;

    struct Position {
        Sudoku::Board board;
        Sudoku::ConflictMatrix conflicts;
    };

    static void Load(const BoardCells& cells, Board& b)
    {
        for (int k = 0; k < 81; ++k) {
            b[k / 9 + 1][k % 9 + 1] = cells[static_cast<std::size_t>(k)];
        }
    }

    static void InitBoard(Board& b) { Sudoku::InitBoard(b); }

    static bool FinishBoard(Board& b)
    {
        bool unableToFinish = false;
        Sudoku::FinishBoard(b, unableToFinish);
        return unableToFinish;
    }

    // Rows and columns 0-based, as the yardstick counts them.
    static bool IsBlank(const Position& p, int row, int column) { return p.board[row + 1][column + 1] == 0; }

    static bool IsCandidate(const Position& p, int row, int column, int digit)
    {
        return p.conflicts[row + 1][column + 1][digit] == 0;
    }

    static bool Place(Position& p, int row, int column, int digit)
    {
        bool updateFailed = false;
        Sudoku::TryToUpdateBoard(p.board, p.conflicts, static_cast<Sudoku::Digit>(row + 1),
                                 static_cast<Sudoku::Digit>(column + 1), static_cast<Sudoku::Digit>(digit),
                                 updateFailed);
        return !updateFailed;
    }

    static void Withdraw(Position& p, int row, int column)
    {
        Sudoku::UndoUpdate(p.board, p.conflicts, static_cast<Sudoku::Digit>(row + 1),
                           static_cast<Sudoku::Digit>(column + 1));
    }
};

// The yardstick: the same search on plain arrays.
struct Unchecked {
    struct Board {
        unchecked_sudoku::Board cells;
    };

    struct Position {
        unchecked_sudoku::Board board;
        unchecked_sudoku::ConflictMatrix conflicts;
    };

    static void Load(const BoardCells& cells, Board& b) { std::memcpy(b.cells, cells.data(), sizeof b.cells); }

    static void InitBoard(Board& b) { unchecked_sudoku::InitBoard(b.cells); }

    static bool FinishBoard(Board& b)
    {
        bool unableToFinish = false;
        unchecked_sudoku::FinishBoard(b.cells, unableToFinish);
        return unableToFinish;
    }

    static bool IsBlank(const Position& p, int row, int column) { return p.board[row][column] == 0; }

    static bool IsCandidate(const Position& p, int row, int column, int digit)
    {
        return p.conflicts[row][column][digit - 1] == 0;
    }

    static bool Place(Position& p, int row, int column, int digit)
    {
        bool updateFailed = false;
        unchecked_sudoku::TryToUpdateBoard(p.board, p.conflicts, row, column, digit, updateFailed);
        return !updateFailed;
    }

    static void Withdraw(Position& p, int row, int column)
    {
        unchecked_sudoku::UndoUpdate(p.board, p.conflicts, row, column);
    }
};

// Seeds cycle through a fixed range so that runs of different lengths average
// over the same boards.
const unsigned SEED_CYCLE = 256;

BoardCells SampleCells()
{
    Sudoku::Board sample;
    WriteSampleBoard(sample);
    BoardCells cells{};
    for (int k = 0; k < 81; ++k) {
        cells[static_cast<std::size_t>(k)] = sample[k / 9 + 1][k % 9 + 1];
    }
    return cells;
}

const std::vector<BoardCells>& BenchBoards()
{
    static const std::vector<BoardCells> boards = ReadBoardFile(SUDOKU_BENCH_BOARDS);
    return boards;
}

template <typename Engine>
void BM_InitBoard(benchmark::State& state)
{
    typename Engine::Board b{};
    unsigned seed = 0;
    for (auto _ : state) {
        std::srand(seed % SEED_CYCLE + 1);
        ++seed;
        Engine::InitBoard(b);
        benchmark::DoNotOptimize(&b);
        benchmark::ClobberMemory();
    }
    state.counters["boards/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

template <typename Engine>
void BM_CompleteSample(benchmark::State& state)
{
    typename Engine::Board givens{};
    Engine::Load(SampleCells(), givens);
    unsigned seed = 0;
    for (auto _ : state) {
        std::srand(seed % SEED_CYCLE + 1);
        ++seed;
        typename Engine::Board b = givens;
        if (Engine::FinishBoard(b)) {
            state.SkipWithError("the sample board was not completed");
            break;
        }
        benchmark::DoNotOptimize(&b);
        benchmark::ClobberMemory();
    }
}

// One pass over the board file; board k is completed after srand(k + 1).
template <typename Engine>
void BM_CompleteSet(benchmark::State& state)
{
    std::vector<typename Engine::Board> givens(BenchBoards().size());
    for (std::size_t k = 0; k < givens.size(); ++k) {
        Engine::Load(BenchBoards()[k], givens[k]);
    }
    for (auto _ : state) {
        for (std::size_t k = 0; k < givens.size(); ++k) {
            std::srand(static_cast<unsigned>(k) + 1);
            typename Engine::Board b = givens[k];
            if (Engine::FinishBoard(b)) {
                state.SkipWithError("a board of the set was not completed");
                return;
            }
            benchmark::DoNotOptimize(&b);
            benchmark::ClobberMemory();
        }
    }
    state.counters["boards"] = static_cast<double>(givens.size());
    state.counters["boards/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * givens.size()), benchmark::Counter::kIsRate);
}

// The sample board's givens placed; then every placement that the forward
// check accepts at a blank cell is made and withdrawn again, in turn.
template <typename Engine>
void BM_PlaceAndWithdraw(benchmark::State& state)
{
    typename Engine::Position p{};
    const BoardCells sample = SampleCells();
    for (int k = 0; k < 81; ++k) {
        const int digit = sample[static_cast<std::size_t>(k)];
        if (digit != 0 && !Engine::Place(p, k / 9, k % 9, digit)) {
            state.SkipWithError("the sample board's givens were refused");
            return;
        }
    }
    struct Move {
        int row;
        int column;
        int digit;
    };
    std::vector<Move> moves;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            for (int digit = 1; digit <= 9; ++digit) {
                if (Engine::IsBlank(p, row, column) && Engine::IsCandidate(p, row, column, digit) &&
                    Engine::Place(p, row, column, digit)) {
                    Engine::Withdraw(p, row, column);
                    moves.push_back({row, column, digit});
                }
            }
        }
    }
    for (auto _ : state) {
        for (const Move& move : moves) {
            const bool placed = Engine::Place(p, move.row, move.column, move.digit);
            benchmark::DoNotOptimize(placed);
            Engine::Withdraw(p, move.row, move.column);
        }
        benchmark::ClobberMemory();
    }
    state.counters["moves"] = static_cast<double>(moves.size());
    // Seconds per placement plus withdrawal, shown with an SI prefix (n = ns).
    state.counters["s/move"] = benchmark::Counter(static_cast<double>(state.iterations() * moves.size()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The console table, followed by the checked/unchecked ratio of every
// benchmark registered as NAME/checked and NAME/unchecked.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            if (run.error_occurred) {
                anyError = true;
            }
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            const std::string& name = run.run_name.function_name;
            const double seconds = run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto best = bestSeconds.find(name);
            if (best == bestSeconds.end()) {
                bestSeconds.emplace(name, seconds);
            } else if (seconds < best->second) {
                best->second = seconds;
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        const std::string CHECKED = "/checked";
        bool header = false;
        for (const auto& entry : bestSeconds) {
            const std::string& name = entry.first;
            if (name.size() <= CHECKED.size() ||
                name.compare(name.size() - CHECKED.size(), CHECKED.size(), CHECKED) != 0) {
                continue;
            }
            const std::string base = name.substr(0, name.size() - CHECKED.size());
            const auto unchecked = bestSeconds.find(base + "/unchecked");
            if (unchecked == bestSeconds.end() || unchecked->second <= 0) {
                continue;
            }
            if (!header) {
                out << "\nchecked/unchecked (best CPU time per iteration):\n";
                header = true;
            }
            out << "  " << std::left << std::setw(20) << base << std::right << std::fixed << std::setprecision(3)
                << entry.second / unchecked->second << "\n";
        }
    }

    bool AnyError() const { return anyError; }

private:
    std::map<std::string, double> bestSeconds;
    bool anyError = false;
};

template <typename Benchmark>
void RegisterPair(const std::string& name, Benchmark checked, Benchmark unchecked, benchmark::TimeUnit unit)
{
    benchmark::RegisterBenchmark((name + "/checked").c_str(), checked)->Unit(unit);
    benchmark::RegisterBenchmark((name + "/unchecked").c_str(), unchecked)->Unit(unit);
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterPair("InitBoard", BM_InitBoard<Checked>, BM_InitBoard<Unchecked>, benchmark::kMicrosecond);
    RegisterPair("CompleteSample", BM_CompleteSample<Checked>, BM_CompleteSample<Unchecked>, benchmark::kMicrosecond);
    RegisterPair("CompleteSet", BM_CompleteSet<Checked>, BM_CompleteSet<Unchecked>, benchmark::kMillisecond);
    RegisterPair("PlaceAndWithdraw", BM_PlaceAndWithdraw<Checked>, BM_PlaceAndWithdraw<Unchecked>,
                 benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.AnyError() ? 1 : 0;
}
