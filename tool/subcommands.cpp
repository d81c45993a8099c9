/*
 * Ties each subcommand's name, help footer, output forms, options and work together in one table,
 * and turns a parsed command line into calls of the record, index or play runners.
 * AddSubcommandOptions binds a row's options to fields of a Request before parsing;
 * SettleSubcommand needs the parsed values, so it comes after, refuses combinations that no single
 * option can judge, and fills in what was left out. The row's work function then reads the settled
 * Request, copies what it needs into a lambda or passes a plain function, and hands that to a
 * runner. The Request is the state shared by all three stages, so the work functions count on the
 * settling having been done.
 */
#include "subcommands.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <thread>

#include "pencil_marks.h"

namespace sudoku_tool {

namespace {

// The footers are raw strings: line breaks are kept as typed, including the one right after the
// opening parenthesis, so the lines must be broken by hand. The text may not hold a closing
// parenthesis directly followed by a double quote, which would end the literal.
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
  sudoku-tool solve --format html puzzles.txt > solutions.html
  sudoku-tool solve --format sdk puzzle.ss > solution.sdk)";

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

With --minimal, whether every given is needed: "minimal" (taking away any one gives
the puzzle more solutions), or "not minimal: r1c3 r5c5 ..." naming, in reading
order, every given whose removal alone keeps the one solution (see minimize);
"several solutions" or "no solution" for a puzzle without exactly one. Any answer
but "minimal" sets exit status 1.

Examples:
  sudoku-tool check grids.txt
  sudoku-tool check - < grid.txt
  sudoku-tool check --minimal puzzles.txt)";

// The width the footers are written to.
const std::size_t FOOTER_WIDTH = 84;

// The {ladder} mark is not for the reader: AddSubcommandOptions looks for exactly this spelling
// and puts the table of techniques in its place, so the two must change together. The mark stands
// alone on its line because the table brings lines of its own.
const char* const RATE_FOOTER = R"(
Answers: the level on the players' scale, easy, medium, hard, unfair or extreme
(only a board that naked and hidden singles finish is easy), then the number of
steps taken with each technique of its path, in the order its solving loop tries
them. "no solution" or "not unique" for a puzzle without a single solution;
"invalid" for a record that cannot be read. A pencil-mark record is rated from its
candidates as they stand.

With --se: ER/EP/ED on the community's scale (one decimal each, "8.3/8.3/2.6"): the
hardest step of the solving path, the hardest up to the first placed digit, the
first step; --format ed writes them as forums do, "PUZZLE ED=8.3/8.3/2.6" (PUZZLE
the record's 81 cells, or its 729 marks), and needs --se. With --max-seconds N a
puzzle that takes longer is answered "timeout" (exit status 1).

With --hodoku: the level and score on the players' scale, "hard 1240": every step
of its path adds its technique's score, the level is that of the hardest technique
used, raised while the score passes the level's cap (easy 800, medium 1000, hard
1600, unfair 1800, extreme none); " brute-force" follows when the path had to take
a cell from the solution. The ladder, in the loop's order, with each technique's
level and score:
{ladder}

Examples:
  sudoku-tool rate puzzles.txt
  sudoku-tool rate --hodoku puzzles.txt
  sudoku-tool rate puzzles.txt | cut -d' ' -f1 | sort | uniq -c
  sudoku-tool rate --se --max-seconds 60 puzzles.txt
  sudoku-tool rate --se --format ed puzzles.txt)";

const char* const EXPLAIN_FOOTER = R"(
Answers: the solving path, one step a line, naming the technique, the cells (as
r3c5) and the digit placed or the candidates removed, then the solution as 81
digits; each answer ends with an empty line. With --steps N only the first N steps,
and no solution: a hint. "no solution", "not unique" or "invalid" as for rate.

With --se each step as the scale has it: its difficulty, its technique and what it
does ("7.3 forcing chain: r4c5<>3 -> ... => r1c1<>3"; chains node by node, rRcC=d the
cell holds d, rRcC<>d it does not; a cycle ends with "=>" and what it removes). A
pencil-mark record (explain --steps N --format marks writes one; --format pm writes
the same candidates as a pencil-mark grid) is explained from its candidates as they
stand. With --max-seconds the steps found are written before
"timeout".

--format html and svg draw each step on the grid before it: every candidate, the
ones it rests on in blue, those it removes struck out in red, a placed digit ringed
in green, a chain's links as arrows (strong solid, weak dashed); on a path of more
than 20 steps each run of singles is one picture. svg with --output-dir DIR writes
DIR/0001-001.svg (record, first step), ...

Examples:
  sudoku-tool explain puzzle.txt
  sudoku-tool explain --steps 1 puzzle.txt
  sudoku-tool explain --se puzzle.txt
  sudoku-tool explain --steps 5 --format pm puzzle.txt
  sudoku-tool explain --format html puzzle.txt > steps.html)";

// The numbers here are plain text, while the option checks take their bounds from
// Generator::FEWEST_CLUES and Generator::MIN_CLUES and the defaults from Request. A change to one
// of those has to be carried over to this text by hand.
const char* const GENERATE_FOOTER = R"(
Writes puzzles I to I+N-1 (--start I, --count N) of the sequence that the seed
defines, one a line (. a blank), each with exactly one solution; without --clues
each is minimal: no given can be taken away. The same seed gives the same puzzles
on every run and for any --jobs, and puzzle i depends only on the seed and i, so
parts made with --start, anywhere, concatenate to the whole. Without --seed a new
seed is drawn and written on standard error as "seed: S". A puzzle the generator
gives up on (after a bounded number of grids) is named on standard error and the
exit status is 1. --attempts N (default 1000) bounds the attempts a puzzle
takes: a grid drawn and carved, or, for --pattern and --clues below 25, one search
of at most 200 nodes.

