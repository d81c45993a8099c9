// sudoku-tool play: one puzzle played full screen on the terminal.
#ifndef SUDOKU_TOOL_PLAY_H
#define SUDOKU_TOOL_PLAY_H

#include <cstdint>
#include <ostream>
#include <string>

#include "generator.h"

namespace sudoku_tool {

// What play is asked for. A plain value.
struct PlayRequest {
    // The file whose first puzzle record is played ("-": standard input is
    // not accepted, it is the keyboard); empty for a new puzzle.
    std::string file;
    // The new puzzle: index 0 of the sequence of seed, made with options; a
    // medium one when options require no level. The puzzles n asks for are
    // made with the same options.
    std::uint64_t seed = 0;
    Generator::Options options;
};

// The options new puzzles are made with: request's, a medium puzzle when
// they require no level.
Generator::Options NewPuzzleOptions(const PlayRequest& request);

// Plays request's puzzle on the terminal until the player quits; n replaces
// it with a new puzzle (a seed of its own, the level as asked). Returns the
// exit status: ExitStatus::Success after the player quits (with q, solved or not);
// ExitStatus::Interrupted after Ctrl-C (or SIGINT, once Interruption is installed);
// ExitStatus::Failure, after one line on diagnostics, when no new puzzle could be
// generated; ExitStatus::Error, after one line on diagnostics, when standard
// input or output is not a terminal (checked first), the terminal cannot be
// used, or the file cannot be read or holds no playable puzzle (its first
// record unreadable, or without exactly one solution). The terminal is
// restored on every way out.
int Play(const PlayRequest& request, std::ostream& diagnostics);

}  // namespace sudoku_tool

#endif
