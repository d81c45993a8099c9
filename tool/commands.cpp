#include "commands.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "logic_solver.h"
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

Answer SolveAnswer(const Sudoku::Board& puzzle, const Cancellation& /*cancel*/)
{
    Sudoku::Board solution;
    if (!Solver::Solve(puzzle, solution)) {
        return PuzzleVerdictAnswer(puzzle, "no solution");
    }
    Answer answer = BoardAnswer(solution);
    answer.givens = puzzle;
    return answer;
}

Answer UniqueSolveAnswer(const Sudoku::Board& puzzle, const Cancellation& /*cancel*/)
{
    Sudoku::Board solution;
    const std::uint64_t solutions = Solver::CountSolutions(puzzle, 2, &solution);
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

Answer CountAnswer(const Sudoku::Board& puzzle, std::uint64_t limit, const Cancellation& /*cancel*/)
{
    assert(limit >= 1);
    const std::uint64_t solutions = Solver::CountSolutions(puzzle, limit);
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

Answer RateAnswer(const Sudoku::Board& puzzle, const Cancellation& /*cancel*/)
{
    const LogicSolver::Rating rating = LogicSolver::Rate(puzzle);
    return VerdictAnswer(LogicSolver::FormatRating(rating), rating.outcome != LogicSolver::Outcome::Solved);
}

Answer ExplainAnswer(const Sudoku::Board& puzzle, std::uint64_t stepLimit, const Cancellation& /*cancel*/)
{
    LogicSolver::Explanation explanation = LogicSolver::Explain(puzzle);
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
    const auto shown = static_cast<std::size_t>(std::min<std::uint64_t>(stepLimit, explanation.steps.size()));
    answer.steps.assign(explanation.steps.begin(), explanation.steps.begin() + static_cast<std::ptrdiff_t>(shown));
    return answer;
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

Answer InvalidAnswer()
{
    return VerdictAnswer("invalid", true);
}

}  // namespace sudoku_tool