--pattern MASK puts the givens exactly on the places of MASK (81 cells: x, X or a
digit a place, . or 0 a blank; or a file whose first record is one, a line or nine
lines of nine). --clues 17 to 24 searches random patterns of that many places
for minimal puzzles: 20 and below need many more attempts. --unbiased keeps
carved minimal puzzles so that their numbers of givens follow those of all
minimal puzzles (about 80 carved a puzzle).

Sheets: --format html writes one page to print (four boards a page, each captioned
with its index, seed and level), --format svg one SVG document a board, --format csv
nine lines of nine fields a board; --solutions adds the solutions after the puzzles
(on the page, smaller: nine a page).

--difficulty LEVEL keeps puzzles that rate puts at LEVEL (easy, medium, hard,
unfair, extreme; expert: unfair or extreme). --technique NAME[,NAME] keeps puzzles
whose path (explain) takes a step of each technique named, as rate and explain
name them ("ten x-wing puzzles": --count 10 --technique x-wing).

With --er MIN or --er MIN-MAX only puzzles whose ER on the community's scale (rate
--se) is MIN or more, or lies from MIN to MAX; puzzles of 9.0 and up are about one
minimal puzzle in several hundred.

Examples:
  sudoku-tool generate --count 100 --seed 42 > puzzles.txt
  sudoku-tool generate --count 50 --start 50 --seed 42    # the second half of 100
  sudoku-tool generate --clues 30 --symmetric --format grid
  sudoku-tool generate --count 5 --symmetry dihedral
  sudoku-tool generate --count 10 --difficulty unfair
  sudoku-tool generate --count 10 --technique skyscraper,w-wing
  sudoku-tool generate --count 10 --er 8.0-8.9
  sudoku-tool generate --count 5 --pattern heart.txt
  sudoku-tool generate --count 5 --clues 22
  sudoku-tool generate --count 1000 --unbiased
  sudoku-tool generate --count 12 --format html --solutions > sheet.html
  sudoku-tool generate --count 20 --format svg --output-dir boards)";

const char* const PLAY_FOOTER = R"(
Plays the first puzzle of FILE, or a new one (index 0 of the sequence of --seed, as
generate makes it, medium unless --difficulty is given), full screen. Keys: arrows
or h j k l move; 1-9 write a digit; 0, space, Delete or Backspace clear; p pencil
marks; u undo; r redo; ? hint (again: carry it out); c mark wrong and conflicting
entries; n new puzzle; q quit (y confirms when there is progress, Esc or another
key declines); Ctrl-C quits at once. Exit status: 0 after q, 130 after Ctrl-C, 1
when no puzzle could be made, 2 without a terminal or a playable puzzle.

Examples:
  sudoku-tool play
  sudoku-tool play --difficulty hard --seed 7
  sudoku-tool play puzzle.txt)";

}  // namespace

// Makes a CLI11 check for a whole number from low to high, both included. It works on the text as
// typed, so a sign, a space, a fraction or a number too large for 64 bits is refused with a
// message rather than converted to something else.
CLI::Validator WholeNumberIn(std::uint64_t low, std::uint64_t high)
{
    // The bounds are captured by value because the validator is kept by the option and runs during
    // parsing, long after this call has returned.
    return CLI::Validator(
        [low, high](const std::string& text) {
            // Built before the tests because each way to fail, malformed, overflowing or out of
            // range, gives the same message.
            std::string problem = "expected a whole number from " + std::to_string(low) + " to " +
                                  std::to_string(high) + ", found " + text;
            // The empty text needs its own test: find_first_not_of finds nothing wrong in it, and
            // the loop below would read it as 0.
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
                return problem;
            }
            std::uint64_t value = 0;
            for (const char digit : text) {
                const auto next = static_cast<std::uint64_t>(digit - '0');
                // Tests for overflow before it happens, by turning value * 10 + next <= max
                // around. With the largest value, 18446744073709551615, the last step has value
                // 1844674407370955161 and next 5: (max - 5) / 10 is that same value, so it passes.
                // With a last digit 6 the quotient is one less and the text is refused.
                if (value > (std::numeric_limits<std::uint64_t>::max() - next) / 10) {
                    return problem;
                }
                value = value * 10 + next;
            }
            // CLI11 takes an empty string as "valid" and any other as the error to show.
            return value < low || value > high ? problem : std::string();
        },
        "");
}

namespace {

// Serves as the upper bound of options that have no natural one. As a bound of --start and --count
// it still leaves their sum to be checked, which SettleGenerate does.
const std::uint64_t MOST = std::numeric_limits<std::uint64_t>::max();

// generate --symmetry's names.
struct SymmetryName {
    const char* name;
    Generator::Symmetry symmetry;
};
// Read by the check of --symmetry, which also lists the names in this order when it refuses one,
// and by SettleSymmetry, which maps the name to its value. A new symmetry needs a row here and a
// mention in the option's help text.
const SymmetryName SYMMETRY_NAMES[] = {
    {"none", Generator::Symmetry::None},         {"rotate180", Generator::Symmetry::Rotate180},
    {"rotate90", Generator::Symmetry::Rotate90}, {"mirror", Generator::Symmetry::Mirror},
    {"diagonal", Generator::Symmetry::Diagonal}, {"dihedral", Generator::Symmetry::Dihedral},
};

// True when a run's progress is worth a line on standard error: that is a
// terminal, the answers do not go to a terminal (there they show the
// progress), and no one types the input.
bool ShowsProgress(bool readsStandardInput)
{
    // Standard input counts only when the run reads it: "solve a.txt > out.txt" shows progress
    // although the keyboard is a terminal, while "solve > out.txt" with typed puzzles does not,
    // since progress lines would mix with the typing.
    return isatty(STDERR_FILENO) == 1 && isatty(STDOUT_FILENO) == 0 &&
           !(readsStandardInput && isatty(STDIN_FILENO) == 1);
}

bool ReadsStandardInput(const std::vector<std::string>& files)
{
    // No file at all means standard input, and "-" may stand anywhere among the names, as in
    // "a.txt - b.txt".
    return files.empty() || std::find(files.begin(), files.end(), "-") != files.end();
}

}  // namespace

