// The loop every subcommand runs: read the records of each file in order, do
// the subcommand's work on each, write the answers in input order and the
// diagnostics of unreadable records, and settle the exit status.
//
// A run goes batch by batch: read a batch of records, answer every record of
// it, then write the answers in order. The answering step touches no stream,
// so it can be spread over several threads without changing the output.
#ifndef SUDOKU_TOOL_PIPELINE_H
#define SUDOKU_TOOL_PIPELINE_H

#include <iosfwd>
#include <string>
#include <vector>

#include "commands.h"

namespace sudoku_tool {

// Exit statuses.
// Every record was read and answered without a failure.
const int STATUS_SUCCESS = 0;
// A record could not be read or its answer is a failure.
const int STATUS_FAILURE = 1;
// A usage error, a file that cannot be read, or output that cannot be written.
const int STATUS_TROUBLE = 2;

// The program's name as its diagnostics start.
const char* const PROGRAM_NAME = "sudoku-tool";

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

// Answers every record of files in order; no file means "-", the input stream.
// For each record writes AnswerText of work's answer (InvalidAnswer for a
// record that cannot be read, after the diagnostic "FILE:LINE: problem").
// A file that cannot be opened or read gets one diagnostic; the others are
// still read. Output is flushed whenever the input has nothing more at hand,
// so that answers are not held back while the input waits.
// Returns STATUS_TROUBLE after a file that could not be read, else
// STATUS_FAILURE after a failure, else STATUS_SUCCESS; when the output cannot
// be written it stops at once with the status FinishOutput gives.
int RunRecords(const std::vector<std::string>& files, const Work& work, Format format, const Streams& streams);

// Flushes output and returns status, or, when the output has failed: on a
// closed pipe (EPIPE) STATUS_SUCCESS and nothing written; otherwise
// STATUS_TROUBLE after one line on diagnostics.
// Requires: errno still holds the error of the failed write, if there was one.
int FinishOutput(std::ostream& output, std::ostream& diagnostics, int status);

}  // namespace sudoku_tool

#endif
