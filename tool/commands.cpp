#include "commands.h"

#include <cassert>
#include <functional>
#include <mutex>
#include <optional>

#include "logic_solver.h"
#include "records.h"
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

Answer WordAnswer(const std::string& word, bool failure)
{
    Answer answer;
    answer.failure = failure;
    answer.word = word;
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

Answer SolveAnswer(const Sudoku::Board& puzzle)
{
    Sudoku::Board solution;
    if (!Solver::Solve(puzzle, solution)) {
        return WordAnswer("no solution", true);
    }
    Answer answer = BoardAnswer(solution);
    answer.givens = puzzle;
    return answer;
}

Answer UniqueSolveAnswer(const Sudoku::Board& puzzle)
{
    Sudoku::Board solution;
    const std::uint64_t solutions = Solver::CountSolutions(puzzle, 2, &solution);
    if (solutions == 0) {
        return WordAnswer("no solution", true);
    }
    if (solutions > 1) {
        return WordAnswer("several solutions", true);
    }
    Answer answer = BoardAnswer(solution);
    answer.givens = puzzle;
    return answer;
}

Answer CountAnswer(const Sudoku::Board& puzzle, std::uint64_t limit)
{
    assert(limit >= 1);
    const std::uint64_t solutions = Solver::CountSolutions(puzzle, limit);
    return WordAnswer(std::to_string(solutions) + (solutions == limit ? "+" : ""), false);
}

Answer CheckAnswer(const Sudoku::Board& board)
{
    const std::optional<RuleFault> fault = RuleFault::First(board);
    if (fault) {
        return WordAnswer("broken: " + std::to_string(fault->digit) + " twice in " + UnitName(fault->unit) + " " +
                              std::to_string(fault->index),
                          true);
    }
    return WordAnswer(HasBlank(board) ? "incomplete" : "complete", false);
}

Answer RateAnswer(const Sudoku::Board& puzzle)
{
    const LogicSolver::Rating rating = LogicSolver::Rate(puzzle);
    return WordAnswer(LogicSolver::FormatRating(rating), rating.outcome != LogicSolver::Outcome::Solved);
}

Answer ExplainAnswer(const Sudoku::Board& puzzle, std::uint64_t stepLimit)
{
    const LogicSolver::Explanation explanation = LogicSolver::Explain(puzzle);
    if (explanation.rating.outcome != LogicSolver::Outcome::Solved) {
        return WordAnswer(LogicSolver::FormatRating(explanation.rating), true);
    }
    std::string lines;
    std::uint64_t shown = 0;
    for (const LogicSolver::Step& step : explanation.steps) {
        if (stepLimit != ALL_STEPS && shown == stepLimit) {
            break;
        }
        lines += LogicSolver::DescribeStep(step) + "\n";
        ++shown;
    }
    if (stepLimit == ALL_STEPS) {
        lines += BoardLine(explanation.solution);
    }
    if (lines.empty()) {
        return WordAnswer("complete", false);
    }
    lines.pop_back();
    return WordAnswer(lines, false);
}

Answer GenerateAnswer(std::uint64_t seed, std::uint64_t index, const Generator::Options& options)
{
    const Generator::Result result = Generator::Generate(seed, index, options, WithEngineRandom);
    if (result.failure != Generator::Failure::None) {
        Answer answer;
        answer.failure = true;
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
    return WordAnswer("invalid", true);
}

std::string AnswerText(const Answer& answer, Format format)
{
    assert(format == Format::LINE || format == Format::GRID);
    if (format == Format::GRID) {
        return answer.hasBoard ? BoardGrid(answer.board) : answer.word + "\n\n";
    }
    return answer.hasBoard ? BoardLine(answer.board) : answer.word + "\n";
}

}  // namespace sudoku_tool
