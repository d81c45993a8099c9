#include "step_picture_marks.h"

#include <algorithm>
#include <regex>
#include <set>
#include <string>

namespace sudoku_tool {

namespace {

typedef LogicSolver::Technique Technique;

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

// The steps whose words name sets of cells to tell apart.
bool NamesSets(Technique technique)
{
    switch (technique) {
        case Technique::AlsXZ:
        case Technique::AlsXYWing:
        case Technique::AlsChain:
        case Technique::SueDeCoq:
        case Technique::SimpleColorsTrap:
        case Technique::SimpleColorsWrap:
        case Technique::MultiColors1:
        case Technique::MultiColors2:
            return true;
        default:
            return false;
    }
}

rating::Cell CellNamed(const std::string& name)
{
    return static_cast<rating::Cell>((name[1] - '1') * 9 + name[3] - '1');
}

// The cells of "r1c2,r3c4".
rating::CellSet CellsOf(const std::string& list)
{
    rating::CellSet cells;
    for (std::size_t at = 0; at + 4 <= list.size(); at += 5) {
        cells.Add(CellNamed(list.substr(at, 4)));
    }
    return cells;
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
void AddFish(const LogicSolver::Step& step, PictureMarks& marks)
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
        marks.baseLines = HousesOf(words[2], words.str(1)[0]);
        marks.coverLines = HousesOf(words[4], words.str(3)[0]);
        return;
    }
    rating::CellSet patternCells;
    rating::CellSet removedCells;
    step.pattern.ForEach([&](rating::Cell c, rating::Digit) { patternCells.Add(c); });
    step.removes.ForEach([&](rating::Cell c, rating::Digit) { removedCells.Add(c); });
    const std::vector<rating::House> rows = LinesOf(patternCells, true);
    bool rowsHoldRemoval = false;
    for (const rating::House row : LinesOf(removedCells, true)) {
        rowsHoldRemoval = rowsHoldRemoval || std::find(rows.begin(), rows.end(), row) != rows.end();
    }
    marks.baseLines = LinesOf(patternCells, !rowsHoldRemoval);
    marks.coverLines = LinesOf(patternCells, rowsHoldRemoval);
}

// Each list of cells the words name before " => ", in order.
std::vector<rating::CellSet> SetsOf(const std::string& text)
{
    static const std::regex list("(?:r\\dc\\d,)*r\\dc\\d");
    const std::string named = text.substr(0, text.find(" => "));
    std::vector<rating::CellSet> sets;
    for (std::sregex_iterator found(named.begin(), named.end(), list), end; found != end; ++found) {
        sets.push_back(CellsOf(found->str()));
    }
    return sets;
}

// The nodes of a chain, grouped: each group one node of the chain, its
// candidates together (a grouped node has several), the groups alternately
// off and on, the first off.
typedef std::vector<std::vector<rating::ChainNode>> NodeGroups;

// The branch of groups: a link into an on node strong, into an off node weak,
// a group's own candidates joined as the players' grouped chains are.
rating::ChainBranch BranchOf(NodeGroups groups)
{
    rating::ChainBranch branch;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (rating::ChainNode node : groups[g]) {
            node.on = g % 2 == 1;
            if (!branch.nodes.empty()) {
                branch.links.push_back(node.on ? rating::LinkKind::Strong : rating::LinkKind::Weak);
            }
            branch.nodes.push_back(node);
        }
    }
    return branch;
}

rating::ChainNode Node(const std::string& cell, char digit)
{
    return rating::ChainNode{CellNamed(cell), static_cast<rating::Digit>(digit - '0'), false};
}

// The chain the words of a step without one name: a skyscraper's or a
// two-string kite's "6 in A,B (connected by C,E)" is A=C-E=B; a w-wing's
// "1,6 in F,S (connected by 6 in P,Q)" F(1=6)-P=Q-S(6=1); an empty
// rectangle's "6 in b2 (cells) (connected by P,Q)" Q=P, then the box's cells
// in P's line, then its others.
std::vector<rating::ChainBranch> WordsChain(const LogicSolver::Step& step)
{
    static const std::regex pair("^(\\d) in (r\\dc\\d),(r\\dc\\d) \\(connected by (r\\dc\\d),(r\\dc\\d)\\)");
    static const std::regex wing(
        "^(\\d),(\\d) in (r\\dc\\d),(r\\dc\\d) \\(connected by (\\d) in (r\\dc\\d),(r\\dc\\d)\\)");
    static const std::regex rectangle(
        "^(\\d) in b(\\d) \\(((?:r\\dc\\d,)*r\\dc\\d)\\) \\(connected by (r\\dc\\d),(r\\dc\\d)\\)");
    std::smatch words;
    NodeGroups groups;
    if ((step.technique == Technique::Skyscraper || step.technique == Technique::TwoStringKite) &&
        std::regex_search(step.text, words, pair)) {
        const char d = words.str(1)[0];
        groups = {{Node(words[2], d)}, {Node(words[4], d)}, {Node(words[5], d)}, {Node(words[3], d)}};
    } else if (step.technique == Technique::WWing && std::regex_search(step.text, words, wing)) {
        const char x = words.str(5)[0];
        const char y = words.str(1)[0] == x ? words.str(2)[0] : words.str(1)[0];
        groups = {{Node(words[3], y)}, {Node(words[3], x)}, {Node(words[6], x)},
                  {Node(words[7], x)}, {Node(words[4], x)}, {Node(words[4], y)}};
    } else if (step.technique == Technique::EmptyRectangle && std::regex_search(step.text, words, rectangle)) {
        const char d = words.str(1)[0];
        const int box = words.str(2)[0] - '1';
        const rating::Cell start = CellNamed(words[4]);
        // P's line through the box: its row when the box is in its band, else its column.
        const bool byRow = rating::RowOf(start) / 3 == box / 3;
        std::vector<rating::ChainNode> inLine;
        std::vector<rating::ChainNode> others;
        CellsOf(words[3]).ForEach([&](rating::Cell c) {
            const bool shares =
                byRow ? rating::RowOf(c) == rating::RowOf(start) : rating::ColumnOf(c) == rating::ColumnOf(start);
            (shares ? inLine : others).push_back(Node(rating::CellName(c), d));
        });
        groups = {{Node(words[5], d)}, {Node(words[4], d)}, inLine, others};
    }
    return groups.empty() ? std::vector<rating::ChainBranch>() : std::vector<rating::ChainBranch>{BranchOf(groups)};
}

}  // namespace

PictureMarks MarksOf(const PictureSteps& picture)
{
    const rating::Geometry& geometry = rating::Geometry::Get();
    PictureMarks marks;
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
    }
    if (picture.steps.size() != 1) {
        return marks;
    }
    const LogicSolver::Step& step = *picture.steps.front();
    if (step.house != rating::NO_HOUSE) {
        marks.causeCells = marks.causeCells | geometry.houseSet[step.house];
    }
    if (IsFish(step.technique)) {
        AddFish(step, marks);
    }
    if (NamesSets(step.technique)) {
        marks.sets = SetsOf(step.text);
    }
    marks.chain = step.chain.empty() ? WordsChain(step) : step.chain;
    return marks;
}

}  // namespace sudoku_tool
