#include "commands.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <climits>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "logic_solver.h"
#include "rating/rater.h"
#include "rule_fault.h"
#include "solver.h"

namespace sudoku_tool {

namespace {

Answer BoardAnswer(const Sudoku::Board& board)
{
    Answer answer;
    answer.hasBoard = true;
    answer.board = board;
    return answer;
}

Answer VerdictAnswer(const std::string& verdict, bool failed)
{
    Answer answer;
    answer.failed = failed;
    answer.verdict = verdict;
    return answer;
}

// A failure of solve: the verdict, with the puzzle as its givens.
Answer PuzzleVerdictAnswer(const Sudoku::Board& puzzle, const std::string& verdict)
{
    Answer answer = VerdictAnswer(verdict, true);
    answer.givens = puzzle;
    return answer;
}

const char* UnitName(RuleFault::Unit unit)
{
    switch (unit) {
        case RuleFault::ROW:
            return "row";
        case RuleFault::COLUMN:
            return "column";
        case RuleFault::SQUARE:
            return "box";
    }
    return "unit";
}

// Held while a grid is drawn: the engine's random sequence is one for the process.
std::mutex engineRandom;

void WithEngineRandom(const std::function<void()>& action)
{
    const std::lock_guard<std::mutex> lock(engineRandom);
    action();
}

bool HasBlank(const Sudoku::Board& board)
{
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            if (board[row][column] == 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

Answer SolveAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel)
{
    Sudoku::Board solution;
    if (!Solver::Solve(puzzle, solution, cancel)) {
        return PuzzleVerdictAnswer(puzzle, "no solution");
    }
    Answer answer = BoardAnswer(solution);
    answer.givens = puzzle;
    return answer;
}

Answer UniqueSolveAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel)
{
    Sudoku::Board solution;
    const std::uint64_t solutions = Solver::CountSolutions(puzzle, 2, &solution, cancel);
    if (solutions == 0) {
        return PuzzleVerdictAnswer(puzzle, "no solution");
    }
    if (solutions > 1) {
        return PuzzleVerdictAnswer(puzzle, "several solutions");
    }
    Answer answer = BoardAnswer(solution);
    answer.givens = puzzle;
    return answer;
}

Answer CountAnswer(const Sudoku::Board& puzzle, std::uint64_t limit, const Cancellation& cancel)
{
    assert(limit >= 1);
    const std::uint64_t solutions = Solver::CountSolutions(puzzle, limit, nullptr, cancel);
    return VerdictAnswer(std::to_string(solutions) + (solutions == limit ? "+" : ""), false);
}

Answer CheckAnswer(const Sudoku::Board& board, const Cancellation& /*cancel*/)
{
    const std::optional<RuleFault> fault = RuleFault::First(board);
    if (fault) {
        return VerdictAnswer("broken: " + std::to_string(fault->digit) + " twice in " + UnitName(fault->unit) + " " +
                                 std::to_string(fault->index),
                             true);
    }
    return VerdictAnswer(HasBlank(board) ? "incomplete" : "complete", false);
}

Answer RateAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel)
{
    const LogicSolver::Rating rating = LogicSolver::Rate(puzzle, cancel);
    return VerdictAnswer(LogicSolver::FormatRating(rating), rating.outcome != LogicSolver::Outcome::Solved);
}

Answer ExplainAnswer(const Sudoku::Board& puzzle, std::uint64_t stepLimit, const Cancellation& cancel)
{
    // A limited explanation stops its path there: a hint costs its steps, not the whole path.
    const int pathLimit = stepLimit == ALL_STEPS ? 0 : static_cast<int>(std::min<std::uint64_t>(stepLimit, INT_MAX));
    LogicSolver::Explanation explanation = LogicSolver::Explain(puzzle, cancel, pathLimit);
    if (explanation.rating.outcome != LogicSolver::Outcome::Solved) {
        return VerdictAnswer(LogicSolver::FormatRating(explanation.rating), true);
    }
    if (stepLimit == ALL_STEPS) {
        Answer answer = BoardAnswer(explanation.solution);
        answer.steps = std::move(explanation.steps);
        return answer;
    }
    if (explanation.steps.empty()) {
        return VerdictAnswer("complete", false);
    }
    Answer answer;
    answer.givens = puzzle;
    answer.solution = explanation.solution;
    const auto shown = static_cast<std::size_t>(std::min<std::uint64_t>(stepLimit, explanation.steps.size()));
    answer.steps.assign(explanation.steps.begin(), explanation.steps.begin() + static_cast<std::ptrdiff_t>(shown));
    return answer;
}

Answer ScaleRateAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel)
{
    const rating::Rating rating = rating::RatePuzzle(puzzle, rating::StepVisitor(), cancel);
    switch (rating.outcome) {
        case rating::Outcome::NoSolution:
            return VerdictAnswer("no solution", true);
        case rating::Outcome::NotUnique:
            return VerdictAnswer("not unique", true);
        default:
            break;
    }
    return VerdictAnswer(rating::FormatRating(rating), rating.outcome != rating::Outcome::Rated);
}

