#include "step_picture.h"

#include <algorithm>
#include <cmath>
#include <regex>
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

// What the picture marks, gathered from its steps.
struct Marks {
    rating::CandidateSet removed;
    rating::CandidateSet placed;
    rating::CandidateSet cause;
    rating::CellSet causeCells;
    // A fish's fins, and its base and cover lines (any house: a Franken or
    // mutant fish's may be boxes).
    rating::CellSet fins;
    std::vector<rating::House> baseLines;
    std::vector<rating::House> coverLines;
};

bool IsFish(Technique technique)
{
    switch (technique) {
        case Technique::XWing:
        case Technique::Swordfish:
        case Technique::Jellyfish:
        case Technique::FinnedXWing:
        case Technique::SashimiXWing:
        case Technique::FinnedSwordfish:
        case Technique::SashimiSwordfish:
        case Technique::FinnedJellyfish:
        case Technique::SashimiJellyfish:
        case Technique::FrankenXWing:
        case Technique::FrankenSwordfish:
        case Technique::FinnedFrankenXWing:
        case Technique::FinnedFrankenSwordfish:
        case Technique::MutantXWing:
        case Technique::MutantSwordfish:
        case Technique::FinnedMutantXWing:
        case Technique::FinnedMutantSwordfish:
            return true;
        default:
            return false;
    }
}

// The house of a unit's letter (r, c or b) and number.
rating::House HouseOf(char kind, char number)
{
    const int index = number - '1';
    return static_cast<rating::House>(kind == 'b' ? index : kind == 'r' ? 9 + index : 18 + index);
}

// The houses of a list of units, "r3,b5" (kind 0), or of numbers after
// "rows"/"columns" (kind 'r' or 'c'), "3,7".
std::vector<rating::House> HousesOf(const std::string& list, char kind)
{
    std::vector<rating::House> houses;
    for (std::size_t at = 0; at < list.size(); at += kind == 0 ? 3 : 2) {
        houses.push_back(kind == 0 ? HouseOf(list[at], list[at + 1]) : HouseOf(kind, list[at]));
    }
    return houses;
}

// The cells of "r1c2,r3c4".
rating::CellSet CellsOf(const std::string& list)
{
    rating::CellSet cells;
    for (std::size_t at = 0; at + 4 <= list.size(); at += 5) {
        cells.Add(static_cast<rating::Cell>((list[at + 1] - '1') * 9 + list[at + 3] - '1'));
    }
    return cells;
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

// A fish's base and cover lines and fins as its words name them: the
// players' "4 in r2,r5,b7 covered by c1,c4,c9 with fin r7c5", the
// community's "7 in rows 3,7 columns 2,9". Words of neither form: the lines
// of the pattern that hold no removal are its base, those across them its
// cover.
void AddFish(const LogicSolver::Step& step, Marks& marks)
{
    static const std::regex players(
        "^\\d in ((?:[rcb]\\d,)*[rcb]\\d) covered by ((?:[rcb]\\d,)*[rcb]\\d)"
        "(?: with fins? ((?:r\\dc\\d,)*r\\dc\\d))?");
    static const std::regex community("^\\d in (rows|columns) ((?:\\d,)*\\d) (rows|columns) ((?:\\d,)*\\d)");
    std::smatch words;
    if (std::regex_search(step.text, words, players)) {
        marks.baseLines = HousesOf(words[1], 0);
        marks.coverLines = HousesOf(words[2], 0);
        marks.fins = CellsOf(words[3]);
        return;
    }
    if (std::regex_search(step.text, words, community)) {
        marks.baseLines = HousesOf(words[2], words.str(1)[0] == 'r' ? 'r' : 'c');
        marks.coverLines = HousesOf(words[4], words.str(3)[0] == 'r' ? 'r' : 'c');
        return;
    }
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
            AddFish(*step, marks);
        }
    }
    return marks;
}

// The bands of a fish's lines (a box: its square), under the cells.
std::string Bands(const std::vector<rating::House>& lines, const char* kind)
{
    std::string bands;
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
        bands += "<rect class=\"" + std::string(kind) + "\"" + At(x, y) + " width=\"" + std::to_string(width) +
                 "\" height=\"" + std::to_string(height) + "\"/>";
    }
    return bands.empty() ? bands : bands + "\n";
}

// The tint of each cause cell holding a digit (a fin's its own), under the
// digits; a cell without a digit holds its own (EmptyCells). Standalone, each
// carries its size; inline, the page's style sheet sizes them.
std::string Tints(const PictureSteps& picture, const Marks& marks, bool standalone)
{
    std::string tints;
    marks.causeCells.ForEach([&](rating::Cell c) {
        if (picture.before->Value(c) != 0) {
            tints += "<rect" + std::string(marks.fins.Contains(c) ? " class=\"fin\"" : "") + At(CellX(c), CellY(c)) +
                     (standalone ? CellSize() : std::string()) + "/>";
        }
    });
    return tints.empty() ? tints : "<g class=\"tints\">" + tints + "</g>\n";
}

// The cells that hold a digit, the givens in one group and those placed since
// in another: each a <text> of its digit. Standalone, each carries its
// position; inline, the page's style sheet places them (PageRules).
std::string Digits(const PictureSteps& picture, const Marks& marks, bool standalone)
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
std::string EmptyCells(const PictureSteps& picture, const Marks& marks, bool standalone)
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
            cells += "<rect" + std::string(marks.fins.Contains(c) ? " class=\"fin\"" : "") +
                     (standalone ? CellSize() : std::string()) + "/>";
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
    return std::string("<path class=\"link ") + (kind == rating::LinkKind::Strong ? "strong" : "weak") +
           "\" data-from=\"" + CandidateName(from.cell, from.digit) + "\" data-to=\"" +
           CandidateName(to.cell, to.digit) + "\" d=\"M" + Number(start.x) + " " + Number(start.y) + "Q" +
           Number(control.x) + " " + Number(control.y) + " " + Number(end.x) + " " + Number(end.y) + "\"/>";
}

// Each branch of a chain as a group of its colour: the rings of its nodes
// (filled where the node says the cell holds the digit, open where it does
// not; each candidate and state ringed once, in the first branch that has
// it), then its links.
std::string Chain(const std::vector<rating::ChainBranch>& chain, bool standalone)
{
    std::set<std::tuple<int, int, bool>> ringed;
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
            drawn += Link(branch.nodes[k], branch.nodes[k + 1], branch.links[k]);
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
    const Marks marks = MarksOf(picture);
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
    if (picture.steps.size() == 1 && !picture.steps.front()->chain.empty()) {
        board += Chain(picture.steps.front()->chain, standalone);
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
        ".picture rect.base { fill: #4a90e2; fill-opacity: 0.2; }\n"
        ".picture rect.cover { fill: #f08c2a; fill-opacity: 0.2; }\n"
        ".picture .tints rect, .picture .empty rect { fill: #ffe14d; fill-opacity: 0.5; }\n"
        ".picture .tints rect.fin, .picture .empty rect.fin { fill: #d873c8; fill-opacity: 0.35; }\n"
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
        ".picture .link.weak { stroke-dasharray: 4 3; }\n";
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
