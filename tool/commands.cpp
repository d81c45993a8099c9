/*
 * Computes the answers of solve, count, check, rate, explain and generate, and parses the names
 * and ranges that generate's options take. An answer function runs an engine and turns its outcome
 * into a typed value or a Verdict, with failed set to match. Cancellation comes back up from the
 * engines as an exception: ExplainAnswer and WithTimeLimit catch it, and keep it only when time
 * ran out. Inside WithTimeLimit, ExplainAnswer sees a timeout first and can still return the steps
 * it has. The one state shared between calls is the lock around the engine's random sequence.
 */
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
#include "players/ladder.h"
#include "rating/rater.h"
#include "rule_fault.h"
#include "solver.h"

namespace sudoku_tool {

namespace {

// Leaves givens and marks at their defaults; PuzzleAnswer and GenerateAnswer set the givens
// themselves.
Answer ValueAnswer(Value value, bool failed)
{
    Answer answer;
    answer.value = std::move(value);
    answer.failed = failed;
    return answer;
}

// solve's answer to puzzle: its solution, or the verdict (a failure).
Answer PuzzleAnswer(const Sudoku::Board& puzzle, Value value, bool failed)
{
    Answer answer = ValueAnswer(std::move(value), failed);
    answer.givens = puzzle;
    return answer;
}

// Held while a grid is drawn: the engine's random sequence is one for the process.
std::mutex engineRandom;

void WithEngineRandom(const std::function<void()>& action)
{
    // The lock is released even when action throws. The mutex is not recursive, so action must not
    // call WithEngineRandom again.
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

Verdict VerdictOf(LogicSolver::Outcome outcome)
{
    // Callers must rule out Solved first, because whatever is not NoSolution comes back as
    // NotUnique.
    return outcome == LogicSolver::Outcome::NoSolution ? Verdict::NoSolution : Verdict::NotUnique;
}

bool TimedOut(const Cancellation::Cancelled& cancelled)
{
    return cancelled.reason == Cancellation::Reason::TimedOut;
}

}  // namespace

Answer SolveAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel)
{
    Sudoku::Board solution;
    // Solutions are not counted here, so a puzzle with several is answered like one with a single
    // solution; UniqueSolveAnswer tells them apart.
    if (!Solver::Solve(puzzle, solution, cancel)) {
        return PuzzleAnswer(puzzle, Verdict::NoSolution, true);
    }
    return PuzzleAnswer(puzzle, Solved{solution}, false);
}

Answer UniqueSolveAnswer(const Sudoku::Board& puzzle, const Cancellation& cancel)
{
    Sudoku::Board solution;
    const std::uint64_t solutions = Solver::CountSolutions(puzzle, 2, &solution, cancel);
    if (solutions != 1) {
        return PuzzleAnswer(puzzle, solutions == 0 ? Verdict::NoSolution : Verdict::SeveralSolutions, true);
    }
    return PuzzleAnswer(puzzle, Solved{solution}, false);
}

Answer CountAnswer(const Sudoku::Board& puzzle, std::uint64_t limit, const Cancellation& cancel)
{
    // With a limit of 0, a puzzle without solutions would compare equal to the limit below and
    // count as having reached it.
    assert(limit >= 1);
    const std::uint64_t solutions = Solver::CountSolutions(puzzle, limit, nullptr, cancel);
    // With limit 2, a puzzle of two solutions and one of five both give 2 with limitReached set; a
    // single solution gives 1 without it.
    return ValueAnswer(Counted{solutions, solutions == limit}, false);
}

Answer CheckAnswer(const Sudoku::Board& board, const Cancellation& /*cancel*/)
{
    // A broken rule is looked for before blanks, so a board with both is Broken. Only that case
    // fails; an incomplete board is a normal answer.
    const std::optional<RuleFault> fault = RuleFault::First(board);
    Checked checked;
    if (fault) {
        checked.status = Checked::Status::Broken;
        checked.fault = *fault;
        return ValueAnswer(checked, true);
    }
    checked.status = HasBlank(board) ? Checked::Status::Incomplete : Checked::Status::Complete;
    return ValueAnswer(checked, false);
}

std::vector<std::string> LevelNames()
{
    // A name's position is the number of its Level, which SettleLevelName relies on; "expert" has
    // no Level of its own and so must stay last.
    std::vector<std::string> names;
    names.reserve(players::LEVEL_COUNT + 1);
    for (int level = 0; level < players::LEVEL_COUNT; ++level) {
        names.emplace_back(LogicSolver::LevelName(static_cast<LogicSolver::Level>(level)));
    }
    names.emplace_back("expert");
    return names;
}

bool SettleLevelName(const std::string& name, Generator::Options& options)
{
    const std::vector<std::string> names = LevelNames();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
        return false;
    }
    // Reached only for a known name, so an unknown one leaves options untouched.
    options.levelRequired = true;
    if (name == "expert") {
        options.level = LogicSolver::Level::Unfair;
        options.highestLevel = LogicSolver::Level::Extreme;
    } else {
        options.level = static_cast<LogicSolver::Level>(found - names.begin());
        options.highestLevel = options.level;
    }
    return true;
}

