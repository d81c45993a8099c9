// The bindings' calls: the tool's answers (commands.h, collection_answers.h)
// to one record given as text, in any form the tool reads, and to one index of
// generate, for the C library and the Python module. Pure functions of their
// arguments, safe to run on several threads at once; they own nothing.
#ifndef SUDOKU_BINDINGS_CALLS_H
#define SUDOKU_BINDINGS_CALLS_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "answer.h"
#include "cancellation.h"
#include "generator.h"
#include "records.h"

namespace sudoku_bindings {

// Why a call has no answer: CallError's kind.
enum class Refusal : std::uint8_t {
    // The record cannot be read; the message is the tool's diagnostic without "FILE:LINE: ".
    Invalid,
    // An argument out of range or an option that cannot be met; the message names it.
    BadArgument,
    // The caller's cancellation flag was set.
    Interrupted,
};

class CallError : public std::runtime_error {
public:
    CallError(Refusal why, const std::string& message) : std::runtime_error(message), refusal(why) {}
    Refusal refusal;
};

// How long a call may take. A plain value; the flag is the caller's and must
// outlive the call.
struct Limits {
    // The tool's --max-seconds: 0 for none, else 1..MAX_SECONDS (rate, explain).
    std::uint64_t maxSeconds = 0;
    // When not null, the call stops as soon as it is set (Refusal::Interrupted).
    const std::atomic<bool>* cancel = nullptr;
};

// The longest time limit, as the tool's: over 30 years.
const std::uint64_t MAX_SECONDS = 1000000000;

// The one record of text. Raises CallError(Invalid) when it cannot be read,
// when text holds none or more than one, and for a pencil-mark record unless
// marksAccepted.
sudoku_tool::Record ReadOne(const std::string& text, bool marksAccepted);

// The answers of the tool's subcommands to text's one record: solve, count
// --limit limit, check, rate --se, explain [--se] [--steps steps] (0: all),
// canon, and transform --seed seed of the record at index. Each raises
// CallError for a record that cannot be read, for arguments out of range
// (limit 0, maxSeconds over MAX_SECONDS) and when limits.cancel is set.
// Solve and Count look at limits.cancel only: the tool has no time limit there.
sudoku_tool::Answer Solve(const std::string& text, const Limits& limits);
sudoku_tool::Answer Count(const std::string& text, std::uint64_t limit, const Limits& limits);
sudoku_tool::Answer Check(const std::string& text);
sudoku_tool::Answer RateOnScale(const std::string& text, const Limits& limits);
sudoku_tool::Answer RateOnPlayersScale(const std::string& text, const Limits& limits);
sudoku_tool::Answer Explain(const std::string& text, bool onScale, std::uint64_t steps, const Limits& limits);
sudoku_tool::Answer Canon(const std::string& text);
sudoku_tool::Answer Transform(const std::string& text, std::uint64_t seed, std::uint64_t index);

// generate's options as the tool takes them: --clues (none: minimal),
// --symmetric, --difficulty (empty: any), --er (empty: any). A plain value.
struct GenerateRequest {
    std::optional<long long> clues;
    bool symmetric = false;
    std::string difficulty;
    std::string er;
};

// The generator's options for request, checked as the tool checks them.
// Raises CallError(BadArgument) naming the option that cannot be met.
Generator::Options GenerateOptions(const GenerateRequest& request);

// Raises CallError(BadArgument) when count puzzles from start go past the
// last index, as the tool does.
void CheckIndices(std::uint64_t start, std::uint64_t count);

// generate: puzzle index of the sequence seed, or an answer whose problem
// says why the generator gave up. Raises CallError(Interrupted).
sudoku_tool::Answer Generate(std::uint64_t seed, std::uint64_t index, const Generator::Options& options,
                             const Limits& limits);

// Why an answer is a failure, in the tool's words ("no solution", "timeout",
// "stuck", or the generator's problem); empty for an answer that is none.
std::string FailureText(const sudoku_tool::Answer& answer);

// The answer's line as the tool's line form writes it (AnswerLine).
std::string Line(const sudoku_tool::Answer& answer);

// The answer's object as the tool's json form writes it for subcommand, its
// source that of a record read from standard input ("-:1"), or generate's.
std::string Json(const std::string& subcommand, const sudoku_tool::Answer& answer);

// The difficulty as the tool writes it, read back: 8.3 for 8.2999.
double ScaleNumber(double difficulty);

// Runs work(i, cancel) for each i in 0..count-1 on jobs threads (at least 1,
// at most count), each index once; cancel is the run's own flag. The calling
// thread calls poll() about every pollMilliseconds while the threads work:
// when it returns true, cancel is set, the threads stop at their next check,
// and RunIndexed raises CallError(Interrupted) once they have ended. The
// first exception a work raises stops the others likewise and is raised
// again.
typedef std::function<void(std::uint64_t index, const std::atomic<bool>& cancel)> IndexedWork;
void RunIndexed(std::uint64_t count, unsigned jobs, const IndexedWork& work, const std::function<bool()>& poll,
                int pollMilliseconds = 20);

// The threads of a batch by default: one per core.
unsigned AllCores();

}  // namespace sudoku_bindings

#endif