// Draws a 64-bit seed from two 32-bit draws, one for each half. The draws may be made in either
// order, which does not matter as both are random.
std::uint64_t NewSeed()
{
    std::random_device device;
    // The cast must come before the shift: shifting a 32-bit value by 32 places is undefined.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Runs a Work on the request's files, in the request's output form. It overwrites the progress
// fields of settings, so a caller cannot choose them beforehand; the other fields go through as
// they came.
ExitStatus RunRecordWork(const Work& work, const Request& request, const Streams& streams, RunSettings& settings)
{
    settings.progress = ShowsProgress(ReadsStandardInput(request.files));
    settings.progressDescriptor = STDERR_FILENO;
    return RunRecords(request.files, work, request.output, streams, settings);
}

// The counterpart of RunRecordWork for a RecordWork, which is called with the parsed record, its
// index and a cancellation. marksAccepted is handed through to RunWholeRecords; solve, count, rate
// and explain pass true.
ExitStatus RunWholeRecordWork(const RecordWork& work, bool marksAccepted, const Request& request,
                              const Streams& streams, RunSettings& settings)
{
    settings.progress = ShowsProgress(ReadsStandardInput(request.files));
    settings.progressDescriptor = STDERR_FILENO;
    return RunWholeRecords(request.files, work, marksAccepted, request.output, streams, settings);
}

namespace {

// Sets options' levels from their name (empty: none).
void SettleLevel(const std::string& levelName, Generator::Options& options)
{
    SettleLevelName(levelName, options);
}

// Shared by generate and play. Only the name is stored here, after a check against LevelNames();
// the options it stands for are set by SettleLevel once parsing is over, so levelName must live
// until then.
void AddLevel(CLI::App& subcommand, std::string& levelName, const char* help)
{
    subcommand.add_option("--difficulty", levelName, help)->type_name("LEVEL")->check(CLI::IsMember(LevelNames()));
}

void AddSolveOptions(CLI::App& subcommand, Request& request)
{
    subcommand.add_flag("--unique", request.unique, "Prove the solution unique: \"several solutions\" otherwise");
}

ExitStatus SolveWork(Request& request, const Streams& streams, RunSettings& settings)
{
    // Copied out of the request so that the lambda holds a plain value and no reference to it. The
    // other work functions here do the same with their settings.
    const bool unique = request.unique;
    const RecordWork work = [unique](const Record& record, std::uint64_t /*recordIndex*/, const Cancellation& cancel) {
        return RecordSolveAnswer(record, unique, cancel);
    };
    return RunWholeRecordWork(work, true, request, streams, settings);
}

void AddCountOptions(CLI::App& subcommand, Request& request)
{
    // The default shown in the help is whatever request.limit holds at this moment, because
    // capture_default_str reads the variable when it is called. A limit of 0 is refused: it would
    // stop the count before the first solution.
    subcommand.add_option("--limit", request.limit, "Stop counting at N solutions (N >= 1)")
        ->type_name("N")
        ->check(WholeNumberIn(1, MOST))
        ->capture_default_str();
}

ExitStatus CountWork(Request& request, const Streams& streams, RunSettings& settings)
{
    const std::uint64_t limit = request.limit;
    const RecordWork work = [limit](const Record& record, std::uint64_t /*recordIndex*/, const Cancellation& cancel) {
        return RecordCountAnswer(record, limit, cancel);
    };
    return RunWholeRecordWork(work, true, request, streams, settings);
}

ExitStatus CheckWork(Request& request, const Streams& streams, RunSettings& settings)
{
    // Both functions are wrapped as Work so that the two branches of the conditional have one
    // type.
    return RunRecordWork(request.minimal.check ? Work(MinimalCheckAnswer) : Work(CheckAnswer), request, streams,
                         settings);
}

// The longest --max-seconds: over 30 years.
const std::uint64_t MOST_SECONDS = 1000000000;

// --se and --max-seconds, of rate and explain.
void AddScaleOptions(CLI::App& subcommand, Request& request)
{
    // Stored in request.scale, which rate and explain read for different ends: rate picks another
    // answer function by it, explain passes it on to ExplainAnswer.
    subcommand.add_flag("--se", request.scale, "Rate on the community's scale (ER/EP/ED) and explain its steps");
    subcommand
        .add_option("--max-seconds", request.maxSeconds,
                    "Give up on a puzzle after N seconds: it is answered \"timeout\" (default: no limit)")
        ->type_name("N")
        ->check(WholeNumberIn(1, MOST_SECONDS));
}

void AddRateOptions(CLI::App& subcommand, Request& request)
{
    // Has to come before --hodoku is added: excludes("--se") looks the other option up by name at
    // once and throws when the subcommand does not have it yet.
    AddScaleOptions(subcommand, request);
    subcommand.add_flag("--hodoku", request.playersScale, "Rate on the players' scale: level and score")
        ->excludes("--se");
}

void SettleRate(const CLI::App& /*subcommand*/, Request& request)
{
    // Depends on request.output.form, which SettleSubcommand fills in before it calls this. The
    // parser cannot make this check, since it concerns one value of --format and not the option as
    // a whole.
    if (request.output.form == "ed" && !request.scale) {
        throw CLI::ValidationError("--format", "ed writes the ratings of the scale: it needs --se");
    }
}

// Runs work on the candidates each record starts from, a pencil-mark
// record's marks kept in its answer.
ExitStatus RunGridWork(const GridWork& work, const Request& request, const Streams& streams, RunSettings& settings)
{
    // Adapts a GridWork, which sees only candidates, to the RecordWork that the runner calls. The
    // work is copied into the lambda, so the caller's may go away.
    const RecordWork recordWork = [work](const Record& record, std::uint64_t /*recordIndex*/,
                                         const Cancellation& cancel) {
        // StartOf gives the candidates the record starts from, and MarkedAnswer is handed the
        // record again because the grid work's answer cannot tell what kind of record it came
        // from.
        Answer answer = MarkedAnswer(work(StartOf(record), cancel), record);
        // Set here and not by the work, which is given the candidates but never the record's
        // board.
        answer.givens = record.board;
        return answer;
    };
    return RunWholeRecordWork(recordWork, true, request, streams, settings);
}

ExitStatus RateWork(Request& request, const Streams& streams, RunSettings& settings)
{
    // The order of the tests decides nothing in practice, as --hodoku excludes --se; with neither,
    // the default rating is used. Each function is wrapped as GridWork to give the conditional one
    // type.
    const GridWork work = request.scale          ? GridWork(ScaleRateAnswer)
                          : request.playersScale ? GridWork(PlayersRateAnswer)
                                                 : GridWork(RateAnswer);
    // The limit is put around the work on a single grid, inside the runner's loop over records, so
    // it applies to each puzzle and not to the run as a whole.
    return RunGridWork(WithTimeLimit(work, request.maxSeconds), request, streams, settings);
}

void AddExplainOptions(CLI::App& subcommand, Request& request)
{
    // At least 1, so a request for an empty list of steps cannot be made.
    subcommand.add_option("--steps", request.steps, "Write only the first N steps and no solution (N >= 1)")
        ->type_name("N")
        ->check(WholeNumberIn(1, MOST));
    AddScaleOptions(subcommand, request);
}

ExitStatus ExplainWork(Request& request, const Streams& streams, RunSettings& settings)
{
    const std::uint64_t steps = request.steps;
    const bool scale = request.scale;
    // Captures the number of steps and the choice of scale by value; the same function is then
    // called for each record, with that record's starting candidates.
    const GridWork work = [steps, scale](const rating::CandidateGrid& start, const Cancellation& cancel) {
        return ExplainAnswer(start, steps, scale, cancel);
    };
    return RunGridWork(WithTimeLimit(work, request.maxSeconds), request, streams, settings);
}

// The most --attempts: a billion.
const std::uint64_t MOST_ATTEMPTS = 1000000000;

void AddGenerateOptions(CLI::App& subcommand, Request& request)
{
    // Checks only what each option can tell by itself; rules between options are left to
    // SettleGenerate. A count of 0 is allowed and gives an empty run.
    subcommand.add_option("--count", request.count, "Write N puzzles")
        ->type_name("N")
        ->check(WholeNumberIn(0, MOST))
        ->capture_default_str();
    subcommand.add_option("--start", request.start, "Start at puzzle I of the sequence")
        ->type_name("I")
        ->check(WholeNumberIn(0, MOST))
        ->capture_default_str();
    // Shows no captured default, unlike --count and --start, because the seed that will be used is
    // not known yet: SettleGenerate draws it when the option is absent.
    subcommand.add_option("--seed", request.seed, "The sequence's seed (default: a new one, written on stderr)")
        ->type_name("S")
        ->check(WholeNumberIn(0, MOST));
    subcommand
        .add_option("--clues", request.options.clues,
                    "Exactly K givens, K from " + std::to_string(Generator::FEWEST_CLUES) + " to 81; below " +
                        std::to_string(Generator::MIN_CLUES) + " each puzzle minimal too (default: minimal)")
        ->type_name("K")
        ->check(WholeNumberIn(Generator::FEWEST_CLUES, 81));
    // Kept apart from --symmetry, in a field of its own, so that SettleSymmetry can still see that
    // both were given and whether they agree.
    subcommand.add_flag("--symmetric", request.symmetric, "Givens symmetric under a half turn: --symmetry rotate180");
    subcommand
        .add_option("--symmetry", request.symmetryName,
                    "Givens that keep a symmetry: none, rotate180 (a half turn), rotate90 (a quarter turn), mirror "
                    "(the columns reversed), diagonal (the transpose) or dihedral (all eight)")
        ->type_name("NAME")
        ->check(CLI::Validator(
            [](const std::string& name) {
                // Gathers the names passed so far while it searches, so that after a search
                // without a match the whole list is ready for the message.
                std::string names;
                for (const SymmetryName& symmetry : SYMMETRY_NAMES) {
                    if (name == symmetry.name) {
                        return std::string();
                    }
                    // The first operand has to be a std::string, as two plain character pointers
                    // cannot be added.
                    names += std::string(names.empty() ? "" : ", ") + symmetry.name;
                }
                return "expected one of " + names + ", found " + name;
            },
            ""));
    // Bound to no variable: the parser keeps the text, and SettleGenerate fetches it with
    // get_option. The text may be cells or a file name, which SettlePattern tells apart, so no
    // check is attached here.
    subcommand
        .add_option("--pattern",
                    "Givens exactly on MASK: 81 cells, x, X or 1-9 a given, . or 0 a blank; or a file of one")
        ->type_name("MASK|FILE");
    subcommand.add_flag("--unbiased", request.options.unbiased,
                        "Minimal puzzles whose numbers of givens follow those of all minimal puzzles");
    subcommand.add_option("--attempts", request.options.attempts, "Give up on a puzzle after N attempts")
        ->type_name("N")
        ->check(WholeNumberIn(1, MOST_ATTEMPTS))
        ->capture_default_str();
    AddLevel(subcommand, request.levelName, "Only puzzles that rate puts at this level");
    subcommand
        .add_option("--technique", request.techniqueNames,
                    "Only puzzles whose path (explain) takes a step of each technique named")
        ->type_name("NAME[,NAME]");
    // Taken as text, because it may be one number or a range; ParseErRange reads it in
    // SettleGenerate.
    subcommand.add_option("--er", request.erText, "Only puzzles whose ER (rate --se) is MIN or more, or MIN to MAX")
        ->type_name("MIN[-MAX]");
}

// The wording for messages of what PatternCell accepts; the two have to be kept in step.
const char* const PATTERN_CELLS = "x, X, 1-9, . or 0";

// Whether c is a cell of a pattern.
bool PatternCell(char c)
{
    return c == 'x' || c == 'X' || c == '.' || (c >= '0' && c <= '9');
}

// Fills pattern from 81 cells of a pattern; "" or what was expected.
std::string PatternFromCells(const std::string& cells, PatternSearch::Pattern& pattern)
{
    // A wrong character is reported before a wrong length, since it is the more precise finding:
    // 80 cells with a letter "a" among them name the letter and its place, not the count.
    const auto wrong = std::find_if_not(cells.begin(), cells.end(), PatternCell);
    if (wrong != cells.end()) {
        // Places are counted from 1 for the reader, hence the + 1.
        return std::string("expected ") + PATTERN_CELLS + ", found '" + *wrong + "' at cell " +
               std::to_string(wrong - cells.begin() + 1);
    }
    // Must stand before the loop, which reads cells 0 to 80 without looking at the length.
    if (cells.size() != 81) {
        return std::string("expected 81 cells of ") + PATTERN_CELLS + ", found " + std::to_string(cells.size());
    }
    for (int cell = 0; cell < 81; ++cell) {
        // Only whether a place holds a given matters; which digit is written there is dropped, so
        // a whole puzzle can serve as its own pattern.
        pattern[cell] = cells[cell] != '.' && cells[cell] != '0';
    }
    return "";
}

// A line without its spaces, tabs and "\r".
std::string Squeezed(const std::string& line)
{
    std::string cells;
    // std::getline takes away only the "\n", so a file with "\r\n" line ends would otherwise have
    // one cell too many on each line. Dropping spaces and tabs lets the cells be written in
    // groups.
    std::copy_if(line.begin(), line.end(), std::back_inserter(cells),
                 [](char c) { return c != ' ' && c != '\t' && c != '\r'; });
    return cells;
}

// Fills pattern from the first record of the file name: a line of 81 cells,
// or nine lines of nine (empty lines and '#' lines before it skipped); "" or
// the problem, located as "name:line: ".
std::string PatternFromFile(const std::string& name, PatternSearch::Pattern& pattern)
{
    std::ifstream file(name);
    if (!file) {
        // Mentions the cells as well as the file, because a mask with a mistyped character also
        // ends up here: SettlePattern takes a text with anything but pattern cells in it for a
        // file name.
        return std::string("expected 81 cells of ") + PATTERN_CELLS + " or a file, found " + name +
               ", which cannot be opened";
    }
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        const std::string cells = Squeezed(line);
        // Skips only ahead of the record. Once a line of nine has been read, an empty line among
        // the next eight is an error and not a gap.
        if (cells.empty() || cells[0] == '#') {
            continue;
        }
        // Remembered because number moves on while the other eight lines are read, and a problem
        // with the whole pattern is reported at the line where it starts.
        const int first = number;
        std::string all = cells;
        // Exactly nine cells start the nine-line form. A line of any other length is taken as the
        // complete pattern, and PatternFromCells then reports its count if that is not 81.
        if (cells.size() == 9) {
            // Starts at 1 because the first line is already in all. That makes row the number of
            // lines read so far, which is what the message for a file that ends too early needs.
            for (int row = 1; row < 9; ++row) {
                if (!std::getline(file, line)) {
                    return name + ":" + std::to_string(number) + ": expected 9 lines of 9 cells, found " +
                           std::to_string(row);
                }
                ++number;
                const std::string more = Squeezed(line);
                if (more.size() != 9) {
                    return name + ":" + std::to_string(number) + ": expected 9 cells of " + PATTERN_CELLS + ", found " +
                           std::to_string(more.size());
                }
                all += more;
            }
        }
        // Characters are checked here, on the joined cells, so in the nine-line form a wrong one
        // is given by its place among all 81: the second cell of the third line is cell 20.
        std::string problem = PatternFromCells(all, pattern);
        // Returns on the first record either way, good or bad; whatever follows it in the file is
        // not read.
        if (problem.empty()) {
            return problem;
        }
        std::string located = name;
        located += ":" + std::to_string(first) + ": ";
        located += problem;
        return located;
    }
    // Reached only when the file held nothing but empty lines and lines starting with "#", or no
    // lines at all.
    return name + ": expected a pattern, found none";
}

// Fills options' pattern from --pattern's text: the cells themselves when it
// holds only cells of a pattern, else a file's first record.
void SettlePattern(const std::string& text, Generator::Options& options)
{
    options.patternRequired = true;
    // all_of is true for an empty text, hence the second test, which sends it to the file branch
    // to be refused there. A file whose name consists of pattern cells alone, such as "123", is
    // read as cells; "./123" names the file, since "/" is no pattern cell.
    const bool cells = std::all_of(text.begin(), text.end(), PatternCell) && !text.empty();
    const std::string problem =
        cells ? PatternFromCells(text, options.pattern) : PatternFromFile(text, options.pattern);
    if (!problem.empty()) {
        throw CLI::ValidationError("--pattern", problem);
    }
    // Can be counted only now that the pattern is filled. Too few places are refused at once, as a
    // search on them could not succeed however many attempts it made.
    const int places = PatternSearch::CountPlaces(options.pattern);
    if (places < Generator::FEWEST_CLUES) {
        throw CLI::ValidationError("--pattern", "expected " + std::to_string(Generator::FEWEST_CLUES) +
                                                    " places for givens or more (no puzzle with fewer has one "
                                                    "solution), found " +
                                                    std::to_string(places));
    }
}

// Sets options' symmetry from --symmetric and --symmetry.
void SettleSymmetry(const Request& request, Generator::Options& options)
{
    // The value when --symmetry is absent: its name is then empty and matches no row below.
    options.symmetry = request.symmetric ? Generator::Symmetry::Rotate180 : Generator::Symmetry::None;
    for (const SymmetryName& symmetry : SYMMETRY_NAMES) {
        if (request.symmetryName == symmetry.name) {
            // Giving both is accepted when they say the same, "--symmetric --symmetry rotate180".
            // "--symmetric --symmetry none" is refused like any other pair that disagrees.
            if (request.symmetric && symmetry.symmetry != Generator::Symmetry::Rotate180) {
                throw CLI::ValidationError("--symmetry", "--symmetric is --symmetry rotate180: give one of them");
            }
            options.symmetry = symmetry.symmetry;
        }
    }
    // Without a number of givens there is nothing to compare with the symmetry. With one, a
    // symmetric puzzle takes each orbit whole or not at all, so some numbers cannot be reached;
    // CluesKeep decides that.
    if (options.clues == Generator::MINIMAL || Generator::CluesKeep(options.symmetry, options.clues)) {
        return;
    }
    // Collects each orbit size once, to explain in the message why the number cannot be made up.
    std::vector<std::size_t> sizes;
    for (const std::vector<int>& orbit : Generator::Orbits(options.symmetry)) {
        if (std::find(sizes.begin(), sizes.end(), orbit.size()) == sizes.end()) {
            sizes.push_back(orbit.size());
        }
    }
    std::sort(sizes.begin(), sizes.end());
    std::string held;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        // Joins the sizes as a sentence would: 1, 2 and 4 become "1, 2 and 4", and two sizes are
        // joined by " and " alone.
        held += (k == 0 ? "" : k + 1 == sizes.size() ? " and " : ", ") + std::to_string(sizes[k]);
    }
    throw CLI::ValidationError("--clues", "no puzzle of " + std::to_string(options.clues) + " givens keeps the " +
                                              request.symmetryName + " symmetry: its orbits hold " + held + " cells");
}

