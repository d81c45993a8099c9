/*
 * Converts between candidate grids, boards and text, and answers solve and count for records that
 * may carry pencil marks. A record without marks goes to the board functions; a marked one is
 * counted on its candidates, and MarkedAnswer then copies the marks into the answer. The two
 * writers later pick the grid to show through ShownMarks and fall back to the answer's line when
 * there is none. PencilMarkGrid builds on MarksText, so both forms show the same candidates.
 */
#include "pencil_marks.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "commands.h"
#include "solver.h"

namespace sudoku_tool {

namespace {

// The one digit of a set of one; 0 for any other set.
rating::Digit SingleDigit(rating::Digits set)
{
    // Digit d is bit d - 1. Clearing the lowest bit leaves 0 only for a set of one: 10000 & 01111
    // is 0, and its 4 trailing zeros give digit 5, while 10100 & 10011 leaves 10000, so two digits
    // give 0. The empty set is tested first because __builtin_ctz is undefined for 0.
    if (set == 0 || (set & (set - 1)) != 0) {
        return 0;
    }
    return static_cast<rating::Digit>(__builtin_ctz(set) + 1);
}

// The candidates a marks line shows for answer, or null when it has none.
const rating::CandidateGrid* ShownMarks(const Answer& answer, rating::CandidateGrid& scratch)
{
    // Comes before the test of hasMarks, so that an explained answer shows where its steps led and
    // not the marks it started from.
    if (const auto* explained = std::get_if<Explained>(&answer.value)) {
        if (explained->stop == Explained::Stop::Timeout) {
            return nullptr;
        }
        if (explained->whole) {
            // Built in the caller's scratch, since the answer holds no such grid; the pointer
            // returned is good only while both scratch and answer live.
            scratch = rating::CandidateGrid(explained->solution);
            return &scratch;
        }
        return &explained->after;
    }
    if (answer.hasMarks) {
        return &answer.marks;
    }
    if (const Sudoku::Board* board = BoardOf(answer)) {
        scratch = rating::CandidateGrid(*board);
        return &scratch;
    }
    return nullptr;
}

// Keeps nothing between answers, so Finish has nothing to write.
class MarksWriter : public FormWriter {
public:
    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel&) override
    {
        rating::CandidateGrid scratch;
        const rating::CandidateGrid* const marks = ShownMarks(answer, scratch);
        output << (marks != nullptr ? MarksText(*marks) : AnswerLine(answer)) << '\n';
        return "";
    }

    std::string Finish(std::ostream&) override { return ""; }
};

class PencilMarkGridWriter : public FormWriter {
public:
    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel&) override
    {
        rating::CandidateGrid scratch;
        const rating::CandidateGrid* const marks = ShownMarks(answer, scratch);
        // PencilMarkGrid already ends its last line, so the final '\n' makes the empty line after
        // it. AnswerLine comes without a line end and needs one added to get the same gap.
        output << (marks != nullptr ? PencilMarkGrid(*marks) : AnswerLine(answer) + "\n") << '\n';
        return "";
    }

    std::string Finish(std::ostream&) override { return ""; }
};

}  // namespace

// Works in two passes, because a column's width is known only once all nine of its cells are
// gathered: first the cell texts and widths, then the padded rows.
std::string PencilMarkGrid(const rating::CandidateGrid& grid)
{
    const std::string marks = MarksText(grid);
    std::array<std::string, rating::CELL_COUNT> cells;
    std::array<std::size_t, 9> widths{};
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        for (std::size_t k = 0; k < 9; ++k) {
            if (marks[cell * 9 + k] != '.') {
                cells[cell] += marks[cell * 9 + k];
            }
        }
        widths[cell % 9] = std::max(widths[cell % 9], cells[cell].size());
    }
    std::string rows[9];
    for (std::size_t row = 0; row < 9; ++row) {
        rows[row] = "|";
        for (std::size_t column = 0; column < 9; ++column) {
            const std::string& cell = cells[row * 9 + column];
            rows[row] += " " + cell + std::string(widths[column] - cell.size(), ' ');
            if (column % 3 == 2) {
                rows[row] += " |";
            }
        }
    }
    std::string band = "|";
    for (std::size_t stack = 0; stack < 3; ++stack) {
        // The 4 counts the space before each of the three cells and the one before the closing
        // '|'. With widths 1, 1 and 1 that is 7, as in " 1 2 3 " between two bars.
        const std::size_t width = widths[stack * 3] + widths[stack * 3 + 1] + widths[stack * 3 + 2] + 4;
        band += std::string(width, '-') + (stack == 2 ? "|" : "+");
    }
    // As long as a band line: its two ends become '*' and the rest dashes.
    const std::string frame = "*" + std::string(band.size() - 2, '-') + "*\n";
    std::string text = frame;
    for (std::size_t row = 0; row < 9; ++row) {
        if (row == 3 || row == 6) {
            text += band + "\n";
        }
        text += rows[row] + "\n";
    }
    return text + frame;
}

