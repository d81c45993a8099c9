#include "step_picture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "rating/hint.h"
#include "sheet_markup.h"
#include "step_picture_marks.h"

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

// A candidate's ring, the lift of a candidate's centre above its baseline,
// and where a cell's digit stands in the cell.
const char* const RING = "6.5";
const double RING_RADIUS = 6.5;
const int LIFT = 4;
const int VALUE_X = CELL / 2;
const int VALUE_Y = 31;

// The standalone document's caption band, a line of its text under the
// board, and the characters a line holds at most.
const int CAPTION_BAND = 28;
const int TEXT_LINE = 16;
const std::size_t TEXT_WIDTH = 52;

const char* const FONTS = "DejaVu Sans, Helvetica, Arial, sans-serif";

const char* const BRANCH_COLOURS[] = {"#e07000", "#8e24aa", "#00897b", "#c2185b", "#6d4c41", "#3949ab"};
const std::size_t BRANCH_COLOUR_COUNT = sizeof BRANCH_COLOURS / sizeof BRANCH_COLOURS[0];

std::string Number(double value)
{
    return std::to_string(std::lround(value));
}

int CellX(rating::Cell c)
{
    return LABELS + rating::ColumnOf(c) * CELL;
}

int CellY(rating::Cell c)
{
    return LABELS + rating::RowOf(c) * CELL;
}

// The centre of candidate d's place within its cell.
int PlaceX(rating::Digit d)
{
    return PLACE / 2 + (d - 1) % 3 * PLACE;
}

int PlaceY(rating::Digit d)
{
    return PLACE / 2 + (d - 1) / 3 * PLACE;
}

struct Point {
    double x;
    double y;
};

// The centre of candidate d's place in cell c, on the board.
Point CandidateCentre(rating::Cell c, rating::Digit d)
{
    return Point{static_cast<double>(CellX(c) + PlaceX(d)), static_cast<double>(CellY(c) + PlaceY(d))};
}

std::string CandidateName(rating::Cell c, rating::Digit d)
{
    return rating::CellName(c) + "#" + std::to_string(d);
}

// " x=\"X\" y=\"Y\"".
std::string At(int x, int y)
{
    return " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"";
}

// A cell's width and height as attributes.
std::string CellSize()
{
    return " width=\"" + std::to_string(CELL) + "\" height=\"" + std::to_string(CELL) + "\"";
}

// " class=\"NAMES\"" for names " a b", nothing for none.
std::string ClassAttribute(const std::string& names)
{
    return names.empty() ? std::string() : " class=\"" + names.substr(1) + "\"";
}

// The band of a fish's lines (a box: its square), under the cells: one path
// of a rectangle a line, so that where two lines cross it is tinted once.
std::string Bands(const std::vector<rating::House>& lines, const char* kind)
{
    if (lines.empty()) {
        return "";
    }
    std::string path;
    for (const rating::House line : lines) {
        int x = LABELS;
        int y = LABELS;
        int width = BOARD;
        int height = BOARD;
        if (line < 9) {
            x += line % 3 * 3 * CELL;
            y += line / 3 * 3 * CELL;
            width = height = 3 * CELL;
        } else if (line < 18) {
            y += (line - 9) * CELL;
            height = CELL;
        } else {
            x += (line - 18) * CELL;
            width = CELL;
        }
        path += "M" + std::to_string(x) + " " + std::to_string(y) + "h" + std::to_string(width) + "v" +
                std::to_string(height) + "h-" + std::to_string(width) + "z";
    }
    return "<path class=\"" + std::string(kind) + "\" d=\"" + path + "\"/>\n";
}

// The class of a cause cell's tint: a fin's, or that of the first set the
// words name that holds it (s1, s2, ... repeating after four), or none.
std::string TintClass(const PictureMarks& marks, rating::Cell c)
{
    if (marks.fins.Contains(c)) {
        return " class=\"fin\"";
    }
    for (std::size_t k = 0; k < marks.sets.size(); ++k) {
        if (marks.sets[k].Contains(c)) {
            return " class=\"s" + std::to_string(k % 4 + 1) + "\"";
        }
    }
    return "";
}

// The tint of each cause cell holding a digit (TintClass), under the
// digits; a cell without a digit holds its own (EmptyCells). Standalone, each
// carries its size; inline, the page's style sheet sizes them.
std::string Tints(const PictureSteps& picture, const PictureMarks& marks, bool standalone)
{
    std::string tints;
    marks.causeCells.ForEach([&](rating::Cell c) {
        if (picture.before->Value(c) != 0) {
            tints += "<rect" + TintClass(marks, c) + At(CellX(c), CellY(c)) +
                     (standalone ? CellSize() : std::string()) + "/>";
        }
    });
    return tints.empty() ? tints : "<g class=\"tints\">" + tints + "</g>\n";
}

