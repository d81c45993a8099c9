// The subcommands for collections of puzzles: convert (records written
// again in another form), canon (the canonical form of each), dedupe (each
// puzzle not equivalent to an earlier one) and transform (an equivalent
// puzzle for each). Their options and work, for the table of subcommands
// (subcommands.h); their answers are in collection_answers.h.
#ifndef SUDOKU_TOOL_COLLECTIONS_H
#define SUDOKU_TOOL_COLLECTIONS_H

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

#include "collection_answers.h"
#include "exit_status.h"
#include "pipeline.h"
#include "records.h"
#include "sudoku.h"
#include "transform.h"

namespace sudoku_tool {

struct Request;

// The options of the collection subcommands, as the parser fills them in
// (the named transformations are read back in the order given when the
// request is settled). A plain value.
struct CollectionRequest {
    // dedupe --count.
    bool countForms = false;
    // transform: --seed, or a seed drawn (then written on the diagnostics).
    std::uint64_t seed = 0;
    bool seedDrawn = false;
    // transform: whether named transformations were given, and all of them
    // composed in the order given.
    bool named = false;
    Transformation transformation;
    // transform: the last value of each option (the parser's targets).
    bool transpose = false;
    std::string rotate;
    std::string mirror;
    std::string relabel;
};

extern const char* const CONVERT_FOOTER;
extern const char* const CANON_FOOTER;
extern const char* const DEDUPE_FOOTER;
extern const char* const TRANSFORM_FOOTER;

void AddDedupeOptions(CLI::App& subcommand, Request& request);
void AddTransformOptions(CLI::App& subcommand, Request& request);

// dedupe: the form that writes the counts with --count.
void SettleDedupe(const CLI::App& subcommand, Request& request);
// transform: composes the named transformations in the order given, or draws a seed.
// Raises CLI::ValidationError for a --relabel that is not nine distinct digits.
void SettleTransform(const CLI::App& subcommand, Request& request);

ExitStatus ConvertWork(Request& request, const Streams& streams, RunSettings& settings);
ExitStatus CanonWork(Request& request, const Streams& streams, RunSettings& settings);
ExitStatus DedupeWork(Request& request, const Streams& streams, RunSettings& settings);
ExitStatus TransformWork(Request& request, const Streams& streams, RunSettings& settings);

}  // namespace sudoku_tool

#endif
