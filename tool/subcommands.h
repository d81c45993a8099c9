// The subcommands of sudoku-tool as one table: each entry's name, help,
// output forms, options and work. The command line (main.cpp) builds its
// parser from the table and runs the chosen entry's work; adding a
// subcommand is one entry.
#ifndef SUDOKU_TOOL_SUBCOMMANDS_H
#define SUDOKU_TOOL_SUBCOMMANDS_H

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "collections.h"
#include "commands.h"
#include "exit_status.h"
#include "generator.h"
#include "minimize.h"
#include "output_form.h"
#include "pipeline.h"
#include "play.h"

namespace sudoku_tool {

// What the command line asks for: the options of every subcommand, as the
// parser fills them in. A plain value.
struct Request {
    // The files of records; none means standard input.
    std::vector<std::string> files;
    // --input-format: the one record form read; empty for any.
    std::string inputFormName;
    // The threads to work on; 0 until chosen: one per core.
    unsigned jobs = 0;
    // The name of the output form; empty for the subcommand's default.
    std::string formName;
    OutputSettings output;
    // solve --unique.
    bool unique = false;
    // count --limit.
    std::uint64_t limit = DEFAULT_COUNT_LIMIT;
    // explain --steps.
    std::uint64_t steps = ALL_STEPS;
    // rate and explain --se: the community's scale.
    bool scale = false;
    // rate --hodoku: the players' scale.
    bool playersScale = false;
    // rate and explain --max-seconds: the most seconds a puzzle may take; 0 for no limit.
    std::uint64_t maxSeconds = 0;
    // generate: puzzles start .. start + count - 1 of the sequence of seed.
    std::uint64_t count = 1;
    std::uint64_t start = 0;
    std::uint64_t seed = 0;
    // True when the seed was drawn, not given: it is written on the diagnostics.
    bool seedDrawn = false;
    // generate --er: the band of ER asked for, as given (empty: none) and parsed.
    std::string erText;
    // The name of --difficulty's level; empty when not given.
    std::string levelName;
    // generate --technique: names as rate writes them, comma-separated.
    std::string techniqueNames;
    // generate --symmetric and --symmetry's name (empty when not given).
    bool symmetric = false;
    std::string symmetryName;
    Generator::Options options;
    // play.
    PlayRequest play;
    // convert, canon, dedupe and transform.
    CollectionRequest collection;
    // minimize and check --minimal.
    MinimalRequest minimal;
};

// One subcommand. A plain value of static texts and functions.
struct Subcommand {
    const char* name;
    // One line for the list of subcommands.
    const char* summary;
    // What --help says after the options: the answers and examples.
    const char* footer;
    // The output forms it writes, its default first; none for play. With
    // more than one it takes --format.
    std::vector<const char*> forms;
    // True when it reads files of records (FILE...); true when it works on
    // several threads (--jobs).
    bool readsRecords;
    bool parallel;
    // True when it takes --solutions (with a form that takes them).
    bool solutions;
    // Adds the options of its own to subcommand, filling request.
    void (*addOptions)(CLI::App& subcommand, Request& request);
    // Checks and completes request once parsed; raises CLI::ValidationError
    // naming the option at fault when it cannot be met.
    void (*settle)(const CLI::App& subcommand, Request& request);
    // Does the work, reading and writing streams.
    ExitStatus (*work)(Request& request, const Streams& streams, RunSettings& settings);
};

// Every subcommand, in the order the help lists them.
const std::vector<Subcommand>& Subcommands();

// Adds entry's options to subcommand, filling request: --format, --solutions
// and --output-dir as its forms take them, its own options, --jobs and FILE;
// and the footer of its help.
void AddSubcommandOptions(CLI::App& subcommand, const Subcommand& entry, Request& request);

// Settles request once subcommand is parsed: its output settings, then
// entry's own checks. Raises CLI::ValidationError naming the option at fault.
void SettleSubcommand(const CLI::App& subcommand, const Subcommand& entry, Request& request);

// Accepts a decimal number from low to high: digits only, so that neither a
// sign nor a value that wraps around gets through.
CLI::Validator WholeNumberIn(std::uint64_t low, std::uint64_t high);

// A seed no run is likely to have drawn before.
std::uint64_t NewSeed();

// Runs work on every record of request's files, with a progress line where
// it is worth one.
ExitStatus RunRecordWork(const Work& work, const Request& request, const Streams& streams, RunSettings& settings);

// As RunRecordWork, with work given each whole record and its index in the
// run; pencil-mark records reach it when marksAccepted.
ExitStatus RunWholeRecordWork(const RecordWork& work, bool marksAccepted, const Request& request,
                              const Streams& streams, RunSettings& settings);

}  // namespace sudoku_tool

#endif
