// A stream buffer that writes a file descriptor, for the tool's output: holds
// what is written in a buffer of its own and writes it out when full or
// flushed; a write waiting for room (a full pipe whose reader does not read)
// gives up, as a failed write, once a wake descriptor becomes readable (see
// Interruption).
#ifndef SUDOKU_TOOL_DESCRIPTOR_OUTPUT_H
#define SUDOKU_TOOL_DESCRIPTOR_OUTPUT_H

#include <streambuf>
#include <vector>

namespace sudoku_tool {

// Writes descriptor through a buffer of its own. Holds the descriptors without
// owning them: the caller keeps them open while the buffer is in use and
// closes them. Whatever is still held when it is destroyed is not written:
// flush first.
class DescriptorOutput : public std::streambuf {
public:
    // wakeDescriptor: -1 for none. It is polled only when descriptor is a
    // pipe or a socket.
    DescriptorOutput(int descriptor, int wakeDescriptor);

protected:
    // Writes out the buffer, then takes c. Returns eof, with errno set, when
    // the write fails: EINTR when it gave up on a wake.
    int_type overflow(int_type c) override;

    // Writes out the buffer. Returns -1 as overflow fails.
    int sync() override;

    // Writes count bytes of text, past the buffer when they fill it.
    std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
    // Writes bytes bytes of data to the descriptor, waiting for room as long
    // as the wake descriptor is not readable. Returns false with errno set
    // when it cannot.
    bool WriteAll(const char* data, std::size_t bytes);

    // Writes out the buffer; returns false as WriteAll.
    bool Drain();

    int _descriptor;
    // The wake descriptor when descriptor is a pipe or a socket; -1 otherwise.
    int _wakeDescriptor;
    std::vector<char> _buffer;
};

}  // namespace sudoku_tool

#endif
