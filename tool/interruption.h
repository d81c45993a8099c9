// Ctrl-C for sudoku-tool. Once Install has run, SIGINT sets a flag that a run
// polls between batches and makes a wake descriptor readable, so that a read
// waiting for input (see DescriptorInput) ends at once instead of holding the
// run up. A unit of static members only, process-wide state that lives until
// exit; never instantiated.
#ifndef SUDOKU_TOOL_INTERRUPTION_H
#define SUDOKU_TOOL_INTERRUPTION_H

#include <atomic>

namespace sudoku_tool {

class Interruption {
public:
    // Makes the wake pipe and installs the SIGINT handler (which does not
    // restart interrupted calls), unless SIGINT is ignored: then it stays so.
    // Call once, before any thread starts. Returns false, with errno set and
    // nothing installed, when the pipe or the handler cannot be made.
    static bool Install();

    // Set once SIGINT has come; never cleared.
    static const std::atomic<bool>& Flag();

    // Readable once SIGINT has come (its byte is left unread, so that it stays
    // readable); -1 before Install.
    static int WakeDescriptor();
};

}  // namespace sudoku_tool

#endif
