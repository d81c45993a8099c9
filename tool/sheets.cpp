#include "sheets.h"

#include <cassert>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "document_directory.h"
#include "sheet_markup.h"

namespace sudoku_tool {

namespace {

// The boards a page of the HTML sheet holds: puzzles, and the smaller solutions.
const std::uint64_t PUZZLES_PER_PAGE = 4;
const std::uint64_t SOLUTIONS_PER_PAGE = 9;

std::uint64_t BoardsPerPage(Side side)
{
    return side == Side::PUZZLE ? PUZZLES_PER_PAGE : SOLUTIONS_PER_PAGE;
}

// How an error names the temporary file the solutions are held in.
const char* const SPOOL_NAME = "the temporary file of the solutions";

// Text held back until the end of a run, in an anonymous temporary file made
// at the first Append. Owns the file; closing it when destroyed removes it.
class Spool {
public:
    // Adds text at the end. Returns "" with errno as it was, so that the error
    // of an earlier failed write to the output stays readable, or the message
    // when the file could not be made or written.
    std::string Append(const std::string& text)
    {
        const int earlierError = errno;
        errno = 0;
        if (!_file) {
            _file.reset(std::tmpfile());
            if (!_file) {
                return ErrorMessage("cannot make");
            }
        }
        if (std::fwrite(text.data(), 1, text.size(), _file.get()) != text.size()) {
            return ErrorMessage("cannot write");
        }
        errno = earlierError;
        return "";
    }

    // Writes everything appended so far to output, stopping when output fails
    // (its state tells, and errno why). Returns "" or the error when the
    // file could not be written or read back. Does nothing when output has
    // already failed.
    std::string CopyTo(std::ostream& output)
    {
        if (!_file || !output) {
            return "";
        }
        errno = 0;
        if (std::fflush(_file.get()) != 0) {
            return ErrorMessage("cannot write");
        }
        std::rewind(_file.get());
        char buffer[BUFSIZ];
        std::size_t got = 0;
        while (output && (got = std::fread(buffer, 1, sizeof buffer, _file.get())) > 0) {
            output.write(buffer, static_cast<std::streamsize>(got));
        }
        if (std::ferror(_file.get()) != 0) {
            return ErrorMessage("cannot read");
        }
        return "";
    }

private:
    // Closes the file, which removes it.
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    static std::string ErrorMessage(const std::string& what)
    {
        const int error = errno;
        std::string message = std::string(SPOOL_NAME) + ": " + what;
        if (error != 0) {
            message += std::string(": ") + std::strerror(error);
        }
        return message;
    }

    std::unique_ptr<std::FILE, Closer> _file;
};

// The sheets written to the output stream.
enum class Sheet { HTML, SVG, CSV };

// HTML, CSV, and SVG to the output stream: each answer's text as it comes,
// the solutions' texts held back in a spool until Finish. Owns its spool.
class DocumentWriter : public FormWriter {
public:
    DocumentWriter(Sheet sheet, bool solutions) : _sheet(sheet), _solutions(solutions) {}

    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel& label) override
    {
        if (!_started) {
            Start(output);
        }
        output << Text(answer, label, Side::PUZZLE);
        if (_solutions) {
            std::string message = _spool.Append(Text(answer, label, Side::SOLUTION));
            if (!message.empty()) {
                return message;
            }
        }
        ++_boards;
        return "";
    }

    std::string Finish(std::ostream& output) override
    {
        if (!_started) {
            Start(output);
        }
        const bool pageOpen = _sheet == Sheet::HTML && _boards % PUZZLES_PER_PAGE != 0;
        const bool solutionPageOpen = _sheet == Sheet::HTML && _boards % SOLUTIONS_PER_PAGE != 0;
        if (pageOpen) {
            output << HtmlPageEnd();
        }
        if (_solutions) {
            if (solutionPageOpen) {
                std::string message = _spool.Append(HtmlPageEnd());
                if (!message.empty()) {
                    return message;
                }
            }
            std::string message = _spool.CopyTo(output);
            if (!message.empty()) {
                return message;
            }
        }
        if (_sheet == Sheet::HTML) {
            output << HtmlEnd();
        }
        return "";
    }

private:
    // Writes what comes before the first board: the HTML page's head.
    void Start(std::ostream& output)
    {
        _started = true;
        if (_sheet == Sheet::HTML) {
            output << HtmlStart();
        }
    }

    // The text of side of the next board; on the HTML page with the start
    // or end of its page section when it is the first or last board there.
    std::string Text(const Answer& answer, const BoardLabel& label, Side side) const
    {
        const SheetBoard board(answer, side);
        if (_sheet == Sheet::CSV) {
            return CsvBlock(board);
        }
        if (_sheet == Sheet::SVG) {
            return SvgDocument(board, Caption(side, label));
        }
        const std::uint64_t perPage = BoardsPerPage(side);
        std::string text = _boards % perPage == 0 ? HtmlPageStart(side) : "";
        text += HtmlFigure(board, Caption(side, label));
        if (_boards % perPage == perPage - 1) {
            text += HtmlPageEnd();
        }
        return text;
    }

    const Sheet _sheet;
    const bool _solutions;
    bool _started = false;
    // The boards written so far.
    std::uint64_t _boards = 0;
    Spool _spool;
};

// SVG to files of a directory, made at the first Write (or at Finish): the
// i-th answer's document to 0001.svg (its number, at least four digits) and
// its solution to 0001-solution.svg. Writes nothing to the output stream.
class DirectoryWriter : public FormWriter {
public:
    DirectoryWriter(std::string directory, bool solutions) : _directory(std::move(directory)), _solutions(solutions) {}

    std::string Write(std::ostream&, const Answer& answer, const BoardLabel& label) override
    {
        char number[32];
        std::snprintf(number, sizeof number, "%04" PRIu64, ++_documents);
        std::string message = _directory.WriteFile(
            std::string(number) + ".svg", SvgDocument(SheetBoard(answer, Side::PUZZLE), Caption(Side::PUZZLE, label)));
        if (message.empty() && _solutions) {
            message =
                _directory.WriteFile(std::string(number) + "-solution.svg",
                                     SvgDocument(SheetBoard(answer, Side::SOLUTION), Caption(Side::SOLUTION, label)));
        }
        return message;
    }

    std::string Finish(std::ostream&) override { return _directory.Make(); }

private:
    DocumentDirectory _directory;
    const bool _solutions;
    // The documents begun so far.
    std::uint64_t _documents = 0;
};

}  // namespace

std::unique_ptr<FormWriter> MakeHtmlWriter(const OutputSettings& settings)
{
    assert(settings.directory.empty());
    return std::make_unique<DocumentWriter>(Sheet::HTML, settings.solutions);
}

std::unique_ptr<FormWriter> MakeSvgWriter(const OutputSettings& settings)
{
    if (!settings.directory.empty()) {
        return std::make_unique<DirectoryWriter>(settings.directory, settings.solutions);
    }
    return std::make_unique<DocumentWriter>(Sheet::SVG, settings.solutions);
}

std::unique_ptr<FormWriter> MakeCsvWriter(const OutputSettings& settings)
{
    assert(settings.directory.empty());
    return std::make_unique<DocumentWriter>(Sheet::CSV, settings.solutions);
}

}  // namespace sudoku_tool