// Raises CLI::ValidationError for a request that cannot be met, where that is
// known before any puzzle is made.
void SettleGenerate(const CLI::App& subcommand, Request& request)
{
    // Comes first because the tests of --er and of LevelConflict further down read the level from
    // the options.
    SettleLevel(request.levelName, request.options);
    // count() tells whether the option was given at all, which the stored value cannot: an empty
    // list of names that was typed is still looked at.
    if (subcommand.count("--technique") > 0) {
        // Yields the first thing to complain about as text; an empty result means that the names
        // were accepted and stored in the options.
        const std::string unknown = SettleTechniqueNames(request.techniqueNames, request.options);
        if (!unknown.empty()) {
            throw CLI::ValidationError("--technique",
                                       "expected the names rate and explain write (x-wing, "
                                       "skyscraper, als-xz, ...; see rate --help), found '" +
                                           unknown + "'");
        }
    }
    // Must run before symmetric is worked out below, which reads the settled value. An explicit
    // "--symmetry none" therefore counts as no symmetry and may be combined with --pattern or
    // --unbiased.
    SettleSymmetry(request, request.options);
    const bool clues = subcommand.count("--clues") > 0;
    const bool symmetric = request.options.symmetry != Generator::Symmetry::None;
    if (subcommand.count("--pattern") > 0) {
        // Tested before SettlePattern, so a combination that is refused anyway does not first open
        // a file.
        if (clues || symmetric || request.options.unbiased) {
            throw CLI::ValidationError("--pattern",
                                       "give --pattern alone, without --clues, --symmetric, --symmetry or --unbiased");
        }
        SettlePattern(subcommand.get_option("--pattern")->as<std::string>(), request.options);
    }
    // The pair --pattern and --unbiased has been refused above already, so only the number of
    // givens and the symmetry are left to test.
    if (request.options.unbiased && (clues || symmetric)) {
        throw CLI::ValidationError("--unbiased", "give --unbiased alone, without --clues, --symmetric or --symmetry");
    }
    if (symmetric && clues && request.options.clues < Generator::MIN_CLUES) {
        // Names the option that was typed, as --symmetric and --symmetry both lead to the same
        // setting.
        throw CLI::ValidationError(request.symmetric ? "--symmetric" : "--symmetry",
                                   "needs --clues " + std::to_string(Generator::MIN_CLUES) + " or more, or none");
    }
    if (subcommand.count("--er") > 0) {
        // Set apart from the range itself, so that the generator can tell a range that was asked
        // for from the one the options start with.
        request.options.erRequired = true;
        if (!ParseErRange(request.erText, request.options.er)) {
            throw CLI::ValidationError("--er",
                                       "expected MIN or MIN-MAX, numbers such as 7 or 7.5, found " + request.erText);
        }
        // Relies on SettleLevel having run at the top.
        if (request.options.levelRequired) {
            throw CLI::ValidationError("--er", "give --er or --difficulty, not both");
        }
    }
    // Written as a subtraction because start + count could wrap around to a small number, while
    // MOST - start cannot. From start MOST - 1 one puzzle is allowed, the one with index MOST - 1;
    // two are refused, as 2 > 1.
    if (request.count > MOST - request.start) {
        const std::string last = "the last puzzle, " + std::to_string(MOST - 1);
        // Blames the option the user typed: without --count the default count is in use, and only
        // --start can be at fault.
        if (subcommand.count("--count") > 0) {
            throw CLI::ValidationError("--count", std::to_string(request.count) + " puzzles from --start " +
                                                      std::to_string(request.start) + " go past " + last);
        }
        throw CLI::ValidationError("--start", std::to_string(request.start) + " goes past " + last);
    }
    // Only these forms show a puzzle's level.
    const std::string& form = request.output.form;
    // Asks for a rating only where the level is written, so the other forms are spared the work.
    // The form has been settled by SettleSubcommand before this function is called.
    request.options.rated = form == "json" || form == "sdk" || form == "html" || form == "svg";
    // Needs the level and the number of givens settled, so it follows the checks above; an empty
    // text means that they can be met together.
    const std::string conflict = LevelConflict(request.options);
    if (!conflict.empty()) {
        throw CLI::ValidationError("--difficulty", request.levelName + " cannot be met with --clues " +
                                                       std::to_string(request.options.clues) + ": " + conflict);
    }
    // Drawn last, after everything that can throw, so a refused request uses up no seed. seedDrawn
    // makes GenerateWork write the seed out, without which the run could not be repeated.
    if (subcommand.count("--seed") == 0) {
        request.seed = NewSeed();
        request.seedDrawn = true;
    }
}

