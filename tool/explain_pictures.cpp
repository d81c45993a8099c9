/*
 * Draws an explained solving path as a series of pictures with captions: on one HTML page, as SVG
 * documents in a row on the output, or as SVG files in a directory. ForEachPicture does the shared
 * work: it replays the steps on a grid, decides which go into one picture and hands each picture
 * to a writer's callback. An answer without a path, or with one cut short, also gets its verdict.
 * The directory writer returns its file errors as messages, while the other two return an empty
 * one.
 */
#include "explain_pictures.h"

#include <cassert>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <utility>
#include <variant>

#include "document_directory.h"
#include "rating/hint.h"
#include "sheet_markup.h"
#include "text_forms.h"

namespace sudoku_tool {

namespace {

// The middle dot of captions, UTF-8.
const char* const SEPARATOR = " \xC2\xB7 ";

std::string StepLine(const LogicSolver::Step& step, bool onScale)
{
    return onScale ? ScaleStepLine(step) : LogicSolver::DescribeStep(step);
}

// A group's words: "7 singles: r1c2 = 3, r4c5 = 6, ...".
std::string GroupText(const std::vector<const LogicSolver::Step*>& steps)
{
    // Only groups of two or more steps come here (ForEachPicture gives a lone step to StepLine),
    // so the plural always fits.
    std::string text = std::to_string(steps.size()) + " singles:";
    for (std::size_t k = 0; k < steps.size(); ++k) {
        text += (k == 0 ? " " : ", ") + rating::CellName(steps[k]->cell) + " = " + std::to_string(steps[k]->digit);
    }
    return text;
}

// "12" or, for a group, "12-18".
std::string StepNumbers(const PictureSteps& picture)
{
    const std::string first = std::to_string(picture.first);
    // The last number is inclusive: seven steps from 12 end at 12 + 7 - 1 = 18.
    return picture.steps.size() == 1 ? first : first + "-" + std::to_string(picture.first + picture.steps.size() - 1);
}

// "step 12" or "steps 12-18".
std::string StepsName(const PictureSteps& picture)
{
    return (picture.steps.size() == 1 ? "step " : "steps ") + StepNumbers(picture);
}

// Why a path stops short, or nothing for a whole one or a hint.
const Explained* Path(const Answer& answer)
{
    // Null when the answer holds something other than a path. The pointer leads into answer and
    // lasts no longer than it does.
    return std::get_if<Explained>(&answer.value);
}

// The page's style: its layout and the pictures' colours. Two pictures of
// 88 mm a row take 184 mm of A4's 186 mm printable width; two rows with
// their words about 215 mm of Letter's 255 mm height.
std::string PageStart()
{
    // The width of 184 mm is two columns of 88 mm and the 8 mm gap. The rule for narrow screens
    // must follow the .steps rule it overrides, as both selectors weigh the same. The body is left
    // open for the records.
    return "<!DOCTYPE html>\n"
           "<html lang=\"en\">\n"
           "<head>\n"
           "<meta charset=\"utf-8\"/>\n"
           "<title>Sudoku steps</title>\n"
           "<style>\n"
           "@page { margin: 12mm; }\n"
           "html { print-color-adjust: exact; -webkit-print-color-adjust: exact; }\n"
           "body { margin: 0 auto; max-width: 184mm; padding: 4mm 0; color: #000; background: #fff;"
           " font-family: \"DejaVu Sans\", Helvetica, Arial, sans-serif; }\n"
           "h1 { font-size: 15pt; margin: 0 0 3mm 0; }\n"
           ".legend { display: flex; flex-wrap: wrap; gap: 1.5mm 5mm; list-style: none; padding: 0; margin: 0 0 6mm 0;"
           " font-size: 9pt; }\n"
           ".legend li { display: flex; align-items: center; gap: 1.5mm; }\n"
           ".legend svg { width: 7mm; height: 5mm; }\n"
           ".record h2 { font-size: 12pt; margin: 4mm 0 3mm 0; break-after: avoid; page-break-after: avoid; }\n"
           ".steps { display: grid; grid-template-columns: repeat(2, 88mm); column-gap: 8mm; row-gap: 6mm; }\n"
           ".step { margin: 0; break-inside: avoid; page-break-inside: avoid; }\n"
           // A browser lays out and draws only the pictures in view (and all
           // when printing): a long path's page opens at once.
           "@media screen { .step { content-visibility: auto; contain-intrinsic-size: auto 88mm auto 104mm; } }\n"
           ".step svg { display: block; width: 88mm; height: 88mm; }\n"
           ".step figcaption { font-size: 8.5pt; line-height: 1.3; margin-top: 1mm; overflow-wrap: anywhere; }\n"
           ".step figcaption b { margin-right: 1.5mm; }\n"
           ".verdict { margin: 4mm 0; padding: 3mm; border: 0.3mm dashed #999; font-size: 11pt; color: #444;"
           " break-inside: avoid; overflow-wrap: anywhere; }\n"
           "@media screen and (max-width: 190mm) { .steps { grid-template-columns: 88mm; } }\n" +
           PictureStyle(true) +
           "</style>\n"
           "</head>\n"
           "<body>\n"
           "<h1>Sudoku steps</h1>\n" +
           PageDefinitions();
}

// A legend swatch: a small picture of one mark.
std::string Swatch(const std::string& body)
{
    // The 28 by 20 box has the same shape as the 7 mm by 5 mm the legend's style gives it, four
    // units to a millimetre, so a body's coordinates must stay within 28 by 20.
    return "<svg class=\"picture\" viewBox=\"0 0 28 20\">" + body + "</svg>";
}

// The swatches carry class names, not colours: their look comes from the styles PageStart writes
// before them, so a class renamed there must be renamed here too.
std::string Legend()
{
    // The text tag is left open, so that each use can add a class before closing it.
    const std::string candidate = "<g class=\"empty\"><text x=\"14\" y=\"14\"";
    // Leaves one unit free on each side: 1 + 26 + 1 = 28 across, 1 + 18 + 1 = 20 down. It closes
    // its own tag, so a class has to come before it.
    const std::string band = " x=\"1\" y=\"1\" width=\"26\" height=\"18\"/>";
    const auto chain = [](const std::string& body) { return "<g class=\"chain\">" + body + "</g>"; };
    return "<ul class=\"legend\">\n<li>" + Swatch(candidate + ">5</text></g>") + "a candidate</li>\n<li>" +
           Swatch(candidate + " class=\"cause\">5</text></g>") + "the candidates the step rests on</li>\n<li>" +
           Swatch("<g class=\"tints\"><rect" + band + "</g>") + "their cells (a single: its house)</li>\n<li>" +
           Swatch(candidate + " class=\"removed\">5</text><path class=\"strike\" d=\"M9 15l10 -10\"/></g>") +
           "removed by the step</li>\n<li>" +
           Swatch(
               "<g class=\"empty\"><circle class=\"placed-ring\" cx=\"14\" cy=\"10\" r=\"6.5\"/><text x=\"14\" "
               "y=\"14\" class=\"placed\">5</text></g>") +
           "placed by the step</li>\n<li>" + Swatch("<rect class=\"base\"" + band) + "a fish's base lines</li>\n<li>" +
           Swatch("<rect class=\"cover\"" + band) + "its cover lines</li>\n<li>" +
           Swatch("<g class=\"tints\"><rect class=\"fin\"" + band + "</g>") + "its fins</li>\n<li>" +
           Swatch(
               "<g class=\"tints\"><rect class=\"s1\" x=\"1\" y=\"1\" width=\"8\" height=\"18\"/><rect "
               "class=\"s2\" x=\"10\" y=\"1\" width=\"8\" height=\"18\"/><rect class=\"s3\" x=\"19\" "
               "y=\"1\" width=\"8\" height=\"18\"/></g>") +
           "sets told apart: each ALS, Sue de Coq's three, a colouring's colours</li>\n<li>" +
           Swatch(chain("<g class=\"b0\"><path class=\"link strong\" d=\"M2 10H24\"/></g>")) +
           "strong link: if not the one, then the other</li>\n<li>" +
           Swatch(chain("<g class=\"b0\"><path class=\"link weak\" d=\"M2 10H24\"/></g>")) +
           "weak link: if the one, then not the other</li>\n<li>" +
           Swatch(chain("<g class=\"b0\"><circle class=\"on\" cx=\"14\" cy=\"10\" r=\"6.5\"/></g>")) +
           "a chain's node: the cell holds the digit</li>\n<li>" +
           Swatch(chain("<g class=\"b0\"><circle class=\"off\" cx=\"14\" cy=\"10\" r=\"6.5\"/></g>")) +
           "it does not</li>\n<li>" +
           Swatch(chain("<g class=\"b0\"><circle class=\"on\" cx=\"7\" cy=\"10\" r=\"5\"/><circle class=\"on\" "
                        "cx=\"21\" cy=\"10\" r=\"5\"/><path class=\"link strong group\" d=\"M7 10H21\"/></g>")) +
           "a grouped node: its candidates together</li>\n<li>" +
           Swatch(chain("<g class=\"b1\"><path class=\"link strong\" d=\"M2 6H24\"/></g><g class=\"b2\"><path "
                        "class=\"link strong\" d=\"M2 14H24\"/></g>")) +
           "a forcing chain's branches, a colour each</li>\n</ul>\n";
}

// The verdict of an answer without a path, or after a path cut short.
std::string VerdictText(const Answer& answer)
{
    return EscapeMarkup(AnswerLine(answer));
}

// Puts all records on one page, a section each. Start writes the page's head and legend once,
// before whichever comes first, a record or Finish, so a run without records still gives a whole
// page. Finish must come last, as it ends the page.
class HtmlWriter : public FormWriter {
public:
    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel& label) override
    {
        Start(output);
        output << "<section class=\"record\">\n<h2>" << EscapeMarkup(Caption(Side::PUZZLE, label)) << "</h2>\n";
        const Explained* const explained = Path(answer);
        // Without a path there are no pictures: the section holds the verdict alone and is closed
        // here.
        if (explained == nullptr) {
            output << "<div class=\"verdict\">" << VerdictText(answer) << "</div>\n</section>\n";
            return "";
        }
        output << "<div class=\"steps\">\n";
        ForEachPicture(*explained, [&output](const PictureSteps& picture) {
            output << "<figure class=\"step\">\n"
                   << InlinePicture(picture) << "<figcaption><b>" << StepNumbers(picture) << "</b>"
                   << EscapeMarkup(picture.text) << "</figcaption>\n</figure>\n";
        });
        output << "</div>\n";
        // Three endings: a path cut short shows why, a whole one shows its solution, and a hint,
        // which is neither, ends with its last picture.
        if (explained->stop != Explained::Stop::None) {
            output << "<div class=\"verdict\">" << VerdictText(answer) << "</div>\n";
        } else if (explained->whole) {
            output << "<div class=\"verdict\">solved: " << VerdictText(answer) << "</div>\n";
        }
        output << "</section>\n";
        return "";
    }

