// The progress line a long run draws on a terminal: items done, their rate
// and the time elapsed, and, when the total is known, how many remain and an
// estimate of the time left. Drawn only once the run has lasted the delay, so
// that short runs draw nothing; then redrawn in place with "\r" once per
// interval by a thread of its own, so that it moves (the time at least) also
// while one item takes long; cut to the terminal's width, so that it never
// wraps; erased at the end.
#ifndef SUDOKU_TOOL_PROGRESS_H
#define SUDOKU_TOOL_PROGRESS_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace sudoku_tool {

// When a progress line is drawn. A plain value.
struct ProgressTiming {
    // How long a run goes before its first line.
    std::chrono::milliseconds delay{1000};
    // The least time between two lines.
    std::chrono::milliseconds interval{250};
};

// Holds a reference to the terminal stream, which must outlive it, and owns
// the thread that redraws the line, which ends with it. The clock starts at
// construction. Safe to call from several threads at once.
class ProgressLine {
public:
    // noun names the items, e.g. "puzzles"; total is the number of items when
    // known, 0 when not. terminal writes to the terminal descriptor, whose
    // width the line is cut to (-1: 80 columns).
    ProgressLine(std::ostream& terminal, int descriptor, const std::string& noun, std::uint64_t total,
                 ProgressTiming timing);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Counts done items so far, and draws the line when one is due.
    void Update(std::uint64_t done);

    // Writes line and a newline on the terminal in place of the progress
    // line, which is drawn again when next due.
    void Say(const std::string& line);

    // Erases the line, when one is drawn, leaving the cursor at the start of
    // the line, and draws no more.
    void Stop();

    // The line for done items after elapsed time, without "\r", e.g.
    // "1200 of 5000 puzzles, 150/s, 0:00:08 elapsed, 3800 left, about 0:00:25 to go"
    // or, with no total, "1200 records, 150/s, 0:00:08 elapsed".
    static std::string Text(const std::string& noun, std::uint64_t done, std::uint64_t total,
                            std::chrono::steady_clock::duration elapsed);

    // text cut to at most columns - 1 characters, so that a terminal of that
    // width never wraps it.
    static std::string Fitted(const std::string& text, std::size_t columns);

private:
    // Draws the line when one is due. Requires: _mutex held.
    void DrawWhenDue(std::chrono::steady_clock::time_point now);

    // Erases the line when one is drawn. Requires: _mutex held.
    void Erase();

    // The terminal's width in columns.
    std::size_t Columns() const;

    // Redraws the line every interval until stopped.
    void Tick();

    std::ostream& _terminal;
    const int _descriptor;
    const std::string _noun;
    const std::uint64_t _total;
    const ProgressTiming _timing;
    const std::chrono::steady_clock::time_point _start;
    std::atomic<std::uint64_t> _done{0};
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopped = false;
    std::chrono::steady_clock::time_point _drawn;
    // The width of the line on the terminal; 0 when none is drawn.
    std::size_t _width = 0;
    std::thread _ticker;
};

}  // namespace sudoku_tool

#endif
