// The Python module sudokutool: sudoku-tool's answers (capi/calls.h) as
// Python functions. Long calls run on threads of their own without the GIL
// while the calling thread watches for Ctrl-C (PyErr_CheckSignals); the
// batch forms spread their puzzles over the cores.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "calls.h"
#include "commands.h"
#include "players/ladder.h"

namespace py = pybind11;

using sudoku_bindings::CallError;
using sudoku_bindings::Refusal;
using sudoku_tool::Answer;

namespace {

// Raised for an answer the tool calls "timeout".
class TimedOut : public std::runtime_error {
public:
    TimedOut() : std::runtime_error("timeout") {}
};

// Raised for an answer that is a failure other than a timeout: the tool's words.
class Failed : public std::runtime_error {
public:
    explicit Failed(const std::string& words) : std::runtime_error(words) {}
};

// Raises the failure of an answer the tool calls one.
void RaiseFailure(const Answer& answer)
{
    // An answer that did not fail passes through untouched, so a caller can take the expected
    // alternative out of answer.value right after this call.
    if (!answer.failed) {
        return;
    }
    const std::string words = sudoku_bindings::FailureText(answer);
    // The exact text decides the Python exception: TimedOut becomes TimeoutError in the module's
    // translator, while Failed becomes ValueError. A change in the wording of the timeout answer
    // would turn timeouts into ValueError.
    if (words == "timeout") {
        throw TimedOut();
    }
    throw Failed(words);
}

// No value means all cores. The range is tested on the signed number before it is narrowed to
// unsigned, so -1 or 4294967297 is refused with its own value in the message instead of wrapping
// to another count.
unsigned JobsOf(const std::optional<long long>& jobs)
{
    if (!jobs) {
        return sudoku_bindings::AllCores();
    }
    if (*jobs < 1 || *jobs > 1024) {
        throw CallError(Refusal::BadArgument,
                        "jobs: expected a whole number from 1 to 1024, found " + std::to_string(*jobs));
    }
    return static_cast<unsigned>(*jobs);
}

// Turns the optional argument into the maxSeconds of Limits, where 0 stands for no limit. A
// caller's own 0 is refused, so only None switches the limit off.
std::uint64_t SecondsOf(const std::optional<long long>& maxSeconds)
{
    if (!maxSeconds) {
        return 0;
    }
    // The first test guards the cast in the second: only a value of 1 or more is converted to
    // unsigned, which keeps it exact.
    if (*maxSeconds < 1 || static_cast<std::uint64_t>(*maxSeconds) > sudoku_bindings::MAX_SECONDS) {
        throw CallError(Refusal::BadArgument, "max_seconds: expected a whole number from 1 to " +
                                                  std::to_string(sudoku_bindings::MAX_SECONDS) + ", found " +
                                                  std::to_string(*maxSeconds));
    }
    return static_cast<std::uint64_t>(*maxSeconds);
}

// Runs work for each index 0..count-1 on jobs threads, without the GIL; Ctrl-C
// (a signal handler that raises) stops them and raises its exception here.
void RunInterruptibly(std::uint64_t count, unsigned jobs, const sudoku_bindings::IndexedWork& work)
{
    // Holds the Python exception that poll picked up, and stays empty when no signal handler
    // raised. It is declared outside the try block so that it outlives the scope without the GIL
    // and is still there for the catch clause.
    std::unique_ptr<py::error_already_set> raised;
    const auto poll = [&raised] {
        // poll is called while the GIL is released, and both PyErr_CheckSignals and the capture of
        // the exception need it, so it is taken again for the length of each poll.
        const py::gil_scoped_acquire gil;
        // Runs the pending Python signal handlers; a handler that returns normally gives 0 and the
        // work goes on. Python handles signals in its main thread only, so a call made from
        // another Python thread does not see Ctrl-C here.
        if (PyErr_CheckSignals() != 0) {
            // The constructor fetches the pending exception and clears Python's error indicator,
            // so it must run before gil goes out of scope.
            raised = std::make_unique<py::error_already_set>();
            return true;
        }
        return false;
    };
    try {
        // The GIL is given back when this scope ends, also by an exception. The catch clause below
        // therefore holds it again and may touch Python's error state.
        const py::gil_scoped_release released;
        sudoku_bindings::RunIndexed(count, jobs, work, poll);
    } catch (const CallError& error) {
        // A captured Python exception takes the place of the CallError, so the caller sees what
        // the handler raised: KeyboardInterrupt by default, or a custom handler's own exception.
        // With nothing captured, the CallError came from elsewhere, such as an unreadable record,
        // and goes on unchanged.
        if (raised) {
            // restore puts the exception back into Python's error indicator, from which the new
            // error_already_set fetches it again.
            raised->restore();
            throw py::error_already_set();
        }
        throw;
    }
}

// One call's answer, computed on a thread of its own (RunInterruptibly).
template <typename Call>
Answer Interruptibly(const Call& call)
{
    Answer answer;
    // The single index writes the local answer by reference, and it is read only after
    // RunInterruptibly has returned. call runs without the GIL, so it must not touch Python
    // objects; the callers capture only strings and numbers. The 0 means no time limit, and a
    // caller that has one sets it on its own copy of the limits.
    RunInterruptibly(1, 1, [&](std::uint64_t, const std::atomic<bool>& cancel) {
        answer = call(sudoku_bindings::Limits{0, &cancel});
    });
    return answer;
}

std::string BoardText(const Answer& answer)
{
    return sudoku_bindings::Line(answer);
}

// Any alternative other than Solved becomes None in Python. Solve and SolveMany therefore do not
// call RaiseFailure: a puzzle without a solution is a result there, not an error.
std::optional<std::string> SolutionOf(const Answer& answer)
{
    if (std::holds_alternative<sudoku_tool::Solved>(answer.value)) {
        return sudoku_bindings::Line(answer);
    }
    return std::nullopt;
}

typedef std::tuple<double, double, double> ScaleTuple;

ScaleTuple ScaleOf(const Answer& answer)
{
    // std::get throws std::bad_variant_access for another alternative, so failed answers must be
    // sorted out first: RateSe does it with RaiseFailure, RateSeMany by testing answer.failed.
    const auto& scale = std::get<sudoku_tool::ScaleRated>(answer.value);
    return {sudoku_bindings::ScaleNumber(scale.er), sudoku_bindings::ScaleNumber(scale.ep),
            sudoku_bindings::ScaleNumber(scale.ed)};
}

// The strings of an iterable, read with the GIL held.
std::vector<std::string> StringsOf(const py::iterable& items, const char* what)
{
    // Copying every item up front lets the worker threads read plain C++ strings without the GIL.
    // It also gives the number of puzzles, which a generator could not tell in advance.
    std::vector<std::string> strings;
    for (const py::handle item : items) {
        // The test refuses bytes too, which pybind11's cast to std::string would accept. An int
        // among the puzzles gives "puzzles: expected str items, found int".
        if (!py::isinstance<py::str>(item)) {
            throw py::type_error(std::string(what) + ": expected str items, found " +
                                 py::str(py::type::of(item).attr("__name__")).cast<std::string>());
        }
        strings.push_back(item.cast<std::string>());
    }
    return strings;
}

// work's answer to puzzle k, an unreadable record's error naming it.
template <typename Work>
Answer NamedAnswer(std::uint64_t k, const Work& work)
{
    try {
        return work();
    } catch (const CallError& error) {
        // Only Invalid gets the index. Other refusals must keep their kind, since the module's
        // translator turns Interrupted into KeyboardInterrupt. The index counts from 0, so
        // "puzzles[3]" is the fourth item.
        if (error.refusal != Refusal::Invalid) {
            throw;
        }
        throw CallError(Refusal::Invalid, "puzzles[" + std::to_string(k) + "]: " + error.what());
    }
}

std::optional<std::string> Solve(const std::string& puzzle)
{
    // The work stays on the calling thread and does not poll for signals, so a Ctrl-C takes effect
    // only after the call. Releasing the GIL lets other Python threads run meanwhile; puzzle is
    // already a C++ string, so no Python object is touched.
    const py::gil_scoped_release released;
    return SolutionOf(sudoku_bindings::Solve(puzzle, sudoku_bindings::Limits()));
}

std::uint64_t Count(const std::string& puzzle, std::uint64_t limit)
{
    // Counting stops at limit, so the module's default of 2 is enough to tell none, one and
    // several apart: a puzzle with 5 solutions gives 2.
    const Answer answer = Interruptibly(
        [&](const sudoku_bindings::Limits& limits) { return sudoku_bindings::Count(puzzle, limit, limits); });
    return std::get<sudoku_tool::Counted>(answer.value).count;
}

std::string Check(const std::string& puzzle)
{
    return sudoku_bindings::Line(sudoku_bindings::Check(puzzle));
}

ScaleTuple RateSe(const std::string& puzzle, const std::optional<long long>& maxSeconds)
{
    // Checked before the thread starts, so a bad max_seconds raises without any rating work.
    const std::uint64_t seconds = SecondsOf(maxSeconds);
    // The limits are taken by value so that the time limit can be added while the cancel pointer
    // set by Interruptibly is kept. Without that pointer Ctrl-C could not stop the rating.
    const Answer answer = Interruptibly([&](sudoku_bindings::Limits limits) {
        limits.maxSeconds = seconds;
        return sudoku_bindings::RateOnScale(puzzle, limits);
    });
    RaiseFailure(answer);
    return ScaleOf(answer);
}

std::tuple<std::string, int> RateHodoku(const std::string& puzzle, const std::optional<long long>& maxSeconds)
{
    const std::uint64_t seconds = SecondsOf(maxSeconds);
    const Answer answer = Interruptibly([&](sudoku_bindings::Limits limits) {
        limits.maxSeconds = seconds;
        return sudoku_bindings::RateOnPlayersScale(puzzle, limits);
    });
    // Must come before the std::get below, which would otherwise throw std::bad_variant_access for
    // a failed answer and hide the tool's words.
    RaiseFailure(answer);
    const auto& rated = std::get<sudoku_tool::PlayersRated>(answer.value);
    return {players::LevelName(rated.rating.level), rated.rating.score};
}

py::list Explain(const std::string& puzzle, const std::optional<std::string>& scale,
                 const std::optional<long long>& steps, const std::optional<long long>& maxSeconds)
{
    // With every text but "se" refused here, scale.has_value() alone can choose the path further
    // down.
    if (scale && *scale != "se") {
        throw CallError(Refusal::BadArgument, "scale: expected None or 'se', found '" + *scale + "'");
    }
    if (steps && *steps < 1) {
        throw CallError(Refusal::BadArgument,
                        "steps: expected a whole number of 1 or more, found " + std::to_string(*steps));
    }
    const std::uint64_t seconds = SecondsOf(maxSeconds);
    // The cast cannot wrap, because values below 1 were refused above.
    const std::uint64_t stepLimit = steps ? static_cast<std::uint64_t>(*steps) : sudoku_tool::ALL_STEPS;
    const Answer answer = Interruptibly([&](sudoku_bindings::Limits limits) {
        limits.maxSeconds = seconds;
        return sudoku_bindings::Explain(puzzle, scale.has_value(), stepLimit, limits);
    });
    RaiseFailure(answer);
    // The steps reach Python by way of JSON text, so the dicts have the same keys and values as
    // the tool's JSON output. This needs the GIL, which is held again once Interruptibly has
    // returned.
    const py::dict object = py::module_::import("json").attr("loads")(sudoku_bindings::Json("explain", answer));
    // An answer without a "steps" entry gives an empty list instead of a KeyError.
    return object.contains("steps") ? py::list(object["steps"]) : py::list();
}

std::string Canon(const std::string& puzzle)
{
    const py::gil_scoped_release released;
    return BoardText(sudoku_bindings::Canon(puzzle));
}

std::string Transform(const std::string& puzzle, std::uint64_t seed, std::uint64_t index)
{
    return BoardText(sudoku_bindings::Transform(puzzle, seed, index));
}

std::vector<std::string> Generate(std::uint64_t seed, std::uint64_t count, std::uint64_t start,
                                  const std::optional<long long>& clues, bool symmetric,
                                  const std::optional<std::string>& difficulty, const std::optional<std::string>& er,
                                  const std::optional<long long>& jobs)
{
    sudoku_bindings::GenerateRequest request;
    request.clues = clues;
    request.symmetric = symmetric;
    request.difficulty = difficulty.value_or("");
    request.er = er.value_or("");
    // Options and indices are checked on the calling thread, before memory is taken for the
    // answers and before any puzzle is made.
    const Generator::Options options = sudoku_bindings::GenerateOptions(request);
    sudoku_bindings::CheckIndices(start, count);
    // One slot per index, allocated before the threads start: each index writes only its own
    // element, so no lock is needed and the order does not depend on which thread finishes first.
    std::vector<Answer> answers(count);
    RunInterruptibly(count, JobsOf(jobs), [&](std::uint64_t k, const std::atomic<bool>& cancel) {
        // k counts from 0 within this call and start shifts it into the sequence: start 10 and
        // count 3 make the puzzles 10, 11 and 12. The number of jobs does not enter into it.
        answers[k] = sudoku_bindings::Generate(seed, start + k, options, sudoku_bindings::Limits{0, &cancel});
    });
    std::vector<std::string> puzzles;
    puzzles.reserve(answers.size());
    for (const Answer& answer : answers) {
        // Failures are raised only after all indices have run, and in index order, so the lowest
        // failing index decides the exception. The puzzles already collected are then dropped.
        RaiseFailure(answer);
        puzzles.push_back(BoardText(answer));
    }
    return puzzles;
}

std::vector<std::optional<std::string>> SolveMany(const py::iterable& items, const std::optional<long long>& jobs)
{
    const std::vector<std::string> puzzles = StringsOf(items, "puzzles");
    std::vector<std::optional<std::string>> solutions(puzzles.size());
    RunInterruptibly(puzzles.size(), JobsOf(jobs), [&](std::uint64_t k, const std::atomic<bool>& cancel) {
        // Each index writes its own element of a vector that is not resized, as in Generate. An
        // unreadable record throws out of the work and ends the whole batch, whereas a puzzle
        // without a solution just leaves None in its place.
        solutions[k] = SolutionOf(NamedAnswer(k, [&] {
            return sudoku_bindings::Solve(puzzles[k], sudoku_bindings::Limits{0, &cancel});
        }));
    });
    return solutions;
}

py::list RateSeMany(const py::iterable& items, const std::optional<long long>& jobs,
                    const std::optional<long long>& maxSeconds)
{
    const std::vector<std::string> puzzles = StringsOf(items, "puzzles");
    const std::uint64_t seconds = SecondsOf(maxSeconds);
    std::vector<Answer> answers(puzzles.size());
    RunInterruptibly(puzzles.size(), JobsOf(jobs), [&](std::uint64_t k, const std::atomic<bool>& cancel) {
        answers[k] = NamedAnswer(k, [&] {
            // Each puzzle gets the full time limit for itself: with max_seconds=10, two puzzles on
            // one thread may take about 20 seconds together.
            return sudoku_bindings::RateOnScale(puzzles[k], sudoku_bindings::Limits{seconds, &cancel});
        });
    });
    py::list ratings;
    for (const Answer& answer : answers) {
        // A failure becomes text in the list instead of an exception, so one stuck or timed-out
        // puzzle does not cost the ratings of the others. The Python objects are built here, after
        // the threads, because that needs the GIL.
        if (answer.failed) {
            ratings.append(sudoku_bindings::FailureText(answer));
        } else {
            ratings.append(py::cast(ScaleOf(answer)));
        }
    }
    return ratings;
}

}  // namespace

