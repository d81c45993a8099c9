/*
 * Supplies the help text, options and work of the subcommands that handle collections. The parser
 * fills request.collection, a settling step turns that into final settings, and a work function
 * hands a per-record function to the pipeline. Settling has to come before the work:
 * SettleTransform composes the named transformations or draws the seed that TransformWork then
 * copies. The answers themselves are computed elsewhere, so little here touches a board.
 */
#include "collections.h"

#include <limits>
#include <map>
#include <vector>

#include "subcommands.h"

namespace sudoku_tool {

// A raw string: line breaks and quotes are printed as typed, and a closing parenthesis directly
// followed by a double quote ends the text, so that pair cannot be used inside it.
const char* const CONVERT_FOOTER = R"(
Writes each record as it was read, unsolved, in the form asked for; "invalid" for a
record that cannot be read. With --solutions (html, svg, csv) the solution of each
puzzle that has exactly one follows on the pages after the puzzles, a verdict for
one that has not ("several solutions", "no solution"); with json, "solution".

--format sdk writes each board as an .sdk file's nine lines, --format pm its
candidates as a pencil-mark grid (a puzzle's: those its givens leave); both read
back, as do .ss grids, told apart by their first line.

Examples:
  sudoku-tool convert --format html puzzles.txt > sheet.html
  sudoku-tool convert --format html --solutions puzzles.txt > sheet.html
  sudoku-tool convert --format line grids.txt > lines.txt
  sudoku-tool convert --format sdk puzzle.ss > puzzle.sdk
  sudoku-tool convert --format pm puzzle.txt)";

// The count of arrangements is 2 for transposing, times 6^4 = 1296 for the orders of the bands and
// of the rows within each, times 1296 again for stacks and columns: 3,359,232.
const char* const CANON_FOOTER = R"(
Answers: the canonical form of each puzzle, 81 characters (. a blank): the smallest
string, reading the cells row by row and a blank before every digit, over every
equivalent puzzle. Two puzzles are equivalent when one becomes the other by
transposing, reordering the three bands, the rows within a band, the three stacks
or the columns within a stack (3,359,232 arrangements), and relabelling the digits.
Equivalent puzzles get the same line; a complete grid is a puzzle without blanks.
"invalid" for a record that cannot be read.

Examples:
  sudoku-tool canon puzzles.txt
  sudoku-tool canon puzzles.txt | sort | uniq -d       # forms found more than once)";

// The chance of a shared digest comes from about n*n/2 pairs of forms, each pair agreeing with
// chance 1/2^128.
const char* const DEDUPE_FOOTER = R"(
Writes each record whose canonical form (see canon) has not come earlier in the
run, as it was read, in input order; a record that cannot be read gets its
diagnostic and no line.
With --count, writes instead "N FORM" for each distinct form, in order of first
appearance: how many records have it, and the form.

Memory: at most 64 bytes per distinct form. Without --count the run keeps a 128-bit
digest of each form, not the form: two different forms share a digest with a
chance of about n*n/2^129 among n forms, and a record would then be taken for a
copy. With --count it keeps each form, packed, and its count.

Examples:
  sudoku-tool dedupe puzzles.txt > distinct.txt
  sudoku-tool dedupe --count puzzles.txt | sort -rn | head)";

// In the relabelling example, 987654321 turns 1 into 9 and 2 into 8, and leaves 5 as it is.
const char* const TRANSFORM_FOOTER = R"(
Writes for each record an equivalent puzzle (see canon). Without named
transformations each record gets one drawn uniformly from all arrangements and
relabellings, the draw depending only on the seed and the record's index in the run
(counted from 0, also over records that cannot be read), the same for any --jobs;
without --seed a new seed is drawn and written on standard error as "seed: S".
Named transformations are applied in the order given: --transpose (rows become
columns), --rotate 90|180|270 (clockwise), --mirror rows (the rows in reverse
order) or columns (the columns in reverse order), --relabel PERM (nine digits: 1
becomes the first, 2 the second, and so on). canon answers the same for a puzzle
and every transformation of it. "invalid" for a record that cannot be read.

Examples:
  sudoku-tool transform --seed 7 puzzles.txt
  sudoku-tool transform --rotate 90 --relabel 987654321 puzzle.txt
  sudoku-tool transform --mirror columns --format grid puzzle.txt)";

namespace {

// The named transformation that option's value value stands for.
Transformation NamedTransformation(const std::string& option, const std::string& value)
{
    if (option == "--transpose") {
        return Transformation::Transpose();
    }
    if (option == "--rotate") {
        // The value is not checked again: IsMember in AddTransformOptions has let through only the
        // three turns, so what is neither 90 nor 180 is 270.
        return Transformation::Rotate(value == "90" ? 1 : value == "180" ? 2 : 3);
    }
    if (option == "--mirror") {
        return value == "rows" ? Transformation::MirrorRows() : Transformation::MirrorColumns();
    }
    // What remains is --relabel, since SettleTransform passes on just the four names. A fifth
    // named transformation needs its own branch above, or its value would be parsed as a
    // relabelling.
    Transformation relabelling;
    if (!Transformation::ParseRelabel(value, relabelling)) {
        throw CLI::ValidationError("--relabel", "expected nine digits holding each of 1-9 once, found " + value);
    }
    return relabelling;
}

}  // namespace

