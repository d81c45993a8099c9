#include "interruption.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace sudoku_tool {

namespace {

// A signal handler may touch only lock-free atomics.
static_assert(ATOMIC_BOOL_LOCK_FREE == 2 && ATOMIC_INT_LOCK_FREE == 2, "the interruption state is lock-free");

std::atomic<bool> interrupted{false};
// The first signal that came; 0 for none.
std::atomic<int> firstSignal{0};
// The pipe's ends: [0] is read (polled), [1] written by the handler; -1 until made.
int wakePipe[2] = {-1, -1};

// The signals handled.
const int HANDLED[] = {SIGINT, SIGTERM};

extern "C" void OnSignal(int signal)
{
    const int savedErrno = errno;
    int none = 0;
    firstSignal.compare_exchange_strong(none, signal);
    interrupted.store(true);
    const char wake = 1;
    // Non-blocking: once the pipe holds a byte, further bytes are not needed.
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &wake, 1);
    errno = savedErrno;
}

bool Ignored(int signal)
{
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

bool Interruption::Install()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    wakePipe[0] = ends[0];
    wakePipe[1] = ends[1];
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The first signal is handled; the next has its default action.
    action.sa_flags = SA_RESETHAND;
    struct sigaction before[2] = {};
    for (int k = 0; k < 2; ++k) {
        // A program started with the signal ignored (in the background of a
        // shell script) keeps it ignored.
        if (Ignored(HANDLED[k])) {
            before[k].sa_handler = SIG_IGN;
            continue;
        }
        if (sigaction(HANDLED[k], &action, &before[k]) != 0) {
            const int error = errno;
            for (int undo = 0; undo < k; ++undo) {
                sigaction(HANDLED[undo], &before[undo], nullptr);
            }
            close(ends[0]);
            close(ends[1]);
            wakePipe[0] = -1;
            wakePipe[1] = -1;
            errno = error;
            return false;
        }
    }
    return true;
}

const std::atomic<bool>& Interruption::Flag()
{
    return interrupted;
}

ExitStatus Interruption::Status()
{
    switch (firstSignal.load()) {
        case SIGINT:
            return ExitStatus::Interrupted;
        case SIGTERM:
            return ExitStatus::Terminated;
        default:
            return ExitStatus::Success;
    }
}

int Interruption::WakeDescriptor()
{
    return wakePipe[0];
}

}  // namespace sudoku_tool