ExitStatus GenerateWork(Request& request, const Streams& streams, RunSettings& settings)
{
    // False because generate reads no puzzles from standard input, so a terminal there is no
    // reason to hide the progress.
    settings.progress = ShowsProgress(false);
    settings.progressDescriptor = STDERR_FILENO;
    if (request.seedDrawn) {
        // Written before the first puzzle, and std::endl flushes it, so the seed is known even
        // when the run is stopped early.
        streams.diagnostics << "seed: " << request.seed << std::endl;
    }
    const std::uint64_t seed = request.seed;
    const Generator::Options options = request.options;
    // Needs nothing but the index besides its captured copies, so the puzzles can be made in any
    // order and each still comes out the same.
    const IndexWork work = [seed, options](std::uint64_t index, const Cancellation& cancel) {
        return GenerateAnswer(seed, index, options, cancel);
    };
    return RunIndices(request.start, request.count, work, request.output, streams, settings);
}

void AddPlayOptions(CLI::App& subcommand, Request& request)
{
    subcommand.add_option("--seed", request.play.seed, "The new puzzle's seed (default: a new one)")
        ->type_name("S")
        ->check(WholeNumberIn(0, MOST));
    AddLevel(subcommand, request.levelName, "A new puzzle that rate puts at this level (default: medium)");
    // A single file name, unlike the list that the subcommands reading records take.
    subcommand.add_option("FILE", request.play.file, "Play the first puzzle of this file instead of a new one")
        ->type_name("");
}

