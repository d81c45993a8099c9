// sudoku-tool: the command line. Builds the parser from the table of
// subcommands (only the chosen one's options are set up), parses, and runs
// the chosen subcommand's work.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cassert>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "descriptor_input.h"
#include "descriptor_output.h"
#include "interruption.h"
#include "pipeline.h"
#include "solver.h"
#include "subcommands.h"

namespace {

const char* const TOOL_FOOTER = R"(
solve, count, check, rate, explain, convert, canon, dedupe and transform read the
files in order (none, or -, is standard input) and write one answer per puzzle
record to standard output, in input order. generate writes new puzzles. play plays
one in the terminal. --format json writes JSON Lines: one object per record.

Records: a line of 81 cells in row-major order (1-9 a given; . 0 - _ * a blank),
optionally followed by a separator (space, tab, : , ; |) and anything else; a block
of nine lines of nine cells (spaces between cells allowed); or the framed grid that
--format grid writes, indented or not; or a line of pencil marks, 729 characters,
nine per cell in row-major order, position d holding d when d is a candidate and
. or 0 when not (read by solve, count and convert). Spaces and tabs at line ends
and a byte order mark are ignored. Empty lines and lines starting with # are
skipped; lines over 4096 bytes are refused.

Every subcommand works on all cores (-j N, --jobs N: on N threads); the output is
the same for any N. On a terminal, standard error shows the progress of long runs.

Exit status: 0 when every record was read and answered (solve: solved; check: not
broken; rate, explain: a single solution) and every puzzle generated; 1 otherwise;
2 for a usage error, a file that cannot be read or output that cannot be written;
130 when interrupted (Ctrl-C; a second Ctrl-C ends the program at once), 143 when
terminated (SIGTERM). The status only rises: a closed pipe ends the run quietly
and keeps the status earned before it.

Examples:
  sudoku-tool solve puzzles.txt
  sudoku-tool solve --format grid puzzle.txt
  sudoku-tool count --limit 2 puzzles.txt
  cat puzzles.txt | sudoku-tool check
  sudoku-tool generate --count 10 --difficulty hard
  sudoku-tool generate --count 8 --format html --solutions > sheet.html
  sudoku-tool rate puzzles.txt
  sudoku-tool rate --se puzzles.txt
  sudoku-tool convert --format line grids.txt > lines.txt
  sudoku-tool canon puzzles.txt | sort | uniq -d
  sudoku-tool dedupe puzzles.txt > distinct.txt
  sudoku-tool transform --seed 7 puzzles.txt
  sudoku-tool play
  sudoku-tool help solve)";

// Parses the command line, its arguments in reverse order as the parser takes
// them. Words the top level does not know are let through
// the parser and then raised as not expected, so that a mistyped subcommand is
// named as such rather than reported as a missing subcommand.
void Parse(CLI::App& app, std::vector<std::string>& arguments)
{
    try {
        app.parse(arguments);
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

// The subcommand that the command line names: its first word that is not an
// option. Null when it names none of the table's.
const sudoku_tool::Subcommand* ChosenSubcommand(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (argument.empty() || argument[0] != '-') {
            for (const sudoku_tool::Subcommand& entry : sudoku_tool::Subcommands()) {
                if (argument == entry.name) {
                    return &entry;
                }
            }
            return nullptr;
        }
    }
    return nullptr;
}

// The arguments after the program's name; "help" and "help SUBCOMMAND" read
// as "--help" and "SUBCOMMAND --help".
std::vector<std::string> Arguments(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && arguments.front() == "help" &&
        (arguments.size() == 1 || (arguments.size() == 2 && ChosenSubcommand({arguments[1]}) != nullptr))) {
        arguments.erase(arguments.begin());
        arguments.emplace_back("--help");
    }
    return arguments;
}

// The environment variable that narrows the exact solver's instruction set,
// so that every path can be run on one machine.
const char* const INSTRUCTION_SET_VARIABLE = "SUDOKU_ISA";

// Has the solver use the instruction set that SUDOKU_ISA names (avx512, avx2
// or sse2); unset or empty, the widest this processor has. Returns false
// after a line on diagnostics when it names none of them or one this
// processor lacks.
bool UseNamedInstructionSet(std::ostream& diagnostics)
{
    const char* const name = std::getenv(INSTRUCTION_SET_VARIABLE);
    if (name == nullptr || *name == '\0') {
        return true;
    }
    struct Named {
        const char* name;
        Solver::InstructionSet set;
    };
    for (const Named named :
         {Named{"avx512", Solver::InstructionSet::Avx512}, Named{"avx2", Solver::InstructionSet::Avx2},
          Named{"sse2", Solver::InstructionSet::Sse2}}) {
        if (std::strcmp(name, named.name) == 0) {
            if (!Solver::Supports(named.set)) {
                diagnostics << sudoku_tool::PROGRAM_NAME << ": " << INSTRUCTION_SET_VARIABLE
                            << ": this processor lacks " << name << '\n';
                return false;
            }
            Solver::UseInstructionSet(named.set);
            return true;
        }
    }
    diagnostics << sudoku_tool::PROGRAM_NAME << ": " << INSTRUCTION_SET_VARIABLE
                << ": expected avx512, avx2 or sse2, found '" << name << "'\n";
    return false;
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
    // Without it Ctrl-C and SIGTERM still end the program, only less tidily.
    Interruption::Install();

    CLI::App app("Solves, counts, checks, rates, explains and generates Sudoku puzzles.", PROGRAM_NAME);
    app.set_version_flag("--version", std::string(PROGRAM_NAME) + " " + SUDOKU_TOOL_VERSION);
    app.footer(TOOL_FOOTER);
    // A single-value option given twice takes the last value, as GNU tools do.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    std::vector<std::string> arguments = Arguments(argc, argv);
    const Subcommand* const chosen = ChosenSubcommand(arguments);
    Request request;
    CLI::App* chosenApp = nullptr;
    for (const Subcommand& entry : Subcommands()) {
        CLI::App* const subcommand = app.add_subcommand(entry.name, entry.summary);
        if (&entry == chosen) {
            AddSubcommandOptions(*subcommand, entry, request);
            chosenApp = subcommand;
        }
    }
    app.require_subcommand(1);
    // After the subcommands, so that they do not inherit it.
    app.allow_extras();
    try {
        std::reverse(arguments.begin(), arguments.end());
        Parse(app, arguments);
        // The parser accepts a command line only with one of the table's subcommands.
        assert(chosen != nullptr && chosenApp != nullptr);
        SettleSubcommand(*chosenApp, *chosen, request);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return FinishOutput(std::cout, std::cerr, code == 0 ? ExitStatus::Success : ExitStatus::Error).Code();
    }
    if (!UseNamedInstructionSet(std::cerr)) {
        return ExitStatus(ExitStatus::Error).Code();
    }

    RunSettings settings;
    settings.jobs = request.jobs;
    settings.interrupted = &Interruption::Flag();
    settings.wakeDescriptor = Interruption::WakeDescriptor();
    DescriptorInput standardInputBuffer(STDIN_FILENO, settings.wakeDescriptor);
    std::istream standardInput(&standardInputBuffer);
    DescriptorOutput standardOutputBuffer(STDOUT_FILENO, settings.wakeDescriptor);
    std::ostream standardOutput(&standardOutputBuffer);
    const Streams streams{standardInput, standardOutput, std::cerr};
    ExitStatus status = chosen->work(request, streams, settings);
    status.Raise(Interruption::Status());
    return status.Code();
}
