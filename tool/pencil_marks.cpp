#include "pencil_marks.h"

#include <cassert>
#include <vector>

#include "commands.h"

namespace sudoku_tool {

namespace {

constexpr Solver::DigitSet ALL_DIGITS = 0x1FF;

Solver::DigitSet Bit(int digit)
{
    return static_cast<Solver::DigitSet>(1U << (digit - 1));
}

// The one digit of a set of one; 0 for any other set.
int SingleDigit(Solver::DigitSet set)
{
    set &= ALL_DIGITS;
    if (set == 0 || (set & (set - 1)) != 0) {
        return 0;
    }
    return __builtin_ctz(set) + 1;
}

Answer MarkedAnswer(Answer answer, const Record& record)
{
    answer.hasMarks = true;
    answer.marks = record.allowed;
    return answer;
}

// The candidates of puzzle after steps: a placement leaves its cell the digit
// alone and takes it from the cell's peers, an elimination takes its digits,
// a guess places the rest of solution.
Solver::AllowedDigits CandidatesAfter(const Sudoku::Board& puzzle, const std::vector<LogicSolver::Step>& steps,
                                      const Sudoku::Board& solution)
{
    Solver::AllowedDigits allowed = CandidatesOf(puzzle);
    for (const LogicSolver::Step& step : steps) {
        if (step.technique == LogicSolver::Technique::Guess) {
            return CandidatesOf(solution);
        }
        for (const LogicSolver::Removal& removal : step.removals) {
            Solver::DigitSet& cell = allowed[removal.row][removal.column];
            cell = static_cast<Solver::DigitSet>(cell & ~removal.digits);
        }
        if (step.removals.count == 0 && step.digit != 0) {
            const LogicSolver::StepCell& placed = step.cells.items[0];
            Sudoku::Board single;
            single[placed.row][placed.column] = step.digit;
            const Solver::AllowedDigits peersOpen = CandidatesOf(single);
            for (int row = 1; row <= 9; ++row) {
                for (int column = 1; column <= 9; ++column) {
                    allowed[row][column] = static_cast<Solver::DigitSet>(allowed[row][column] & peersOpen[row][column]);
                }
            }
        }
    }
    return allowed;
}

class MarksWriter : public FormWriter {
public:
    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel&) override
    {
        if (answer.hasMarks) {
            output << MarksText(answer.marks) << '\n';
        } else if (!answer.steps.empty() && !answer.hasBoard) {
            output << MarksText(CandidatesAfter(answer.givens, answer.steps, answer.solution)) << '\n';
        } else if (answer.hasBoard) {
            output << MarksText(CandidatesOf(answer.board)) << '\n';
        } else {
            output << answer.verdict << '\n';
        }
        return "";
    }

    std::string Finish(std::ostream&) override { return ""; }
};

}  // namespace

Solver::AllowedDigits CandidatesOf(const Sudoku::Board& board)
{
    Solver::AllowedDigits allowed;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            const int given = board[row][column];
            if (given != 0) {
                allowed[row][column] = Bit(given);
                continue;
            }
            Solver::DigitSet taken = 0;
            for (int k = 1; k <= 9; ++k) {
                const int boxRow = 3 * ((row - 1) / 3) + (k - 1) / 3 + 1;
                const int boxColumn = 3 * ((column - 1) / 3) + (k - 1) % 3 + 1;
                for (const int peer : {board[row][k], board[k][column], board[boxRow][boxColumn]}) {
                    taken = static_cast<Solver::DigitSet>(taken | (peer != 0 ? Bit(peer) : 0));
                }
            }
            allowed[row][column] = static_cast<Solver::DigitSet>(ALL_DIGITS & ~taken);
        }
    }
    return allowed;
}

std::string MarksText(const Solver::AllowedDigits& allowed)
{
    std::string text;
    text.reserve(729);
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            for (int digit = 1; digit <= 9; ++digit) {
                text += (allowed[row][column] & Bit(digit)) != 0 ? static_cast<char>('0' + digit) : '.';
            }
        }
    }
    return text;
}

Sudoku::Board SinglesOf(const Solver::AllowedDigits& allowed)
{
    Sudoku::Board singles;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            singles[row][column] = static_cast<unsigned char>(SingleDigit(allowed[row][column]));
        }
    }
    return singles;
}

Answer RecordSolveAnswer(const Record& record, bool unique, const Cancellation& cancel)
{
    if (!record.marked) {
        return unique ? UniqueSolveAnswer(record.board, cancel) : SolveAnswer(record.board, cancel);
    }
    Answer answer;
    Sudoku::Board solution;
    const std::uint64_t solutions =
        Solver::CountSolutions(record.board, record.allowed, unique ? 2 : 1, &solution, cancel);
    if (solutions == 1) {
        answer.hasBoard = true;
        answer.board = solution;
    } else {
        answer.failed = true;
        answer.verdict = solutions == 0 ? "no solution" : "several solutions";
    }
    return MarkedAnswer(answer, record);
}

Answer RecordCountAnswer(const Record& record, std::uint64_t limit, const Cancellation& cancel)
{
    assert(limit >= 1);
    if (!record.marked) {
        return CountAnswer(record.board, limit, cancel);
    }
    const std::uint64_t solutions = Solver::CountSolutions(record.board, record.allowed, limit, nullptr, cancel);
    Answer answer;
    answer.verdict = std::to_string(solutions) + (solutions == limit ? "+" : "");
    return MarkedAnswer(answer, record);
}

std::unique_ptr<FormWriter> MakeMarksWriter(const OutputSettings& /*settings*/)
{
    return std::make_unique<MarksWriter>();
}

}  // namespace sudoku_tool