void SettlePlay(const CLI::App& subcommand, Request& request)
{
    SettleLevel(request.levelName, request.play.options);
    const bool seeded = subcommand.count("--seed") > 0;
    // Looks at the settled level, so SettleLevel has to come first. An empty file name means that
    // no file was given.
    if (!request.play.file.empty() && (seeded || request.play.options.levelRequired)) {
        throw CLI::ValidationError("FILE", "--seed and --difficulty make a new puzzle: give them or a file");
    }
    if (!seeded) {
        request.play.seed = NewSeed();
    }
}

ExitStatus PlayWork(Request& request, const Streams& streams, RunSettings& /*settings*/)
{
    // The number Play returns becomes the exit level unchanged, so its values must be ones that
    // ExitStatus::Level can carry.
    return ExitStatus(static_cast<ExitStatus::Level>(Play(request.play, streams.diagnostics)));
}

// The threads of a run by default: one per core.
unsigned AllCores()
{
    // hardware_concurrency may return 0 when the number of cores is not known; the clamp turns
    // that into one thread and holds large machines to the bound that --jobs has too. std::clamp
    // wants its three arguments of one type, hence 1U.
    return std::clamp(std::thread::hardware_concurrency(), 1U, MAX_JOBS);
}

// The option help of --format for entry's forms: each name and what it writes.
std::string FormHelp(const Subcommand& entry)
{
    std::string help;
    for (const char* const name : entry.forms) {
        // The result is used without a test, here and in the functions below, so each name in a
        // table row must be a form that FindOutputForm knows for that subcommand.
        help += std::string(help.empty() ? "" : "; ") + name + ": " + FindOutputForm(name, entry.name)->help;
    }
    return help;
}

