#include "progress.h"

#include <cmath>
#include <cstdio>

namespace sudoku_tool {

namespace {

// H:MM:SS.
std::string Clock(std::uint64_t seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02u:%02u", static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
    return text;
}

}  // namespace

ProgressLine::ProgressLine(std::ostream& terminal, const std::string& noun, std::uint64_t total, ProgressTiming timing)
    : _terminal(terminal),
      _noun(noun),
      _total(total),
      _timing(timing),
      _start(std::chrono::steady_clock::now()),
      _drawn(_start),
      _width(0)
{
}

void ProgressLine::Update(std::uint64_t done)
{
    const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    if (now - _start < _timing.delay || (_width > 0 && now - _drawn < _timing.interval)) {
        return;
    }
    const std::string text = Text(_noun, done, _total, now - _start);
    // Spaces cover what is left of a longer line before.
    const std::size_t padding = _width > text.size() ? _width - text.size() : 0;
    _terminal << '\r' << text << std::string(padding, ' ');
    _terminal.flush();
    _width = text.size();
    _drawn = now;
}

void ProgressLine::Clear()
{
    if (_width == 0) {
        return;
    }
    _terminal << '\r' << std::string(_width, ' ') << '\r';
    _terminal.flush();
    _width = 0;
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
    if (total > 0 && done <= total) {
        text += ", " + std::to_string(total - done) + " left";
        if (rate > 0) {
            text += ", about " +
                    Clock(static_cast<std::uint64_t>(std::llround(static_cast<double>(total - done) / rate))) +
                    " to go";
        }
    }
    return text;
}

}  // namespace sudoku_tool