std::string MarksText(const rating::CandidateGrid& grid)
{
    std::string text(729, '.');
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        const rating::Cell cell = static_cast<rating::Cell>(c);
        const rating::Digit value = grid.Value(cell);
        // A cell with a value is written as that one digit, whatever its candidates are.
        const rating::Digits candidates = value != 0 ? rating::DigitBit(value) : grid.Candidates(cell);
        for (rating::Digit d = 1; d <= 9; ++d) {
            if ((candidates & rating::DigitBit(d)) != 0) {
                // Nine characters a cell, digit d at offset d - 1: digit 4 of cell 10 stands at 10
                // * 9 + 3 = 93.
                text[static_cast<std::size_t>(c * 9 + d - 1)] = static_cast<char>('0' + d);
            }
        }
    }
    return text;
}

Sudoku::Board SinglesOf(const rating::CandidateGrid& grid)
{
    Sudoku::Board singles;
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        const rating::Cell cell = static_cast<rating::Cell>(c);
        const rating::Digit value = grid.Value(cell);
        // The board's rows and columns are indexed from 1 here, hence the + 1 on both.
        singles[rating::RowOf(cell) + 1][rating::ColumnOf(cell) + 1] =
            value != 0 ? value : SingleDigit(grid.Candidates(cell));
    }
    return singles;
}

rating::CandidateGrid StartOf(const Record& record)
{
    return record.marked ? record.marks : rating::CandidateGrid(record.board);
}

Answer MarkedAnswer(Answer answer, const Record& record)
{
    if (record.marked) {
        answer.hasMarks = true;
        answer.marks = record.marks;
    }
    return answer;
}

Answer RecordSolveAnswer(const Record& record, bool unique, const Cancellation& cancel)
{
    if (!record.marked) {
        return unique ? UniqueSolveAnswer(record.board, cancel) : SolveAnswer(record.board, cancel);
    }
    Answer answer;
    Sudoku::Board solution;
    // Uniqueness needs a limit of 2, as a second solution is enough to refute it. Without unique
    // the limit is 1, so a count of 1 says that a solution exists, not that it is the only one.
    const std::uint64_t solutions = Solver::CountSolutions(record.marks, unique ? 2 : 1, &solution, cancel);
    if (solutions == 1) {
        answer.value = Solved{solution};
    } else {
        answer.failed = true;
        answer.value = solutions == 0 ? Verdict::NoSolution : Verdict::SeveralSolutions;
    }
    return MarkedAnswer(answer, record);
}

Answer RecordCountAnswer(const Record& record, std::uint64_t limit, const Cancellation& cancel)
{
    // With a limit of 0, a grid without solutions would also count as having reached the limit
    // below.
    assert(limit >= 1);
    if (!record.marked) {
        return CountAnswer(record.board, limit, cancel);
    }
    const std::uint64_t solutions = Solver::CountSolutions(record.marks, limit, nullptr, cancel);
    Answer answer;
    // The second field says that the count reached the limit, so there may be more: with a limit
    // of 100, a count of 100 sets it and 99 does not.
    answer.value = Counted{solutions, solutions == limit};
    return MarkedAnswer(answer, record);
}

std::unique_ptr<FormWriter> MakePencilMarkGridWriter(const OutputSettings& /*settings*/)
{
    return std::make_unique<PencilMarkGridWriter>();
}

std::unique_ptr<FormWriter> MakeMarksWriter(const OutputSettings& /*settings*/)
{
    return std::make_unique<MarksWriter>();
}

}  // namespace sudoku_tool
