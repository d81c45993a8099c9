/*
 * Runs an interactive game on the terminal and turns its ending into an exit status. A starting
 * puzzle is read from a file, which must hold one with a single solution, or generated from the
 * request's seed. Either way it becomes a game inside a session, and a loop then draws the
 * session, feeds it keys and acts on what each key press requests. Puzzles made during play come
 * from the same generator settings as a generated first one, but with freshly drawn seeds.
 */
#include "play.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>
#include <random>

#include "interruption.h"
#include "logic_solver.h"
#include "pipeline.h"
#include "play_game.h"
#include "play_screen.h"
#include "play_session.h"
#include "records.h"

namespace sudoku_tool {

namespace {

// The puzzle to play: givens, solution and level.
struct Puzzle {
    // Puzzle is built by position, and givens and solution have the same type, so swapping these
    // two fields would still compile and exchange them silently.
    Sudoku::Board givens;
    Sudoku::Board solution;
    LogicSolver::Level level = LogicSolver::Level::Easy;
};

// The first record of the file, when it is a puzzle with one solution;
// otherwise nothing, after one line on diagnostics and with status set.
std::optional<Puzzle> ReadPuzzle(const std::string& file, std::ostream& diagnostics, int& status)
{
    // Set up front so that every early return reports Error. It is still Error when a puzzle is
    // returned, so status means something only when nothing is.
    status = ExitStatus::Error;
    if (file == "-") {
        diagnostics << PROGRAM_NAME << ": -: play reads its keys from standard input: name a file\n";
        return std::nullopt;
    }
    // Opening a stream need not set errno, so it is cleared first; a stale value would otherwise
    // be printed as the reason. Zero afterwards means no reason is known.
    errno = 0;
    std::ifstream input(file);
    if (!input.is_open()) {
        // Saved before anything is written, because the output to diagnostics may itself change
        // errno.
        const int error = errno;
        diagnostics << PROGRAM_NAME << ": " << file << ": cannot open";
        if (error != 0) {
            diagnostics << ": " << std::strerror(error);
        }
        diagnostics << '\n';
        return std::nullopt;
    }
    RecordReader reader(input);
    Record record;
    // A false result covers both a failed read and a file without records; the reader's error text
    // tells them apart.
    if (!reader.Next(record)) {
        if (!reader.ReadError().empty()) {
            diagnostics << PROGRAM_NAME << ": " << file << ": cannot read: " << reader.ReadError() << '\n';
        } else {
            diagnostics << PROGRAM_NAME << ": " << file << ": no puzzle\n";
        }
        return std::nullopt;
    }
    const std::string where = file + ":" + std::to_string(record.line);
    if (!record.readable) {
        diagnostics << where << ": " << record.problem << '\n';
        return std::nullopt;
    }
    const LogicSolver::Explanation explanation =
        LogicSolver::Explain(record.board, LogicSolver::Scale::Players, 0, Cancellation());
    // Only Solved gets past this switch, so the solution and level used below belong to a puzzle
    // with exactly one solution.
    switch (explanation.rating.outcome) {
        case LogicSolver::Outcome::NoSolution:
            diagnostics << PROGRAM_NAME << ": " << where << ": the puzzle has no solution\n";
            return std::nullopt;
        case LogicSolver::Outcome::NotUnique:
            diagnostics << PROGRAM_NAME << ": " << where << ": the puzzle has several solutions\n";
            return std::nullopt;
        case LogicSolver::Outcome::Solved:
            break;
    }
    return Puzzle{record.board, explanation.solution, explanation.rating.level};
}

// Puzzle 0 of seed's sequence made with options; otherwise nothing, with
// failure saying why (without the program's name).
std::optional<Puzzle> MakePuzzle(std::uint64_t seed, const Generator::Options& options, std::string& failure)
{
    const Generator::Result result = Generator::Generate(seed, 0, options, Generator::RunUnguarded);
    if (result.failure != Generator::Failure::None) {
        failure = "seed " + std::to_string(seed) + ": " + Generator::DescribeFailure(result, options);
        return std::nullopt;
    }
    return Puzzle{result.puzzle, result.grid, result.rating.level};
}

// A seed no game is likely to have drawn before.
std::uint64_t DrawSeed()
{
    // Each draw gives 32 bits. The cast must come before the shift, since shifting a 32-bit value
    // by 32 is undefined. Draws of 1 and 2 give 4294967296 + 2 = 4294967298.
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// How play ended.
enum class Ending { Quit, Interrupted };

// Plays session's game on screen until the player quits; n replaces it with
// a new puzzle made with newOptions.
Ending RunGame(PlayScreen& screen, PlaySession& session, const Generator::Options& newOptions)
{
    // The clock counts the time the board is not solved: after an undo of the
    // last digit it goes on from where it stopped.
    std::chrono::steady_clock::duration played{0};
    auto lastTick = std::chrono::steady_clock::now();
    for (;;) {
        if (Interruption::Flag()) {
            return Ending::Interrupted;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!session.Game().Solved()) {
            played += now - lastTick;
        }
        // Moves on even while the board is solved; otherwise the first pass after an undo would
        // add all the time it stood solved.
        lastTick = now;
        // Whole seconds are cut from the full-precision total, so 59.9 s shows as 59 and no
        // fraction is lost from pass to pass.
        session.Game().SetElapsedSeconds(std::chrono::duration_cast<std::chrono::seconds>(played).count());
        session.SettleMessage();
        screen.Draw(session.Game(), session.View());
        switch (session.Press(screen.ReadKey(), screen.Fits())) {
            case PlaySession::Request::None:
                break;
            case PlaySession::Request::Quit:
                return Ending::Quit;
            case PlaySession::Request::Interrupt:
                return Ending::Interrupted;
            case PlaySession::Request::NewPuzzle: {
                session.Say("Making a new puzzle...");
                // Drawn here because generation runs on this same thread, and the loop cannot
                // redraw until it returns.
                screen.Draw(session.Game(), session.View());
                const std::uint64_t seed = DrawSeed();
                std::string failure;
                const std::optional<Puzzle> next = MakePuzzle(seed, newOptions, failure);
                // On failure the current game stays in the session with its clock untouched, and
                // play goes on.
                if (!next) {
                    session.Say("No new puzzle: " + failure);
                    break;
                }
                session.Start(PlayGame(next->givens, next->solution), LogicSolver::LevelName(next->level),
                              std::to_string(seed));
                played = std::chrono::steady_clock::duration{0};
                // Taken again after generation, so that the time spent making the puzzle is not
                // charged to the new game.
                lastTick = std::chrono::steady_clock::now();
                break;
            }
        }
    }
}

}  // namespace

// A request that requires a level keeps its options as they are. Otherwise both level and
// highestLevel are overwritten with Medium, whatever they held; the request itself is not changed.
Generator::Options NewPuzzleOptions(const PlayRequest& request)
{
    Generator::Options options = request.options;
    if (!options.levelRequired) {
        options.levelRequired = true;
        options.level = LogicSolver::Level::Medium;
        options.highestLevel = LogicSolver::Level::Medium;
    }
    return options;
}

int Play(const PlayRequest& request, std::ostream& diagnostics)
{
    // Both streams are tested, since either can be redirected alone, and before any puzzle is made
    // or read.
    if (isatty(STDIN_FILENO) == 0) {
        diagnostics << PROGRAM_NAME << ": play needs a terminal: standard input is not one\n";
        return ExitStatus::Error;
    }
    if (isatty(STDOUT_FILENO) == 0) {
        diagnostics << PROGRAM_NAME << ": play needs a terminal: standard output is not one\n";
        return ExitStatus::Error;
    }
    int status = ExitStatus::Success;
    const Generator::Options newOptions = NewPuzzleOptions(request);
    std::optional<Puzzle> puzzle;
    if (request.file.empty()) {
        std::string failure;
        puzzle = MakePuzzle(request.seed, newOptions, failure);
        if (!puzzle) {
            diagnostics << PROGRAM_NAME << ": " << failure << '\n';
            // A puzzle that cannot be generated ends in Failure, while one that cannot be read
            // from a file ends in Error.
            return ExitStatus::Failure;
        }
    } else {
        puzzle = ReadPuzzle(request.file, diagnostics, status);
        if (!puzzle) {
            return status;
        }
    }
    // An empty NO_COLOR counts as unset: the screen is given true for it, and false for a value
    // such as "1".
    const char* const noColour = std::getenv("NO_COLOR");
    Ending ending = Ending::Quit;
    try {
        // Built inside the try block so that, when something throws, the screen is destroyed
        // before the handler writes its line on diagnostics.
        PlayScreen screen(noColour == nullptr || *noColour == '\0');
        PlayView view;
        view.level = LogicSolver::LevelName(puzzle->level);
        // Only a generated puzzle has a seed to show; one from a file leaves the view's seed as it
        // was constructed.
        if (request.file.empty()) {
            view.seed = std::to_string(request.seed);
        }
        PlaySession session(PlayGame(puzzle->givens, puzzle->solution), view);
        ending = RunGame(screen, session, newOptions);
    } catch (const std::exception& error) {
        diagnostics << PROGRAM_NAME << ": play: " << error.what() << '\n';
        return ExitStatus::Error;
    }
    return ending == Ending::Interrupted ? ExitStatus::Interrupted : ExitStatus::Success;
}

}  // namespace sudoku_tool