void AddDedupeOptions(CLI::App& subcommand, Request& request)
{
    subcommand.add_flag("--count", request.collection.countForms,
                        "Write \"N FORM\" for each distinct form instead, in order of first appearance");
}

void AddTransformOptions(CLI::App& subcommand, Request& request)
{
    CollectionRequest& collection = request.collection;
    subcommand.add_option("--seed", collection.seed, "The draw's seed (default: a new one, written on stderr)")
        ->type_name("S")
        ->check(WholeNumberIn(0, std::numeric_limits<std::uint64_t>::max()));
    subcommand.add_flag("--transpose", collection.transpose, "Rows become columns");
    subcommand.add_option("--rotate", collection.rotate, "Turn clockwise by 90, 180 or 270 degrees")
        ->type_name("DEGREES")
        ->check(CLI::IsMember({"90", "180", "270"}));
    subcommand.add_option("--mirror", collection.mirror, "rows: the rows in reverse order; columns: the columns")
        ->type_name("WHAT")
        ->check(CLI::IsMember({"rows", "columns"}));
    // No check is attached here; NamedTransformation validates the nine digits when the request is
    // settled.
    subcommand.add_option("--relabel", collection.relabel, "Digit d becomes the d-th of PERM's nine digits")
        ->type_name("PERM");
}

void SettleDedupe(const CLI::App& /*subcommand*/, Request& request)
{
    if (request.collection.countForms) {
        // Replaces the form already set in the request, so --count wins over it.
        request.output.form = "dedupe-count";
    }
}

void SettleTransform(const CLI::App& subcommand, Request& request)
{
    CollectionRequest& collection = request.collection;
    std::map<const CLI::Option*, std::size_t> occurrences;
    // The parser's target variables cannot show how different options were interleaved, so the
    // order is read from parse_order.
    for (const CLI::Option* const option : subcommand.parse_order()) {
        const std::string name = option->get_name();
        if (name != "--transpose" && name != "--rotate" && name != "--mirror" && name != "--relabel") {
            continue;
        }
        // Counts how often this option has come up, so that its n-th appearance takes its n-th
        // result: were --rotate given as 90 and then 180, the second would have occurrence 1 and
        // take 180.
        const std::size_t occurrence = occurrences[option]++;
        const std::string value = occurrence < option->results().size() ? option->results()[occurrence] : "";
        // Order matters: mirroring the rows and then transposing takes the top left corner to the
        // top right, while transposing first takes it to the bottom left.
        collection.transformation = collection.transformation.Then(NamedTransformation(name, value));
        collection.named = true;
    }
    const bool seeded = subcommand.count("--seed") > 0;
    // A seed and named transformations exclude each other. With neither, a seed is drawn below;
    // with --seed alone, the given one stands.
    if (collection.named && seeded) {
        throw CLI::ValidationError("--seed", "draws a transformation: give it or named transformations");
    }
    if (!collection.named && !seeded) {
        collection.seed = NewSeed();
        collection.seedDrawn = true;
    }
}

ExitStatus ConvertWork(Request& request, const Streams& streams, RunSettings& settings)
{
    const bool withSolution = request.output.solutions;
    const RecordWork work = [withSolution](const Record& record, std::uint64_t /*recordIndex*/,
                                           const Cancellation& cancel) {
        return ConvertAnswer(record, withSolution, cancel);
    };
    return RunWholeRecordWork(work, true, request, streams, settings);
}

ExitStatus CanonWork(Request& request, const Streams& streams, RunSettings& settings)
{
    return RunRecordWork(CanonAnswer, request, streams, settings);
}

ExitStatus DedupeWork(Request& request, const Streams& streams, RunSettings& settings)
{
    // The work for each record is the same as canon's; nothing here compares forms or drops
    // repeats.
    return RunRecordWork(CanonAnswer, request, streams, settings);
}

ExitStatus TransformWork(Request& request, const Streams& streams, RunSettings& settings)
{
    const CollectionRequest& collection = request.collection;
    if (collection.seedDrawn) {
        // Written before the first record is worked on, and flushed, so the seed is known even if
        // the run is stopped early.
        streams.diagnostics << "seed: " << collection.seed << std::endl;
    }
    const bool named = collection.named;
    const Transformation transformation = collection.transformation;
    const std::uint64_t seed = collection.seed;
    // Captures copies, so the function does not depend on the request while records are being
    // worked on.
    const RecordWork work = [named, transformation, seed](const Record& record, std::uint64_t recordIndex,
                                                          const Cancellation&) {
        // A random draw depends on the seed and the record's index alone, not on which thread gets
        // the record or when; named transformations are the same for every record.
        return TransformAnswer(record.board, named ? transformation : Transformation::Random(seed, recordIndex));
    };
    return RunWholeRecordWork(work, false, request, streams, settings);
}

}  // namespace sudoku_tool