    std::string Finish(std::ostream& output) override
    {
        Start(output);
        output << HtmlEnd();
        return "";
    }

private:
    void Start(std::ostream& output)
    {
        if (!_started) {
            _started = true;
            output << PageStart() << Legend();
        }
    }

    bool _started = false;
};

// The caption of a picture's document: "Puzzle 1 · FILE:3 · step 12".
std::string PictureCaption(const BoardLabel& label, const PictureSteps& picture)
{
    return Caption(Side::PUZZLE, label) + SEPARATOR + StepsName(picture);
}

// The standalone document of an answer's verdict.
std::string VerdictDocument(const Answer& answer, const BoardLabel& label)
{
    // Unlike the HTML page, which gives the verdict as a line of text, this draws it as a picture
    // with the record's caption but no step number.
    return SvgDocument(SheetBoard(answer, Side::PUZZLE), Caption(Side::PUZZLE, label));
}

// Whether an answer ends with its verdict: one without a path, or a path cut short.
bool HasVerdict(const Answer& answer)
{
    const Explained* const explained = Path(answer);
    return explained == nullptr || explained->stop != Explained::Stop::None;
}

// Writes complete SVG documents one after another to the same output: one for each picture, then
// one for the verdict if there is one. It keeps nothing between records, so Finish has nothing to
// add.
class SvgWriter : public FormWriter {
public:
    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel& label) override
    {
        if (const Explained* const explained = Path(answer)) {
            ForEachPicture(*explained, [&](const PictureSteps& picture) {
                output << PictureDocument(picture, PictureCaption(label, picture));
            });
        }
        if (HasVerdict(answer)) {
            output << VerdictDocument(answer, label);
        }
        return "";
    }

