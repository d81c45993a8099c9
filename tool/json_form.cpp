#include "json_form.h"

#include <cassert>
#include <cstdio>
#include <sstream>
#include <vector>

#include "logic_solver.h"
#include "pencil_marks.h"
#include "text_forms.h"

namespace sudoku_tool {

namespace {

// The members of one object, in the order added.
class Members {
public:
    // Adds key with value, written as JSON already.
    void Add(const std::string& key, const std::string& value)
    {
        _text += (_text.empty() ? "" : ",") + JsonString(key) + ":" + value;
    }

    void AddString(const std::string& key, const std::string& value) { Add(key, JsonString(value)); }

    std::string Object() const { return "{" + _text + "}"; }

private:
    std::string _text;
};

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
    std::string line = BoardLine(board);
    line.pop_back();
    return JsonString(line);
}

std::string CellName(int row, int column)
{
    return "r" + std::to_string(row) + "c" + std::to_string(column);
}

// The words of text, split at spaces.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

std::string StepObject(const LogicSolver::Step& step)
{
    Members members;
    members.AddString("technique", LogicSolver::TechniqueName(step.technique));
    std::vector<std::string> cells;
    for (const LogicSolver::StepCell& cell : step.cells) {
        cells.push_back(JsonString(CellName(cell.row, cell.column)));
    }
    members.Add("cells", Array(cells));
    if (step.removals.count == 0 && step.digit != 0) {
        members.Add("digit", std::to_string(step.digit));
    } else {
        std::vector<std::string> removes;
        for (const LogicSolver::Removal& removal : step.removals) {
            for (int digit = 1; digit <= 9; ++digit) {
                if ((removal.digits & 1U << (digit - 1)) != 0) {
                    removes.push_back(JsonString(CellName(removal.row, removal.column) + "#" + std::to_string(digit)));
                }
            }
        }
        members.Add("removes", Array(removes));
    }
    members.AddString("text", LogicSolver::DescribeStep(step));
    return members.Object();
}

// check's "broken: D twice in UNIT N".
void AddFault(const std::string& verdict, Members& members)
{
    const std::vector<std::string> words = Words(verdict);
    assert(words.size() == 6 && words[0] == "broken:");
    members.AddString("status", "broken");
    members.Add("digit", words[1]);
    members.AddString("unit", words[4]);
    members.Add("index", words[5]);
}

// rate's "LEVEL name=steps ...".
void AddRating(const std::string& verdict, Members& members)
{
    const std::vector<std::string> words = Words(verdict);
    assert(!words.empty());
    members.AddString("level", words[0]);
    Members techniques;
    for (std::size_t k = 1; k < words.size(); ++k) {
        const std::size_t equals = words[k].find('=');
        assert(equals != std::string::npos);
        techniques.Add(words[k].substr(0, equals), words[k].substr(equals + 1));
    }
    members.Add("techniques", techniques.Object());
}

// rate --se's "ER/EP/ED": the three as numbers.
void AddScaleRating(const std::string& verdict, Members& members)
{
    const std::size_t first = verdict.find('/');
    const std::size_t second = verdict.find('/', first + 1);
    assert(first != std::string::npos && second != std::string::npos);
    members.Add("er", verdict.substr(0, first));
    members.Add("ep", verdict.substr(first + 1, second - first - 1));
    members.Add("ed", verdict.substr(second + 1));
}

// True for explain --se's steps and rate --se's rating: they start with a difficulty.
bool OnScale(const std::string& verdict)
{
    return !verdict.empty() && verdict[0] >= '0' && verdict[0] <= '9';
}

// explain --se's lines "D.D technique: text", then the solution when shown.
void AddScaleSteps(const std::string& verdict, Members& members)
{
    std::vector<std::string> steps;
    std::string solution;
    std::size_t start = 0;
    while (start < verdict.size()) {
        std::size_t end = verdict.find('\n', start);
        end = end == std::string::npos ? verdict.size() : end;
        const std::string line = verdict.substr(start, end - start);
        start = end + 1;
        const std::size_t space = line.find(' ');
        const std::size_t colon = line.find(": ");
        if (space == std::string::npos || colon == std::string::npos) {
            solution = line;
            continue;
        }
        Members step;
        step.Add("difficulty", line.substr(0, space));
        step.AddString("technique", line.substr(space + 1, colon - space - 1));
        step.AddString("text", line.substr(colon + 2));
        steps.push_back(step.Object());
    }
    members.Add("steps", Array(steps));
    if (!solution.empty()) {
        members.AddString("solution", solution);
    }
}

// The source of a generated answer, from its details "seed S, LEVEL".
void AddGenerated(const Answer& answer, const BoardLabel& label, Members& members)
{
    const std::vector<std::string> words = Words(answer.details);
    assert(words.size() == 3 && words[0] == "seed" && words[1].back() == ',');
    const std::string seed = words[1].substr(0, words[1].size() - 1);
    members.AddString("source", "seed " + seed + " index " + std::to_string(label.number));
    members.Add("puzzle", Cells(answer.board));
    members.Add("solution", Cells(answer.solution));
    members.Add("index", std::to_string(label.number));
    members.Add("seed", seed);
    members.AddString("level", words[2]);
}

class JsonWriter : public FormWriter {
public:
    explicit JsonWriter(std::string subcommand) : _subcommand(std::move(subcommand)) {}

    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel& label) override
    {
        output << JsonObject(_subcommand, answer, label) << '\n';
        return "";
    }