Answer ScaleExplainAnswer(const Sudoku::Board& puzzle, std::uint64_t stepLimit, const Cancellation& cancel)
{
    Sudoku::Board solution;
    const std::uint64_t solutions = Solver::CountSolutions(puzzle, 2, &solution, cancel);
    if (solutions != 1) {
        return VerdictAnswer(solutions == 0 ? "no solution" : "not unique", true);
    }
    rating::CandidateGrid grid(puzzle);
    rating::Hint hint;
    std::string lines;
    for (std::uint64_t shown = 0; !grid.Full() && (stepLimit == ALL_STEPS || shown < stepLimit); ++shown) {
        cancel.Check();
        if (!rating::FindNextHint(grid, hint, cancel)) {
            return VerdictAnswer(lines + "stuck", true);
        }
        std::string name = hint.technique;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        lines += rating::FormatDifficulty(hint.difficulty) + " " + name + ": " + hint.text + "\n";
        rating::ApplyHint(grid, hint);
    }
    if (stepLimit == ALL_STEPS) {
        for (int row = 1; row <= 9; ++row) {
            for (int column = 1; column <= 9; ++column) {
                lines += static_cast<char>('0' + solution[row][column]);
            }
        }
        lines += '\n';
    }
    if (lines.empty()) {
        return VerdictAnswer("complete", false);
    }
    lines.pop_back();
    return VerdictAnswer(lines, false);
}

Work WithTimeLimit(const Work& work, std::uint64_t seconds)
{
    if (seconds == 0) {
        return work;
    }
    return [work, seconds](const Sudoku::Board& puzzle, const Cancellation& cancel) {
        try {
            return work(puzzle, cancel.WithDeadline(Cancellation::Clock::now() + std::chrono::seconds(seconds)));
        } catch (const Cancellation::Cancelled& cancelled) {
            if (cancelled.reason != Cancellation::Reason::TimedOut) {
                throw;
            }
        }
        return VerdictAnswer("timeout", true);
    };
}

Answer GenerateAnswer(std::uint64_t seed, std::uint64_t index, const Generator::Options& options,
                      const Cancellation& cancel)
{
    const Generator::Result result = Generator::Generate(seed, index, options, WithEngineRandom, cancel);
    if (result.failure != Generator::Failure::None) {
        Answer answer;
        answer.failed = true;
        answer.problem = "puzzle " + std::to_string(index) + ": " + Generator::DescribeFailure(result, options);
        return answer;
    }
    Answer answer = BoardAnswer(result.puzzle);
    answer.givens = result.puzzle;
    answer.solution = result.grid;
    answer.details = "seed " + std::to_string(seed) + ", " + LogicSolver::LevelName(result.rating.level);
    return answer;
}

bool ParseErRange(const std::string& text, Generator::ErRange& range)
{
    // One number, "7" or "7.5", in tenths; -1 when it is not one.
    const auto tenths = [](const std::string& number) {
        const std::size_t point = number.find('.');
        const std::string whole = number.substr(0, point);
        const std::string fraction = point == std::string::npos ? "0" : number.substr(point + 1);
        if (whole.empty() || whole.size() > 2 || fraction.size() != 1 ||
            whole.find_first_not_of("0123456789") != std::string::npos ||
            fraction.find_first_not_of("0123456789") != std::string::npos) {
            return -1;
        }
        return std::stoi(whole) * 10 + (fraction[0] - '0');
    };
    const std::size_t dash = text.find('-');
    range.lowTenths = tenths(text.substr(0, dash));
    range.highTenths = dash == std::string::npos ? Generator::ER_UNBOUNDED : tenths(text.substr(dash + 1));
    return range.lowTenths >= 0 && range.highTenths >= range.lowTenths;
}

Answer InvalidAnswer()
{
    return VerdictAnswer("invalid", true);
}

}  // namespace sudoku_tool
