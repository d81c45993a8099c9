// sudoku-tool: the command line. Parses the options and hands the chosen
// subcommand's work to the record pipeline.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "commands.h"
#include "descriptor_input.h"
#include "generator.h"
#include "interruption.h"
#include "logic_solver.h"
#include "pipeline.h"
#include "play.h"
#include "sheets.h"

namespace {

const char* const TOOL_FOOTER = R"(
solve, count, check, rate and explain read the files in order (none, or -, is
standard input) and write one answer per puzzle record to standard output, in
input order. generate writes new puzzles. play plays one in the terminal.

Records: a line of 81 cells in row-major order (1-9 a given; . 0 - _ * a blank),
optionally followed by a separator (space, tab, : , ; |) and anything else; a block
of nine lines of nine cells (spaces between cells allowed); or the framed grid that
--format grid writes. Empty lines and lines starting with # are skipped; lines over
4096 bytes are refused.

Every subcommand works on all cores (-j N, --jobs N: on N threads); the output is
the same for any N. On a terminal, standard error shows the progress of long runs.

Exit status: 0 when every record was read and answered (solve: solved; check: not
broken; rate, explain: a single solution) and every puzzle generated; 1 otherwise;
2 for a usage error, a file that cannot be read or output that cannot be written;
130 when interrupted (Ctrl-C). The status only rises: a closed pipe ends the run
quietly and keeps the status earned before it.

Examples:
  sudoku-tool solve puzzles.txt
  sudoku-tool solve --format grid puzzle.txt
  sudoku-tool count --limit 2 puzzles.txt
  cat puzzles.txt | sudoku-tool check
  sudoku-tool generate --count 10 --difficulty hard
  sudoku-tool generate --count 8 --format html --solutions > sheet.html
  sudoku-tool rate puzzles.txt
  sudoku-tool play
  sudoku-tool solve --help)";

const char* const SOLVE_FOOTER = R"(
Answers: the solution as 81 digits; "no solution" when there is none (also for a
board that breaks the rules); "several solutions" with --unique for a puzzle with
more than one; "invalid" for a record that cannot be read. Without --unique a puzzle
with several solutions gets one of them, the same on every run.

Examples:
  sudoku-tool solve puzzles.txt > solutions.txt
  paste -d: puzzles.txt solutions.txt
  sudoku-tool solve --unique a.txt - b.txt < more.txt
  sudoku-tool solve --format grid puzzle.txt
  sudoku-tool solve --format html puzzles.txt > solutions.html)";

const char* const COUNT_FOOTER = R"(
Answers: the number of solutions; the limit followed by + when counting stopped at
the limit (--limit 2 gives 0, 1 or 2+); "invalid" for a record that cannot be read.

Examples:
  sudoku-tool count puzzles.txt
  sudoku-tool count --limit 2 puzzles.txt | grep -c '^1$')";

const char* const CHECK_FOOTER = R"(
Answers: "complete" (81 digits, the rules hold), "incomplete" (the rules hold,
blanks remain), or "broken: D twice in row|column|box N" naming the first fault
found scanning rows 1-9, then columns 1-9, then boxes 1-9 (numbered row-major);
"invalid" for a record that cannot be read.

Examples:
  sudoku-tool check grids.txt
  sudoku-tool check - < grid.txt)";

const char* const RATE_FOOTER = R"(
Answers: the level by the hardest technique needed, easy (singles only), medium (up
to locked candidates and pairs), hard (the rest) or expert (a guess is needed), then
the number of steps taken with each technique used, in this order: naked-single,
hidden-single, pointing, claiming, naked-pair, hidden-pair, naked-triple,
hidden-triple, naked-quad, hidden-quad, x-wing, swordfish, xy-wing, guess.
"no solution" or "not unique" for a puzzle without a single solution; "invalid" for
a record that cannot be read.

Examples:
  sudoku-tool rate puzzles.txt
  sudoku-tool rate puzzles.txt | cut -d' ' -f1 | sort | uniq -c)";

