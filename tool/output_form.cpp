/*
 * Holds the table of output forms and picks the writer for a run from it. MakeFormWriter looks an
 * entry up by form name and subcommand, checks the settings against what that entry takes, and
 * calls its factory. Two names, html and svg, stand in the table twice: once for any subcommand
 * and once for explain, so a name alone does not settle the entry.
 */
#include "output_form.h"

#include <cassert>

#include "dedupe_writers.h"
#include "explain_pictures.h"
#include "json_form.h"
#include "pencil_marks.h"
#include "sheets.h"
#include "text_forms.h"

namespace sudoku_tool {

const std::vector<OutputForm>& OutputForms()
{
    // Built on the first call and kept until the program ends, so the pointers FindOutputForm
    // gives into it stay valid. Entries that name no subcommand leave that last field null.
    static const std::vector<OutputForm> forms = {
        {"line", "one answer a line", false, false, MakeLineWriter},
        {"grid", "framed grids", false, false, MakeGridWriter},
        {"explain", "the steps, one a line, then the solution; an empty line after each", false, false,
         MakeExplainWriter},
        {"html", "a page to print", true, false, MakeHtmlWriter},
        {"svg", "SVG", true, true, MakeSvgWriter},
        {"csv", "CSV", true, false, MakeCsvWriter},
        {"json", "JSON Lines, one object per answer", true, false, MakeJsonWriter},
        {"marks", "pencil marks, 729 characters a line", false, false, MakeMarksWriter},
        {"dedupe", "each record whose form is new, as read", false, false, MakeFirstRecordsWriter},
        {"dedupe-count", "each form's count and the form", false, false, MakeFormCountsWriter},
        {"sdk", "nine lines of nine cells and an empty line a board, as .sdk files hold", false, false, MakeSdkWriter},
        {"pm", "the pencil-mark grid: each cell's candidates, in stacks between '|'", false, false,
         MakePencilMarkGridWriter},
        {"ed", "the puzzle and its rating on the scale: PUZZLE ED=ER/EP/ED", false, false, MakeEdWriter},
        {"html", "each step drawn on the grid before it, on a page to print", false, false, MakeExplainHtmlWriter,
         "explain"},
        {"svg", "each step drawn on the grid before it, an SVG document each", false, true, MakeExplainSvgWriter,
         "explain"},
    };
    return forms;
}

const OutputForm* FindOutputForm(const std::string& name, const std::string& subcommand)
{
    const OutputForm* found = nullptr;
    for (const OutputForm& form : OutputForms()) {
        if (name != form.name) {
            continue;
        }
        if (form.subcommand != nullptr && subcommand == form.subcommand) {
            return &form;
        }
        // Only remembered, not returned, because an entry made for the subcommand may still
        // follow. For "svg" and "explain" the general entry is kept here, then the later one is
        // returned above; for "svg" and any other subcommand the loop runs out and the general one
        // is the result.
        if (form.subcommand == nullptr) {
            found = &form;
        }
    }
    return found;
}

std::unique_ptr<FormWriter> MakeFormWriter(const OutputSettings& settings)
{
    const OutputForm* const form = FindOutputForm(settings.form, settings.subcommand);
    assert(form != nullptr);
    // Checked against the entry chosen, not the name: html takes solutions in general, but
    // explain's html does not.
    assert(!settings.solutions || form->takesSolutions);
    assert(settings.directory.empty() || form->takesDirectory);
    return form->makeWriter(settings);
}

}  // namespace sudoku_tool