    std::string Finish(std::ostream&) override { return ""; }
};

// Writes each picture to a file named after its record and first step: record 1 with steps 12 to
// 18 gives 0001-012.svg, and its verdict, if any, 0001.svg. The stream is left alone; a file error
// comes back as the message.
class DirectoryWriter : public FormWriter {
public:
    explicit DirectoryWriter(std::string directory) : _directory(std::move(directory)) {}

    std::string Write(std::ostream&, const Answer& answer, const BoardLabel& label) override
    {
        char record[32];
        // Four digits is the least width, not a limit: record 12345 gives "12345". The longest
        // 64-bit number has 20 digits, so 32 bytes are enough.
        std::snprintf(record, sizeof record, "%04" PRIu64, label.number);
        std::string message;
        if (const Explained* const explained = Path(answer)) {
            ForEachPicture(*explained, [&](const PictureSteps& picture) {
                // ForEachPicture cannot be stopped from here, so after a failure the remaining
                // visits do nothing and the first message is kept.
                if (message.empty()) {
                    char step[32];
                    std::snprintf(step, sizeof step, "-%03zu.svg", picture.first);
                    message = _directory.WriteFile(record + std::string(step),
                                                   PictureDocument(picture, PictureCaption(label, picture)));
                }
            });
        }
        // Left out after a failed picture, whose message would otherwise be lost.
        if (message.empty() && HasVerdict(answer)) {
            message = _directory.WriteFile(record + std::string(".svg"), VerdictDocument(answer, label));
        }
        return message;
    }

