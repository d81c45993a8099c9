// The loop every subcommand runs: read the records of each file in order (or,
// for generate, take the indices of the puzzles asked for), do the
// subcommand's work on each, write the answers in input order and the
// diagnostics of unreadable records, and settle the exit status.
//
// A run is a pipeline of batches: one stage reads a batch of records, in input
// order; several threads answer batches at once; one stage writes the answers
// and diagnostics of each batch, in input order. The answering stage touches
// no stream, so the output is the same for any number of threads, and only a
// bounded number of batches is in flight, so memory stays bounded whatever
// the input.
#ifndef SUDOKU_TOOL_PIPELINE_H
#define SUDOKU_TOOL_PIPELINE_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "commands.h"
#include "exit_status.h"
#include "output_form.h"
#include "progress.h"
#include "records.h"

namespace sudoku_tool {

// The program's name as its diagnostics start.
const char* const PROGRAM_NAME = "sudoku-tool";

// The most threads a run may use.
const unsigned MAX_JOBS = 1024;

// The streams a run reads and writes. Holds references to the caller's
// streams, which must outlive it.
struct Streams {
    // Read for the file name "-".
    std::istream& input;
    // Receives the answers.
    std::ostream& output;
    // Receives the diagnostics.
    std::ostream& diagnostics;
};

// How a run goes. A plain value; it does not own what it points to, which
// must outlive the run.
struct RunSettings {
    // The threads that answer at once: 1..MAX_JOBS (asserted), at most as
    // many as the hardware runs at once.
    unsigned jobs = 1;
    // When set, a ProgressLine is drawn on the diagnostics stream (a terminal).
    bool progress = false;
    // The terminal's descriptor, whose width the progress line is cut to; -1
    // for none (80 columns).
    int progressDescriptor = -1;
    ProgressTiming progressTiming;
    // When not null, polled between batches: once it is true the run stops
    // reading, writes no more answers and returns ExitStatus::Interrupted.
    const std::atomic<bool>* interrupted = nullptr;
    // The wake descriptor of the DescriptorInput each named file is read
    // through (-1 for none): a read waiting for input ends when it is readable.
    int wakeDescriptor = -1;
};

// A subcommand's work on a whole record that was read (a pencil-mark record
// included) and the record's index in the run: 0 for the first record of the
// first file, counting every record, also one that cannot be read. Pure, as a
// Work is.
typedef std::function<Answer(const Record& record, std::uint64_t recordIndex, const Cancellation& cancel)> RecordWork;

// generate's work: the answer for puzzle index. Pure, as a Work is.
typedef std::function<Answer(std::uint64_t index, const Cancellation& cancel)> IndexWork;

// Answers every record of files in order; no file means "-", the input stream.
// For each record writes work's answer as output says (InvalidAnswer for a
// record that cannot be read, after the diagnostic "FILE:LINE: problem"),
// labelled with its number and "FILE:LINE". An
// answer with a problem writes "sudoku-tool: problem" on the diagnostics
// instead. A file that cannot be opened or read gets one diagnostic; the
// others are still read. Output is flushed whenever the input has nothing more
// at hand, so that answers are not held back while the input waits.
// work runs on settings.jobs threads at once.
// Returns the status raised by every answer written (Failure for a failure)
// and every file that could not be read (Error). When the output cannot be
// written the run stops at once: a closed pipe (EPIPE) quietly, keeping the
// status earned so far; any other error raises Error after one line on the
// diagnostics (a file of output.directory named). When interrupted, the run
// ends the document, flushes what was written and returns Interrupted.
ExitStatus RunRecords(const std::vector<std::string>& files, const Work& work, const OutputSettings& output,
                      const Streams& streams, const RunSettings& settings = RunSettings());

// As RunRecords, with work given each whole record and its index. A
// pencil-mark record reaches work only when marksAccepted; otherwise it cannot
// be read ("pencil marks: ... needs a board of givens"). RunRecords accepts none.
ExitStatus RunWholeRecords(const std::vector<std::string>& files, const RecordWork& work, bool marksAccepted,
                           const OutputSettings& output, const Streams& streams,
                           const RunSettings& settings = RunSettings());

// As RunRecords, for the answers of work to the indices first .. first +
// count - 1 instead of records, each labelled with its index and its answer's
// details; streams.input is not read. Output is flushed after every batch.
// Requires: first + count does not wrap around (asserted).
ExitStatus RunIndices(std::uint64_t first, std::uint64_t count, const IndexWork& work, const OutputSettings& output,
                      const Streams& streams, const RunSettings& settings = RunSettings());

// Flushes output and returns status, raised to Error after one line on
// diagnostics when the output has failed other than by a closed pipe (EPIPE).
// Requires: errno still holds the error of the failed write, if there was one.
ExitStatus FinishOutput(std::ostream& output, std::ostream& diagnostics, ExitStatus status);

}  // namespace sudoku_tool

#endif