std::string SettleTechniqueNames(const std::string& names, Generator::Options& options)
{
    options.techniques.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = names.find(',', start);
        const std::string name = names.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::vector<LogicSolver::Technique>& ladder = LogicSolver::LadderOrder(LogicSolver::Scale::Players);
        const auto found = std::find_if(ladder.begin(), ladder.end(), [&name](LogicSolver::Technique technique) {
            return name == LogicSolver::TechniqueName(technique);
        });
        if (found == ladder.end()) {
            // An empty result means success, so an empty name is reported as a pair of quotes.
            // After a known name, a trailing comma leaves start at the end of the text, where
            // substr gives an empty name and ends up here.
            return name.empty() ? "\"\"" : name;
        }
        options.techniques.push_back(*found);
        if (end == std::string::npos) {
            return "";
        }
        start = end + 1;
    }
}

std::string LevelConflict(const Generator::Options& options)
{
    // With three blanks or fewer one of them is alone in its row or its
    // column, a naked single, and so on to the last: such puzzles are easy.
    const int easyOnly = 78;
    // Testing the lowest level is enough: "expert" sets it to Unfair, so it conflicts too.
    if (options.levelRequired && options.level != LogicSolver::Level::Easy && options.clues >= easyOnly) {
        return "every puzzle with " + std::to_string(easyOnly) + " givens or more is easy";
    }
    return "";
}

std::string LadderText(std::size_t width)
{
    std::string text;
    std::size_t lineStart = 0;
    const std::vector<players::Rung>& ladder = players::Ladder();
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        std::string item = std::string(ladder[i].name) + " (" + players::LevelName(ladder[i].level) + ", " +
                           std::to_string(ladder[i].score) + ")" + (i + 1 < ladder.size() ? "," : ".");
        // The 1 is the space before the item: at width 20, a line of 10 characters takes an item
        // of 9 but not of 10. An item wider than width still goes on a line of its own, as an
        // empty line is never broken.
        if (text.size() > lineStart && text.size() - lineStart + 1 + item.size() > width) {
            text += '\n';
            lineStart = text.size();
        } else if (text.size() > lineStart) {
            text += ' ';
        }
        text += item;
    }
    return text;
}

Answer RateAnswer(const rating::CandidateGrid& start, const Cancellation& cancel)
{
    // The outcome already tells whether the solution is unique, so no separate count is made as in
    // the next two functions.
    const LogicSolver::Rating rating = LogicSolver::Rate(start, LogicSolver::Scale::Players, cancel);
    if (rating.outcome != LogicSolver::Outcome::Solved) {
        return ValueAnswer(VerdictOf(rating.outcome), true);
    }
    return ValueAnswer(Rated{rating}, false);
}

Answer ScaleRateAnswer(const rating::CandidateGrid& start, const Cancellation& cancel)
{
    const std::uint64_t solutions = Solver::CountSolutions(start, 2, nullptr, cancel);
    if (solutions != 1) {
        return ValueAnswer(solutions == 0 ? Verdict::NoSolution : Verdict::NotUnique, true);
    }
    rating::CandidateGrid grid = start;
    const rating::Rating rating = rating::RateGrid(grid, rating::StepVisitor(), cancel);
    // A grid that could not be fully rated still gives its three numbers, but as a failure.
    return ValueAnswer(ScaleRated{rating.er, rating.ep, rating.ed}, rating.outcome != rating::Outcome::Rated);
}

Answer PlayersRateAnswer(const rating::CandidateGrid& start, const Cancellation& cancel)
{
    Sudoku::Board solution;
    const std::uint64_t solutions = Solver::CountSolutions(start, 2, &solution, cancel);
    if (solutions != 1) {
        return ValueAnswer(solutions == 0 ? Verdict::NoSolution : Verdict::NotUnique, true);
    }
    // Marks that are the givens' plain candidates load as the puzzle does, queues and all.
    const Sudoku::Board givens = start.ToBoard();
    // Striking even one candidate that the givens allow makes the two grids differ, and the marks
    // are then loaded as they stand.
    players::Board board =
        rating::CandidateGrid(givens) == start ? players::Board(givens) : players::Board::FromMarks(start);
    return ValueAnswer(PlayersRated{players::Solve(board, solution, players::StepVisitor(), cancel)}, false);
}

