// The answer to one record (or, for generate, one index): a typed value of
// the subcommand that gave it, data only. Every output form (output_form.h)
// renders its text from these values; no form reads text back.
#ifndef SUDOKU_TOOL_ANSWER_H
#define SUDOKU_TOOL_ANSWER_H

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "logic_solver.h"
#include "minimal.h"
#include "players/ladder.h"
#include "rating/grid.h"
#include "rule_fault.h"
#include "sudoku.h"

namespace sudoku_tool {

// An answer that has no value of its subcommand's kind, in words.
enum class Verdict : std::uint8_t {
    NoSolution,        // "no solution"
    SeveralSolutions,  // "several solutions" (solve --unique, convert --solutions)
    NotUnique,         // "not unique" (rate, explain)
    Invalid,           // "invalid": the record cannot be read
    Timeout,           // "timeout": --max-seconds ran out
    Complete,          // "complete": explain --steps of a board with no blank
};

// solve: the solution found.
struct Solved {
    Sudoku::Board solution;
};

// count: the solutions counted, and whether counting stopped at the limit.
struct Counted {
    std::uint64_t count = 0;
    bool limitReached = false;
};

// check: the board complete, incomplete, or broken by fault.
struct Checked {
    enum class Status : std::uint8_t { Complete, Incomplete, Broken };
    Status status = Status::Complete;
    RuleFault fault{RuleFault::ROW, 1, 1};
};

// rate: the level and the steps of each technique.
struct Rated {
    LogicSolver::Rating rating;
};

// rate --se: the three numbers of the community's scale.
struct ScaleRated {
    double er = 0.0;
    double ep = 0.0;
    double ed = 0.0;
};

// rate --hodoku: the level and score of the players' scale; bruteForce when
// its path had to place a cell from the solution.
struct PlayersRated {
    players::Rating rating;
};

// explain: the steps shown, in order.
struct Explained {
    // The candidates the path starts from: the record's givens, or its marks.
    rating::CandidateGrid start;
    std::vector<LogicSolver::Step> steps;
    // True for explain --se: the steps are written as the scale has them.
    bool onScale = false;
    // True when the steps are the whole path: solution follows them. False
    // for a hint (--steps), a path cut short by a timeout or a stuck one.
    bool whole = false;
    Sudoku::Board solution;
    // The candidates after the last step shown.
    rating::CandidateGrid after;
    // Why the path stops short: none, --max-seconds ran out, or (on the
    // scale) no technique applies.
    enum class Stop : std::uint8_t { None, Timeout, Stuck };
    Stop stop = Stop::None;
};

// generate: a new puzzle.
struct Generated {
    Sudoku::Board puzzle;
    Sudoku::Board solution;
    std::uint64_t seed = 0;
    std::uint64_t index = 0;
    LogicSolver::Level level = LogicSolver::Level::Easy;
};

// convert, canon and transform: a board; for convert --solutions its
// solution, or the verdict that says why it has none.
struct Converted {
    Sudoku::Board board;
    bool hasSolution = false;
    Sudoku::Board solution;
    Verdict withoutSolution = Verdict::NoSolution;
};

// minimize: the minimal puzzle and the solution it keeps.
struct Minimized {
    Sudoku::Board puzzle;
    Sudoku::Board solution;
};

// check --minimal: the givens that could each be taken away alone, the
// solution staying unique, in reading order; none for a minimal puzzle.
struct MinimalChecked {
    std::vector<Minimal::Cell> redundant;
};

typedef std::variant<Verdict, Solved, Counted, Checked, Rated, ScaleRated, PlayersRated, Explained, Generated,
                     Converted, Minimized, MinimalChecked>
    Value;

// A plain value; owns its steps.
struct Answer {
    Value value = Verdict::Invalid;
    // True when the answer is a failure: it raises the exit status to
    // ExitStatus::Failure.
    bool failed = false;
    // The givens of the record the answer is to (solve's puzzle, convert's
    // board, generate's puzzle); all blank for a pencil-mark record.
    Sudoku::Board givens;
    // True when marks holds the candidates of the pencil-mark record the
    // answer is to.
    bool hasMarks = false;
    rating::CandidateGrid marks;
    // When not empty, the answer is not written: the run says
    // "sudoku-tool: problem" on its diagnostics instead.
    std::string problem;
};

// True when board holds a digit anywhere (a board that is not all blank).
bool HasDigit(const Sudoku::Board& board);

// "row", "column" or "box".
const char* UnitName(RuleFault::Unit unit);

// The verdict in words ("no solution").
const char* VerdictText(Verdict verdict);

// The board a board form writes for answer: solve's solution, generate's
// puzzle, convert's board, minimize's puzzle; null for an answer without one.
const Sudoku::Board* BoardOf(const Answer& answer);

// The solution shown beside answer's board (generate's, convert
// --solutions'), or null; *verdict is set to why there is none when the
// answer has a board but no solution.
const Sudoku::Board* SolutionOf(const Answer& answer, Verdict* verdict);

// The answer on one line, without its line end: a board as its 81 cells,
// any other value in words ("2+", "broken: 5 twice in row 3",
// "medium naked-single=20 ...", "8.3/8.3/2.6", "not minimal: r1c2 r5c5",
// "no solution").
std::string AnswerLine(const Answer& answer);

// What a caption says of the answer besides its number: for generate
// "seed S, LEVEL"; empty for other answers.
std::string Details(const Answer& answer);

}  // namespace sudoku_tool

#endif
