// The engine's WebAssembly module: sudoku-tool's answers to one record
// (capi/calls.h) bound with embind, for sudoku.js. Every function returns one
// JSON text:
//
//   {"answer":OBJECT,"line":TEXT}                 the answer
//   {"answer":OBJECT,"line":TEXT,"failure":WORDS}  an answer the tool calls a
//                                                  failure ("no solution", ...)
//   {"refused":KIND,"message":TEXT}                no answer: KIND is "invalid",
//                                                  "bad argument", "failed"
//
// OBJECT is the object sudoku-tool --format json writes for the record read
// from standard input, TEXT the line its line form writes. Whole numbers come
// as decimal text, so that 64-bit values pass unchanged. Nothing is kept
// between calls.
#include <emscripten/bind.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "calls.h"
#include "collection_answers.h"
#include "json_form.h"

namespace {

using sudoku_bindings::CallError;
using sudoku_bindings::Refusal;
using sudoku_tool::Answer;
using sudoku_tool::JsonString;

const char* RefusalName(Refusal refusal)
{
    switch (refusal) {
        case Refusal::Invalid:
            return "invalid";
        case Refusal::BadArgument:
            return "bad argument";
        case Refusal::Interrupted:
            break;
    }
    return "interrupted";
}

std::string Refused(const std::string& kind, const std::string& message)
{
    return "{\"refused\":" + JsonString(kind) + ",\"message\":" + JsonString(message) + "}";
}

// answer() as the reply for subcommand; every exception becomes a refusal.
template <typename Call>
std::string Reply(const std::string& subcommand, const Call& answer)
{
    try {
        const Answer given = answer();
        std::string reply = "{\"answer\":" + sudoku_bindings::Json(subcommand, given) +
                            ",\"line\":" + JsonString(sudoku_bindings::Line(given));
        if (given.failed) {
            reply += ",\"failure\":" + JsonString(sudoku_bindings::FailureText(given));
        }
        return reply + "}";
    } catch (const CallError& refused) {
        return Refused(RefusalName(refused.refusal), refused.what());
    } catch (const std::bad_alloc&) {
        return Refused("failed", "out of memory");
    } catch (const std::exception& failure) {
        return Refused("failed", failure.what());
    }
}

// The whole number text names; raises CallError(BadArgument) for anything else.
std::uint64_t WholeNumber(const char* name, const std::string& text)
{
    const bool digits = !text.empty() && text.size() <= 20 && text.find_first_not_of("0123456789") == std::string::npos;
    errno = 0;
    const unsigned long long value = digits ? std::strtoull(text.c_str(), nullptr, 10) : 0;
    if (!digits || errno == ERANGE) {
        throw CallError(Refusal::BadArgument, std::string(name) + ": expected a whole number, found " + text);
    }
    return value;
}

sudoku_bindings::Limits SecondsLimit(const std::string& maxSeconds)
{
    sudoku_bindings::Limits limits;
    limits.maxSeconds = WholeNumber("maxSeconds", maxSeconds);
    return limits;
}

std::string Version()
{
    return SUDOKUTOOL_VERSION_TEXT;
}

std::string Solve(const std::string& record)
{
    return Reply("solve", [&] { return sudoku_bindings::Solve(record, sudoku_bindings::Limits()); });
}

std::string Count(const std::string& record, const std::string& limit)
{
    return Reply("count", [&] {
        return sudoku_bindings::Count(record, WholeNumber("limit", limit), sudoku_bindings::Limits());
    });
}

std::string Check(const std::string& record)
{
    return Reply("check", [&] { return sudoku_bindings::Check(record); });
}

std::string RateSe(const std::string& record, const std::string& maxSeconds)
{
    return Reply("rate", [&] { return sudoku_bindings::RateOnScale(record, SecondsLimit(maxSeconds)); });
}

std::string RateHodoku(const std::string& record, const std::string& maxSeconds)
{
    return Reply("rate", [&] { return sudoku_bindings::RateOnPlayersScale(record, SecondsLimit(maxSeconds)); });
}

std::string Explain(const std::string& record, bool onScale, const std::string& steps, const std::string& maxSeconds)
{
    return Reply("explain", [&] {
        return sudoku_bindings::Explain(record, onScale, WholeNumber("steps", steps), SecondsLimit(maxSeconds));
    });
}

// convert --format json: the record's cells as the tool reads them ("puzzle"),
// and a pencil-mark record's candidates ("marks").
std::string Convert(const std::string& record)
{
    return Reply("convert", [&] { return sudoku_tool::ConvertAnswer(sudoku_bindings::ReadOne(record, true), false); });
}

std::string Canon(const std::string& record)
{
    return Reply("canon", [&] { return sudoku_bindings::Canon(record); });
}

std::string Transform(const std::string& record, const std::string& seed, const std::string& index)
{
    return Reply("transform", [&] {
        return sudoku_bindings::Transform(record, WholeNumber("seed", seed), WholeNumber("index", index));
    });
}

// clues: "" for minimal puzzles; difficulty and er: "" for any.
std::string Generate(const std::string& seed, const std::string& index, const std::string& clues, bool symmetric,
                     const std::string& difficulty, const std::string& er)
{
    return Reply("generate", [&] {
        sudoku_bindings::GenerateRequest request;
        if (!clues.empty()) {
            request.clues = static_cast<long long>(std::min<std::uint64_t>(WholeNumber("clues", clues), INT64_MAX));
        }
        request.symmetric = symmetric;
        request.difficulty = difficulty;
        request.er = er;
        const std::uint64_t at = WholeNumber("index", index);
        sudoku_bindings::CheckIndices(at, 1);
        return sudoku_bindings::Generate(WholeNumber("seed", seed), at, sudoku_bindings::GenerateOptions(request),
                                         sudoku_bindings::Limits());
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(sudoku_engine)
{
    emscripten::function("version", &Version);
    emscripten::function("solve", &Solve);
    emscripten::function("count", &Count);
    emscripten::function("check", &Check);
    emscripten::function("rateSe", &RateSe);
    emscripten::function("rateHodoku", &RateHodoku);
    emscripten::function("explain", &Explain);
    emscripten::function("convert", &Convert);
    emscripten::function("canon", &Canon);
    emscripten::function("transform", &Transform);
    emscripten::function("generate", &Generate);
}