// The cells that hold a digit, the givens in one group and those placed since
// in another: each a <text> of its digit. Standalone, each carries its
// position; inline, the page's style sheet places them (PageRules).
std::string Digits(const PictureSteps& picture, const PictureMarks& marks, bool standalone)
{
    std::string groups[2];
    for (int index = 0; index < rating::CELL_COUNT; ++index) {
        const auto c = static_cast<rating::Cell>(index);
        const rating::Digit value = picture.before->Value(c);
        if (value == 0) {
            continue;
        }
        groups[picture.start->Value(c) == value ? 0 : 1] +=
            "<text data-cell=\"" + rating::CellName(c) + "\"" +
            (marks.causeCells.Contains(c) ? " class=\"cause\"" : "") +
            (standalone ? At(CellX(c) + VALUE_X, CellY(c) + VALUE_Y) : std::string()) + ">" + std::to_string(value) +
            "</text>";
    }
    std::string digits;
    const char* const names[2] = {"given", "solved"};
    for (int k = 0; k < 2; ++k) {
        if (!groups[k].empty()) {
            digits += "<g class=\"" + std::string(names[k]) + "\">" + groups[k] + "</g>\n";
        }
    }
    return digits;
}

// The class that places a cell's candidates: "p" and their digits ("p147"),
// so that the page places the k-th by the k-th digit (PageRules).
std::string PlacesClass(rating::Digits digits)
{
    std::string name = "p";
    for (rating::Digit d = 1; d <= 9; ++d) {
        if ((digits & rating::DigitBit(d)) != 0) {
            name += static_cast<char>('0' + d);
        }
    }
    return name;
}

// The cells without a digit, each a group in cell coordinates holding its
// tint when it is a cause, its candidates and the marks of its removed and
// placed ones. Standalone, each carries its position; inline, the page's
// style sheet places cells and candidates (PageRules), which keeps a long
// page small.
std::string EmptyCells(const PictureSteps& picture, const PictureMarks& marks, bool standalone)
{
    const rating::CandidateGrid& grid = *picture.before;
    std::string cells = "<g class=\"empty\">";
    for (int index = 0; index < rating::CELL_COUNT; ++index) {
        const auto c = static_cast<rating::Cell>(index);
        if (grid.Value(c) != 0) {
            continue;
        }
        rating::Digits digits = 0;
        for (rating::Digit d = 1; d <= 9; ++d) {
            digits = static_cast<rating::Digits>(digits | (grid.Has(c, d) ? rating::DigitBit(d) : 0));
        }
        cells += "<g data-cell=\"" + rating::CellName(c) + "\"" +
                 ClassAttribute((digits != 0 ? " " + PlacesClass(digits) : std::string()) +
                                (marks.causeCells.Contains(c) ? " cause" : ""));
        if (standalone) {
            cells += " transform=\"translate(" + std::to_string(CellX(c)) + " " + std::to_string(CellY(c)) + ")\"";
        }
        cells += ">";
        if (marks.causeCells.Contains(c)) {
            cells += "<rect" + TintClass(marks, c) + (standalone ? CellSize() : std::string()) + "/>";
        }
        for (rating::Digit d = 1; d <= 9; ++d) {
            if ((digits & rating::DigitBit(d)) == 0) {
                continue;
            }
            std::string classes;
            if (marks.cause.Contains(c, d)) {
                classes += " cause";
            }
            if (marks.removed.Contains(c, d)) {
                classes += " removed";
            }
            if (marks.placed.Contains(c, d)) {
                classes += " placed";
                cells += "<circle class=\"placed-ring\" cx=\"" + std::to_string(PlaceX(d)) + "\" cy=\"" +
                         std::to_string(PlaceY(d)) + "\"" + (standalone ? std::string(" r=\"") + RING + "\"" : "") +
                         "/>";
            }
            cells += "<text" + ClassAttribute(classes) +
                     (standalone ? At(PlaceX(d), PlaceY(d) + LIFT) : std::string()) + ">" + std::to_string(d) +
                     "</text>";
            if (marks.removed.Contains(c, d)) {
                cells += "<path class=\"strike\" d=\"M" + std::to_string(PlaceX(d) - 5) + " " +
                         std::to_string(PlaceY(d) + 5) + "l10 -10\"/>";
            }
        }
        cells += "</g>";
    }
    return cells + "</g>\n";
}

