// Benchmarks of the engine (checked: every array access range-tested) against
// the unchecked yardstick, on the same seeds and the same boards, and of the
// solver against its own source built on plain arrays, on public puzzle lists;
// of the logical solver's rating on a list and of the generator on a fixed
// range of puzzle indices. After the usual table it prints the ratio
// checked/unchecked of each pair, the ratio of counting (limit 2) to solving,
// of solving with each instruction set of the search to solving with the one
// in use, and of rating to solving (checked) for each list, taken from the best CPU
// time per iteration of each (over all repetitions). Exits 1 when a benchmark
// reported an error (a board not completed, a puzzle not solved, not found
// unique or not rated, or no puzzle generated).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "board_file.h"
#include "generator.h"
#include "logic_solver.h"
#include "plain_solver.h"
#include "solver.h"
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

// The solver as the program uses it.
struct CheckedSolver {
    static bool Solve(const Sudoku::Board& puzzle, Sudoku::Board& solution) { return Solver::Solve(puzzle, solution); }

    static std::uint64_t CountSolutions(const Sudoku::Board& puzzle, std::uint64_t limit)
    {
        return Solver::CountSolutions(puzzle, limit);
    }
};

// The yardstick: the solver's code on plain arrays.
struct UncheckedSolver {
    static bool Solve(const Sudoku::Board& puzzle, Sudoku::Board& solution)
    {
        return plain_solver::Solve(puzzle, solution);
    }

