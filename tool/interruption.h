// SIGINT and SIGTERM for sudoku-tool, handled in this one place. Once Install
// has run, the first of them sets a flag that every piece of work polls
// (through a Cancellation), records which signal it was, and makes a wake
// descriptor readable, so that a read waiting for input (DescriptorInput) or
// a write waiting on a full pipe (DescriptorOutput) ends at once. The handler
// is then taken away: a second signal has its default action and ends the
// program at once. A unit of static members only, process-wide state that
// lives until exit; never instantiated.
#ifndef SUDOKU_TOOL_INTERRUPTION_H
#define SUDOKU_TOOL_INTERRUPTION_H

#include <atomic>

#include "exit_status.h"

namespace sudoku_tool {

class Interruption {
public:
    // Makes the wake pipe and installs the handler of SIGINT and SIGTERM
    // (which does not restart interrupted calls); a signal that the program
    // was started with ignored stays ignored. Call once, before any thread
    // starts. Returns false, with errno set and nothing installed, when the
    // pipe or a handler cannot be made.
    static bool Install();

    // Set once SIGINT or SIGTERM has come; never cleared.
    static const std::atomic<bool>& Flag();

    // The status the signal that came earns: Interrupted for SIGINT,
    // Terminated for SIGTERM; Success while none has come.
    static ExitStatus Status();

    // Readable once a signal has come (its byte is left unread, so that it
    // stays readable); -1 before Install.
    static int WakeDescriptor();
};

}  // namespace sudoku_tool

#endif