    std::string Finish(std::ostream&) override { return ""; }

private:
    const std::string _subcommand;
};

}  // namespace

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
    if (subcommand == "generate") {
        AddGenerated(answer, label, members);
        return members.Object();
    }
    members.AddString("source", label.details);
    if (label.problem != nullptr && !label.problem->empty()) {
        members.AddString("error", *label.problem);
        return members.Object();
    }
    if (answer.hasMarks) {
        members.AddString("marks", MarksText(answer.marks));
    }
    if (subcommand == "solve") {
        members.Add("puzzle", Cells(answer.givens));
        if (answer.hasBoard) {
            members.Add("solution", Cells(answer.board));
        } else {
            members.AddString("status", answer.verdict);
        }
    } else if (subcommand == "count") {
        const bool limitReached = answer.verdict.back() == '+';
        members.Add("count", limitReached ? answer.verdict.substr(0, answer.verdict.size() - 1) : answer.verdict);
        members.Add("limit_reached", limitReached ? "true" : "false");
    } else if (subcommand == "check") {
        if (answer.failed) {
            AddFault(answer.verdict, members);
        } else {
            members.AddString("status", answer.verdict);
        }
    } else if (subcommand == "rate") {
        if (answer.failed) {
            members.AddString("status", answer.verdict);
        } else if (OnScale(answer.verdict)) {
            AddScaleRating(answer.verdict, members);
        } else {
            AddRating(answer.verdict, members);
        }
    } else if (subcommand == "explain") {
        if (OnScale(answer.verdict)) {
            AddScaleSteps(answer.verdict, members);
        } else if (!answer.verdict.empty()) {
            members.AddString("status", answer.verdict);
        } else {
            std::vector<std::string> steps;
            for (const LogicSolver::Step& step : answer.steps) {
                steps.push_back(StepObject(step));
            }
            members.Add("steps", Array(steps));
            if (answer.hasBoard) {
                members.Add("solution", Cells(answer.board));
            }
        }
    } else if (subcommand == "canon") {
        members.Add("canonical", Cells(answer.board));
    } else {
        assert(subcommand == "convert" || subcommand == "transform");
        members.Add("puzzle", Cells(answer.board));
        if (HasDigit(answer.solution)) {
            members.Add("solution", Cells(answer.solution));
        }
    }
    return members.Object();
}

std::unique_ptr<FormWriter> MakeJsonWriter(const OutputSettings& settings)
{
    return std::make_unique<JsonWriter>(settings.subcommand);
}

}  // namespace sudoku_tool
