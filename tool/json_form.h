// The json form: JSON Lines, one object per answer, in order, UTF-8, no
// pretty printing. Every object has "source" ("FILE:LINE", or "seed S index I"
// for generate); an unreadable record's object has "error" (the diagnostic's
// message) and nothing else. The other fields are the subcommand's:
//   solve     "puzzle", and "solution" or "status" ("no solution", "several solutions")
//   count     "count", "limit_reached"
//   check     "status" ("complete", "incomplete", "broken"); for broken "digit",
//             "unit" ("row", "column", "box"), "index"
//   rate      "level", "techniques" (name to steps); or "status" ("no solution", "not unique")
//   explain   "steps" (each "technique", "cells" ["rRcC"], "digit" for a placement,
//             "removes" ["rRcC#D"] for eliminations, "text" as the line form writes it),
//             "solution" without --steps; or "status" ("complete", "no solution", "not unique")
//   generate  "puzzle", "solution", "index", "seed", "level"
//   canon     "canonical"
//   convert   "puzzle", and "solution" with --solutions for a puzzle that has one
//   transform "puzzle"
// Each field is taken from the answer the line form writes, so that both agree.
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
