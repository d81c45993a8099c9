// A stream buffer that reads a file descriptor, for the tool's inputs: reads
// as much as is at hand at a time, tells whether more is at hand without
// waiting, and ends early, as at the end of the input, once a wake descriptor
// becomes readable (see Interruption).
#ifndef SUDOKU_TOOL_DESCRIPTOR_INPUT_H
#define SUDOKU_TOOL_DESCRIPTOR_INPUT_H

#include <streambuf>
#include <vector>

namespace sudoku_tool {

// Reads descriptor through a buffer of its own. Holds the descriptors without
// owning them: the caller keeps them open while the buffer is in use and
// closes them.
class DescriptorInput : public std::streambuf {
public:
    // wakeDescriptor: -1 for none.
    DescriptorInput(int descriptor, int wakeDescriptor);

protected:
    // The next byte, waiting for input when none is at hand; the end of the
    // input when descriptor is at its end or the wake descriptor is readable.
    // Raises std::system_error with the read's errno when reading fails.
    int_type underflow() override;

    // 1 when the next read returns at once (with bytes or at the end), else 0.
    std::streamsize showmanyc() override;

private:
    int _descriptor;
    int _wakeDescriptor;
    std::vector<char> _buffer;
};

}  // namespace sudoku_tool

#endif
