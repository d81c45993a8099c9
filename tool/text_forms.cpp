/*
 * Turns answers into text: each writer takes one answer at a time and sends its complete text to
 * the stream within that call. The line, grid and sdk writers first ask whether the answer holds a
 * board and fall back to its verdict line, while the ed and explain writers look at which kind of
 * value it carries. The board functions all fill a string the caller supplies, replacing what was
 * there, so a writer can pass the same buffer for answer after answer. The Make functions at the
 * end are how other code obtains the writers, whose classes are local to this source.
 */
#include "text_forms.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "logic_solver.h"
#include "pencil_marks.h"
#include "rating/rater.h"

namespace sudoku_tool {

namespace {

// line and grid: a board in its text, any other answer as its verdict and
// the line ending given. Owns the buffer it formats a board in.
class BoardTextWriter : public FormWriter {
public:
    BoardTextWriter(void (*boardText)(const Sudoku::Board&, std::string&), const char* afterVerdict)
        : _boardText(boardText), _afterVerdict(afterVerdict)
    {
    }

    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel&) override
    {
        // A null pointer here means the answer has no board to show, so its verdict is written
        // instead.
        if (const Sudoku::Board* const board = BoardOf(answer)) {
            _boardText(*board, _text);
            output.write(_text.data(), static_cast<std::streamsize>(_text.size()));
        } else {
            output << AnswerLine(answer) << _afterVerdict;
        }
        return "";
    }

    // Write has already put out each answer whole, so nothing is left for the end.
    std::string Finish(std::ostream&) override { return ""; }

private:
    // Must replace the text it is given, not append to it, since _text still holds the previous
    // board.
    void (*const _boardText)(const Sudoku::Board&, std::string&);
    // Only the pointer is kept, so the text must outlive the writer; the string literals passed by
    // the Make functions do.
    const char* const _afterVerdict;
    // The text of the board being written, reused from one answer to the next.
    std::string _text;
};

class SdkWriter : public FormWriter {
public:
    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel&) override
    {
        if (const Sudoku::Board* const board = BoardOf(answer)) {
            // The details follow "#D" directly, with no space added here; without details the
            // whole line is dropped.
            const std::string details = Details(answer);
            WriteBoardBlock(*board, _text);
            output << (details.empty() ? "" : "#D" + details + "\n") << _text << '\n';
        } else {
            output << AnswerLine(answer) << "\n\n";
        }
        return "";
    }

    std::string Finish(std::ostream&) override { return ""; }

private:
    // The block being written, reused from one answer to the next.
    std::string _text;
};

class EdWriter : public FormWriter {
public:
    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel&) override
    {
        // This verdict is handled first because such a record has no puzzle text worth putting
        // before it.
        const auto* const verdict = std::get_if<Verdict>(&answer.value);
        if (verdict != nullptr && *verdict == Verdict::Invalid) {
            output << AnswerLine(answer) << '\n';
            return "";
        }
        std::string puzzle = answer.hasMarks ? MarksText(answer.marks) : BoardLine(answer.givens);
        // BoardLine ends in a newline, which must go so that the rating or verdict stays on the
        // puzzle's line.
        if (!answer.hasMarks) {
            puzzle.pop_back();
        }
        const bool rated = std::holds_alternative<ScaleRated>(answer.value);
        output << puzzle << (rated ? " ED=" : " ") << AnswerLine(answer) << '\n';
        return "";
    }

    std::string Finish(std::ostream&) override { return ""; }
};

class ExplainWriter : public FormWriter {
public:
    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel&) override
    {
        // Steps are gathered in one string so that its emptiness later tells whether any step was
        // written.
        std::string block;
        const auto* const explained = std::get_if<Explained>(&answer.value);
        if (explained != nullptr) {
            for (const LogicSolver::Step& step : explained->steps) {
                block += (explained->onScale ? ScaleStepLine(step) : LogicSolver::DescribeStep(step)) + "\n";
            }
        }
        const std::string last = AnswerLine(answer);
        // An empty answer line is left out after steps, but kept when there are none, so a block
        // has at least one line before its closing empty line.
        if (!last.empty() || block.empty()) {
            block += last + "\n";
        }
        output << block << '\n';
        return "";
    }

    std::string Finish(std::ostream&) override { return ""; }
};

}  // namespace

