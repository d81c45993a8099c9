/*
 * Turns each answer into one JSON object on a line of its own, assembled by string concatenation.
 * JsonObject writes the source, returns early with an error when the record has a problem, and
 * otherwise adds the marks and visits the answer's value with FieldsOf, whose overload for that
 * type adds the remaining fields. Those overloads append to the same Members, so the order of the
 * calls is the order of the fields in the output. Small helpers return finished JSON fragments,
 * which go in through Add; plain text has to go through AddString or JsonString to be quoted and
 * escaped.
 */
#include "json_form.h"

#include <cstdio>
#include <vector>

#include "logic_solver.h"
#include "pencil_marks.h"
#include "rating/hint.h"
#include "rating/rater.h"
#include "text_forms.h"

namespace sudoku_tool {

namespace {

// The members of one object, in the order added.
class Members {
public:
    // Adds key with value, written as JSON already.
    void Add(const std::string& key, const std::string& value)
    {
        // The comma goes in front of every member but the first, so none trails. The value is
        // pasted in unchecked, and a key added twice would be written twice.
        _text += (_text.empty() ? "" : ",") + JsonString(key) + ":" + value;
    }

    void AddString(const std::string& key, const std::string& value) { Add(key, JsonString(value)); }

    // With nothing added this gives {}, still a valid object.
    std::string Object() const { return "{" + _text + "}"; }

private:
    std::string _text;
};

// Joins values that are JSON already, without quoting them: "1" and "2" give [1,2], and an empty
// vector gives [].
std::string Array(const std::vector<std::string>& values)
{
    std::string text;
    for (const std::string& value : values) {
        text += (text.empty() ? "" : ",") + value;
    }
    return "[" + text + "]";
}

std::string Cells(const Sudoku::Board& board)
{
    // The last character of BoardLine's text is cut off before quoting, which requires that text
    // not to be empty.
    std::string line = BoardLine(board);
    line.pop_back();
    return JsonString(line);
}

std::string CellName(rating::Cell cell)
{
    return JsonString(rating::CellName(cell));
}

// "r1c2#3" for each candidate of set.
std::string Candidates(const rating::CandidateSet& set)
{
    std::vector<std::string> names;
    set.ForEach([&names](rating::Cell c, rating::Digit d) {
        names.push_back(JsonString(rating::CellName(c) + "#" + std::to_string(d)));
    });
    return Array(names);
}

// One object per branch, its nodes and links as two separate arrays. A node that is on reads like
// "r1c2=5", one that is off like "r1c2<>5".
std::string Chain(const std::vector<rating::ChainBranch>& chain)
{
    std::vector<std::string> branches;
    for (const rating::ChainBranch& branch : chain) {
        std::vector<std::string> nodes;
        for (const rating::ChainNode& node : branch.nodes) {
            nodes.push_back(
                JsonString(rating::CellName(node.cell) + (node.on ? "=" : "<>") + std::to_string(node.digit)));
        }
        std::vector<std::string> links;
        for (const rating::LinkKind link : branch.links) {
            links.push_back(JsonString(link == rating::LinkKind::Strong ? "strong" : "weak"));
        }
        Members members;
        members.Add("nodes", Array(nodes));
        members.Add("links", Array(links));
        branches.push_back(members.Object());
    }
    return Array(branches);
}

// The cells a step places in or removes from, in order.
std::string StepCells(const LogicSolver::Step& step)
{
    // Starts from a copy of the guessed cells and adds the placed cell and those losing
    // candidates. Gathering them in a set first names a cell once even when it loses several
    // candidates.
    rating::CellSet cells = step.guessed;
    if (step.Places()) {
        cells.Add(step.cell);
    }
    step.removes.ForEach([&cells](rating::Cell c, rating::Digit) { cells.Add(c); });
    std::vector<std::string> names;
    cells.ForEach([&names](rating::Cell c) { names.push_back(CellName(c)); });
    return Array(names);
}

// Builds one entry of "steps". onScale picks both the measure ("difficulty" or "score") and the
// wording of "text", so the two stay consistent within a step.
std::string StepObject(const LogicSolver::Step& step, bool onScale)
{
    Members members;
    members.AddString("technique", LogicSolver::TechniqueName(step.technique));
    if (onScale) {
        // Goes in unquoted, so the formatted difficulty has to be a valid JSON number.
        members.Add("difficulty", rating::FormatDifficulty(step.difficulty));
    } else {
        members.Add("score", std::to_string(step.score));
    }
    members.Add("cells", StepCells(step));
    if (step.Places()) {
        members.Add("cell", CellName(step.cell));
        members.Add("digit", std::to_string(step.digit));
    }
    // A step that places nothing has "removes" even if it is an empty array; a placement has it
    // only when it also removes candidates.
    if (!step.Places() || !step.removes.Empty()) {
        members.Add("removes", Candidates(step.removes));
    }
    members.Add("pattern", Candidates(step.pattern));
    if (step.house != rating::NO_HOUSE) {
        members.AddString("house", rating::HouseName(step.house));
    }
    if (!step.chain.empty()) {
        members.Add("chain", Chain(step.chain));
    }
    members.AddString("text", onScale ? ScaleStepLine(step) : LogicSolver::DescribeStep(step));
    return members.Object();
}

// The fields of each value, by its type.
struct FieldsOf {
    // References only: the visitor is built for a single std::visit call and must not outlive the
    // answer or the Members it fills.
    const std::string& subcommand;
    const Answer& answer;
    Members& members;