// True when nodes a and b are two candidates of one grouped node: the same
// digit, the same state and a house in common (no link joins such nodes).
bool OneGroup(const rating::ChainNode& a, const rating::ChainNode& b)
{
    const rating::Geometry& geometry = rating::Geometry::Get();
    return a.digit == b.digit && a.on == b.on && a.cell != b.cell && geometry.peerSet[a.cell].Contains(b.cell);
}

std::string LinkAttributes(const rating::ChainNode& from, const rating::ChainNode& to, rating::LinkKind kind,
                           const char* shape)
{
    return std::string("<path class=\"link ") + (kind == rating::LinkKind::Strong ? "strong" : "weak") + shape +
           "\" data-from=\"" + CandidateName(from.cell, from.digit) + "\" data-to=\"" +
           CandidateName(to.cell, to.digit) + "\"";
}

// The link between two candidates of a grouped node: a band between them,
// no arrow, so that the group reads as one node.
std::string GroupLink(const rating::ChainNode& from, const rating::ChainNode& to, rating::LinkKind kind)
{
    const Point a = CandidateCentre(from.cell, from.digit);
    const Point b = CandidateCentre(to.cell, to.digit);
    return LinkAttributes(from, to, kind, " group") + " d=\"M" + Number(a.x) + " " + Number(a.y) + "L" + Number(b.x) +
           " " + Number(b.y) + "\"/>";
}

// One link from node from to node to, bent to the left of its direction so
// that a link back does not cover it, ending in its branch's arrowhead.
std::string Link(const rating::ChainNode& from, const rating::ChainNode& to, rating::LinkKind kind)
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
        return Point{end.x + ex / distance * RING_RADIUS, end.y + ey / distance * RING_RADIUS};
    };
    const Point start = edge(a, control);
    const Point end = edge(b, control);
    return LinkAttributes(from, to, kind, "") + " d=\"M" + Number(start.x) + " " + Number(start.y) + "Q" +
           Number(control.x) + " " + Number(control.y) + " " + Number(end.x) + " " + Number(end.y) + "\"/>";
}

// Each branch of a chain as a group of its colour: the rings of its nodes
// (filled where the node says the cell holds the digit, open where it does
// not; each candidate and state ringed once, in the first branch that has
// it), then its links, those within a grouped node as bands. A link an
// earlier branch draws is there without a shape, so that where branches
// share their start it shows in the first one's colour and the fork shows.
std::string Chain(const std::vector<rating::ChainBranch>& chain, bool standalone)
{
    std::set<std::tuple<int, int, bool>> ringed;
    std::set<std::tuple<int, int, bool, int, int, bool>> linked;
    std::string drawn = "<g class=\"chain\">\n";
    for (std::size_t b = 0; b < chain.size(); ++b) {
        const rating::ChainBranch& branch = chain[b];
        drawn += "<g class=\"b" + std::to_string(b % BRANCH_COLOUR_COUNT) + "\" data-branch=\"" +
                 std::to_string(b + 1) + "\">\n";
        for (const rating::ChainNode& node : branch.nodes) {
            if (!ringed.insert(std::make_tuple(node.cell, node.digit, node.on)).second) {
                continue;
            }
            const Point centre = CandidateCentre(node.cell, node.digit);
            drawn += std::string("<circle class=\"") + (node.on ? "on" : "off") + "\" cx=\"" + Number(centre.x) +
                     "\" cy=\"" + Number(centre.y) + "\"" + (standalone ? std::string(" r=\"") + RING + "\"" : "") +
                     "/>";
        }
        drawn += "\n";
        for (std::size_t k = 0; k < branch.links.size() && k + 1 < branch.nodes.size(); ++k) {
            const rating::ChainNode& from = branch.nodes[k];
            const rating::ChainNode& to = branch.nodes[k + 1];
            if (!linked.insert(std::make_tuple(from.cell, from.digit, from.on, to.cell, to.digit, to.on)).second) {
                drawn += LinkAttributes(from, to, branch.links[k], " again") + "/>";
            } else {
                drawn += OneGroup(from, to) ? GroupLink(from, to, branch.links[k]) : Link(from, to, branch.links[k]);
            }
        }
        drawn += "\n</g>\n";
    }
    return drawn + "</g>\n";
}