std::string ScaleStepLine(const LogicSolver::Step& step)
{
    std::string name = step.scaleName;
    // Only A to Z change, whatever the locale; other bytes pass through as they are.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return rating::FormatDifficulty(step.difficulty) + " " + name + ": " + step.text;
}

void WriteBoardLine(const Sudoku::Board& b, std::string& text)
{
    // 81 cells and the newline.
    std::array<unsigned char, 82> line{};
    for (int row = 1; row <= 9; ++row) {
        // Rows count from 1 but the line from 0: row 2 fills bytes 9 to 17.
        std::memcpy(&line[static_cast<std::size_t>(row - 1) * 9], b[row].data(), 9);
    }
    for (std::size_t cell = 0; cell < 81; ++cell) {
        // A cell of 0 becomes '.', 5 becomes '5'; values are not checked against 9.
        line[cell] = static_cast<unsigned char>(line[cell] == 0 ? '.' : '0' + line[cell]);
    }
    line[81] = '\n';
    // The length is passed explicitly because the array has no terminating zero.
    text.assign(reinterpret_cast<const char*>(line.data()), line.size());
}

std::string BoardLine(const Sudoku::Board& b)
{
    std::string text;
    WriteBoardLine(b, text);
    return text;
}

void WriteBoardGrid(const Sudoku::Board& b, std::string& text)
{
    text.clear();
    for (int row = 1; row <= 9; ++row) {
        // True for rows 1, 4 and 7; with the border after row 9 that makes 4 borders and 9 rows,
        // 13 lines.
        if (row % 3 == 1) {
            text += GRID_BORDER;
            text += '\n';
        }
        text += '|';
        for (int column = 1; column <= 9; ++column) {
            const unsigned char cell = b[row][column];
            text += ' ';
            text += cell == 0 ? ' ' : static_cast<char>('0' + cell);
            if (column % 3 == 0) {
                text += " |";
            }
        }
        text += '\n';
    }
    text += GRID_BORDER;
    text += "\n\n";
}

std::string BoardGrid(const Sudoku::Board& b)
{
    std::string text;
    // Each of the 13 lines is 25 characters and a newline, and the empty line adds one: 339 in
    // all, within the 14 * 26 = 364 reserved.
    text.reserve(14 * (GRID_BORDER.size() + 1));
    WriteBoardGrid(b, text);
    return text;
}

std::unique_ptr<FormWriter> MakeLineWriter(const OutputSettings& /*settings*/)
{
    return std::make_unique<BoardTextWriter>(WriteBoardLine, "\n");
}

std::unique_ptr<FormWriter> MakeGridWriter(const OutputSettings& /*settings*/)
{
    // Two newlines, so that a verdict ends with an empty line just as a grid does.
    return std::make_unique<BoardTextWriter>(WriteBoardGrid, "\n\n");
}

void WriteBoardBlock(const Sudoku::Board& b, std::string& text)
{
    text.clear();
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            const unsigned char cell = b[row][column];
            text += cell == 0 ? '.' : static_cast<char>('0' + cell);
        }
        text += '\n';
    }
}

std::unique_ptr<FormWriter> MakeSdkWriter(const OutputSettings& /*settings*/)
{
    return std::make_unique<SdkWriter>();
}

std::unique_ptr<FormWriter> MakeEdWriter(const OutputSettings& /*settings*/)
{
    return std::make_unique<EdWriter>();
}

std::unique_ptr<FormWriter> MakeExplainWriter(const OutputSettings& /*settings*/)
{
    return std::make_unique<ExplainWriter>();
}

}  // namespace sudoku_tool
