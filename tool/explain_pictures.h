// explain's picture forms: each step of each record drawn on the grid before
// it (step_picture.h), on one HTML page to print or as standalone SVG
// documents, to the output or to files of a directory. A record without a
// path gets its verdict in its place; a path cut short, its verdict after its
// steps.
#ifndef SUDOKU_TOOL_EXPLAIN_PICTURES_H
#define SUDOKU_TOOL_EXPLAIN_PICTURES_H

#include <functional>
#include <memory>

#include "output_form.h"
#include "step_picture.h"

namespace sudoku_tool {

// A path longer than this shows each run of two or more singles as one picture.
constexpr std::size_t LONG_PATH = 20;

// Calls visit with each picture of explained's path, in order: each step, or
// on a long path each run of singles, on the grid before it. The picture is
// valid during the call.
void ForEachPicture(const Explained& explained, const std::function<void(const PictureSteps&)>& visit);

// html: one self-contained page: a legend, then each record's caption and its
// pictures, two a row, each with its step's words under it.
std::unique_ptr<FormWriter> MakeExplainHtmlWriter(const OutputSettings& settings);

// svg: a standalone SVG document a picture, one after another; with
// settings.directory each to a file of its own there instead, named by its
// record and first step: 0001-001.svg, 0001-002.svg, ...; a verdict to 0001.svg.
std::unique_ptr<FormWriter> MakeExplainSvgWriter(const OutputSettings& settings);

}  // namespace sudoku_tool

#endif