// The numbers of the rows and columns and the lines between cells, drawn by
// their own attributes: a standalone document's, and the page's background.
std::string Frame()
{
    std::string frame =
        std::string("<g font-family=\"") + FONTS + "\" font-size=\"11\" fill=\"#777\" text-anchor=\"middle\">";
    for (int k = 0; k < 9; ++k) {
        frame += "<text" + At(LABELS + k * CELL + CELL / 2, 13) + ">" + std::to_string(k + 1) + "</text>";
        frame += "<text" + At(9, LABELS + k * CELL + CELL / 2 + 4) + ">" + std::to_string(k + 1) + "</text>";
    }
    frame += "</g>";
    std::string thin;
    std::string thick;
    for (int line = 0; line <= 9; ++line) {
        const std::string at = std::to_string(LABELS + line * CELL);
        std::string& path = line % 3 == 0 ? thick : thin;
        path += "M" + at + " " + std::to_string(LABELS) + "v" + std::to_string(BOARD);
        path += "M" + std::to_string(LABELS) + " " + at + "h" + std::to_string(BOARD);
    }
    return frame + "<path fill=\"none\" stroke=\"#aaa\" stroke-width=\"1\" d=\"" + thin +
           "\"/><path fill=\"none\" stroke=\"#000\" stroke-width=\"2.5\" d=\"" + thick + "\"/>";
}

