// The json form: JSON Lines, one object per answer, in order, UTF-8, no
// pretty printing, built from the answers' values. Every object has "source"
// ("FILE:LINE", or "seed S index I" for generate); an unreadable record's
// object has "error" (the diagnostic's message) and nothing else; the answer
// to a pencil-mark record has "marks". The other fields are the value's:
//   solve     "puzzle", and "solution" or "status" ("no solution", "several solutions")
//   count     "count", "limit_reached"
//   check     "status" ("complete", "incomplete", "broken"); for broken "digit",
//             "unit" ("row", "column", "box"), "index"
//   rate      "level", "techniques" (name to steps); with --se "er", "ep", "ed"
//             (and "status": "stuck" when no technique finishes it); or "status"
//             ("no solution", "not unique", "timeout")
//   explain   "steps" (each "technique", "difficulty", "cells" ["rRcC"], "cell" and
//             "digit" for a placement, "removes" ["rRcC#D"], "pattern" ["rRcC#D"],
//             "house" for a hidden single, "chain" [{"nodes": ["rRcC=D" | "rRcC<>D"],
//             "links": ["strong" | "weak"]}] for chains, "text" as the explain form
//             writes the step), "solution" for a whole path; "status" ("timeout",
//             "stuck") for a path cut short, or alone ("complete", "no solution",
//             "not unique")
//   generate  "puzzle", "solution", "index", "seed", "level"
//   canon     "canonical"
//   convert   "puzzle", and "solution" with --solutions for a puzzle that has one
//   transform "puzzle"
#ifndef SUDOKU_TOOL_JSON_FORM_H
#define SUDOKU_TOOL_JSON_FORM_H

#include <memory>
#include <string>

#include "output_form.h"

namespace sudoku_tool {

// text as a JSON string, quotes included.
std::string JsonString(const std::string& text);

// The object of one answer of settings.subcommand, without the line end.
std::string JsonObject(const std::string& subcommand, const Answer& answer, const BoardLabel& label);

std::unique_ptr<FormWriter> MakeJsonWriter(const OutputSettings& settings);

}  // namespace sudoku_tool

#endif
