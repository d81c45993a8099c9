/*
 * Keeps one status line up to date on a terminal while a long run goes on. Update stores the
 * count, and both it and a background thread draw through DrawWhenDue, which holds the timing
 * rule. The mutex guards the stream, the width drawn, the time of the last drawing and the stop
 * flag, while the count is atomic. The width ties drawing to erasing: it tells how many columns
 * must be covered.
 */
#include "progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace sudoku_tool {

namespace {

// The width assumed when the terminal does not say.
const std::size_t DEFAULT_COLUMNS = 80;

// H:MM:SS.
std::string Clock(std::uint64_t seconds)
{
    char text[32];
    // Hours are not limited, minutes and seconds stay below 60: 3725 seconds give "1:02:05".
    std::snprintf(text, sizeof text, "%llu:%02u:%02u", static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
    return text;
}

}  // namespace

// Members are initialised in the order the class declares them. _ticker is declared last, so its
// thread starts once the mutex, the flag and the times it uses exist.
ProgressLine::ProgressLine(std::ostream& terminal, int descriptor, const std::string& noun, std::uint64_t total,
                           ProgressTiming timing)
    : _terminal(terminal),
      _descriptor(descriptor),
      _noun(noun),
      _total(total),
      _timing(timing),
      _start(std::chrono::steady_clock::now()),
      _drawn(_start),
      _ticker(&ProgressLine::Tick, this)
{
}

ProgressLine::~ProgressLine()
{
    // Tick loops until the flag is set, so a join without Stop before it would not return.
    Stop();
    _ticker.join();
}

void ProgressLine::Update(std::uint64_t done)
{
    // Stored even when no line is due, so the thread's next drawing shows the latest count.
    _done.store(done);
    const std::lock_guard<std::mutex> lock(_mutex);
    DrawWhenDue(std::chrono::steady_clock::now());
}

void ProgressLine::Say(const std::string& line)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    // This sets the width to 0, which lifts the interval test in DrawWhenDue, so the progress line
    // returns at the next tick or Update.
    Erase();
    _terminal << line << '\n';
    _terminal.flush();
}

void ProgressLine::Stop()
{
    {
        // Tick tests the flag and starts waiting under the same mutex, so the stop cannot slip in
        // between and be missed. The lock is released before the notify, so the woken thread can
        // take it at once.
        const std::lock_guard<std::mutex> lock(_mutex);
        Erase();
        _stopped = true;
    }
    _wake.notify_all();
}

void ProgressLine::Tick()
{
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stopped) {
        // The wait releases the mutex, so Update and Say can run meanwhile. An early wake-up draws
        // nothing too soon, since DrawWhenDue checks the time itself.
        _wake.wait_for(lock, _timing.interval);
        if (!_stopped) {
            DrawWhenDue(std::chrono::steady_clock::now());
        }
    }
}

void ProgressLine::DrawWhenDue(std::chrono::steady_clock::time_point now)
{
    if (_stopped || now - _start < _timing.delay || (_width > 0 && now - _drawn < _timing.interval)) {
        return;
    }
    const std::string text = Fitted(Text(_noun, _done.load(), _total, now - _start), Columns());
    // Spaces cover what is left of a longer line before.
    const std::size_t padding = _width > text.size() ? _width - text.size() : 0;
    _terminal << '\r' << text << std::string(padding, ' ');
    _terminal.flush();
    // The width without the padding, which has already blanked the old tail: after 40 columns, a
    // text of 35 pads 5, and the next drawing has 35 to cover.
    _width = text.size();
    _drawn = now;
}

void ProgressLine::Erase()
{
    if (_width == 0) {
        return;
    }
    _terminal << '\r' << std::string(_width, ' ') << '\r';
    _terminal.flush();
    _width = 0;
}

std::size_t ProgressLine::Columns() const
{
    // Asked again for each drawing, so the line follows a terminal that changes its size.
    winsize size{};
    if (_descriptor >= 0 && ioctl(_descriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return DEFAULT_COLUMNS;
}

std::string ProgressLine::Fitted(const std::string& text, std::size_t columns)
{
    // A width of 0 or 1 leaves no room and gives an empty text; the test keeps the unsigned
    // subtraction from wrapping.
    const std::size_t most = columns > 1 ? columns - 1 : 0;
    return text.size() > most ? text.substr(0, most) : text;
}

std::string ProgressLine::Text(const std::string& noun, std::uint64_t done, std::uint64_t total,
                               std::chrono::steady_clock::duration elapsed)
{
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    std::string text = std::to_string(done);
    if (total > 0) {
        text += " of " + std::to_string(total);
    }
    text += " " + noun + ", " + std::to_string(static_cast<std::uint64_t>(rate)) + "/s, " +
            Clock(static_cast<std::uint64_t>(seconds)) + " elapsed";
    // A count beyond the total would wrap the unsigned subtraction, so the remainder and the
    // estimate are then left out.
    if (total > 0 && done <= total) {
        text += ", " + std::to_string(total - done) + " left";
        if (rate > 0) {
            // 1200 done in 8 seconds is 150 a second, so 3800 left take 25.33 seconds, rounded to
            // 0:00:25.
            text += ", about " +
                    Clock(static_cast<std::uint64_t>(std::llround(static_cast<double>(total - done) / rate))) +
                    " to go";
        }
    }
    return text;
}

}  // namespace sudoku_tool