// Whether any of entry's forms takes solutions (and, when directory, a directory).
bool AnyTakes(const Subcommand& entry, bool directory)
{
    // False for a subcommand without forms, which is how play ends up with neither --solutions nor
    // --output-dir.
    return std::any_of(entry.forms.begin(), entry.forms.end(), [&entry, directory](const char* name) {
        const OutputForm* const form = FindOutputForm(name, entry.name);
        return directory ? form->takesDirectory : form->takesSolutions;
    });
}

// The names of entry's forms that take solutions (or a directory), as "html, svg or csv".
std::string FormsTaking(const Subcommand& entry, bool directory)
{
    std::vector<std::string> names;
    for (const char* const name : entry.forms) {
        const OutputForm* const form = FindOutputForm(name, entry.name);
        // The same choice as in AnyTakes, so the list is not empty wherever that returned true.
        if (directory ? form->takesDirectory : form->takesSolutions) {
            names.emplace_back(name);
        }
    }
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        text += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + names[k];
    }
    return text;
}

}  // namespace

// Declares the options of one table row before parsing. They write straight into request, which
// must therefore stay in place until parsing is done, and defaults put into request here have to
// be set before the option that shows them is added.
void AddSubcommandOptions(CLI::App& subcommand, const Subcommand& entry, Request& request)
{
    // With one form or none there is nothing to choose: formName stays as it was, and
    // SettleSubcommand falls back on the first form, if there is one.
    if (entry.forms.size() > 1) {
        request.formName = entry.forms.front();
        std::vector<std::string> names(entry.forms.begin(), entry.forms.end());
        subcommand.add_option("--format", request.formName, FormHelp(entry))
            ->type_name("FORM")
            ->check(CLI::IsMember(names))
            ->capture_default_str();
    }
    // Both are needed: the subcommand must offer separate solutions, and at least one of its forms
    // must be able to write them. Whether the form chosen is such a one is tested after parsing.
    if (entry.solutions && AnyTakes(entry, false)) {
        subcommand.add_flag("--solutions", request.output.solutions,
                            FormsTaking(entry, false) + ": the solutions after the puzzles");
    }
    if (AnyTakes(entry, true)) {
        subcommand
            .add_option("--output-dir", request.output.directory,
                        FormsTaking(entry, true) +
                            ": each board to a file of its own in DIR (made, with its parents, when missing)")
            ->type_name("DIR")
            ->check(CLI::Validator(
                [](const std::string& name) {
                    // An empty name has to be refused here, because SettleSubcommand reads an
                    // empty directory as "option not given" and would let it pass in silence.
                    return name.empty() ? std::string("expected a directory name, found an empty one") : std::string();
                },
                ""));
    }
    // Null for a subcommand without options of its own, such as convert and canon.
    if (entry.addOptions != nullptr) {
        entry.addOptions(subcommand, request);
    }
    if (entry.parallel) {
        // Set before the option is added, so it stands when --jobs is not given. The help says
        // "all cores" in words and does not show the number, which differs between machines.
        request.jobs = AllCores();
        subcommand.add_option("-j,--jobs", request.jobs, "Threads to work on (default: all cores)")
            ->type_name("N")
            ->check(WholeNumberIn(1, MAX_JOBS));
    }
    if (entry.readsRecords) {
        subcommand
            .add_option("--input-format", request.inputFormName,
                        "Read records of this form only (default: any, told apart by their first line)")
            ->type_name("FORM")
            ->check(CLI::IsMember(InputFormNames()));
        subcommand.add_option("FILE", request.files, "Files of puzzle records; none, or -, is standard input")
            ->type_name("");
    }
    std::string footer = entry.footer;
    const std::size_t ladder = footer.find("{ladder}");
    if (ladder != std::string::npos) {
        // 8 is the length of "{ladder}". Only a footer that has the mark is changed, and only at
        // its first occurrence; footer is a copy, so the constant text stays as it is.
        footer.replace(ladder, 8, LadderText(FOOTER_WIDTH));
    }
    subcommand.footer(footer);
}