    static std::uint64_t CountSolutions(const Sudoku::Board& puzzle, std::uint64_t limit)
    {
        return plain_solver::CountSolutions(puzzle, limit, nullptr);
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

// The puzzles of a list in the data directory, read on first use and kept to exit.
const std::vector<Sudoku::Board>& PuzzleList(const std::string& file)
{
    static std::map<std::string, std::vector<Sudoku::Board>> lists;
    auto found = lists.find(file);
    if (found == lists.end()) {
        std::vector<Sudoku::Board> puzzles;
        for (const BoardCells& cells : ReadBoardFile(std::string(SUDOKU_BENCH_DATA_DIR) + "/" + file)) {
            puzzles.emplace_back();
            Checked::Load(cells, puzzles.back());
        }
        found = lists.emplace(file, std::move(puzzles)).first;
    }
    return found->second;
}

// Reports the number of puzzles and the mean time per puzzle (shown with an
// SI prefix: u = microseconds).
void CountPuzzles(benchmark::State& state, std::size_t puzzles)
{
    state.counters["puzzles"] = static_cast<double>(puzzles);
    state.counters["s/puzzle"] = benchmark::Counter(static_cast<double>(state.iterations() * puzzles),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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

// One pass over a puzzle list: every puzzle solved.
template <typename Kind>
void BM_Solve(benchmark::State& state, const std::string& file)
{
    const std::vector<Sudoku::Board>& puzzles = PuzzleList(file);
    Sudoku::Board solution;
    for (auto _ : state) {
        for (const Sudoku::Board& puzzle : puzzles) {
            if (!Kind::Solve(puzzle, solution)) {
                state.SkipWithError("a puzzle of the list was not solved");
                return;
            }
            benchmark::DoNotOptimize(&solution);
            benchmark::ClobberMemory();
        }
    }
    CountPuzzles(state, puzzles.size());
}

// One pass over a puzzle list: the solutions of every puzzle counted up to 2,
// which proves it unique.
template <typename Kind>
void BM_CountTwo(benchmark::State& state, const std::string& file)
{
    const std::vector<Sudoku::Board>& puzzles = PuzzleList(file);
    for (auto _ : state) {
        for (const Sudoku::Board& puzzle : puzzles) {
            const std::uint64_t solutions = Kind::CountSolutions(puzzle, 2);
            if (solutions != 1) {
                state.SkipWithError("a puzzle of the list was not found unique");
                return;
            }
            benchmark::DoNotOptimize(solutions);
        }
    }
    CountPuzzles(state, puzzles.size());
}

// The name of an instruction set of the solver's search.
std::string SetName(Solver::InstructionSet set)
{
    switch (set) {
        case Solver::InstructionSet::Avx512:
            return "avx512";
        case Solver::InstructionSet::Avx2:
            return "avx2";
        case Solver::InstructionSet::Sse2:
            break;
    }
    return "sse2";
}

// BM_Solve (checked) with the search built for one instruction set; the set in
// use before is restored after.
void BM_SolveWith(benchmark::State& state, Solver::InstructionSet set, const std::string& file)
{
    const Solver::InstructionSet inUse = Solver::InstructionSetInUse();
    Solver::UseInstructionSet(set);
    BM_Solve<CheckedSolver>(state, file);
    Solver::UseInstructionSet(inUse);
}

// One pass over a puzzle list: every puzzle rated by the logical solver (rate's
// work: the players' scale).
void BM_Rate(benchmark::State& state, const std::string& file)
{
    const std::vector<Sudoku::Board>& puzzles = PuzzleList(file);
    for (auto _ : state) {
        for (const Sudoku::Board& puzzle : puzzles) {
            const LogicSolver::Rating rating = LogicSolver::Rate(puzzle, Cancellation());
            if (rating.outcome != LogicSolver::Outcome::Solved) {
                state.SkipWithError("a puzzle of the list was not rated");
                return;
            }
            benchmark::DoNotOptimize(&rating);
        }
    }
    CountPuzzles(state, puzzles.size());
}

// The seed and the number of puzzle indices (0, 1, ...) of one pass of the
// generator benchmarks.
const std::uint64_t GENERATOR_SEED = 1;
const std::uint64_t GENERATED_PUZZLES = 100;

// One pass over the fixed range of puzzle indices, on one thread: each puzzle
// generated with options. Also reports puzzles per second and the mean
// number of givens.
void BM_Generate(benchmark::State& state, const Generator::Options& options)
{
    int givens = 0;
    for (auto _ : state) {
        givens = 0;
        for (std::uint64_t index = 0; index < GENERATED_PUZZLES; ++index) {
            const Generator::Result result =
                Generator::Generate(GENERATOR_SEED, index, options, Generator::RunUnguarded);
            if (result.failure != Generator::Failure::None) {
                state.SkipWithError("a puzzle was not generated");
                return;
            }
            givens += Generator::CountGivens(result.puzzle);
            benchmark::DoNotOptimize(&result);
        }
    }
    CountPuzzles(state, GENERATED_PUZZLES);
    state.counters["puzzles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * GENERATED_PUZZLES), benchmark::Counter::kIsRate);
    state.counters["givens"] = static_cast<double>(givens) / static_cast<double>(GENERATED_PUZZLES);
}

Generator::Options CluesTarget(int clues)
{
    Generator::Options options;
    options.clues = clues;
    return options;
}

// Width of the name column of the ratio lists.
const int NAME_WIDTH = 24;

// Name prefixes of the solver and rating benchmarks, and the name suffix of
// the solver's checked build.
const std::string SOLVE_PREFIX = "Solve/";
const std::string COUNT_PREFIX = "CountTwo/";
const std::string RATE_PREFIX = "Rate/";
const std::string SET_PREFIX = "SolveWith/";
const std::string CHECKED_SUFFIX = "/checked";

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
        bool header = false;
        for (const auto& entry : bestSeconds) {
            const std::string& name = entry.first;
            if (name.size() <= CHECKED_SUFFIX.size() ||
                name.compare(name.size() - CHECKED_SUFFIX.size(), CHECKED_SUFFIX.size(), CHECKED_SUFFIX) != 0) {
                continue;
            }
            const std::string base = name.substr(0, name.size() - CHECKED_SUFFIX.size());
            const auto unchecked = bestSeconds.find(base + "/unchecked");
            if (unchecked == bestSeconds.end() || unchecked->second <= 0) {
                continue;
            }
            if (!header) {
                out << "\nchecked/unchecked (best CPU time per iteration):\n";
                header = true;
            }
            out << "  " << std::left << std::setw(NAME_WIDTH) << base << std::right << std::fixed
                << std::setprecision(3) << entry.second / unchecked->second << "\n";
        }
        PrintRatioToSolve(out, COUNT_PREFIX, "", "count (limit 2)/solve");
        PrintSetRatios(out);
        PrintRatioToSolve(out, RATE_PREFIX, CHECKED_SUFFIX, "rate/solve (checked)");
    }

    bool AnyError() const { return anyError; }

private:
    // The ratio of every benchmark registered as prefix + NAME to the one
    // registered as SOLVE_PREFIX + NAME + solveSuffix, under the title.
    void PrintRatioToSolve(std::ostream& out, const std::string& prefix, const std::string& solveSuffix,
                           const std::string& title) const
    {
        bool header = false;
        for (const auto& entry : bestSeconds) {
            const std::string& name = entry.first;
            if (name.compare(0, prefix.size(), prefix) != 0) {
                continue;
            }
            const std::string base = name.substr(prefix.size());
            std::string solveName = SOLVE_PREFIX;
            solveName += base;
            solveName += solveSuffix;
            const auto solve = bestSeconds.find(solveName);
            if (solve == bestSeconds.end() || solve->second <= 0) {
                continue;
            }
            if (!header) {
                out << "\n" << title << " (best CPU time per iteration):\n";
                header = true;
            }
            out << "  " << std::left << std::setw(NAME_WIDTH) << base << std::right << std::fixed
                << std::setprecision(3) << entry.second / solve->second << "\n";
        }
    }

    // The ratio of every SET_PREFIX + LIST/SET benchmark to the checked solve
    // of LIST with the set in use.
    void PrintSetRatios(std::ostream& out) const
    {
        bool header = false;
        for (const auto& entry : bestSeconds) {
            const std::string& name = entry.first;
            if (name.compare(0, SET_PREFIX.size(), SET_PREFIX) != 0) {
                continue;
            }
            const std::string base = name.substr(SET_PREFIX.size());
            std::string solveName = SOLVE_PREFIX;
            solveName += base.substr(0, base.rfind('/'));
            solveName += CHECKED_SUFFIX;
            const auto solve = bestSeconds.find(solveName);
            if (solve == bestSeconds.end() || solve->second <= 0) {
                continue;
            }
            if (!header) {
                out << "\nsolve with one instruction set/with the one in use ("
                    << SetName(Solver::InstructionSetInUse()) << "), checked:\n";
                header = true;
            }
            out << "  " << std::left << std::setw(NAME_WIDTH) << base << std::right << std::fixed
                << std::setprecision(3) << entry.second / solve->second << "\n";
        }
    }

    std::map<std::string, double> bestSeconds;
    bool anyError = false;
};

template <typename Benchmark>
void RegisterPair(const std::string& name, Benchmark checked, Benchmark unchecked, benchmark::TimeUnit unit)
{
    benchmark::RegisterBenchmark((name + "/checked").c_str(), checked)->Unit(unit);
    benchmark::RegisterBenchmark((name + "/unchecked").c_str(), unchecked)->Unit(unit);
}

// The solver benchmarks of one puzzle list of the data directory.
void RegisterSolverPairs(const std::string& name, const std::string& file, benchmark::TimeUnit unit)
{
    benchmark::RegisterBenchmark((SOLVE_PREFIX + name + "/checked").c_str(), BM_Solve<CheckedSolver>, file)->Unit(unit);
    benchmark::RegisterBenchmark((SOLVE_PREFIX + name + "/unchecked").c_str(), BM_Solve<UncheckedSolver>, file)
        ->Unit(unit);
    benchmark::RegisterBenchmark((COUNT_PREFIX + name + "/checked").c_str(), BM_CountTwo<CheckedSolver>, file)
        ->Unit(unit);
    benchmark::RegisterBenchmark((COUNT_PREFIX + name + "/unchecked").c_str(), BM_CountTwo<UncheckedSolver>, file)
        ->Unit(unit);
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterPair("InitBoard", BM_InitBoard<Checked>, BM_InitBoard<Unchecked>, benchmark::kMicrosecond);
    RegisterPair("CompleteSample", BM_CompleteSample<Checked>, BM_CompleteSample<Unchecked>, benchmark::kMicrosecond);
    RegisterPair("CompleteSet", BM_CompleteSet<Checked>, BM_CompleteSet<Unchecked>, benchmark::kMillisecond);
    RegisterPair("PlaceAndWithdraw", BM_PlaceAndWithdraw<Checked>, BM_PlaceAndWithdraw<Unchecked>,
                 benchmark::kMicrosecond);
    RegisterSolverPairs("top95", "top95.txt", benchmark::kMillisecond);
    RegisterSolverPairs("top1465", "puzzles3_magictour_top1465.txt", benchmark::kMillisecond);
    RegisterSolverPairs("17clue", "puzzles2_17_clue.txt", benchmark::kMillisecond);
    RegisterSolverPairs("hardest1106", "puzzles6_forum_hardest_1106.txt", benchmark::kMillisecond);
    RegisterSolverPairs("hardest1905", "forum_hardest_1905_11plus_every10th.txt", benchmark::kMillisecond);
    for (const Solver::InstructionSet set :
         {Solver::InstructionSet::Sse2, Solver::InstructionSet::Avx2, Solver::InstructionSet::Avx512}) {
        if (!Solver::Supports(set)) {
            continue;
        }
        for (const auto& list : {std::make_pair("top1465", "puzzles3_magictour_top1465.txt"),
                                 std::make_pair("hardest1905", "forum_hardest_1905_11plus_every10th.txt")}) {
            benchmark::RegisterBenchmark((SET_PREFIX + list.first + "/" + SetName(set)).c_str(), BM_SolveWith, set,
                                         std::string(list.second))
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark((RATE_PREFIX + "top95").c_str(), BM_Rate, "top95.txt")->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Generate/minimal", BM_Generate, Generator::Options())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Generate/clues30", BM_Generate, CluesTarget(30))->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.AnyError() ? 1 : 0;
}
