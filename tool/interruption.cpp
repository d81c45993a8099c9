#include "interruption.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace sudoku_tool {

namespace {

// A signal handler may touch only lock-free atomics.
static_assert(ATOMIC_BOOL_LOCK_FREE == 2, "the interruption flag is lock-free");

std::atomic<bool> interrupted{false};
// The pipe's ends: [0] is read (polled), [1] written by the handler; -1 until made.
int wakePipe[2] = {-1, -1};

extern "C" void OnInterrupt(int /*signal*/)
{
    const int savedErrno = errno;
    interrupted.store(true);
    const char wake = 1;
    // Non-blocking: once the pipe holds a byte, further bytes are not needed.
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &wake, 1);
    errno = savedErrno;
}

}  // namespace

bool Interruption::Install()
{
    // A program started with SIGINT ignored (in the background of a shell
    // script) keeps it ignored.
    struct sigaction current {};
    if (sigaction(SIGINT, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
        return true;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    wakePipe[0] = ends[0];
    wakePipe[1] = ends[1];
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    if (sigaction(SIGINT, &action, nullptr) != 0) {
        const int error = errno;
        close(ends[0]);
        close(ends[1]);
        wakePipe[0] = -1;
        wakePipe[1] = -1;
        errno = error;
        return false;
    }
    return true;
}

const std::atomic<bool>& Interruption::Flag()
{
    return interrupted;
}

int Interruption::WakeDescriptor()
{
    return wakePipe[0];
}

}  // namespace sudoku_tool
