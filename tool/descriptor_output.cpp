#include "descriptor_output.h"

#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sudoku_tool {

namespace {

const std::size_t BUFFER_BYTES = 65536;

// What poll reports for a descriptor that a write does not wait on (it
// writes, or fails at once).
const short WRITE_READY = POLLOUT | POLLERR | POLLHUP | POLLNVAL;
const short WAKE_READY = POLLIN | POLLHUP | POLLERR | POLLNVAL;

}  // namespace

DescriptorOutput::DescriptorOutput(int descriptor, int wakeDescriptor)
    : _descriptor(descriptor), _wakeDescriptor(-1), _buffer(BUFFER_BYTES)
{
    setp(_buffer.data(), _buffer.data() + _buffer.size());
    // Only a pipe or a socket keeps a write waiting for a reader; a file or a
    // terminal takes whole writes without polling.
    struct stat status = {};
    if (wakeDescriptor >= 0 && fstat(descriptor, &status) == 0 &&
        (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))) {
        _wakeDescriptor = wakeDescriptor;
    }
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c)
{
    if (!Drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int DescriptorOutput::sync()
{
    return Drain() ? 0 : -1;
}

std::streamsize DescriptorOutput::xsputn(const char* text, std::streamsize count)
{
    const auto bytes = static_cast<std::size_t>(count);
    const auto room = static_cast<std::size_t>(epptr() - pptr());
    if (bytes <= room) {
        std::memcpy(pptr(), text, bytes);
        pbump(static_cast<int>(bytes));
        return count;
    }
    if (!Drain()) {
        return 0;
    }
    if (bytes < _buffer.size()) {
        std::memcpy(pptr(), text, bytes);
        pbump(static_cast<int>(bytes));
        return count;
    }
    return WriteAll(text, bytes) ? count : 0;
}

bool DescriptorOutput::Drain()
{
    const auto held = static_cast<std::size_t>(pptr() - pbase());
    const bool wrote = WriteAll(pbase(), held);
    // What could not be written is dropped: the stream has failed.
    setp(_buffer.data(), _buffer.data() + _buffer.size());
    return wrote;
}

bool DescriptorOutput::WriteAll(const char* data, std::size_t bytes)
{
    std::size_t done = 0;
    while (done < bytes) {
        if (_wakeDescriptor >= 0) {
            pollfd ready[2] = {{_descriptor, POLLOUT, 0}, {_wakeDescriptor, POLLIN, 0}};
            if (poll(ready, 2, -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            if ((ready[0].revents & WRITE_READY) == 0) {
                if ((ready[1].revents & WAKE_READY) != 0) {
                    errno = EINTR;
                    return false;
                }
                continue;
            }
        }
        // At most a pipe's atomic size at a time, so that a write poll found
        // room for does not wait for more.
        const std::size_t most = _wakeDescriptor >= 0 ? PIPE_BUF : bytes - done;
        const ssize_t wrote = write(_descriptor, data + done, std::min(most, bytes - done));
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace sudoku_tool
