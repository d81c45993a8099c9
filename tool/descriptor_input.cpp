/*
 * Feeds a stream from a file descriptor, one read at a time. underflow refills the buffer once its
 * bytes are used up, first waiting on both descriptors when there is a wake descriptor; showmanyc
 * asks the same readiness question without waiting.
 */
#include "descriptor_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace sudoku_tool {

namespace {

const std::size_t BUFFER_BYTES = 65536;

// What poll reports for a descriptor whose read returns at once.
const short READ_READY = POLLIN | POLLHUP | POLLERR | POLLNVAL;

}  // namespace

DescriptorInput::DescriptorInput(int descriptor, int wakeDescriptor)
    : _descriptor(descriptor), _wakeDescriptor(wakeDescriptor), _buffer(BUFFER_BYTES)
{
}

DescriptorInput::int_type DescriptorInput::underflow()
{
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    for (;;) {
        if (_wakeDescriptor >= 0) {
            pollfd ready[2] = {{_descriptor, POLLIN, 0}, {_wakeDescriptor, POLLIN, 0}};
            if (poll(ready, 2, -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throw std::system_error(errno, std::generic_category());
            }
            // Looked at before the input, so a wake ends the stream even when bytes are waiting.
            // Without a wake, poll came back for the input, and the read below has something to
            // return.
            if ((ready[1].revents & READ_READY) != 0) {
                return traits_type::eof();
            }
        }
        const ssize_t got = read(_descriptor, _buffer.data(), _buffer.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category());
        }
        if (got == 0) {
            return traits_type::eof();
        }
        setg(_buffer.data(), _buffer.data(), _buffer.data() + got);
        return traits_type::to_int_type(*gptr());
    }
}

std::streamsize DescriptorInput::showmanyc()
{
    pollfd ready{_descriptor, POLLIN, 0};
    while (poll(&ready, 1, 0) < 0) {
        if (errno != EINTR) {
            // Reports the input as ready, so that the caller goes on to read.
            return 1;
        }
    }
    return (ready.revents & READ_READY) != 0 ? 1 : 0;
}

}  // namespace sudoku_tool
