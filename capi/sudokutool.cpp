/*
 * Exposes the bindings' calls as C functions that return a status and write results into the
 * caller's memory. Each call on a record, and generate, runs its body as a lambda inside Run,
 * which turns exceptions into statuses and fills the optional error message. Within the body, null
 * pointers are refused first, LimitsOf translates the limits, the call in calls.h produces an
 * Answer, and AnswerOutcome derives status and message from it. Outputs are filled according to
 * the kind of value the answer holds. Two things are allocated for the caller, each with its own
 * release function: the cancel handle and the text from explain.
 */
#include "sudokutool.h"

#include <atomic>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "calls.h"
#include "logic_solver.h"
#include "players/ladder.h"

// The handle behind the C pointer. Calls keep the address of requested while they run, so the
// handle must outlive each call it was given to.
struct sudokutool_cancel {
    std::atomic<bool> requested{false};
};

namespace {

using sudoku_bindings::CallError;
using sudoku_bindings::Refusal;
using sudoku_tool::Answer;
using sudoku_tool::Verdict;

// A lock-based atomic could deadlock if the signal arrived while the interrupted thread held that
// lock.
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may request a cancellation");

// A status and its message: how each call ends.
struct Outcome {
    // The message matters only for a status other than SUDOKUTOOL_OK; Run writes an empty text
    // otherwise.
    sudokutool_status status;
    std::string message;
};

// Copies text into buffer of size bytes, cut to fit, NUL-terminated.
void CopyText(const std::string& text, char* buffer, std::size_t size)
{
    // size must be at least 1, since size - 1 would wrap at 0. With size 5, "invalid" becomes
    // "inva" and the terminator.
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// Needs room for 82 chars: 81 cells in row order and the terminator. Board indices start at 1, so
// cell 0 reads board[1][1], cell 9 board[2][1] and cell 80 board[9][9].
void CopyBoard(const Sudoku::Board& board, char* cells)
{
    for (int cell = 0; cell < 81; ++cell) {
        const unsigned value = board[cell / 9 + 1][cell % 9 + 1];
        cells[cell] = value == 0 ? '.' : static_cast<char>('0' + value);
    }
    cells[81] = '\0';
}

// Has no default case, so a compiler that warns about switches can point out a new Refusal left
// without a status.
sudokutool_status StatusOf(Refusal refusal)
{
    switch (refusal) {
        case Refusal::Invalid:
            return SUDOKUTOOL_INVALID;
        case Refusal::BadArgument:
            return SUDOKUTOOL_BAD_ARGUMENT;
        case Refusal::Interrupted:
            break;
    }
    return SUDOKUTOOL_INTERRUPTED;
}

// The status of an answer the tool calls a failure, or SUDOKUTOOL_OK.
sudokutool_status StatusOf(const Answer& answer)
{
    if (!answer.failed) {
        return SUDOKUTOOL_OK;
    }
    // Comes before the value is examined: a problem means the generator gave up, whatever the
    // value holds.
    if (!answer.problem.empty()) {
        return SUDOKUTOOL_NOT_GENERATED;
    }
    if (const auto* verdict = std::get_if<Verdict>(&answer.value)) {
        switch (*verdict) {
            case Verdict::NoSolution:
                return SUDOKUTOOL_NO_SOLUTION;
            case Verdict::SeveralSolutions:
            case Verdict::NotUnique:
                return SUDOKUTOOL_NOT_UNIQUE;
            case Verdict::Timeout:
                return SUDOKUTOOL_TIMEOUT;
            case Verdict::Invalid:
                return SUDOKUTOOL_INVALID;
            case Verdict::Complete:
                break;
        }
        return SUDOKUTOOL_OK;
    }
    // An explanation can end early in two ways, told apart by its stop field; a timeout can
    // therefore arrive here as well as through Verdict::Timeout above.
    if (const auto* explained = std::get_if<sudoku_tool::Explained>(&answer.value)) {
        return explained->stop == sudoku_tool::Explained::Stop::Timeout ? SUDOKUTOOL_TIMEOUT : SUDOKUTOOL_STUCK;
    }
    // A failed answer of a remaining kind, such as a count, maps to SUDOKUTOOL_OK: the call worked
    // and the outputs tell the result.
    return std::holds_alternative<sudoku_tool::ScaleRated>(answer.value) ? SUDOKUTOOL_STUCK : SUDOKUTOOL_OK;
}

// The message follows the status, not answer.failed, so an answer mapped to SUDOKUTOOL_OK carries
// none even when the tool counts it as a failure.
Outcome AnswerOutcome(const Answer& answer)
{
    const sudokutool_status status = StatusOf(answer);
    return {status, status == SUDOKUTOOL_OK ? std::string() : sudoku_bindings::FailureText(answer)};
}

Outcome BadArgument(const std::string& message)
{
    return {SUDOKUTOOL_BAD_ARGUMENT, message};
}

// Runs call, which gives the outcome, and writes its message to error. No
// exception leaves: each becomes a status.
template <typename Call>
sudokutool_status Run(sudokutool_error* error, const Call& call)
{
    // The handlers go from specific to general. CallError and std::bad_alloc both derive from
    // std::exception, so placing that handler first would lose the refusal's own status. Letting
    // an exception pass into a C caller would be undefined behaviour.
    Outcome outcome{SUDOKUTOOL_FAILED, ""};
    try {
        outcome = call();
    } catch (const CallError& refused) {
        outcome = {StatusOf(refused.refusal), refused.what()};
    } catch (const std::bad_alloc&) {
        outcome = {SUDOKUTOOL_FAILED, "out of memory"};
    } catch (const std::exception& failure) {
        outcome = {SUDOKUTOOL_FAILED, failure.what()};
    } catch (...) {
        outcome = {SUDOKUTOOL_FAILED, "unknown failure"};
    }
    // error may be NULL. Otherwise the message is written on success too, which clears the text of
    // an earlier call.
    if (error != nullptr) {
        CopyText(outcome.status == SUDOKUTOOL_OK ? "" : outcome.message, error->message, SUDOKUTOOL_MESSAGE_SIZE);
    }
    return outcome.status;
}

// The limits of a call; timed: whether it takes max_seconds.
sudoku_bindings::Limits LimitsOf(const sudokutool_limits* limits, bool timed)
{
    // Without limits the defaults apply: no time limit and no flag.
    sudoku_bindings::Limits result;
    if (limits == nullptr) {
        return result;
    }
    // Refused rather than ignored, so a caller does not rely on a limit that has no effect. The
    // exception means this function has to be called inside Run.
    if (limits->max_seconds != 0 && !timed) {
        throw CallError(Refusal::BadArgument, "max_seconds: only rate and explain take a time limit");
    }
    result.maxSeconds = limits->max_seconds;
    // Passes the flag's address, not its current value, so a request made while the call is
    // running is seen.
    result.cancel = limits->cancel != nullptr ? &limits->cancel->requested : nullptr;
    return result;
}

}  // namespace

extern "C" {

const char* sudokutool_version(void)
{
    return SUDOKUTOOL_VERSION_TEXT;
}

// The text is a string literal: valid for the whole run and not to be passed to sudokutool_free. A
// number outside the enumeration also yields "failed".
const char* sudokutool_status_text(sudokutool_status status)
{
    switch (status) {
        case SUDOKUTOOL_OK:
            return "ok";
        case SUDOKUTOOL_INVALID:
            return "invalid";
        case SUDOKUTOOL_NO_SOLUTION:
            return "no solution";
        case SUDOKUTOOL_NOT_UNIQUE:
            return "not unique";
        case SUDOKUTOOL_TIMEOUT:
            return "timeout";
        case SUDOKUTOOL_STUCK:
            return "stuck";
        case SUDOKUTOOL_INTERRUPTED:
            return "interrupted";
        case SUDOKUTOOL_BAD_ARGUMENT:
            return "bad argument";
        case SUDOKUTOOL_NOT_GENERATED:
            return "not generated";
        case SUDOKUTOOL_FAILED:
            break;
    }
    return "failed";
}

// Returns NULL when memory runs out; the nothrow form is needed because this function is not
// wrapped in Run.
sudokutool_cancel* sudokutool_cancel_new(void)
{
    return new (std::nothrow) sudokutool_cancel;
}

// Does nothing for NULL. The flag is not cleared again by any function, so a handle once requested
// also stops later calls that use it; take a new one for them.
void sudokutool_cancel_request(sudokutool_cancel* cancel)
{
    if (cancel != nullptr) {
        cancel->requested.store(true);
    }
}

// Accepts NULL. Call it only after the calls using the handle have returned, as they read the flag
// through a pointer.
void sudokutool_cancel_free(sudokutool_cancel* cancel)
{
    delete cancel;
}

sudokutool_status sudokutool_solve(const char* record, char* solution, const sudokutool_limits* limits,
                                   sudokutool_error* error)
{
    return Run(error, [&] {
        // The test must precede the call below, where record is converted to std::string, which a
        // null pointer does not allow.
        if (record == nullptr || solution == nullptr) {
            return BadArgument("record and solution must not be NULL");
        }
        const Answer answer = sudoku_bindings::Solve(record, LimitsOf(limits, false));
        // solution is written only when there is one; with any other answer the buffer keeps its
        // old content and the status says why.
        if (const auto* solved = std::get_if<sudoku_tool::Solved>(&answer.value)) {
            CopyBoard(solved->solution, solution);
        }
        return AnswerOutcome(answer);
    });
}

sudokutool_status sudokutool_count(const char* record, uint64_t limit, uint64_t* count, int* limit_reached,
                                   const sudokutool_limits* limits, sudokutool_error* error)
{
    return Run(error, [&] {
        if (record == nullptr || count == nullptr || limit_reached == nullptr) {
            return BadArgument("record, count and limit_reached must not be NULL");
        }
        const Answer answer = sudoku_bindings::Count(record, limit, LimitsOf(limits, false));
        // std::get throws if the answer holds something else, and Run then reports
        // SUDOKUTOOL_FAILED with the outputs untouched.
        const auto& counted = std::get<sudoku_tool::Counted>(answer.value);
        *count = counted.count;
        *limit_reached = counted.limitReached ? 1 : 0;
        return AnswerOutcome(answer);
    });
}

sudokutool_status sudokutool_check(const char* record, char* verdict, sudokutool_error* error)
{
    return Run(error, [&] {
        if (record == nullptr || verdict == nullptr) {
            return BadArgument("record and verdict must not be NULL");
        }
        // A verdict such as no solution is this call's result, so it goes into the text and the
        // status stays SUDOKUTOOL_OK. Only a record that cannot be read or another exception gives
        // a different status.
        CopyText(sudoku_bindings::Line(sudoku_bindings::Check(record)), verdict, SUDOKUTOOL_LINE_SIZE);
        return Outcome{SUDOKUTOOL_OK, ""};
    });
}

sudokutool_status sudokutool_rate_se(const char* record, sudokutool_scale_rating* rating,
                                     const sudokutool_limits* limits, sudokutool_error* error)
{
    return Run(error, [&] {
        if (record == nullptr || rating == nullptr) {
            return BadArgument("record and rating must not be NULL");
        }
        const Answer answer = sudoku_bindings::RateOnScale(record, LimitsOf(limits, true));
        // Tests the kind of value, not failure: a rating that got stuck still fills the numbers
        // and the text while the status is SUDOKUTOOL_STUCK. A timeout verdict leaves rating
        // untouched.
        if (const auto* scale = std::get_if<sudoku_tool::ScaleRated>(&answer.value)) {
            // Rounded as printed, so that the three numbers agree with the text below.
            rating->er = sudoku_bindings::ScaleNumber(scale->er);
            rating->ep = sudoku_bindings::ScaleNumber(scale->ep);
            rating->ed = sudoku_bindings::ScaleNumber(scale->ed);
            CopyText(sudoku_bindings::Line(answer), rating->text, SUDOKUTOOL_LINE_SIZE);
        }
        return AnswerOutcome(answer);
    });
}

sudokutool_status sudokutool_rate_hodoku(const char* record, sudokutool_players_rating* rating,
                                         const sudokutool_limits* limits, sudokutool_error* error)
{
    return Run(error, [&] {
        if (record == nullptr || rating == nullptr) {
            return BadArgument("record and rating must not be NULL");
        }
        const Answer answer = sudoku_bindings::RateOnPlayersScale(record, LimitsOf(limits, true));
        // As with the other scale, rating is filled only if the answer holds one, so read it only
        // after checking the status.
        if (const auto* rated = std::get_if<sudoku_tool::PlayersRated>(&answer.value)) {
            CopyText(players::LevelName(rated->rating.level), rating->level, sizeof rating->level);
            rating->score = rated->rating.score;
            rating->brute_force = rated->rating.bruteForce ? 1 : 0;
            CopyText(sudoku_bindings::Line(answer), rating->text, SUDOKUTOOL_LINE_SIZE);
        }
        return AnswerOutcome(answer);
    });
}

sudokutool_status sudokutool_explain(const char* record, int on_scale, uint64_t steps, char** json,
                                     const sudokutool_limits* limits, sudokutool_error* error)
{
    // Cleared before anything can fail, so the caller may pass *json to sudokutool_free whatever
    // the status. It stands outside Run's null test and therefore needs its own.
    if (json != nullptr) {
        *json = nullptr;
    }
    return Run(error, [&] {
        if (record == nullptr || json == nullptr) {
            return BadArgument("record and json must not be NULL");
        }
        const Answer answer = sudoku_bindings::Explain(record, on_scale != 0, steps, LimitsOf(limits, true));
        Outcome outcome = AnswerOutcome(answer);
        // An explanation cut short by time or by getting stuck is still delivered, together with
        // its status and message. Other statuses leave *json NULL.
        if (outcome.status == SUDOKUTOOL_OK || outcome.status == SUDOKUTOOL_TIMEOUT ||
            outcome.status == SUDOKUTOOL_STUCK) {
            const std::string text = sudoku_bindings::Json("explain", answer);
            *json = new char[text.size() + 1];
            // The extra byte copies the terminator that c_str() guarantees. The array now belongs
            // to the caller and came from new[], so it must go back through sudokutool_free, not
            // free().
            std::memcpy(*json, text.c_str(), text.size() + 1);
        }
        return outcome;
    });
}

// form needs 82 chars, as CopyBoard writes them. A pencil-mark record ends in SUDOKUTOOL_INVALID,
// because Canon reads only boards of givens.
sudokutool_status sudokutool_canon(const char* record, char* form, sudokutool_error* error)
{
    return Run(error, [&] {
        if (record == nullptr || form == nullptr) {
            return BadArgument("record and form must not be NULL");
        }
        const Answer answer = sudoku_bindings::Canon(record);
        CopyBoard(*sudoku_tool::BoardOf(answer), form);
        return AnswerOutcome(answer);
    });
}

// Unlike generate, this call makes no range check on index. It takes no limits either, so it
// cannot be cancelled.
sudokutool_status sudokutool_transform(const char* record, uint64_t seed, uint64_t index, char* board,
                                       sudokutool_error* error)
{
    return Run(error, [&] {
        if (record == nullptr || board == nullptr) {
            return BadArgument("record and board must not be NULL");
        }
        const Answer answer = sudoku_bindings::Transform(record, seed, index);
        CopyBoard(*sudoku_tool::BoardOf(answer), board);
        return AnswerOutcome(answer);
    });
}

sudokutool_status sudokutool_generate(uint64_t seed, uint64_t index, const sudokutool_generate_options* options,
                                      sudokutool_generated* generated, const sudokutool_limits* limits,
                                      sudokutool_error* error)
{
    return Run(error, [&] {
        if (generated == nullptr) {
            return BadArgument("generated must not be NULL");
        }
        sudoku_bindings::GenerateRequest request;
        if (options != nullptr) {
            // 0 stands for no wish and leaves request.clues empty. Other values, negative ones
            // included, are passed on for GenerateOptions to judge.
            if (options->clues != 0) {
                request.clues = options->clues;
            }
            request.symmetric = options->symmetric != 0;
            // NULL becomes the empty string, which GenerateOptions takes as no condition; the same
            // holds for er.
            request.difficulty = options->difficulty != nullptr ? options->difficulty : "";
            request.er = options->er != nullptr ? options->er : "";
        }
        // For a single puzzle this refuses just one index, UINT64_MAX, where UINT64_MAX - index is
        // 0 and thus below 1.
        sudoku_bindings::CheckIndices(index, 1);
        const Answer answer =
            sudoku_bindings::Generate(seed, index, sudoku_bindings::GenerateOptions(request), LimitsOf(limits, false));
        // When the generator gives up, generated is left as it was and the status is
        // SUDOKUTOOL_NOT_GENERATED.
        if (const auto* made = std::get_if<sudoku_tool::Generated>(&answer.value)) {
            CopyBoard(made->puzzle, generated->puzzle);
            CopyBoard(made->solution, generated->solution);
            CopyText(LogicSolver::LevelName(made->level), generated->level, sizeof generated->level);
        }
        return AnswerOutcome(answer);
    });
}

// Pairs with the new[] in sudokutool_explain and accepts NULL. Cancel handles are single objects
// and go to sudokutool_cancel_free instead.
void sudokutool_free(char* text)
{
    delete[] text;
}

}  // extern "C"
