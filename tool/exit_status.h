// The exit status of a sudoku-tool run. Each record, file and write raises it
// to what it earned; nothing lowers it, so a later success (or a closed pipe)
// never hides an earlier failure, and an interruption beats everything.
// A plain value.
#ifndef SUDOKU_TOOL_EXIT_STATUS_H
#define SUDOKU_TOOL_EXIT_STATUS_H

namespace sudoku_tool {

class ExitStatus {
public:
    // The statuses, in rising order.
    enum Level : int {
        // Every record was read and answered without a failure.
        Success = 0,
        // A record could not be read, or its answer is a failure.
        Failure = 1,
        // A usage error, a file that cannot be read, or output that cannot be written.
        Error = 2,
        // Ended by SIGINT, as a shell reports a process that signal ended.
        Interrupted = 130,
        // Ended by SIGTERM.
        Terminated = 143,
    };

    constexpr ExitStatus() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a level is a status.
    constexpr ExitStatus(Level level) : _level(level) {}

    // Raises the status to other when that is higher.
    void Raise(ExitStatus other)
    {
        if (other._level > _level) {
            _level = other._level;
        }
    }

    // The status as the process returns it.
    constexpr int Code() const { return _level; }

    friend constexpr bool operator==(ExitStatus one, ExitStatus other) { return one._level == other._level; }
    friend constexpr bool operator!=(ExitStatus one, ExitStatus other) { return one._level != other._level; }

private:
    Level _level = Success;
};

static_assert(ExitStatus::Success < ExitStatus::Failure && ExitStatus::Failure < ExitStatus::Error &&
                  ExitStatus::Error < ExitStatus::Interrupted && ExitStatus::Interrupted < ExitStatus::Terminated,
              "a status raised is a status of higher rank");

}  // namespace sudoku_tool

#endif