PYBIND11_MODULE(sudokutool, module)
{
    module.doc() = R"(sudoku-tool's answers in Python: solve, count, check, rate on the ER/EP/ED
scale, explain, canonical form, transform and generate, each answering as
sudoku-tool does. A puzzle is the text of one record in any form the tool
reads: a line of 81 cells ('1'-'9', or '.', '0', '-', '_', '*' for a blank),
a block of nine lines, the framed grid, or a pencil-mark line of 729
characters. A record that cannot be read raises ValueError with the tool's
diagnostic. Long calls release the GIL, and Ctrl-C interrupts them.)";

    // NOLINTNEXTLINE(performance-unnecessary-value-param): pybind11's translators take it by value.
    py::register_exception_translator([](std::exception_ptr raised) {
        try {
            // Rethrowing a null exception_ptr is undefined, hence the test. An exception that no
            // clause below catches leaves the translator, and pybind11 passes it to the next one;
            // the type_error of StringsOf and a restored Python exception are handled that way.
            if (raised) {
                std::rethrow_exception(raised);
            }
        } catch (const CallError& error) {
            // Interrupted gets here only if RunInterruptibly had no Python exception to raise in
            // its place. All other refusals, bad arguments and unreadable records among them,
            // become ValueError.
            PyErr_SetString(error.refusal == Refusal::Interrupted ? PyExc_KeyboardInterrupt : PyExc_ValueError,
                            error.what());
        } catch (const TimedOut& error) {
            // TimedOut needs its own clause: as a plain std::runtime_error it would reach Python
            // as RuntimeError.
            PyErr_SetString(PyExc_TimeoutError, error.what());
        } catch (const Failed& error) {
            PyErr_SetString(PyExc_ValueError, error.what());
        }
    });

    module.attr("__version__") = SUDOKUTOOL_VERSION_TEXT;

    module.def("solve", &Solve, py::arg("puzzle"),
               R"(A solution of the puzzle as 81 digits, the one sudoku-tool solve writes;
None when it has none (also when its givens break the rules).)");
    module.def("count", &Count, py::arg("puzzle"), py::arg("limit") = 2,
               R"(The number of solutions, counted up to limit (1 or more): limit itself
when counting stopped there, where sudoku-tool count writes "2+".)");
    module.def("check", &Check, py::arg("puzzle"),
               R"(sudoku-tool check's verdict: "complete", "incomplete", or
"broken: D twice in row|column|box N". ValueError for a pencil-mark record.)");
    module.def("rate_se", &RateSe, py::arg("puzzle"), py::arg("max_seconds") = py::none(),
               R"(The rating (er, ep, ed) on the ER/EP/ED scale, as sudoku-tool rate --se
writes it: each to one decimal. ValueError("no solution"), ValueError("not
unique") or ValueError("stuck") when it has none; TimeoutError after
max_seconds (whole seconds, None for no limit).)");
    module.def("rate_hodoku", &RateHodoku, py::arg("puzzle"), py::arg("max_seconds") = py::none(),
               R"(The level and score (level, score) on the players' scale, as sudoku-tool
rate --hodoku writes them: ("hard", 1240); a score of 10000 or more means the
path had to take cells from the solution. ValueError("no solution") or
ValueError("not unique") when it has none; TimeoutError after max_seconds.)");
    // pybind11 matches the py::arg names to the parameters of Explain by position, so both lists
    // must be kept in the same order. The defaults exist only here, not in the C++ signature.
    module.def("explain", &Explain, py::arg("puzzle"), py::arg("scale") = py::none(), py::arg("steps") = py::none(),
               py::arg("max_seconds") = py::none(),
               R"(The solving path as a list of the step objects sudoku-tool explain
--format json writes (dicts with "technique", "difficulty", "cells", "text",
...): the tool's default path, or with scale="se" the path on the ER/EP/ED
scale (explain --se). With steps=N only the first N steps (a hint; [] for a
complete board). ValueError("no solution"), ValueError("not unique") or, on
the scale, ValueError("stuck"); TimeoutError after max_seconds.)");
    module.def("canon", &Canon, py::arg("puzzle"),
               R"(The canonical form of the puzzle (81 characters, '.' a blank): the same
for every equivalent puzzle, as sudoku-tool canon writes it.)");
    module.def("transform", &Transform, py::arg("puzzle"), py::arg("seed"), py::arg("index") = 0,
               R"(The equivalent puzzle sudoku-tool transform --seed seed writes for the
record at index (counted from 0) of its input.)");
    // Everything after py::kw_only must be passed by name: generate(7, 3, 10) sets seed, count and
    // start, while a fourth positional argument raises TypeError.
    module.def("generate", &Generate, py::arg("seed"), py::arg("count") = 1, py::arg("start") = 0, py::kw_only(),
               py::arg("clues") = py::none(), py::arg("symmetric") = false, py::arg("difficulty") = py::none(),
               py::arg("er") = py::none(), py::arg("jobs") = py::none(),
               R"(Puzzles start to start+count-1 of the sequence seed, as sudoku-tool
generate --seed seed --start start --count count writes them, made on jobs
threads (None: one per core); the same for any jobs. Options as the tool's:
clues (25 to 81; None: minimal puzzles), symmetric, difficulty ("easy",
"medium", "hard", "expert"), er ("MIN" or "MIN-MAX", such as "8.0-8.9").
ValueError for options that cannot be met or a puzzle the generator gives
up on.)");
    module.def("solve_many", &SolveMany, py::arg("puzzles"), py::arg("jobs") = py::none(),
               R"(solve for each puzzle of an iterable of str, on jobs threads (None: one
per core) without the GIL: a list of solutions and None, in order.
ValueError naming the first unreadable record found ("puzzles[3]: ...").)");
    module.def("rate_se_many", &RateSeMany, py::arg("puzzles"), py::arg("jobs") = py::none(),
               py::arg("max_seconds") = py::none(),
               R"(rate_se for each puzzle, on jobs threads (None: one per core) without
the GIL, max_seconds for each: a list, in order, of (er, ep, ed) tuples and,
for a puzzle without one, the tool's answer ("no solution", "not unique",
"stuck", "timeout"). ValueError naming the first unreadable record found.)");
}