// Runs once parsing is done and before the work. It raises CLI::ValidationError for what cannot be
// met, so the request counts as ready only when this returns.
void SettleSubcommand(const CLI::App& subcommand, const Subcommand& entry, Request& request)
{
    if (!entry.forms.empty()) {
        // formName is empty for a subcommand that was given no --format option because it has a
        // single form. play has no forms and skips the whole block.
        request.output.form = request.formName.empty() ? entry.forms.front() : request.formName;
        request.output.subcommand = entry.name;
        const OutputForm* const form = FindOutputForm(request.output.form, entry.name);
        // The option exists as soon as one form of the subcommand can use it, so the form actually
        // chosen has to be looked at here; the message lists those that would do.
        if (request.output.solutions && !form->takesSolutions) {
            throw CLI::ValidationError("--solutions", "needs --format " + FormsTaking(entry, false));
        }
        if (!request.output.directory.empty() && !form->takesDirectory) {
            throw CLI::ValidationError("--output-dir", "needs --format " + FormsTaking(entry, true));
        }
    }
    if (entry.readsRecords) {
        // Called also when --input-format is absent, with the name as it stands in the request.
        SetDefaultInputForm(InputFormNamed(request.inputFormName));
    }
    if (entry.settle != nullptr) {
        // Comes last because SettleRate and SettleGenerate read request.output.form, which is set
        // above.
        entry.settle(subcommand, request);
    }
}

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. Rows are filled by position: the three neighbouring true/false values can be swapped
// without a complaint from the compiler. The first name in a row's forms is its default, and
// nullptr stands for no options, or no settling, of its own.
const std::vector<Subcommand>& Subcommands()
{
    static const std::vector<Subcommand> subcommands = {
        {"solve",
         "Write a solution of each puzzle",
         SOLVE_FOOTER,
         {"line", "grid", "html", "svg", "csv", "json", "sdk"},
         true,
         true,
         false,
         AddSolveOptions,
         nullptr,
         SolveWork},
        {"count",
         "Write the number of solutions of each puzzle",
         COUNT_FOOTER,
         {"line", "json"},
         true,
         true,
         false,
         AddCountOptions,
         nullptr,
         CountWork},
        {"check",
         "Say whether each board is complete, incomplete or broken",
         CHECK_FOOTER,
         {"line", "json"},
         true,
         true,
         false,
         AddCheckOptions,
         nullptr,
         CheckWork},
        {"rate",
         "Rate each puzzle by the techniques that solve it",
         RATE_FOOTER,
         {"line", "json", "ed"},
         true,
         true,
         false,
         AddRateOptions,
         SettleRate,
         RateWork},
        {"explain",
         "Write the steps that solve each puzzle",
         EXPLAIN_FOOTER,
         {"explain", "json", "marks", "pm", "html", "svg"},
         true,
         true,
         false,
         AddExplainOptions,
         nullptr,
         ExplainWork},
        {"generate",
         "Write new puzzles, each with exactly one solution",
         GENERATE_FOOTER,
         {"line", "grid", "html", "svg", "csv", "json", "sdk"},
         false,
         true,
         true,
         AddGenerateOptions,
         SettleGenerate,
         GenerateWork},
        {"convert",
         "Write each record again, unsolved, in another form",
         CONVERT_FOOTER,
         {"line", "grid", "html", "svg", "csv", "json", "marks", "sdk", "pm"},
         true,
         true,
         true,
         nullptr,
         nullptr,
         ConvertWork},
        {"canon",
         "Write the canonical form of each puzzle: the same for equivalent puzzles",
         CANON_FOOTER,
         {"line", "json"},
         true,
         true,
         false,
         nullptr,
         nullptr,
         CanonWork},
        {"dedupe",
         "Write each record not equivalent to an earlier one",
         DEDUPE_FOOTER,
         {"dedupe"},
         true,
         true,
         false,
         AddDedupeOptions,
         SettleDedupe,
         DedupeWork},
        {"transform",
         "Write an equivalent puzzle for each: drawn at random, or transformed as named",
         TRANSFORM_FOOTER,
         {"line", "grid", "json"},
         true,
         true,
         false,
         AddTransformOptions,
         SettleTransform,
         TransformWork},
        {"minimize",
         "Take away the givens each puzzle does not need, keeping its one solution",
         MINIMIZE_FOOTER,
         {"line", "grid", "sdk", "json"},
         true,
         true,
         false,
         AddMinimizeOptions,
         SettleMinimize,
         MinimizeWork},
        {"play",
         "Play a puzzle in the terminal",
         PLAY_FOOTER,
         {},
         false,
         false,
         false,
         AddPlayOptions,
         SettlePlay,
         PlayWork},
    };
    return subcommands;
}

}  // namespace sudoku_tool