const char* const EXPLAIN_FOOTER = R"(
Answers: the solving path, one step a line, naming the technique, the cells (as
r3c5) and the digit placed or the candidates removed, then the solution as 81
digits; each answer ends with an empty line. With --steps N only the first N steps,
and no solution: a hint. "no solution", "not unique" or "invalid" as for rate.

Examples:
  sudoku-tool explain puzzle.txt
  sudoku-tool explain --steps 1 puzzle.txt)";

const char* const GENERATE_FOOTER = R"(
Writes puzzles I to I+N-1 (--start I, --count N) of the sequence that the seed
defines, one a line (. a blank), each with exactly one solution; without --clues
each is minimal: no given can be taken away. The same seed gives the same puzzles
on every run and for any --jobs, and puzzle i depends only on the seed and i, so
parts made with --start, anywhere, concatenate to the whole. Without --seed a new
seed is drawn and written on standard error as "seed: S". A puzzle the generator
gives up on (after a bounded number of grids) is named on standard error and the
exit status is 1.

Sheets: --format html writes one page to print (four boards a page, each captioned
with its index, seed and level), --format svg one SVG document a board, --format csv
nine lines of nine fields a board; --solutions adds the solutions after the puzzles.

Examples:
  sudoku-tool generate --count 100 --seed 42 > puzzles.txt
  sudoku-tool generate --count 50 --start 50 --seed 42    # the second half of 100
  sudoku-tool generate --clues 30 --symmetric --format grid
  sudoku-tool generate --count 10 --difficulty expert
  sudoku-tool generate --count 12 --format html --solutions > sheet.html
  sudoku-tool generate --count 20 --format svg --output-dir boards)";

const char* const PLAY_FOOTER = R"(
Plays the first puzzle of FILE, or a new one (index 0 of the sequence of --seed, as
generate makes it), full screen. Keys: arrows or h j k l move; 1-9 write a digit;
0, space, Delete or Backspace clear; p pencil marks; u undo; r redo; ? hint;
c mark wrong and conflicting entries; q quit (y confirms when there is progress);
Ctrl-C quits at once. Exit status: 0 after q, 130 after Ctrl-C, 1 when no puzzle
could be made, 2 without a terminal or a playable puzzle.

Examples:
  sudoku-tool play
  sudoku-tool play --difficulty hard --seed 7
  sudoku-tool play puzzle.txt)";

// Accepts a decimal number from low to high: digits only, so that neither a
// sign nor a value that wraps around gets through.
CLI::Validator WholeNumberIn(std::uint64_t low, std::uint64_t high)
{
    return CLI::Validator(
        [low, high](const std::string& text) {
            std::string problem = "expected a whole number from " + std::to_string(low) + " to " +
                                  std::to_string(high) + ", found " + text;
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
                return problem;
            }
            std::uint64_t value = 0;
            for (const char digit : text) {
                const auto next = static_cast<std::uint64_t>(digit - '0');
                if (value > (std::numeric_limits<std::uint64_t>::max() - next) / 10) {
                    return problem;
                }
                value = value * 10 + next;
            }
            return value < low || value > high ? problem : std::string();
        },
        "");
}

// Parses the command line. Words the top level does not know are let through
// the parser and then raised as not expected, so that a mistyped subcommand is
// named as such rather than reported as a missing subcommand.
void Parse(CLI::App& app, int argc, char** argv)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::RequiredError&) {
        if (app.remaining().empty()) {
            throw;
        }
    }
    std::vector<std::string> extras = app.remaining();
    if (!extras.empty()) {
        // The error lists its arguments last first, as the parser keeps them.
        std::reverse(extras.begin(), extras.end());
        throw CLI::ExtrasError(extras);
    }
}

void AddFiles(CLI::App& subcommand, std::vector<std::string>& files)
{
    subcommand.add_option("FILE", files, "Files of puzzle records; none, or -, is standard input")->type_name("");
}

// The names of the formats, in Format's order.
const std::vector<std::string> FORMAT_NAMES = {"line", "grid", "html", "svg", "csv"};

