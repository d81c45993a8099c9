// How a run writes its answers: the LINE and GRID texts of AnswerText, or
// printable sheets (an HTML page, SVG documents, CSV) that hold state across
// answers: the page a board falls on, the solutions kept for the end.
#ifndef SUDOKU_TOOL_SHEETS_H
#define SUDOKU_TOOL_SHEETS_H

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "commands.h"

namespace sudoku_tool {

// How answers are written. A plain value.
struct OutputSettings {
    // Settings that write in format, without solutions, to the output stream.
    explicit OutputSettings(Format answerFormat = Format::LINE) : format(answerFormat) {}

    Format format;
    // When set (sheet formats only), each board's solution follows all the
    // boards: on the pages after the puzzles, or as further documents.
    bool solutions = false;
    // SVG only: when not empty, each document goes to a file of its own in this
    // directory (made when missing): 0001.svg, 0002.svg, ... and, with
    // solutions, 0001-solution.svg, ...; nothing goes to the output stream.
    std::string directory;
};

// What a board's caption names. A plain value.
struct BoardLabel {
    // The record's number, counted from 1 over the run, or generate's index.
    std::uint64_t number = 0;
    // Where the board comes from: "FILE:LINE" of its record, or an answer's
    // details ("seed 42, medium").
    std::string details;
};

// Writes the answers of one run, in order, to one output stream (and files).
// Owns what it holds back (the solutions, kept in a temporary file so that
// memory stays bounded); holds no reference to the stream between calls.
class SheetWriter {
public:
    virtual ~SheetWriter() = default;
    SheetWriter() = default;
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;

    // Writes answer, labelled by label, to output (or a file of the
    // directory). Returns "" or, when a file could not be written, the error
    // naming it ("DIR/0001.svg: cannot write: No space left on device"); a
    // failed write to output is left in output's state.
    virtual std::string Write(std::ostream& output, const Answer& answer, const BoardLabel& label) = 0;

    // Ends the run's output: what was held back (the solutions) and the end of
    // the document. Returns as Write. Call once, after the last Write.
    virtual std::string Finish(std::ostream& output) = 0;
};

// The writer for settings.
// Requires: settings.solutions and settings.directory only with the formats
// that take them (asserted).
std::unique_ptr<SheetWriter> MakeSheetWriter(const OutputSettings& settings);

}  // namespace sudoku_tool

#endif
