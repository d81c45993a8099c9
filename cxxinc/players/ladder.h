// The players' scale: its ladder of techniques in the order the solving loop
// tries them, each with its level and score, and the loop that solves a board
// one step at a time with it.
//
//   score: the sum of the scores of the rungs whose steps were applied;
//   level: the highest level among those rungs, then raised while the score
//          is above the level's cap (easy 800, medium 1000, hard 1600,
//          unfair 1800; extreme has none).
//
// Pure functions of their arguments; no shared state.
#ifndef PLAYERS_LADDER_H
#define PLAYERS_LADDER_H

#include <cstdint>
#include <functional>
#include <vector>

#include "cancellation.h"
#include "players/board.h"
#include "players/step.h"
#include "sudoku.h"

namespace players {

enum class Level : std::uint8_t { Easy, Medium, Hard, Unfair, Extreme };
constexpr int LEVEL_COUNT = 5;
// "easy", "medium", "hard", "unfair", "extreme".
const char* LevelName(Level level);

// A finder of players/step.h, and the singles' form that consumes the board's queues.
typedef bool (*Finder)(const Board& board, Step& step, const Cancellation& cancel);
typedef bool (*SingleFinder)(Board& board, Step& step);

// One rung of the ladder. A plain value of static data: find or take is
// set, neither for brute force (FindBruteForce).
struct Rung {
    // The technique's name in the tool ("nice-loop"); its steps print their own kinds.
    const char* name;
    Level level;
    int score;
    Finder find;
    SingleFinder take;
};

// The ladder, in the order the loop tries it; brute force last.
const std::vector<Rung>& Ladder();

// Brute force: of the blank cells, ascending, the one at half their number
// (rounded down) gets its digit from solution. The only finder that needs one.
bool FindBruteForce(const Board& board, const Sudoku::Board& solution, Step& step);

// Applies step: its eliminations in their order, then its placements.
void Apply(Board& board, const Step& step);

// A plain value.
struct Rating {
    Level level = Level::Easy;
    int score = 0;
    // Brute force was needed.
    bool bruteForce = false;
    int steps = 0;
};

// Receives each step with the board before it and the rung (index into
// Ladder()) that found it; returns false to stop after it.
typedef std::function<bool(const Board& before, Step& step, int rung)> StepVisitor;

// The solving loop: until the board is full, asks the rungs in order for a
// step, folds the first found into the rating, passes it to visit, applies
// it and starts again from the top. solution is the board's only solution
// (brute force reads it). Raises Cancellation::Cancelled when cancel asks:
// the steps visited before stand. The board ends as the loop left it.
Rating Solve(Board& board, const Sudoku::Board& solution, const StepVisitor& visit, const Cancellation& cancel);

}  // namespace players

#endif
