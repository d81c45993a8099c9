// The progress line a long run draws on a terminal: items done, their rate
// and the time elapsed, and, when the total is known, how many remain and an
// estimate of the time left. Redrawn in place with "\r", at most once per
// interval, and only once the run has lasted the delay, so that short runs
// draw nothing.
#ifndef SUDOKU_TOOL_PROGRESS_H
#define SUDOKU_TOOL_PROGRESS_H

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace sudoku_tool {

// When a progress line is drawn. A plain value.
struct ProgressTiming {
    // How long a run goes before its first line.
    std::chrono::milliseconds delay{1000};
    // The least time between two lines.
    std::chrono::milliseconds interval{250};
};

// Holds a reference to the terminal stream, which must outlive it. The clock
// starts at construction.
class ProgressLine {
public:
    // noun names the items, e.g. "puzzles"; total is the number of items when
    // known, 0 when not.
    ProgressLine(std::ostream& terminal, const std::string& noun, std::uint64_t total, ProgressTiming timing);

    // Draws the line for done items when one is due.
    void Update(std::uint64_t done);

    // Erases the line, when one is drawn, and leaves the cursor at the start
    // of the line, so that other text can be written there.
    void Clear();

    // The line for done items after elapsed time, without "\r", e.g.
    // "1200 of 5000 puzzles, 150/s, 0:00:08 elapsed, 3800 left, about 0:00:25 to go"
    // or, with no total, "1200 records, 150/s, 0:00:08 elapsed".
    static std::string Text(const std::string& noun, std::uint64_t done, std::uint64_t total,
                            std::chrono::steady_clock::duration elapsed);

private:
    std::ostream& _terminal;
    std::string _noun;
    std::uint64_t _total;
    ProgressTiming _timing;
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::time_point _drawn;
    // The width of the line on the terminal; 0 when none is drawn.
    std::size_t _width;
};

}  // namespace sudoku_tool

#endif
