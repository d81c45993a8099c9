// A cancellation check handed to long work (searches, counting, carving,
// rating, explaining): the work calls Check() every few thousand steps and
// unwinds with Cancelled when the caller's flag is set or the deadline has
// passed. A plain value; it does not own the flag, which must outlive every
// copy. A default-constructed check never cancels and costs one test a call.
#ifndef CANCELLATION_H
#define CANCELLATION_H

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>

class Cancellation {
public:
    typedef std::chrono::steady_clock Clock;

    // Why work stopped early.
    enum class Reason : std::uint8_t { Interrupted, TimedOut };

    // Raised by Check(); carries the reason. The work leaves its outputs
    // unchanged or partly written; the caller discards them.
    class Cancelled : public std::exception {
    public:
        explicit Cancelled(Reason why) : reason(why) {}
        const char* what() const noexcept override
        {
            return reason == Reason::Interrupted ? "interrupted" : "timed out";
        }
        Reason reason;
    };

    // Never cancels.
    Cancellation() = default;
    // Cancels once flag is true (set from another thread or a signal handler).
    explicit Cancellation(const std::atomic<bool>& flag) : flag_(&flag) {}

    // The same check that also cancels at deadline.
    Cancellation WithDeadline(Clock::time_point deadline) const
    {
        Cancellation limited = *this;
        limited.hasDeadline_ = true;
        limited.deadline_ = deadline;
        return limited;
    }

    // True when the work should stop now.
    bool Requested() const
    {
        return (flag_ != nullptr && flag_->load(std::memory_order_relaxed)) ||
               (hasDeadline_ && Clock::now() >= deadline_);
    }

    // Raises Cancelled (Interrupted before TimedOut) when the work should stop.
    void Check() const
    {
        if (flag_ != nullptr && flag_->load(std::memory_order_relaxed)) {
            throw Cancelled(Reason::Interrupted);
        }
        if (hasDeadline_ && Clock::now() >= deadline_) {
            throw Cancelled(Reason::TimedOut);
        }
    }

private:
    const std::atomic<bool>* flag_ = nullptr;
    bool hasDeadline_ = false;
    Clock::time_point deadline_{};
};

#endif