Answer ExplainAnswer(const rating::CandidateGrid& start, std::uint64_t stepLimit, bool onScale,
                     const Cancellation& cancel)
{
    // A limited explanation stops its path there: a hint costs its steps, not the whole path.
    const int pathLimit = stepLimit == ALL_STEPS ? 0 : static_cast<int>(std::min<std::uint64_t>(stepLimit, INT_MAX));
    // Declared outside the try block so that the steps found before a timeout survive the
    // exception.
    LogicSolver::Explanation explanation;
    Explained explained;
    explained.onScale = onScale;
    explained.start = start;
    try {
        LogicSolver::Explain(start, onScale ? LogicSolver::Scale::Community : LogicSolver::Scale::Players, pathLimit,
                             explanation, cancel);
    } catch (const Cancellation::Cancelled& cancelled) {
        // Steps are kept only if time ran out after the puzzle was found to be Solved. Otherwise
        // the exception goes on, and WithTimeLimit turns a timeout into a plain verdict.
        if (!TimedOut(cancelled) || explanation.rating.outcome != LogicSolver::Outcome::Solved) {
            throw;
        }
        explained.stop = Explained::Stop::Timeout;
    }
    if (explanation.rating.outcome != LogicSolver::Outcome::Solved) {
        return ValueAnswer(VerdictOf(explanation.rating.outcome), true);
    }
    explained.steps = std::move(explanation.steps);
    explained.solution = explanation.solution;
    explained.after = explanation.after;
    // On the community scale a closing Guess means that no technique applied. It is dropped, so a
    // path of 12 steps ending in one shows 11.
    if (onScale && !explained.steps.empty() && explained.steps.back().technique == LogicSolver::Technique::Guess) {
        explained.steps.pop_back();
        explained.stop = Explained::Stop::Stuck;
    }
    if (explained.stop != Explained::Stop::None) {
        return ValueAnswer(std::move(explained), true);
    }
    // Has to follow the check of stop: a hint whose only step was a Guess is empty by now too, and
    // would be called complete.
    if (stepLimit != ALL_STEPS && explained.steps.empty()) {
        return ValueAnswer(Verdict::Complete, false);
    }
    explained.whole = stepLimit == ALL_STEPS;
    return ValueAnswer(std::move(explained), false);
}

GridWork WithTimeLimit(const GridWork& work, std::uint64_t seconds)
{
    if (seconds == 0) {
        return work;
    }
    return [work, seconds](const rating::CandidateGrid& start, const Cancellation& cancel) {
        try {
            // The clock starts when the work is called, so each record gets the full number of
            // seconds.
            return work(start, cancel.WithDeadline(Cancellation::Clock::now() + std::chrono::seconds(seconds)));
        } catch (const Cancellation::Cancelled& cancelled) {
            if (!TimedOut(cancelled)) {
                throw;
            }
        }
        return ValueAnswer(Verdict::Timeout, true);
    };
}

Answer GenerateAnswer(std::uint64_t seed, std::uint64_t index, const Generator::Options& options,
                      const Cancellation& cancel)
{
    const Generator::Result result = Generator::Generate(seed, index, options, WithEngineRandom, cancel);
    if (result.failure != Generator::Failure::None) {
        // The value stays at its default, Invalid; problem is what gets reported.
        Answer answer;
        answer.failed = true;
        answer.problem = "puzzle " + std::to_string(index) + ": " + Generator::DescribeFailure(result, options);
        return answer;
    }
    Answer answer = ValueAnswer(Generated{result.puzzle, result.grid, seed, index, result.rating.level}, false);
    answer.givens = result.puzzle;
    return answer;
}

bool ParseErRange(const std::string& text, Generator::ErRange& range)
{
    // One number, "7" or "7.5", in tenths; -1 when it is not one.
    const auto tenths = [](const std::string& number) {
        const std::size_t point = number.find('.');
        const std::string whole = number.substr(0, point);
        const std::string fraction = point == std::string::npos ? "0" : number.substr(point + 1);
        // At most two digits before the point and exactly one after it: "7" gives 70 and "7.5"
        // gives 75, while "7.", "7.55" and "123" give -1. The length limit also keeps std::stoi
        // from overflowing.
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
    // "7-8.5" gives 70 to 85, and "7" alone has no upper bound. A malformed upper end is -1 and so
    // falls below the lower one, which rejects "7-" as well as "8-7". The range is written even
    // when the result is false.
    return range.lowTenths >= 0 && range.highTenths >= range.lowTenths;
}

Answer InvalidAnswer()
{
    return ValueAnswer(Verdict::Invalid, true);
}

}  // namespace sudoku_tool
