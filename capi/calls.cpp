/*
 * Turns one record given as text into an answer by handing it to the tool's own functions, and
 * turns what goes wrong on the way into CallError. The record calls go through ReadOne first, so
 * the work itself starts from exactly one readable record; rating and explaining share GridCall,
 * which adds the time limit. Calls that take Limits pass its flag on as a Cancellation and run
 * inside Interruptible. GenerateOptions and CheckIndices are the checks to make before Generate,
 * which repeats neither. RunIndexed is independent of records and spreads indexed work over
 * threads.
 */
#include "calls.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "collection_answers.h"
#include "commands.h"
#include "json_form.h"
#include "logic_solver.h"
#include "pencil_marks.h"
#include "rating/rater.h"

namespace sudoku_bindings {

using sudoku_tool::Answer;

namespace {

// As the tool says it where a subcommand takes no pencil marks.
const char* const MARKS_REFUSED = "pencil marks: this subcommand needs a board of givens";

// A null flag selects the default Cancellation, so the pointer is dereferenced only when the
// caller gave one.
Cancellation CancellationOf(const Limits& limits)
{
    return limits.cancel != nullptr ? Cancellation(*limits.cancel) : Cancellation();
}

// Accepts 0, which Limits uses for no time limit. 1000000000 still passes and 1000000001 is
// refused.
void CheckSeconds(std::uint64_t seconds)
{
    if (seconds > MAX_SECONDS) {
        throw CallError(Refusal::BadArgument, "max_seconds: expected a whole number from 1 to " +
                                                  std::to_string(MAX_SECONDS) + ", found " + std::to_string(seconds));
    }
}

// work(), its interruption raised as CallError.
template <typename Work>
Answer Interruptible(const Work& work)
{
    try {
        return work();
    } catch (const Cancellation::Cancelled&) {
        // A timeout is an answer (WithTimeLimit): only an interruption comes here.
        throw CallError(Refusal::Interrupted, "interrupted");
    }
}

// The work of rate and explain on text's record, as the tool runs it (RunGridWork).
Answer GridCall(const std::string& text, const sudoku_tool::GridWork& work, const Limits& limits)
{
    // Checked before the text is read, so a bad time limit is reported even when the record is bad
    // too.
    CheckSeconds(limits.maxSeconds);
    const sudoku_tool::Record record = ReadOne(text, true);
    // The limit is wrapped around the work itself, so running out of time comes back as an answer,
    // while the caller's flag still ends in CallError through Interruptible.
    const sudoku_tool::GridWork limited = sudoku_tool::WithTimeLimit(work, limits.maxSeconds);
    return Interruptible([&] {
        return sudoku_tool::MarkedAnswer(limited(sudoku_tool::StartOf(record), CancellationOf(limits)), record);
    });
}

}  // namespace

// The checks run in a fixed order that decides which message wins: no record, unreadable record,
// second record, then refused pencil marks. Two pencil-mark records are thus reported as two
// records, even where marks are not accepted.
sudoku_tool::Record ReadOne(const std::string& text, bool marksAccepted)
{
    std::istringstream input(text);
    sudoku_tool::RecordReader reader(input, sudoku_tool::DefaultInputForm(),
                                     sudoku_tool::RecordReader::SMALLEST_BUFFER_BYTES);
    sudoku_tool::Record record;
    if (!reader.Next(record)) {
        throw CallError(Refusal::Invalid, "expected a record, found none");
    }
    if (!record.readable) {
        throw CallError(Refusal::Invalid, record.problem);
    }
    // Read into a second object so that the record to return is not overwritten. Its readable flag
    // is not looked at: an unreadable second record is refused as one too many as well.
    sudoku_tool::Record another;
    if (reader.Next(another)) {
        throw CallError(Refusal::Invalid, "expected one record, found another on line " + std::to_string(another.line));
    }
    if (record.marked && !marksAccepted) {
        throw CallError(Refusal::Invalid, MARKS_REFUSED);
    }
    return record;
}

Answer Solve(const std::string& text, const Limits& limits)
{
    const sudoku_tool::Record record = ReadOne(text, true);
    // Reading stays outside Interruptible: its CallError already has the right kind, and
    // cancellation matters only for the search.
    return Interruptible([&] { return sudoku_tool::RecordSolveAnswer(record, false, CancellationOf(limits)); });
}

Answer Count(const std::string& text, std::uint64_t limit, const Limits& limits)
{
    // Refused before the text is parsed, so limit 0 is a BadArgument whatever the record holds.
    if (limit == 0) {
        throw CallError(Refusal::BadArgument, "limit: expected 1 or more, found 0");
    }
    const sudoku_tool::Record record = ReadOne(text, true);
    return Interruptible([&] { return sudoku_tool::RecordCountAnswer(record, limit, CancellationOf(limits)); });
}

// Takes no Limits: the default Cancellation carries no caller flag, so this call cannot be
// interrupted from outside. A pencil-mark record is refused, since only the board is passed on.
Answer Check(const std::string& text)
{
    return sudoku_tool::CheckAnswer(ReadOne(text, false).board, Cancellation());
}

Answer RateOnScale(const std::string& text, const Limits& limits)
{
    return GridCall(text, sudoku_tool::ScaleRateAnswer, limits);
}

Answer RateOnPlayersScale(const std::string& text, const Limits& limits)
{
    return GridCall(text, sudoku_tool::PlayersRateAnswer, limits);
}

Answer Explain(const std::string& text, bool onScale, std::uint64_t steps, const Limits& limits)
{
    // Binds steps and onScale by value to give ExplainAnswer the two-argument shape GridCall
    // expects; time limit, cancellation and marks are then handled as for the ratings.
    const sudoku_tool::GridWork work = [steps, onScale](const rating::CandidateGrid& start,
                                                        const Cancellation& cancel) {
        return sudoku_tool::ExplainAnswer(start, steps, onScale, cancel);
    };
    return GridCall(text, work, limits);
}

Answer Canon(const std::string& text)
{
    return sudoku_tool::CanonAnswer(ReadOne(text, false).board);
}

Answer Transform(const std::string& text, std::uint64_t seed, std::uint64_t index)
{
    return sudoku_tool::TransformAnswer(ReadOne(text, false).board, Transformation::Random(seed, index));
}

Generator::Options GenerateOptions(const GenerateRequest& request)
{
    Generator::Options options;
    if (request.clues) {
        // Tested while still a long long. After the narrowing to int below, a huge value could
        // wrap into the accepted range.
        if (*request.clues < Generator::MIN_CLUES || *request.clues > 81) {
            throw CallError(Refusal::BadArgument, "clues: expected a whole number from " +
                                                      std::to_string(Generator::MIN_CLUES) + " to 81, found " +
                                                      std::to_string(*request.clues));
        }
        options.clues = static_cast<int>(*request.clues);
    }
    options.symmetry = request.symmetric ? Generator::Symmetry::Rotate180 : Generator::Symmetry::None;
    // An empty name skips the call and leaves the level open. Otherwise SettleLevelName also
    // records the level in options, which the er and conflict checks below read.
    if (!request.difficulty.empty() && !sudoku_tool::SettleLevelName(request.difficulty, options)) {
        throw CallError(
            Refusal::BadArgument,
            "difficulty: expected easy, medium, hard, unfair, extreme or expert, found " + request.difficulty);
    }
    if (!request.er.empty()) {
        options.erRequired = true;
        if (!sudoku_tool::ParseErRange(request.er, options.er)) {
            throw CallError(Refusal::BadArgument,
                            "er: expected MIN or MIN-MAX, numbers such as 7 or 7.5, found " + request.er);
        }
        // Depends on the difficulty having been settled above. A malformed er is reported first,
        // even when a difficulty was given too.
        if (options.levelRequired) {
            throw CallError(Refusal::BadArgument, "er: give er or difficulty, not both");
        }
    }
    // Runs last because it judges the combination, with clues and level both already in options.
    const std::string conflict = sudoku_tool::LevelConflict(options);
    if (!conflict.empty()) {
        throw CallError(Refusal::BadArgument, "difficulty: " + request.difficulty + " cannot be met with clues " +
                                                  std::to_string(options.clues) + ": " + conflict);
    }
    return options;
}

// Subtracts instead of adding, because start + count could wrap around. The last usable index is
// UINT64_MAX - 1: from that start a count of 1 passes and 2 is refused, and from UINT64_MAX only a
// count of 0 passes.
void CheckIndices(std::uint64_t start, std::uint64_t count)
{
    const std::uint64_t most = UINT64_MAX;
    if (count > most - start) {
        throw CallError(Refusal::BadArgument, std::to_string(count) + " puzzles from start " + std::to_string(start) +
                                                  " go past the last puzzle, " + std::to_string(most - 1));
    }
}

Answer Generate(std::uint64_t seed, std::uint64_t index, const Generator::Options& options, const Limits& limits)
{
    return Interruptible([&] { return sudoku_tool::GenerateAnswer(seed, index, options, CancellationOf(limits)); });
}

std::string FailureText(const Answer& answer)
{
    if (!answer.failed) {
        return "";
    }
    // A generator's problem comes first, then a failed scale rating, whose line would show numbers
    // instead of the reason. For other failures the answer's line serves as the message.
    if (!answer.problem.empty()) {
        return answer.problem;
    }
    if (std::holds_alternative<sudoku_tool::ScaleRated>(answer.value)) {
        return "stuck";
    }
    return sudoku_tool::AnswerLine(answer);
}

std::string Line(const Answer& answer)
{
    return sudoku_tool::AnswerLine(answer);
}

std::string Json(const std::string& subcommand, const Answer& answer)
{
    sudoku_tool::BoardLabel label;
    label.number = 1;
    label.details = "-:1";
    return sudoku_tool::JsonObject(subcommand, answer, label);
}

// Goes through the printed text rather than rounding by itself, so the number cannot disagree with
// what the tool prints.
double ScaleNumber(double difficulty)
{
    return std::stod(rating::FormatDifficulty(difficulty));
}

void RunIndexed(std::uint64_t count, unsigned jobs, const IndexedWork& work, const std::function<bool()>& poll,
                int pollMilliseconds)
{
    // Must come before the clamp, whose bounds would be 1 and 0 here, which std::clamp does not
    // allow.
    if (count == 0) {
        return;
    }
    // With count 3, jobs 8 gives 3 threads and jobs 0 gives 1.
    const auto threadCount = static_cast<unsigned>(std::clamp<std::uint64_t>(jobs, 1, count));
    std::atomic<bool> cancel{false};
    std::atomic<std::uint64_t> next{0};
    std::mutex mutex;
    std::condition_variable ended;
    // Guarded by mutex, like failure. It starts at the full count before a thread exists, so a
    // worker that ends early cannot make it reach 0 while others are still to be started.
    unsigned running = threadCount;
    std::exception_ptr failure;
    const auto worker = [&] {
        try {
            // The atomic increment hands each index to one thread only. The flag is tested before
            // each item; within an item, stopping is up to work.
            for (std::uint64_t index = next++; index < count && !cancel; index = next++) {
                work(index, cancel);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex);
            // Only the first exception is kept; later ones may merely be other threads reacting to
            // cancel.
            if (!failure) {
                failure = std::current_exception();
            }
            cancel = true;
        }
        // The lock taken in the catch block has been released by now, so locking the same mutex
        // again cannot deadlock. This part runs after success and failure alike, or the caller
        // would wait forever.
        const std::lock_guard<std::mutex> lock(mutex);
        --running;
        ended.notify_all();
    };
    std::vector<std::thread> threads;
    threads.reserve(threadCount);
    for (unsigned k = 0; k < threadCount; ++k) {
        threads.emplace_back(worker);
    }
    bool interrupted = false;
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Returns false when the poll interval passes with threads still running, which is the cue
        // to poll. The predicate also absorbs spurious wakeups.
        while (!ended.wait_for(lock, std::chrono::milliseconds(pollMilliseconds), [&] { return running == 0; })) {
            // Released during poll(), so that workers can record a failure or sign off however
            // long it takes.
            lock.unlock();
            if (!interrupted && poll()) {
                interrupted = true;
                cancel = true;
            }
            lock.lock();
        }
    }
    // running at 0 means the work is over, not that the threads have left their lambda. Joining
    // keeps the mutex and the other locals alive until they have.
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Tested before failure: after an interruption, exceptions may come from work that saw the
    // cancel flag, and the caller should get Interrupted.
    if (interrupted) {
        throw CallError(Refusal::Interrupted, "interrupted");
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// hardware_concurrency() may return 0 when the number is unknown, hence the floor of 1.
unsigned AllCores()
{
    return std::max(std::thread::hardware_concurrency(), 1U);
}

}  // namespace sudoku_bindings