// --format, --output-dir and (for generate) --solutions.
void AddFormat(CLI::App& subcommand, std::string& formatName, sudoku_tool::OutputSettings& output,
               const std::string& lineForm, bool withSolutions)
{
    subcommand
        .add_option("--format", formatName,
                    "line: " + lineForm + " a line; grid: framed grids; html: a page to print; svg: SVG; csv: CSV")
        ->type_name("FORM")
        ->check(CLI::IsMember(FORMAT_NAMES))
        ->capture_default_str();
    if (withSolutions) {
        subcommand.add_flag("--solutions", output.solutions, "html, svg, csv: the solutions after the puzzles");
    }
    subcommand
        .add_option("--output-dir", output.directory, "svg: each board to a file of its own in DIR (made when missing)")
        ->type_name("DIR")
        ->check(CLI::Validator(
            [](const std::string& name) {
                return name.empty() ? std::string("expected a directory name, found an empty one") : std::string();
            },
            ""));
}

// Sets output's format from its name; raises CLI::ValidationError for an
// option the format does not take.
void SettleFormat(const std::string& formatName, sudoku_tool::OutputSettings& output)
{
    using sudoku_tool::Format;
    const auto name = std::find(FORMAT_NAMES.begin(), FORMAT_NAMES.end(), formatName);
    output.format = static_cast<Format>(name - FORMAT_NAMES.begin());
    if (output.solutions && (output.format == Format::LINE || output.format == Format::GRID)) {
        throw CLI::ValidationError("--solutions", "needs --format html, svg or csv");
    }
    if (!output.directory.empty() && output.format != Format::SVG) {
        throw CLI::ValidationError("--output-dir", "needs --format svg");
    }
}

void AddJobs(CLI::App& subcommand, unsigned& jobs)
{
    subcommand.add_option("-j,--jobs", jobs, "Threads to work on (default: all cores)")
        ->type_name("N")
        ->check(WholeNumberIn(1, sudoku_tool::MAX_JOBS));
}

// The threads of a run by default: one per core.
unsigned AllCores()
{
    return std::clamp(std::thread::hardware_concurrency(), 1U, sudoku_tool::MAX_JOBS);
}

// True when a run's progress is worth a line on standard error: that is a
// terminal, the answers do not go to a terminal (there they show the
// progress), and no one types the input.
bool ShowsProgress(bool readsStandardInput)
{
    return isatty(STDERR_FILENO) == 1 && isatty(STDOUT_FILENO) == 0 &&
           !(readsStandardInput && isatty(STDIN_FILENO) == 1);
}

bool ReadsStandardInput(const std::vector<std::string>& files)
{
    return files.empty() || std::find(files.begin(), files.end(), "-") != files.end();
}

// The names of the levels, easiest first.
std::vector<std::string> LevelNames()
{
    std::vector<std::string> names;
    for (int level = 0; level <= static_cast<int>(LogicSolver::Level::Expert); ++level) {
        names.emplace_back(LogicSolver::LevelName(static_cast<LogicSolver::Level>(level)));
    }
    return names;
}

// What generate is asked for. A plain value.
struct GenerateRequest {
    std::uint64_t count = 1;
    std::uint64_t start = 0;
    std::uint64_t seed = 0;
    // True when --seed was given.
    bool seeded = false;
    Generator::Options options;
};

// Sets the level options asks for from its name (empty: none).
void SettleLevel(const std::string& levelName, Generator::Options& options)
{
    const std::vector<std::string> names = LevelNames();
    const auto level = std::find(names.begin(), names.end(), levelName);
    if (level != names.end()) {
        options.levelRequired = true;
        options.level = static_cast<LogicSolver::Level>(level - names.begin());
    }
}

// Raises CLI::ValidationError for a request that cannot be met, where that is
// known before any puzzle is made.
void CheckGenerateRequest(const GenerateRequest& request)
{
    if (request.count > std::numeric_limits<std::uint64_t>::max() - request.start) {
        throw CLI::ValidationError("--count", "puzzles from --start " + std::to_string(request.start) + " on go past " +
                                                  std::to_string(std::numeric_limits<std::uint64_t>::max()));
    }
    // With three blanks or fewer one of them is alone in its row or its
    // column, a naked single, and so on to the last: such puzzles are easy.
    const int easyOnly = 78;
    const Generator::Options& options = request.options;
    if (options.levelRequired && options.level != LogicSolver::Level::Easy && options.clues >= easyOnly) {
        throw CLI::ValidationError("--difficulty", std::string(LogicSolver::LevelName(options.level)) +
                                                       " cannot be met with --clues " + std::to_string(options.clues) +
                                                       ": every puzzle with " + std::to_string(easyOnly) +
                                                       " givens or more is easy");
    }
}