    // Makes the directory even when no record led to a file; once it has been made this does
    // nothing.
    std::string Finish(std::ostream&) override { return _directory.Make(); }

private:
    DocumentDirectory _directory;
};

}  // namespace

// Walks the path once, with grid holding the candidates as they stand after the steps passed so
// far. The same PictureSteps is refilled for each picture and points into explained and local
// data, so visit must use it before returning and keep no pointer from it. A path without steps
// gives no visit.
void ForEachPicture(const Explained& explained, const std::function<void(const PictureSteps&)>& visit)
{
    const std::vector<LogicSolver::Step>& steps = explained.steps;
    // In a path of at most LONG_PATH steps each step has a picture of its own, singles too.
    const bool grouping = steps.size() > LONG_PATH;
    rating::CandidateGrid grid = explained.start;
    PictureSteps picture;
    picture.start = &explained.start;
    picture.solution = &explained.solution;
    std::size_t next = 0;
    while (next < steps.size()) {
        std::size_t end = next + 1;
        if (grouping && IsSingle(steps[next])) {
            // Takes in the whole run of singles; end is one past its last step. With next = 11 and
            // seven singles, end is 18 and the picture covers steps 12 to 18. Any other step
            // stands alone.
            while (end < steps.size() && IsSingle(steps[end])) {
                ++end;
            }
        }
        // A copy, because grid moves on below before visit is called, while the picture must show
        // the candidates its steps started from.
        const rating::CandidateGrid before = grid;
        picture.before = &before;
        // Steps are numbered from 1, indexes from 0.
        picture.first = next + 1;
        picture.steps.clear();
        for (std::size_t k = next; k < end; ++k) {
            picture.steps.push_back(&steps[k]);
            // Each step of a group is applied, so that the next picture starts from the state
            // after all of them.
            ApplyStep(steps[k], explained.solution, grid);
        }
        // Goes by the number of steps, not by grouping: a lone single in a long path keeps its
        // full description.
        picture.text = picture.steps.size() == 1 ? StepLine(steps[next], explained.onScale) : GroupText(picture.steps);
        visit(picture);
        next = end;
    }
}

std::unique_ptr<FormWriter> MakeExplainHtmlWriter(const OutputSettings& settings)
{
    // The page goes to the output stream only, so a directory must not be set here.
    assert(settings.directory.empty() && !settings.solutions);
    return std::make_unique<HtmlWriter>();
}

std::unique_ptr<FormWriter> MakeExplainSvgWriter(const OutputSettings& settings)
{
    assert(!settings.solutions);
    // The directory setting alone chooses between files and the output stream.
    if (!settings.directory.empty()) {
        return std::make_unique<DirectoryWriter>(settings.directory);
    }
    return std::make_unique<SvgWriter>();
}

}  // namespace sudoku_tool
