#include "step_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>

#include "rating/hint.h"
#include "sheet_markup.h"

namespace sudoku_tool {

namespace {

typedef LogicSolver::Technique Technique;

// The picture's measures, in user units: a cell, a candidate's place (a third
// of a cell), the band of row and column numbers, the margin on the far
// sides, and the board.
const int CELL = 42;
const int PLACE = CELL / 3;
const int LABELS = 18;
const int MARGIN = 6;
const int BOARD = 9 * CELL;
const int SIZE = LABELS + BOARD + MARGIN;
static_assert(CELL % 3 == 0 && PLACE % 2 == 0, "a candidate's place is centred on a whole unit");

// A candidate's ring and the lift of its centre above its baseline.
const double RING = 6.5;
const int LIFT = 4;

// The standalone document's caption band, a line of its text under the
// board, and the characters a line holds at most.
const int CAPTION_BAND = 28;
const int TEXT_LINE = 16;
const std::size_t TEXT_WIDTH = 52;

const char* const BRANCH_COLOURS[] = {"#e07000", "#8e24aa", "#00897b", "#c2185b", "#6d4c41", "#3949ab"};
const std::size_t BRANCH_COLOUR_COUNT = sizeof BRANCH_COLOURS / sizeof BRANCH_COLOURS[0];

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string number = text;
    if (number.size() > 2 && number.compare(number.size() - 2, 2, ".0") == 0) {
        number.resize(number.size() - 2);
    }
    return number == "-0" ? "0" : number;
}

int CellX(rating::Cell c)
{
    return LABELS + rating::ColumnOf(c) * CELL;
}

int CellY(rating::Cell c)
{
    return LABELS + rating::RowOf(c) * CELL;
}

// The centre of candidate d's place in cell c.
struct Point {
    double x;
    double y;
};

Point CandidateCentre(rating::Cell c, rating::Digit d)
{
    const int column = (d - 1) % 3;
    const int row = (d - 1) / 3;
    return Point{CellX(c) + PLACE / 2.0 + column * PLACE, CellY(c) + PLACE / 2.0 + row * PLACE};
}

std::string CellAttribute(rating::Cell c)
{
    return " data-cell=\"" + rating::CellName(c) + "\"";
}

std::string CandidateName(rating::Cell c, rating::Digit d)
{
    return rating::CellName(c) + "#" + std::to_string(d);
}

// What the picture marks, gathered from its steps.
struct Marks {
    rating::CandidateSet removed;
    rating::CandidateSet placed;
    rating::CandidateSet cause;
    rating::CellSet causeCells;
    // A fish's base and cover lines: houses 9-17 rows, 18-26 columns.
    std::vector<rating::House> baseLines;
    std::vector<rating::House> coverLines;
};

bool IsFish(Technique technique)
{
    return technique == Technique::XWing || technique == Technique::Swordfish || technique == Technique::Jellyfish;
}

// The rows (or columns) of cells, as houses.
std::vector<rating::House> LinesOf(const rating::CellSet& cells, bool rows)
{
    std::set<rating::House> lines;
    cells.ForEach([&](rating::Cell c) {
        lines.insert(static_cast<rating::House>(rows ? 9 + rating::RowOf(c) : 18 + rating::ColumnOf(c)));
    });
    return std::vector<rating::House>(lines.begin(), lines.end());
}

// A fish's base lines are the lines of its pattern that hold no removal; the
// cover lines cross them.
void AddFishLines(const LogicSolver::Step& step, Marks& marks)
{
    rating::CellSet patternCells;
    rating::CellSet removedCells;
    step.pattern.ForEach([&](rating::Cell c, rating::Digit) { patternCells.Add(c); });
    step.removes.ForEach([&](rating::Cell c, rating::Digit) { removedCells.Add(c); });
    const std::vector<rating::House> rows = LinesOf(patternCells, true);
    const std::vector<rating::House> removedRows = LinesOf(removedCells, true);
    bool rowsHoldRemoval = false;
    for (const rating::House row : removedRows) {
        rowsHoldRemoval = rowsHoldRemoval || std::find(rows.begin(), rows.end(), row) != rows.end();
    }
    marks.baseLines = LinesOf(patternCells, !rowsHoldRemoval);
    marks.coverLines = LinesOf(patternCells, rowsHoldRemoval);
}

Marks MarksOf(const PictureSteps& picture)
{
    const rating::Geometry& geometry = rating::Geometry::Get();
    Marks marks;
    const bool group = picture.steps.size() > 1;
    for (const LogicSolver::Step* step : picture.steps) {
        step->removes.ForEach([&](rating::Cell c, rating::Digit d) { marks.removed.Add(c, d); });
        step->pattern.ForEach([&](rating::Cell c, rating::Digit d) {
            marks.cause.Add(c, d);
            marks.causeCells.Add(c);
        });
        if (step->Places()) {
            marks.placed.Add(step->cell, step->digit);
        }
        step->guessed.ForEach([&](rating::Cell c) {
            marks.placed.Add(
                c, static_cast<rating::Digit>((*picture.solution)[rating::RowOf(c) + 1][rating::ColumnOf(c) + 1]));
        });
        if (!group && step->house != rating::NO_HOUSE) {
            marks.causeCells = marks.causeCells | geometry.houseSet[step->house];
        }
        if (!group && IsFish(step->technique)) {
            AddFishLines(*step, marks);
        }
    }
    return marks;
}

// The bands of a fish's lines, under the cells (a cause cell's tint covers them).
std::string LineBands(const std::vector<rating::House>& lines, const char* kind)
{
    std::string bands;
    for (const rating::House line : lines) {
        const bool row = line < 18;
        const int offset = LABELS + (row ? line - 9 : line - 18) * CELL;
        bands += "<rect class=\"" + std::string(kind) + "\" x=\"" + std::to_string(row ? LABELS : offset) + "\" y=\"" +
                 std::to_string(row ? offset : LABELS) + "\" width=\"" + std::to_string(row ? BOARD : CELL) +
                 "\" height=\"" + std::to_string(row ? CELL : BOARD) + "\"/>\n";
    }
    return bands;
}

// The numbers of the rows and columns, and the lines between cells.
std::string Frame()
{
    std::string frame = "<g class=\"labels\">";
    for (int k = 0; k < 9; ++k) {
        const std::string middle = std::to_string(LABELS + k * CELL + CELL / 2);
        frame += "<text x=\"" + middle + "\" y=\"13\">" + std::to_string(k + 1) + "</text>";
        frame += "<text x=\"9\" y=\"" + std::to_string(LABELS + k * CELL + CELL / 2 + 4) + "\">" +
                 std::to_string(k + 1) + "</text>";
    }
    frame += "</g>\n";
    std::string thin;
    std::string thick;
    for (int line = 0; line <= 9; ++line) {
        const std::string at = std::to_string(LABELS + line * CELL);
        std::string& path = line % 3 == 0 ? thick : thin;
        path += "M" + at + " " + std::to_string(LABELS) + "v" + std::to_string(BOARD);
        path += "M" + std::to_string(LABELS) + " " + at + "h" + std::to_string(BOARD);
    }
    return frame + "<path class=\"thin\" d=\"" + thin + "\"/>\n<path class=\"thick\" d=\"" + thick + "\"/>\n";
}

// The arrowheads of links, one marker a branch colour.
std::string Markers()
{
    std::string markers;
    for (std::size_t b = 0; b < BRANCH_COLOUR_COUNT; ++b) {
        markers += "<marker id=\"arrow" + std::to_string(b) +
                   "\" viewBox=\"0 0 8 8\" refX=\"7\" refY=\"4\" markerWidth=\"8\" markerHeight=\"8\""
                   " markerUnits=\"userSpaceOnUse\" orient=\"auto\"><path d=\"M0 0.5L8 4L0 7.5Z\" fill=\"" +
                   BranchColour(b) + "\"/></marker>";
    }
    return markers + "\n";
}

// Where the page's style sheet places what the inline pictures leave
// unplaced: each cell, each candidate within its cell, a cell's digit.
std::string PlacementRules()
{
    std::string rules;
    for (int index = 0; index < rating::CELL_COUNT; ++index) {
        const auto c = static_cast<rating::Cell>(index);
        rules += ".picture g[data-cell=\"" + rating::CellName(c) + "\"] { transform: translate(" +
                 std::to_string(CellX(c)) + "px, " + std::to_string(CellY(c)) + "px); }\n";
    }
    for (rating::Digit d = 1; d <= 9; ++d) {
        rules += ".picture .cells text[data-digit=\"" + std::to_string(d) + "\"] { transform: translate(" +
                 std::to_string(PLACE / 2 + (d - 1) % 3 * PLACE) + "px, " +
                 std::to_string(PLACE / 2 + (d - 1) / 3 * PLACE + LIFT) + "px); }\n";
    }
    return rules + ".picture .cells .value { transform: translate(" + std::to_string(CELL / 2) + "px, 31px); }\n" +
           ".picture .cells g > rect { width: " + std::to_string(CELL) + "px; height: " + std::to_string(CELL) +
           "px; }\n";
}

// The centre of candidate d's place within its cell.
Point PlaceCentre(rating::Digit d)
{
    const int column = (d - 1) % 3;
    const int row = (d - 1) / 3;
    return Point{PLACE / 2.0 + column * PLACE, PLACE / 2.0 + row * PLACE};
}

// Each cell as a group in cell coordinates holding its digit or candidates,
// its tint when it is a cause, and the marks of its removed and placed
// candidates. Standalone, each carries its position; inline, the page's
// style sheet places them (PlacementRules), which keeps a long page small.
std::string Cells(const PictureSteps& picture, const Marks& marks, bool standalone)
{
    const rating::CandidateGrid& grid = *picture.before;
    std::string cells = "<g class=\"cells\">\n";
    for (int index = 0; index < rating::CELL_COUNT; ++index) {
        const auto c = static_cast<rating::Cell>(index);
        const rating::Digit value = grid.Value(c);
        std::string classes;
        if (value != 0) {
            classes = picture.start->Value(c) == value ? " given" : " solved";
        }
        if (marks.causeCells.Contains(c)) {
            classes += " cause";
        }
        cells += "<g" + CellAttribute(c);
        if (value != 0) {
            cells += " data-value=\"" + std::to_string(value) + "\"";
        }
        if (!classes.empty()) {
            cells += " class=\"" + classes.substr(1) + "\"";
        }
        if (standalone) {
            cells += " transform=\"translate(" + std::to_string(CellX(c)) + " " + std::to_string(CellY(c)) + ")\"";
        }
        cells += ">";
        if (marks.causeCells.Contains(c)) {
            cells += standalone
                         ? "<rect width=\"" + std::to_string(CELL) + "\" height=\"" + std::to_string(CELL) + "\"/>"
                         : std::string("<rect/>");
        }
        if (value != 0) {
            cells += "<text class=\"value\"" +
                     (standalone ? " x=\"" + std::to_string(CELL / 2) + "\" y=\"31\"" : std::string()) + ">" +
                     std::to_string(value) + "</text>";
        }
        for (rating::Digit d = 1; d <= 9; ++d) {
            if (value != 0 || !grid.Has(c, d)) {
                continue;
            }
            const Point centre = PlaceCentre(d);
            std::string marked;
            if (marks.cause.Contains(c, d)) {
                marked += " cause";
            }
            if (marks.removed.Contains(c, d)) {
                marked += " removed";
            }
            if (marks.placed.Contains(c, d)) {
                marked += " placed";
                cells += "<circle class=\"placed-ring\" cx=\"" + Number(centre.x) + "\" cy=\"" + Number(centre.y) +
                         "\" r=\"" + Number(RING) + "\"/>";
            }
            cells += "<text" + CellAttribute(c) + " data-digit=\"" + std::to_string(d) + "\"";
            if (!marked.empty()) {
                cells += " class=\"" + marked.substr(1) + "\"";
            }
            if (standalone) {
                cells += " x=\"" + Number(centre.x) + "\" y=\"" + Number(centre.y + LIFT) + "\"";
            }
            cells += ">" + std::to_string(d) + "</text>";
            if (marks.removed.Contains(c, d)) {
                cells +=
                    "<path class=\"strike\" d=\"M" + Number(centre.x - 5) + " " + Number(centre.y + 5) + "l10 -10\"/>";
            }
        }
        cells += "</g>\n";
    }
    return cells + "</g>\n";
}

// The rings of a chain's nodes: filled where the node says the cell holds
// the digit, open where it does not. Each candidate and state ringed once.
std::string NodeRings(const std::vector<rating::ChainBranch>& chain)
{
    std::set<std::tuple<int, int, bool>> drawn;
    std::string rings;
    for (std::size_t b = 0; b < chain.size(); ++b) {
        for (const rating::ChainNode& node : chain[b].nodes) {
            if (!drawn.insert(std::make_tuple(node.cell, node.digit, node.on)).second) {
                continue;
            }
            const Point centre = CandidateCentre(node.cell, node.digit);
            rings += std::string("<circle class=\"node ") + (node.on ? "on" : "off") + " b" +
                     std::to_string(b % BRANCH_COLOUR_COUNT) + "\" cx=\"" + Number(centre.x) + "\" cy=\"" +
                     Number(centre.y) + "\" r=\"" + Number(RING) + "\"/>\n";
        }
    }
    return rings;
}

// One link from node from to node to, bent to the left of its direction so
// that a link back does not cover it, ending in its branch's arrowhead.
std::string Link(const rating::ChainNode& from, const rating::ChainNode& to, rating::LinkKind kind, std::size_t branch)
{
    const Point a = CandidateCentre(from.cell, from.digit);
    const Point b = CandidateCentre(to.cell, to.digit);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::max(std::sqrt(dx * dx + dy * dy), 1.0);
    const double bend = std::min(std::max(length * 0.18, 7.0), 28.0);
    const Point control{(a.x + b.x) / 2 + dy / length * bend, (a.y + b.y) / 2 - dx / length * bend};
    // Each end moved to the edge of its ring, along the curve's tangent there.
    const auto edge = [](const Point& end, const Point& toward) {
        const double ex = toward.x - end.x;
        const double ey = toward.y - end.y;
        const double distance = std::max(std::sqrt(ex * ex + ey * ey), 1.0);
        return Point{end.x + ex / distance * RING, end.y + ey / distance * RING};
    };
    const Point start = edge(a, control);
    const Point end = edge(b, control);
    return std::string("<path class=\"link ") + (kind == rating::LinkKind::Strong ? "strong" : "weak") + " b" +
           std::to_string(branch % BRANCH_COLOUR_COUNT) + "\" data-branch=\"" + std::to_string(branch + 1) +
           "\" data-from=\"" + CandidateName(from.cell, from.digit) + "\" data-to=\"" +
           CandidateName(to.cell, to.digit) + "\" d=\"M" + Number(start.x) + " " + Number(start.y) + "Q" +
           Number(control.x) + " " + Number(control.y) + " " + Number(end.x) + " " + Number(end.y) + "\"/>\n";
}

std::string Links(const std::vector<rating::ChainBranch>& chain)
{
    std::string links;
    for (std::size_t b = 0; b < chain.size(); ++b) {
        const rating::ChainBranch& branch = chain[b];
        for (std::size_t k = 0; k < branch.links.size() && k + 1 < branch.nodes.size(); ++k) {
            links += Link(branch.nodes[k], branch.nodes[k + 1], branch.links[k], b);
        }
    }
    return links;
}

// The tool's name of the picture's technique: a group of singles all of one
// technique its name, of both "hidden-single naked-single".
std::string TechniqueNames(const PictureSteps& picture)
{
    std::set<Technique> techniques;
    for (const LogicSolver::Step* step : picture.steps) {
        techniques.insert(step->technique);
    }
    std::string names;
    for (const Technique technique : techniques) {
        names += (names.empty() ? "" : " ") + std::string(LogicSolver::TechniqueName(technique));
    }
    return names;
}

// The picture's attributes: its step or steps and technique.
std::string StepAttributes(const PictureSteps& picture)
{
    std::string attributes = " data-step=\"" + std::to_string(picture.first) + "\"";
    if (picture.steps.size() > 1) {
        attributes += " data-steps=\"" + std::to_string(picture.first) + "-" +
                      std::to_string(picture.first + picture.steps.size() - 1) + "\"";
    }
    return attributes + " data-technique=\"" + TechniqueNames(picture) + "\"";
}

// What the board shows: a fish's lines, the cells with their candidates and
// marks, the frame (inline: the page's), and the chain over them.
std::string Board(const PictureSteps& picture, bool standalone)
{
    const Marks marks = MarksOf(picture);
    std::string board = "<rect class=\"board\" x=\"" + std::to_string(LABELS) + "\" y=\"" + std::to_string(LABELS) +
                        "\" width=\"" + std::to_string(BOARD) + "\" height=\"" + std::to_string(BOARD) + "\"/>\n" +
                        LineBands(marks.baseLines, "base") + LineBands(marks.coverLines, "cover") +
                        Cells(picture, marks, standalone) + (standalone ? Frame() : "<use href=\"#frame\"/>\n");
    if (picture.steps.size() == 1 && !picture.steps.front()->chain.empty()) {
        board += "<g class=\"chain\">\n" + NodeRings(picture.steps.front()->chain) +
                 Links(picture.steps.front()->chain) + "</g>\n";
    }
    return board;
}

// text cut into lines of at most TEXT_WIDTH characters, at spaces where it has them.
std::vector<std::string> Wrapped(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start + TEXT_WIDTH;
        if (end >= text.size()) {
            end = text.size();
        } else {
            const std::size_t space = text.rfind(' ', end);
            end = space != std::string::npos && space > start ? space : end;
        }
        lines.push_back(text.substr(start, end - start));
        start = end;
        while (start < text.size() && text[start] == ' ') {
            ++start;
        }
    }
    return lines;
}

}  // namespace