// A seed no run is likely to have drawn before.
std::uint64_t NewSeed()
{
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

// An exception that reaches main is a defect (a broken array constraint, memory
// exhausted, a misbuilt parser): it ends the program by the standard handling.
int main(int argc, char** argv)  // NOLINT(bugprone-exception-escape)
{
    using namespace sudoku_tool;

    // A closed pipe shows up as a failed write (EPIPE), which ends the run quietly.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    // Without it Ctrl-C still ends the program, only less tidily.
    Interruption::Install();

    CLI::App app("Solves, counts, checks, rates, explains and generates Sudoku puzzles.", PROGRAM_NAME);
    app.set_version_flag("--version", std::string(PROGRAM_NAME) + " " + SUDOKU_TOOL_VERSION);
    app.footer(TOOL_FOOTER);

    std::vector<std::string> files;
    unsigned jobs = AllCores();

    bool unique = false;
    std::string formatName = "line";
    OutputSettings output;
    CLI::App* const solve = app.add_subcommand("solve", "Write a solution of each puzzle");
    solve->add_flag("--unique", unique, "Prove the solution unique: \"several solutions\" otherwise");
    AddFormat(*solve, formatName, output, "81 digits", false);
    AddJobs(*solve, jobs);
    AddFiles(*solve, files);
    solve->footer(SOLVE_FOOTER);

    std::uint64_t limit = DEFAULT_COUNT_LIMIT;
    CLI::App* const count = app.add_subcommand("count", "Write the number of solutions of each puzzle");
    count->add_option("--limit", limit, "Stop counting at N solutions (N >= 1)")
        ->type_name("N")
        ->check(WholeNumberIn(1, std::numeric_limits<std::uint64_t>::max()))
        ->capture_default_str();
    AddJobs(*count, jobs);
    AddFiles(*count, files);
    count->footer(COUNT_FOOTER);

    CLI::App* const check = app.add_subcommand("check", "Say whether each board is complete, incomplete or broken");
    AddJobs(*check, jobs);
    AddFiles(*check, files);
    check->footer(CHECK_FOOTER);

    CLI::App* const rate = app.add_subcommand("rate", "Rate each puzzle by the techniques that solve it");
    AddJobs(*rate, jobs);
    AddFiles(*rate, files);
    rate->footer(RATE_FOOTER);

    std::uint64_t steps = ALL_STEPS;
    CLI::App* const explain = app.add_subcommand("explain", "Write the steps that solve each puzzle");
    explain->add_option("--steps", steps, "Write only the first N steps and no solution (N >= 1)")
        ->type_name("N")
        ->check(WholeNumberIn(1, std::numeric_limits<std::uint64_t>::max()));
    AddJobs(*explain, jobs);
    AddFiles(*explain, files);
    explain->footer(EXPLAIN_FOOTER);

    GenerateRequest request;
    std::string levelName;
    CLI::App* const generate = app.add_subcommand("generate", "Write new puzzles, each with exactly one solution");
    generate->add_option("--count", request.count, "Write N puzzles")
        ->type_name("N")
        ->check(WholeNumberIn(0, std::numeric_limits<std::uint64_t>::max()))
        ->capture_default_str();
    generate->add_option("--start", request.start, "Start at puzzle I of the sequence")
        ->type_name("I")
        ->check(WholeNumberIn(0, std::numeric_limits<std::uint64_t>::max()))
        ->capture_default_str();
    CLI::Option* const seedOption =
        generate->add_option("--seed", request.seed, "The sequence's seed (default: a new one, written on stderr)")
            ->type_name("S")
            ->check(WholeNumberIn(0, std::numeric_limits<std::uint64_t>::max()));
    generate
        ->add_option("--clues", request.options.clues,
                     "Exactly K givens, K from " + std::to_string(Generator::MIN_CLUES) + " to 81 (default: minimal)")
        ->type_name("K")
        ->check(WholeNumberIn(Generator::MIN_CLUES, 81));
    generate->add_flag("--symmetric", request.options.symmetric, "Givens symmetric under a half turn");
    generate->add_option("--difficulty", levelName, "Only puzzles that rate puts at this level")
        ->type_name("LEVEL")
        ->check(CLI::IsMember(LevelNames()));
    AddFormat(*generate, formatName, output, "81 cells", true);
    AddJobs(*generate, jobs);
    generate->footer(GENERATE_FOOTER);

    PlayRequest play;
    std::string playLevelName;
    CLI::App* const playCommand = app.add_subcommand("play", "Play a puzzle in the terminal");
    CLI::Option* const playSeedOption =
        playCommand->add_option("--seed", play.seed, "The new puzzle's seed (default: a new one)")
            ->type_name("S")
            ->check(WholeNumberIn(0, std::numeric_limits<std::uint64_t>::max()));
    playCommand->add_option("--difficulty", playLevelName, "A new puzzle that rate puts at this level")
        ->type_name("LEVEL")
        ->check(CLI::IsMember(LevelNames()));
    playCommand->add_option("FILE", play.file, "Play the first puzzle of this file instead of a new one")
        ->type_name("");
    playCommand->footer(PLAY_FOOTER);

    app.require_subcommand(1);
    // After the subcommands, so that they do not inherit it.
    app.allow_extras();
    try {
        Parse(app, argc, argv);
        if (generate->parsed()) {
            request.seeded = seedOption->count() > 0;
            SettleLevel(levelName, request.options);
            CheckGenerateRequest(request);
        }
        if (solve->parsed() || generate->parsed()) {
            SettleFormat(formatName, output);
        }
        if (playCommand->parsed()) {
            SettleLevel(playLevelName, play.options);
            if (!play.file.empty() && (playSeedOption->count() > 0 || play.options.levelRequired)) {
                throw CLI::ValidationError("FILE", "--seed and --difficulty make a new puzzle: give them or a file");
            }
        }
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return FinishOutput(std::cout, std::cerr, code == 0 ? ExitStatus::Success : ExitStatus::Error).Code();
    }

    RunSettings settings;
    settings.jobs = jobs;
    settings.interrupted = &Interruption::Flag();
    settings.wakeDescriptor = Interruption::WakeDescriptor();
    if (playCommand->parsed()) {
        if (playSeedOption->count() == 0) {
            play.seed = NewSeed();
        }
        return Play(play, std::cerr);
    }

    DescriptorInput standardInputBuffer(STDIN_FILENO, settings.wakeDescriptor);
    std::istream standardInput(&standardInputBuffer);
    const Streams streams{standardInput, std::cout, std::cerr};

    if (generate->parsed()) {
        settings.progress = ShowsProgress(false);
        if (!request.seeded) {
            request.seed = NewSeed();
            std::cerr << "seed: " << request.seed << std::endl;
        }
        const IndexWork work = [&request](std::uint64_t index) {
            return GenerateAnswer(request.seed, index, request.options);
        };
        return RunIndices(request.start, request.count, work, output, streams, settings).Code();
    }

    Work work = CheckAnswer;
    if (solve->parsed()) {
        work = unique ? UniqueSolveAnswer : SolveAnswer;
    } else if (count->parsed()) {
        work = [limit](const Sudoku::Board& puzzle) { return CountAnswer(puzzle, limit); };
    } else if (rate->parsed()) {
        work = RateAnswer;
    } else if (explain->parsed()) {
        work = [steps](const Sudoku::Board& puzzle) { return ExplainAnswer(puzzle, steps); };
        output.format = Format::GRID;
    }
    settings.progress = ShowsProgress(ReadsStandardInput(files));
    return RunRecords(files, work, output, streams, settings).Code();
}