    void operator()(Verdict verdict) const
    {
        // A verdict carries no board, so for solve the puzzle is taken from the answer's givens;
        // other subcommands get the status alone.
        if (subcommand == "solve") {
            members.Add("puzzle", Cells(answer.givens));
        }
        members.AddString("status", VerdictText(verdict));
    }
    void operator()(const Solved& solved) const
    {
        members.Add("puzzle", Cells(answer.givens));
        members.Add("solution", Cells(solved.solution));
    }
    void operator()(const Counted& counted) const
    {
        members.Add("count", std::to_string(counted.count));
        members.Add("limit_reached", counted.limitReached ? "true" : "false");
    }
    void operator()(const Checked& checked) const
    {
        // The fault is read only for a broken board; the other two states return before it.
        if (checked.status != Checked::Status::Broken) {
            members.AddString("status", checked.status == Checked::Status::Complete ? "complete" : "incomplete");
            return;
        }
        members.AddString("status", "broken");
        members.Add("digit", std::to_string(checked.fault.digit));
        members.AddString("unit", UnitName(checked.fault.unit));
        members.Add("index", std::to_string(checked.fault.index));
    }
    void operator()(const Rated& rated) const
    {
        members.AddString("level", LogicSolver::LevelName(rated.rating.level));
        // A nested object needs a Members of its own; its finished text is then added as a raw
        // value, since quoting would turn it into a string.
        Members techniques;
        // Walks the techniques in the ladder order of the rating's scale, which fixes the order of
        // the keys, and leaves out those with a count of zero. The technique's enum value is the
        // index into counts.
        for (const LogicSolver::Technique technique : LogicSolver::LadderOrder(rated.rating.scale)) {
            const int count = rated.rating.counts[static_cast<int>(technique)];
            if (count > 0) {
                techniques.Add(LogicSolver::TechniqueName(technique), std::to_string(count));
            }
        }
        members.Add("techniques", techniques.Object());
    }
    void operator()(const ScaleRated& scale) const
    {
        members.Add("er", rating::FormatDifficulty(scale.er));
        members.Add("ep", rating::FormatDifficulty(scale.ep));
        members.Add("ed", rating::FormatDifficulty(scale.ed));
        // The three ratings are written even when the answer failed; the status comes in addition
        // to them.
        if (answer.failed) {
            members.AddString("status", "stuck");
        }
    }
    void operator()(const PlayersRated& rated) const
    {
        members.AddString("level", players::LevelName(rated.rating.level));
        members.Add("score", std::to_string(rated.rating.score));
        members.Add("bruteForce", rated.rating.bruteForce ? "true" : "false");
    }
    void operator()(const Explained& explained) const
    {
        std::vector<std::string> steps;
        for (const LogicSolver::Step& step : explained.steps) {
            steps.push_back(StepObject(step, explained.onScale));
        }
        members.Add("steps", Array(steps));
        // The solution and the status are decided independently of each other, and "steps" is
        // present even when the path is empty.
        if (explained.whole) {
            members.Add("solution", Cells(explained.solution));
        }
        if (explained.stop != Explained::Stop::None) {
            members.AddString("status", AnswerLine(answer));
        }
    }
    void operator()(const Generated& generated) const
    {
        members.Add("puzzle", Cells(generated.puzzle));
        members.Add("solution", Cells(generated.solution));
        members.Add("index", std::to_string(generated.index));
        members.Add("seed", std::to_string(generated.seed));
        members.AddString("level", LogicSolver::LevelName(generated.level));
    }
    void operator()(const Converted& converted) const
    {
        // Canon and the other conversions share this value type, so only the subcommand's name
        // tells which key to use.
        members.Add(subcommand == "canon" ? "canonical" : "puzzle", Cells(converted.board));
        if (converted.hasSolution) {
            members.Add("solution", Cells(converted.solution));
        }
    }
    void operator()(const Minimized& minimized) const
    {
        // The original puzzle comes from the answer; the value holds only the reduced one and its
        // solution.
        members.Add("puzzle", Cells(answer.givens));
        members.Add("minimal", Cells(minimized.puzzle));
        members.Add("solution", Cells(minimized.solution));
    }
    void operator()(const MinimalChecked& checked) const
    {
        // No redundant cells means minimal; the array is written either way, as [] in that case.
        members.AddString("status", checked.redundant.empty() ? "minimal" : "not minimal");
        std::vector<std::string> cells;
        for (const Minimal::Cell cell : checked.redundant) {
            cells.push_back(CellName(cell));
        }
        members.Add("redundant", Array(cells));
    }
};

class JsonWriter : public FormWriter {
public:
    // Keeps its own copy of the name, so the writer does not depend on the settings it was made
    // from.
    explicit JsonWriter(std::string subcommand) : _subcommand(std::move(subcommand)) {}

    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel& label) override
    {
        output << JsonObject(_subcommand, answer, label) << '\n';
        return "";
    }

