#include "sheets.h"

#include <cassert>

namespace sudoku_tool {

namespace {

// LINE and GRID: each answer's AnswerText, nothing held back.
class TextWriter : public SheetWriter {
public:
    explicit TextWriter(Format format) : _format(format) {}

    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel&) override
    {
        output << AnswerText(answer, _format);
        return "";
    }

    std::string Finish(std::ostream&) override { return ""; }

private:
    const Format _format;
};

}  // namespace

std::unique_ptr<SheetWriter> MakeSheetWriter(const OutputSettings& settings)
{
    assert(!settings.solutions || (settings.format != Format::LINE && settings.format != Format::GRID));
    assert(settings.directory.empty() || settings.format == Format::SVG);
    return std::make_unique<TextWriter>(settings.format);
}

}  // namespace sudoku_tool
