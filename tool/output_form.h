// The output forms a run writes its answers in, and the writer of each. A
// form is one entry of a table (its name, its help, the options it takes and
// its writer); its writer owns all of its framing: what stands before, between
// and after the answers. Adding a form is one writer and one entry.
#ifndef SUDOKU_TOOL_OUTPUT_FORM_H
#define SUDOKU_TOOL_OUTPUT_FORM_H

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "answer.h"

namespace sudoku_tool {

// How answers are written. A plain value.
struct OutputSettings {
    // Settings that write in the form named, without solutions, to the output stream.
    explicit OutputSettings(std::string formName = "line") : form(std::move(formName)) {}

    // The name of an entry of OutputForms().
    std::string form;
    // The subcommand whose answers are written: the json form names its
    // fields by it.
    std::string subcommand;
    // When set (forms that take solutions only), each board's solution
    // follows all the boards: on the pages after the puzzles, or as further
    // documents.
    bool solutions = false;
    // Forms that take a directory only: when not empty, each document goes to
    // a file of its own in this directory (made, with missing parents, when
    // missing); nothing goes to the output stream.
    std::string directory;
};

// What a board's caption names. A plain value.
struct BoardLabel {
    // The record's number, counted from 1 over the run, or generate's index.
    std::uint64_t number = 0;
    // Where the board comes from: "FILE:LINE" of its record, or an answer's
    // details ("seed 42, medium").
    std::string details;
    // The record as read (Record::text); null for generate's answers. Valid
    // during the Write it is given to.
    const std::string* text = nullptr;
    // Why the record cannot be read (Record::problem, empty for a readable
    // one); null for generate's answers. Valid during the Write it is given to.
    const std::string* problem = nullptr;
};

// Writes the answers of one run, in order, to one output stream (or files).
// Owns what it holds back (a sheet's solutions, kept in a temporary file so
// that memory stays bounded); holds no reference to the stream between calls.
class FormWriter {
public:
    virtual ~FormWriter() = default;
    FormWriter() = default;
    FormWriter(const FormWriter&) = delete;
    FormWriter& operator=(const FormWriter&) = delete;

    // Writes answer, labelled by label, to output (or a file of the
    // directory). Returns "" or, when a file could not be written, the error
    // naming it ("DIR/0001.svg: cannot write: No space left on device"); a
    // failed write to output is left in output's state.
    virtual std::string Write(std::ostream& output, const Answer& answer, const BoardLabel& label) = 0;

    // Ends the run's output: what was held back and the end of the document.
    // Returns as Write. Call once, after the last Write.
    virtual std::string Finish(std::ostream& output) = 0;
};

// One output form. A plain value of static strings.
struct OutputForm {
    const char* name;
    // What it writes, for --help ("framed grids").
    const char* help;
    // Whether it takes --solutions, and --output-dir.
    bool takesSolutions;
    bool takesDirectory;
    // Its writer for settings. Requires: settings.solutions and
    // settings.directory only when the form takes them.
    std::unique_ptr<FormWriter> (*makeWriter)(const OutputSettings& settings);
    // The subcommand whose answers the form is made for (explain's pictures
    // are its own html and svg); null for a form of any subcommand.
    const char* subcommand = nullptr;
};

// Every form, in the order the help lists them.
const std::vector<OutputForm>& OutputForms();

// The form named name that subcommand writes in: its own of that name when it
// has one, else the form of any subcommand; null when there is none.
const OutputForm* FindOutputForm(const std::string& name, const std::string& subcommand = "");

// The writer for settings, of the form FindOutputForm(settings.form,
// settings.subcommand).
// Requires: settings.form names a form; solutions and directory only where
// the form takes them (asserted).
std::unique_ptr<FormWriter> MakeFormWriter(const OutputSettings& settings);

}  // namespace sudoku_tool

#endif