    // Nothing to close: each line is complete by itself, with no enclosing array.
    std::string Finish(std::ostream&) override { return ""; }

private:
    const std::string _subcommand;
};

}  // namespace

// Escapes quotes, backslashes and the control characters below 0x20; all other bytes are copied
// unchanged, so UTF-8 text comes through intact.
std::string JsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
                // negative there, compare below 0x20 and be escaped wrongly.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    quoted += escaped;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

std::string JsonObject(const std::string& subcommand, const Answer& answer, const BoardLabel& label)
{
    Members members;
    // A generated puzzle was read from no input, so its seed and index stand in for the label as
    // its source.
    if (const auto* generated = std::get_if<Generated>(&answer.value)) {
        members.AddString("source",
                          "seed " + std::to_string(generated->seed) + " index " + std::to_string(generated->index));
    } else {
        members.AddString("source", label.details);
    }
    // A null pointer and an empty message both mean no problem. Returning here keeps the answer's
    // value out of the object.
    if (label.problem != nullptr && !label.problem->empty()) {
        members.AddString("error", *label.problem);
        return members.Object();
    }
    if (answer.hasMarks) {
        members.AddString("marks", MarksText(answer.marks));
    }
    // The visitor must accept each type the value can hold, so a new one without a matching
    // overload does not compile.
    std::visit(FieldsOf{subcommand, answer, members}, answer.value);
    return members.Object();
}

std::unique_ptr<FormWriter> MakeJsonWriter(const OutputSettings& settings)
{
    return std::make_unique<JsonWriter>(settings.subcommand);
}

}  // namespace sudoku_tool