// svg as a CSS url(): a data URI, percent-encoded where markup or CSS needs it.
std::string DataUri(const std::string& svg)
{
    std::string uri = "url(\"data:image/svg+xml,";
    for (const char c : svg) {
        if (c == '%' || c == '#' || c == '<' || c == '>' || c == '"' || c == '&') {
            static const char* const HEX = "0123456789ABCDEF";
            uri += '%';
            uri += HEX[static_cast<unsigned char>(c) >> 4];
            uri += HEX[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + "\")";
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

// What the page's style sheet does for the inline pictures that a standalone
// document's attributes do: the board and its frame as the picture's
// background; where each cell, a cell's digit and each candidate stand; the
// size of tints and rings.
std::string PageRules()
{
    const std::string size = std::to_string(SIZE);
    std::string rules = ".step .picture { background: #fff " +
                        DataUri("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " + size + " " + size + "'>" +
                                Frame() + "</svg>") +
                        " 0 0 / 100% 100% no-repeat; }\n";
    for (int index = 0; index < rating::CELL_COUNT; ++index) {
        const auto c = static_cast<rating::Cell>(index);
        const std::string name = rating::CellName(c);
        rules += ".step g[data-cell=\"" + name + "\"] { transform: translate(" + std::to_string(CellX(c)) + "px, " +
                 std::to_string(CellY(c)) + "px); }\n";
        rules += ".step text[data-cell=\"" + name + "\"] { transform: translate(" + std::to_string(CellX(c) + VALUE_X) +
                 "px, " + std::to_string(CellY(c) + VALUE_Y) + "px); }\n";
    }
    // Each set of candidates a cell may hold: its k-th <text> in the place of its k-th digit.
    for (unsigned digits = 1; digits <= rating::ALL_DIGITS; ++digits) {
        const std::string set = PlacesClass(static_cast<rating::Digits>(digits));
        for (std::size_t k = 1; k < set.size(); ++k) {
            const auto d = static_cast<rating::Digit>(set[k] - '0');
            rules += ".step ." + set + ">text:nth-of-type(" + std::to_string(k) + "){transform:translate(" +
                     std::to_string(PlaceX(d)) + "px," + std::to_string(PlaceY(d) + LIFT) + "px)}\n";
        }
    }
    return rules + ".step .tints rect, .step .empty rect { width: " + std::to_string(CELL) +
           "px; height: " + std::to_string(CELL) + "px; }\n.step .chain circle, .step .placed-ring { r: " + RING +
           "px; }\n";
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

// What the board shows, from the bottom: (standalone) the board, a fish's
// lines, the tints of cause cells, the digits, the candidates and their
// marks, (standalone) the frame, and the chain over them. Inline, the page's
// style sheet draws the board and frame under everything.
std::string Board(const PictureSteps& picture, bool standalone)
{
    const PictureMarks marks = MarksOf(picture);
    std::string board;
    if (standalone) {
        board = "<rect class=\"board\"" + At(LABELS, LABELS) + " width=\"" + std::to_string(BOARD) + "\" height=\"" +
                std::to_string(BOARD) + "\"/>\n";
    }
    board += Bands(marks.baseLines, "base") + Bands(marks.coverLines, "cover") + Tints(picture, marks, standalone) +
             Digits(picture, marks, standalone) + EmptyCells(picture, marks, standalone);
    if (standalone) {
        board += Frame() + "\n";
    }
    if (!marks.chain.empty()) {
        board += Chain(marks.chain, standalone);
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
    return step.technique == Technique::HiddenSingle || step.technique == Technique::NakedSingle ||
           step.technique == Technique::FullHouse;
}

const char* BranchColour(std::size_t branch)
{
    return BRANCH_COLOURS[branch % BRANCH_COLOUR_COUNT];
}

std::string PictureStyle(bool page)
{
    std::string style =
        ".picture .board { fill: #fff; }\n"
        ".picture .base { fill: #4a90e2; fill-opacity: 0.2; }\n"
        ".picture .cover { fill: #f08c2a; fill-opacity: 0.2; }\n"
        ".picture .tints rect, .picture .empty rect { fill: #ffe14d; fill-opacity: 0.5; }\n"
        ".picture .tints rect.fin, .picture .empty rect.fin { fill: #d873c8; fill-opacity: 0.35; }\n"
        ".picture .tints rect.s1, .picture .empty rect.s1 { fill: #ffe14d; fill-opacity: 0.5; }\n"
        ".picture .tints rect.s2, .picture .empty rect.s2 { fill: #5cc86b; fill-opacity: 0.35; }\n"
        ".picture .tints rect.s3, .picture .empty rect.s3 { fill: #4fb3e8; fill-opacity: 0.35; }\n"
        ".picture .tints rect.s4, .picture .empty rect.s4 { fill: #f39a4c; fill-opacity: 0.35; }\n"
        ".picture .given text, .picture .solved text { font-size: 28px; text-anchor: middle; }\n"
        ".picture .given text { fill: #000; font-weight: bold; }\n"
        ".picture .solved text { fill: #2a5db0; }\n"
        ".picture .empty text { font-size: 12px; text-anchor: middle; fill: #6b6b6b; }\n"
        ".picture .empty text.cause { fill: #0b57d0; font-weight: bold; }\n"
        ".picture .empty text.removed { fill: #d01c1c; font-weight: bold; }\n"
        ".picture .empty text.placed { fill: #0a7a2a; font-weight: bold; }\n"
        ".picture .strike { stroke: #d01c1c; stroke-width: 1.6; }\n"
        ".picture .placed-ring { fill: #c9f0cf; stroke: #0a7a2a; stroke-width: 1.2; }\n"
        ".picture .chain circle { stroke-width: 1.4; }\n"
        ".picture .chain .on { fill-opacity: 0.22; }\n"
        ".picture .chain .off { fill: none; }\n"
        ".picture .link { fill: none; stroke-width: 1.6; }\n"
        ".picture .link.weak { stroke-dasharray: 4 3; }\n"
        ".picture .chain .link.group { stroke-width: 9; stroke-opacity: 0.3; stroke-linecap: round; stroke-dasharray: "
        "none;"
        " marker-end: none; }\n";
    for (std::size_t b = 0; b < BRANCH_COLOUR_COUNT; ++b) {
        const std::string name = ".picture .b" + std::to_string(b);
        style += name + std::string(" { stroke: ") + BranchColour(b) + "; }\n";
        style += name + std::string(" .on { fill: ") + BranchColour(b) + "; }\n";
        style += name + " .link { marker-end: url(#arrow" + std::to_string(b) + "); }\n";
    }
    return page ? style + PageRules() : style;
}

std::string PageDefinitions()
{
    return "<svg class=\"picture\" width=\"0\" height=\"0\" style=\"position: absolute\" aria-hidden=\"true\">"
           "<defs>\n" +
           Markers() + "</defs></svg>\n";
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
    std::string document =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"picture\"" + StepAttributes(picture) + " width=\"" + width +
        "\" height=\"" + tall + "\" viewBox=\"0 0 " + width + " " + tall + "\" font-family=\"" + FONTS +
        "\">\n<title>" + EscapeMarkup(caption) + "</title>\n<style>\n" + PictureStyle(false) +
        ".picture .words { font-size: 12px; fill: #000; }\n</style>\n<defs>" + Markers() + "</defs>\n<rect width=\"" +
        width + "\" height=\"" + tall + "\" fill=\"#fff\"/>\n<text x=\"" + std::to_string(LABELS) +
        "\" y=\"19\" font-size=\"15\">" + EscapeMarkup(caption) + "</text>\n<g transform=\"translate(0 " +
        std::to_string(CAPTION_BAND) + ")\">\n" + Board(picture, true) + "</g>\n";
    int y = CAPTION_BAND + SIZE + 12;
    for (const std::string& line : lines) {
        document += "<text class=\"words\"" + At(LABELS, y) + ">" + EscapeMarkup(line) + "</text>\n";
        y += TEXT_LINE;
    }
    return document + "</svg>\n";
}

}  // namespace sudoku_tool