void ApplyStep(const LogicSolver::Step& step, const Sudoku::Board& solution, rating::CandidateGrid& grid)
{
    step.removes.ForEach([&grid](rating::Cell c, rating::Digit d) { grid.Remove(c, d); });
    if (step.Places()) {
        grid.Place(step.cell, step.digit);
    }
    step.guessed.ForEach([&](rating::Cell c) {
        grid.Place(c, static_cast<rating::Digit>(solution[rating::RowOf(c) + 1][rating::ColumnOf(c) + 1]));
    });
}

bool IsSingle(const LogicSolver::Step& step)
{
    return step.technique == Technique::HiddenSingle || step.technique == Technique::NakedSingle;
}

const char* BranchColour(std::size_t branch)
{
    return BRANCH_COLOURS[branch % BRANCH_COLOUR_COUNT];
}

std::string PictureStyle(bool page)
{
    std::string style =
        ".picture .board { fill: #fff; }\n"
        ".picture .cells rect { fill: #fff1a8; }\n"
        ".picture rect.base { fill: #dce9fb; }\n"
        ".picture rect.cover { fill: #fbe9d4; }\n"
        ".picture .thin { fill: none; stroke: #aaa; stroke-width: 1; }\n"
        ".picture .thick { fill: none; stroke: #000; stroke-width: 2.5; }\n"
        ".picture .labels text { font-size: 11px; fill: #777; text-anchor: middle; }\n"
        ".picture .cells text { font-size: 12px; text-anchor: middle; fill: #6b6b6b; }\n"
        ".picture .cells .value { font-size: 28px; }\n"
        ".picture .cells .given .value { fill: #000; font-weight: bold; }\n"
        ".picture .cells .solved .value { fill: #2a5db0; }\n"
        ".picture .cells text.cause { fill: #0b57d0; font-weight: bold; }\n"
        ".picture .cells text.removed { fill: #d01c1c; font-weight: bold; }\n"
        ".picture .cells text.placed { fill: #0a7a2a; font-weight: bold; }\n"
        ".picture .strike { stroke: #d01c1c; stroke-width: 1.6; }\n"
        ".picture .placed-ring { fill: #c9f0cf; stroke: #0a7a2a; stroke-width: 1.2; }\n"
        ".picture .node { stroke-width: 1.4; }\n"
        ".picture .node.on { fill-opacity: 0.22; }\n"
        ".picture .node.off { fill: none; }\n"
        ".picture .link { fill: none; stroke-width: 1.6; }\n"
        ".picture .link.weak { stroke-dasharray: 4 3; }\n";
    for (std::size_t b = 0; b < BRANCH_COLOUR_COUNT; ++b) {
        const std::string name = ".picture .b" + std::to_string(b);
        style += name;
        style += std::string(" { stroke: ") + BranchColour(b) + "; }\n";
        style += name;
        style += std::string(".on { fill: ") + BranchColour(b) + "; }\n";
        style += name;
        style += ".link { marker-end: url(#arrow" + std::to_string(b) + "); }\n";
    }
    return page ? style + PlacementRules() : style;
}

