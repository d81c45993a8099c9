#include "play.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>

#include "interruption.h"
#include "logic_solver.h"
#include "pipeline.h"
#include "play_game.h"
#include "play_screen.h"
#include "records.h"

namespace sudoku_tool {

namespace {

// The puzzle to play: givens, solution and level.
struct Puzzle {
    Sudoku::Board givens;
    Sudoku::Board solution;
    LogicSolver::Level level = LogicSolver::Level::Easy;
};

// The first record of the file, when it is a puzzle with one solution;
// otherwise nothing, after one line on diagnostics and with status set.
std::optional<Puzzle> ReadPuzzle(const std::string& file, std::ostream& diagnostics, int& status)
{
    status = ExitStatus::Error;
    if (file == "-") {
        diagnostics << PROGRAM_NAME << ": -: play reads its keys from standard input: name a file\n";
        return std::nullopt;
    }
    errno = 0;
    std::ifstream input(file);
    if (!input.is_open()) {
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
    const LogicSolver::Explanation explanation = LogicSolver::Explain(record.board);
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

// Puzzle 0 of the request's sequence; otherwise nothing, after one line on
// diagnostics and with status set.
std::optional<Puzzle> MakePuzzle(const PlayRequest& request, std::ostream& diagnostics, int& status)
{
    status = ExitStatus::Failure;
    const Generator::Result result = Generator::Generate(request.seed, 0, request.options, Generator::RunUnguarded);
    if (result.failure != Generator::Failure::None) {
        diagnostics << PROGRAM_NAME << ": seed " << request.seed << ": "
                    << Generator::DescribeFailure(result, request.options) << '\n';
        return std::nullopt;
    }
    return Puzzle{result.puzzle, result.grid, result.rating.level};
}

// What a refused or empty change says.
std::string EffectMessage(PlayGame::Effect effect)
{
    switch (effect) {
        case PlayGame::Effect::Given:
            return "That cell is a given";
        case PlayGame::Effect::HoldsEntry:
            return "Clear the digit first to pencil in marks";
        case PlayGame::Effect::Changed:
        case PlayGame::Effect::Unchanged:
            break;
    }
    return "";
}

// How play ended.
enum class Ending { Quit, Interrupted };

// Plays the game on screen, starting from view, until the player quits.
Ending RunGame(PlayScreen& screen, PlayGame& game, PlayView view)
{
    // The clock counts the time the board is not solved: after an undo of the
    // last digit it goes on from where it stopped.
    std::chrono::steady_clock::duration played{0};
    auto lastTick = std::chrono::steady_clock::now();
    bool askingToQuit = false;
    for (;;) {
        if (Interruption::Flag()) {
            return Ending::Interrupted;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!game.Solved()) {
            played += now - lastTick;
        }
        lastTick = now;
        game.SetElapsedSeconds(std::chrono::duration_cast<std::chrono::seconds>(played).count());
        if (game.Solved()) {
            view.message = game.SolvedText() + ". q quits";
        } else if (game.Full() && view.message.empty()) {
            view.message = "Full, but not solved: press c to mark the wrong entries";
        }
        screen.Draw(game, view);
        const PlayKey key = screen.ReadKey();
        if (key.kind == PlayKey::Kind::None || key.kind == PlayKey::Kind::Resize) {
            continue;
        }
        if (key.kind == PlayKey::Kind::Interrupt) {
            return Ending::Interrupted;
        }
        if (askingToQuit) {
            if (key.kind == PlayKey::Kind::Yes) {
                return Ending::Quit;
            }
            askingToQuit = false;
            view.message.clear();
            continue;
        }
        if (!screen.Fits() && key.kind != PlayKey::Kind::Quit) {
            continue;
        }
        view.message.clear();
        switch (key.kind) {
            case PlayKey::Kind::Move:
                game.Move(key.direction);
                break;
            case PlayKey::Kind::Digit:
                view.message = EffectMessage(game.Enter(key.digit));
                break;
            case PlayKey::Kind::Clear:
                view.message = EffectMessage(game.Clear());
                break;
            case PlayKey::Kind::PencilMode:
                game.TogglePencilMode();
                view.message = game.PencilMode() ? "Pencil marks: digits toggle marks (p: back to digits)" : "";
                break;
            case PlayKey::Kind::Undo:
                view.message = game.Undo() ? "" : "Nothing to undo";
                break;
            case PlayKey::Kind::Redo:
                view.message = game.Redo() ? "" : "Nothing to redo";
                break;
            case PlayKey::Kind::Hint:
                if (!game.Solved()) {
                    view.message = "Hint: " + game.TakeHint().text;
                }
                break;
            case PlayKey::Kind::Check: {
                const int marked = game.Check();
                view.message = marked == 0 ? "No wrong or conflicting entries"
                                           : std::to_string(marked) + (marked == 1 ? " entry" : " entries") +
                                                 " marked with !: wrong or in conflict";
                break;
            }
            case PlayKey::Kind::Quit:
                if (!game.InProgress()) {
                    return Ending::Quit;
                }
                askingToQuit = true;
                view.message = "Quit? (y/n)";
                break;
            case PlayKey::Kind::None:
            case PlayKey::Kind::Other:
            case PlayKey::Kind::Interrupt:
            case PlayKey::Kind::Yes:
            case PlayKey::Kind::Resize:
                break;
        }
    }
}

}  // namespace

int Play(const PlayRequest& request, std::ostream& diagnostics)
{
    if (isatty(STDIN_FILENO) == 0) {
        diagnostics << PROGRAM_NAME << ": play needs a terminal: standard input is not one\n";
        return ExitStatus::Error;
    }
    if (isatty(STDOUT_FILENO) == 0) {
        diagnostics << PROGRAM_NAME << ": play needs a terminal: standard output is not one\n";
        return ExitStatus::Error;
    }
    int status = ExitStatus::Success;
    const std::optional<Puzzle> puzzle =
        request.file.empty() ? MakePuzzle(request, diagnostics, status) : ReadPuzzle(request.file, diagnostics, status);
    if (!puzzle) {
        return status;
    }
    PlayGame game(puzzle->givens, puzzle->solution);
    const char* const noColour = std::getenv("NO_COLOR");
    Ending ending = Ending::Quit;
    try {
        PlayScreen screen(noColour == nullptr || *noColour == '\0');
        PlayView view;
        view.level = LogicSolver::LevelName(puzzle->level);
        if (request.file.empty()) {
            view.seed = std::to_string(request.seed);
        }
        ending = RunGame(screen, game, view);
    } catch (const std::exception& error) {
        diagnostics << PROGRAM_NAME << ": play: " << error.what() << '\n';
        return ExitStatus::Error;
    }
    return ending == Ending::Interrupted ? ExitStatus::Interrupted : ExitStatus::Success;
}

}  // namespace sudoku_tool