std::string PageDefinitions()
{
    return "<svg class=\"picture\" width=\"0\" height=\"0\" style=\"position: absolute\" aria-hidden=\"true\">"
           "<defs>\n" +
           Markers() + "<g id=\"frame\">\n" + Frame() + "</g>\n</defs></svg>\n";
}

std::string InlinePicture(const PictureSteps& picture)
{
    const std::string size = std::to_string(SIZE);
    return "<svg class=\"picture\"" + StepAttributes(picture) + " viewBox=\"0 0 " + size + " " + size + "\">\n" +
           Board(picture, false) + "</svg>\n";
}

std::string PictureDocument(const PictureSteps& picture, const std::string& caption)
{
    const std::vector<std::string> lines = Wrapped(picture.text);
    const int height = CAPTION_BAND + SIZE + static_cast<int>(lines.size()) * TEXT_LINE + MARGIN + 4;
    const std::string width = std::to_string(SIZE);
    const std::string tall = std::to_string(height);
    std::string document = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"picture\"" + StepAttributes(picture) +
                           " width=\"" + width + "\" height=\"" + tall + "\" viewBox=\"0 0 " + width + " " + tall +
                           "\" font-family=\"DejaVu Sans, Helvetica, Arial, sans-serif\">\n<title>" +
                           EscapeMarkup(caption) + "</title>\n<style>\n" + PictureStyle(false) +
                           ".picture .words { font-size: 12px; fill: #000; }\n</style>\n<defs>" + Markers() +
                           "</defs>\n<rect width=\"" + width + "\" height=\"" + tall +
                           "\" fill=\"#fff\"/>\n<text x=\"" + std::to_string(LABELS) + "\" y=\"19\" font-size=\"15\">" +
                           EscapeMarkup(caption) + "</text>\n<g transform=\"translate(0 " +
                           std::to_string(CAPTION_BAND) + ")\">\n" + Board(picture, true) + "</g>\n";
    int y = CAPTION_BAND + SIZE + 12;
    for (const std::string& line : lines) {
        document += "<text class=\"words\" x=\"" + std::to_string(LABELS) + "\" y=\"" + std::to_string(y) + "\">" +
                    EscapeMarkup(line) + "</text>\n";
        y += TEXT_LINE;
    }
    return document + "</svg>\n";
}

}  // namespace sudoku_tool
