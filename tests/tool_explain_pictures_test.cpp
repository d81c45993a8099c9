// explain --format html and svg run as a process, each picture read back as
// XML and held against the same path in JSON: the grid before its step, its
// removed, placed and cause candidates, its links, on a puzzle of each
// technique family; the verdicts, --se, --steps and --output-dir.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "candidate_replay.h"
#include "process_runner.h"
#include "scratch_directory.h"
#include "test_support.h"

namespace {

using candidate_replay::CellOf;
using candidate_replay::DigitOf;
using candidate_replay::Replay;
using json = nlohmann::json;
using test_process::ExitStatus;
using test_process::Finished;
using test_support::Lines;

// A puzzle whose path takes a step of the technique named.
struct Family {
    // Searched for as a whole word in the data-technique attribute of the record's pictures, so it
    // must be spelt exactly as the tool writes it.
    const char* technique;
    // The 81 cells row by row, a dot for an empty one. CheckPage adds the line break itself, so
    // the text holds none.
    const char* puzzle;
};

// The order matters: later tests pick puzzles by position, 0 (hidden-single), 7 (x-wing), 16
// (bidirectional-x-cycle) and 19 (forcing-chain). A new entry therefore belongs at the end, or
// those indexes must be changed with it. PLAYERS_FAMILIES is indexed the same way, at 9 and 11.
const std::vector<Family> FAMILIES = {
    {"hidden-single", ".....79.2..61........58.6....2...8.3....7.....5.2.3...6.8..92..3......8......851."},
    {"naked-single", ".2.5....4.3.9..8..6..........7..1...8...4.9.7..93.....3..7.54.9.....2.7.......25."},
    {"pointing", "2...71.....56.....74....9.......48.........538..5..4.....43.57.5....9.....18....6"},
    {"claiming", ".....7.95.....1...86..2.....2..73..85......6...3..49..3.5...41724................"},
    {"direct-pointing", "43..1...6.......7.2.........9123.5........1...8....7.49...52......1..89..6..4..1."},
    {"naked-pair", "......28.86.4....7..5...1..3..8...6..8..34..1...59....9.....3..413.........7...5."},
    {"hidden-pair", "..1.6....75.....623.9..48...........9743.1.....267.......4..7........9.351.7...2."},
    {"x-wing", "...784....5.......2..6.58........6.2.2...17.5.35....9.8..5..........75...9.2....3"},
    {"swordfish", "..8.4....3......676.....5......7...6.5....8.3....28.4.9..1..3.8.8.3.....53.2....1"},
    {"xy-wing", "....28...........6..29.381...5.6.1..1....29.....8....43......45.68.4.......2...9."},
    {"xyz-wing", "....7..8...6...5...2...3.61.1...7..2..8..534.2..9.......2......58...6.3.4...1...."},
    {"unique-rectangle", "..5...1...4...2.6.7....5...........65...7.9......2..4......6.89.7.8....5.842...1."},
    {"unique-loop", ".....26..3..19..2...7...1..91.........8.....42...5..93....24........9.87..93.7..."},
    {"bug", "..43........2........8..419..7..8..25...9.1..9....4..8.6...58...1..2..4....9....5"},
    {"aligned-pair-exclusion", "78.3.......4..8...6.97...1......41....5.8......39...28....5...4.2.....7...78..3.2"},
    {"turbot-fish", "....7...2..1..9.3...73..48..9..27...7.....2.3...61.....28.........8..3....9736..8"},
    {"bidirectional-x-cycle", "...8..4...12........4.293.........3.8..5..9...51...8.........6..4...3..79.36.5..."},
    {"bidirectional-y-cycle", "9..3...46..5....79...4..8.2....8...7....6..9.7.8..9....3.2......1.87.....76..4..5"},
    {"forcing-x-chain", ".......8.4..........6.1...79.4..6.7..5...7.....7...23982.9..6...61.5...8.....2..5"},
    {"forcing-chain", ".97..128...6..874................91.....4..26.8.....5.8...94...3.25.....1...37..."},
    {"nishio-forcing-chain", "..247..58..............1.4.....2...9528.9.4....9...1.........3.3....75..685..2..."},
    {"multiple-forcing-chains", ".834.........7..5...........4.1.8..........27...3.....2.6.5....5.....8........1.."},
    {"dynamic-forcing-chains", "6.2.5.........4.3..........43...8....1....2........7..5..27...........81...6....."},
    {"nested-forcing-chains", "1....6.8..5.1..2....9...1...9..3......45.....6....2..8.4.....6.7....18.....3...7."},
    {"aligned-triple-exclusion", ".237....68...6.59.9.....7......4.97.3.7.96..2.........5..47.........2....8......."},
};

// One puzzle per family of the players' scale's techniques, from the
// players' calibration list: the default path uses it.
const std::vector<Family> PLAYERS_FAMILIES = {
    {"full-house", ".1.....97..............71.3.36...8147.5..1......8.3....735.4.6.26..3...9....2...1"},
    {"locked-pair", "..7.....821.7............3.54....2......2.......9..4764..6....5...15.96...34....."},
    {"skyscraper", "4...1..7....8....46.....2...9..2....5..6....7..7.43.2..657.41.....1....2.1....5.."},
    {"two-string-kite", "..6...3.8..9...64.82.6.........6......258.4..3.5.9..7.1..9..8......7..1...7.....5"},
    {"turbot-fish", ".3....7.52....18.3..1.6....1.....6....76......93...5......8...24..23..8....7.6..."},
    {"empty-rectangle", ".5...984...2..........85.9..1...3..6...6.8...69..4....7.4....39.....1.....8.3..7."},
    {"w-wing", "9.....1.272.4....6...6..83.....5.....6...9.....23...1..7..3.9.4....7..6......4.78"},
    {"remote-pair", "64...5...9..3.......1.....5....6.1......3..4.46...72.....5...2...94....6.56.29.7."},
    {"bug", ".1....6.9.289.57......1......51...9.....8.5.3..9..2.1.........5..7.9..48...5.73.2"},
    {"finned-x-wing", "....5.....2..4..........5689.....8...72.....5..4..2.9.....8..4..4.7132..2.15..9.."},
    {"sashimi-swordfish", "..34....9.5.......6....7.5.2..8..3....8..49...4..2...8..29....4.7..61.........1.."},
    {"finned-franken-swordfish", "..247..58..............1.4.....2...9528.9.4....9...1.........3.3....75..685..2..."},
    {"simple-colors-trap", "........7..2...6...8..1..9....9.1.3.3...8...4.9...5....3..9..4...7...2..6..5....."},
    {"multi-colors-1", ".....4..947...........28.75...67..........137..9........14....2.58...3......52..1"},
    {"x-chain", ".47.8...1............6..7..6....357......5....1..6....28..4.....9.1...4.....2.69."},
    {"xy-chain", "....5.1..84..6.....57.....9.....68....214....1....7..4.........31..9.6...7821.4.."},
    {"continuous-nice-loop", "..17.6..3....9.16.34....7..7..3.1.....8..567...2..4....83.......6.....8.......42."},
    {"discontinuous-nice-loop", "..2..7..491..2..............45.8....2....3.....3..4.5657....2.313....8....4..9.7."},
    {"aic", ".9........3..6..4.4.8.1..........41.7.6..5...9..1.8......876....7..5..368..2..9.."},
    {"grouped-aic", "26..4....9....2.73..3......6....1....8.....9..52.3...11...84.3..953..8......1...."},
    {"grouped-discontinuous-nice-loop",
     "26..4....9....2.73..3......6....1....8.....9..52.3...11...84.3..953..8......1...."},
    {"als-xz", "1......8......913.......5.6..7.4....3....1.5..6.2.....5....89...4..7......26....."},
    {"als-xy-wing", ".....1..7....6..2.8..9..3...954....3..3...4..4......8......7..6.1..2....5..3..9.."},
    {"als-chain", "...7.19..6..5..41......4..21..3.2...56..4.....926.....2.....84...6..7.....8...3.."},
    {"sue-de-coq", "..247..58..............1.4.....2...9528.9.4....9...1.........3.3....75..685..2..."},
    {"uniqueness-test-1", ".1...8..5..45....7....2..3.3..7...4.76....2...98.6.....436.5...1....25.....4...1."},
    {"uniqueness-test-2", "1....6.8...71....66.....15..3.9.....7....184.....2........9.41.5....4..8...8..5.."},
    {"uniqueness-test-3", "249.6...3.3....2..8.......5.....6......2......1..4.82..9.5..7....4.....1.7...3..."},
    {"uniqueness-test-4", "..............184.1...59......63..5.24.9......37......7..8....99.3..2.1.51.....8."},
    {"uniqueness-test-6", "...8.5....98.2.....3....12....2.46..1.478............7...9.6.317.....2.....4...89"},
    {"hidden-rectangle", "....8.5...83..4.7..6.......73.9....59...2...4..5....6..4...51.6.52.1....1....9..."},
    {"avoidable-rectangle-1", "........7...2...6.38....45..5.98......9..532..2...15..94.5.....6..8...42...7..9.."},
    {"forcing-chain-contradiction",
     ".....1..7....6..2.8..9..3...954....3..3...4..4......8......7..6.1..2....5..3..9.."},
    {"forcing-net-contradiction", "...4...8...7..92......3...526...1.....19.....7...2.1..5......4...6..29.....8....3"},
    {"forcing-net-verity", ".2.4...8...7.....3.8.237.1.2.1....9..9....8.4...9......1.8...4.5.8..........6...."},
    {"brute-force", "...4...8...7..92......3...526...1.....19.....7...2.1..5......4...6..29.....8....3"},
};

// Among the hardest known: explain takes minutes over it, so a second's limit stops its path.
const std::string HARDEST = "..8...3...7...9.4.1.......2.6...4......98.......7.6.5.2.......1.9.4...6...3...8..";

// Collects the output instead of letting it through, so that a test can parse out and show err
// when a status is not the expected one.
Finished RunTool(const std::vector<std::string>& arguments)
{
    return test_process::Run(SUDOKU_TOOL_PROGRAM, arguments, "/dev/null", test_process::Output::Collected);
}

// A document parsed as XML; owns it. Empty (null) when the text is not well-formed.
struct XmlDocument {
    // A deleter without state, so that the unique_ptr below releases the tree with xmlFreeDoc, as
    // libxml2 requires, and not with delete.
    struct Free {
        void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
    };
    // NONET keeps the parser from fetching anything over the network. NOERROR and NOWARNING keep
    // it quiet, so malformed text shows only as a null document, which a caller has to test before
    // using it.
    explicit XmlDocument(const std::string& text)
        : document(xmlReadMemory(text.data(), static_cast<int>(text.size()), "output.xml", nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING))
    {
    }
    // The xmlNode pointers that Find returns point into this tree and do not own anything. They
    // are valid only while this object lives, which is why callers keep it in a named variable for
    // as long as they use the nodes.
    std::unique_ptr<xmlDoc, Free> document;
};

// The elements that path (XPath, elements named by local-name()) finds from context, in document order.
std::vector<xmlNode*> Find(xmlDoc* document, xmlNode* context, const std::string& path)
{
    // The context and the result below come from libxml2 and have their own free functions, so
    // each is held with its matching deleter and is released on every way out.
    std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContext*)> xpath(xmlXPathNewContext(document),
                                                                       xmlXPathFreeContext);
    xpath->node = context;
    std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObject*)> found(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.c_str()), xpath.get()), xmlXPathFreeObject);
    std::vector<xmlNode*> nodes;
    // An expression that does not evaluate gives a null object, and a search without a match may
    // give a null node set. Both end as an empty vector, so a caller sees "nothing found" in
    // either case.
    if (found && found->nodesetval != nullptr) {
        for (int k = 0; k < found->nodesetval->nodeNr; ++k) {
            nodes.push_back(found->nodesetval->nodeTab[k]);
        }
    }
    // Freeing the result object releases its table of pointers but not the nodes, which belong to
    // the document, so the copied pointers outlive it.
    return nodes;
}

// A missing attribute and an empty one both read as "". ShowsPath relies on this to tell a picture
// of one step, without data-steps, from a picture of a run.
std::string Attribute(xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value == nullptr ? "" : reinterpret_cast<const char*>(value);
    // xmlGetProp hands out a copy that the caller must release, so the text is copied into the
    // string first. Null is accepted here, as free accepts it.
    xmlFree(value);
    return text;
}

// The text of the node and of everything below it, joined. As in Attribute, the library's copy is
// released after it has been taken over.
std::string Content(xmlNode* node)
{
    xmlChar* value = xmlNodeGetContent(node);
    std::string text = value == nullptr ? "" : reinterpret_cast<const char*>(value);
    xmlFree(value);
    return text;
}

// Compares whole words of the class attribute, so an element of class "links" does not count as
// "link". The XPath searches below get the same effect by padding the attribute and the name with
// spaces.
bool HasClass(xmlNode* node, const std::string& name)
{
    std::istringstream classes(Attribute(node, "class"));
    std::string token;
    while (classes >> token) {
        if (token == name) {
            return true;
        }
    }
    return false;
}

// Cells are numbered 0 to 80 row by row, names count from 1: cell 40 is row 40 / 9 = 4 and column
// 40 % 9 = 4, so "r5c5". A name is always four characters long for such a cell, which ShowsSteps
// uses to cut the cell out of a candidate's name.
std::string CellName(int cell)
{
    return "r" + std::to_string(cell / 9 + 1) + "c" + std::to_string(cell % 9 + 1);
}

// Cell 10 with digit 3 gives "r2c2#3". The digit counts from 1, unlike the cell. Expected and
// drawn candidates are compared as these strings, so both sides must be built in this form.
std::string CandidateName(int cell, int digit)
{
    return CellName(cell) + "#" + std::to_string(digit);
}

// "r1c2=3" and "r1c2<>3" as the candidate "r1c2#3".
std::string NodeCandidate(const std::string& node)
{
    // The sign between cell and digit is dropped, as a picture's link names only the candidate at
    // each end and not whether the cell holds it.
    return CandidateName(CellOf(node), DigitOf(node));
}

// The cells of a house named as JSON names it ("box 2", "row 3", "column 5").
std::set<std::string> HouseCells(const std::string& house)
{
    // The last character, '1' to '9', becomes an index from 0 to 8.
    const int index = house.back() - '1';
    std::set<std::string> cells;
    for (int k = 0; k < 9; ++k) {
        // The first letter alone chooses the kind, and whatever is neither 'r' nor 'c' is taken as
        // a box. For "box 6" the index is 5, so the box starts at row 5 / 3 * 3 = 3 and column 5 %
        // 3 * 3 = 6. With k = 4 the cell is (3 + 1) * 9 + 6 + 1 = 43, which is r5c8.
        const int cell = house[0] == 'r'   ? index * 9 + k
                         : house[0] == 'c' ? k * 9 + index
                                           : (index / 3 * 3 + k / 3) * 9 + index % 3 * 3 + k % 3;
        cells.insert(CellName(cell));
    }
    return cells;
}

// Plays one step on the grid, so that replay becomes the grid before the next step. A step may
// remove candidates, place a digit or do both, and a key it does not have is passed over.
void Apply(const json& step, Replay& replay)
{
    if (step.contains("removes")) {
        for (const std::string name : step["removes"]) {
            // Digit d is bit d - 1 of the cell's mask, so removing a 3 clears bit 2. Clearing a
            // bit that is already clear changes nothing.
            replay.candidates[CellOf(name)] &= ~(1U << (DigitOf(name) - 1));
        }
    }
    if (step.contains("cell")) {
        replay.Place(CellOf(step["cell"]), step["digit"]);
    }
}

std::set<std::string> Joined(const std::set<std::string>& a, const std::set<std::string>& b)
{
    std::set<std::string> joined = a;
    joined.insert(b.begin(), b.end());
    return joined;
}

// Formats a set for a failure message, as in "{ r1c1#2 r3c4#5 }". An empty set becomes "{ }", so
// it can still be seen in the message.
std::string Listed(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) {
        text += " " + name;
    }
    return "{" + text + " }";
}

bool Sees(int a, int b)
{
    return Replay::Peers(a, b);
}

// A candidate of a chain as a picture's link names it, and whether the chain
// says the cell holds the digit.
struct Node {
    int cell;
    int digit;
    // False for the first node of a chain. After that a strong link leads to a node that is on and
    // a weak link to one that is off: if one end of a strong link is false the other is true, and
    // if one end of a weak link is true the other is false.
    bool on;
};

// Checks the links of a step whose answer has no chain, as the picture draws
// them from its words: one branch, each link from where the last one ended,
// the first link strong; nodes (a run of one digit and state is one grouped
// node) joined as the grid before allows: strongly when the two are the
// digit's only places in a house, or a cell's only two candidates; weakly
// when each sees the other, or they share a cell; every removal is of the
// digit at both ends and sees both.
testing::AssertionResult LinksOfTheGrid(const std::vector<xmlNode*>& links, const Replay& before,
                                        const std::set<std::string>& removes, const std::set<std::string>& pattern)
{
    // The chain as the links draw it, one node more than there are links. It is first read into
    // nodes, then gathered into groups, and only then are the joints between neighbouring groups
    // held against the grid.
    std::vector<Node> nodes;
    for (xmlNode* link : links) {
        const std::string from = Attribute(link, "data-from");
        const std::string to = Attribute(link, "data-to");
        // Only the first link adds both of its ends. Each later one adds just its far end, once
        // its near end has proved to be the node added last.
        if (nodes.empty()) {
            if (!HasClass(link, "strong")) {
                return testing::AssertionFailure() << "the chain starts with a weak link at " << from;
            }
            // The chain starts from the assumption that this cell does not hold the digit, which
            // is why its first link has to be strong.
            nodes.push_back(Node{CellOf(from), DigitOf(from), false});
        } else if (from != CandidateName(nodes.back().cell, nodes.back().digit)) {
            return testing::AssertionFailure() << "a link from " << from << " after one to "
                                               << CandidateName(nodes.back().cell, nodes.back().digit);
        }
        nodes.push_back(Node{CellOf(to), DigitOf(to), HasClass(link, "strong")});
    }
    // A node with the digit and state of the one before joins its group. Two strong links in a row
    // with the digit 4, for example, give two nodes that are on, and these stand for "the 4 is in
    // one of these cells". The first group is a single node, since the first link turns off into
    // on.
    std::vector<std::vector<Node>> groups;
    for (const Node& node : nodes) {
        // Each node must be a candidate that the answer lists in its pattern and that is still
        // open in the grid before the step, so a link cannot run through a candidate already
        // removed.
        if (pattern.count(CandidateName(node.cell, node.digit)) == 0 || !before.Has(node.cell, node.digit)) {
            return testing::AssertionFailure() << CandidateName(node.cell, node.digit) << " is not in the pattern";
        }
        if (groups.empty() || groups.back()[0].digit != node.digit || groups.back()[0].on != node.on) {
            groups.emplace_back();
        }
        groups.back().push_back(node);
    }
    // Each group is checked against the one before it, and b's state tells the kind of joint: on
    // means a strong link led there, off a weak one.
    for (std::size_t g = 1; g < groups.size(); ++g) {
        const std::vector<Node>& a = groups[g - 1];
        const std::vector<Node>& b = groups[g];
        const std::string named = CandidateName(a[0].cell, a[0].digit) + " - " + CandidateName(b[0].cell, b[0].digit);
        // Equal states can meet here only when the digits differ, as the same digit and state
        // would have made one group.
        if (a[0].on == b[0].on) {
            return testing::AssertionFailure() << named << " do not alternate";
        }
        // Two digits in one cell. A weak link needs no further test, since a cell holds one digit
        // at most. A strong one needs the cell to be down to these two candidates: for 2 and 7 the
        // mask must be exactly 2 + 64 = 66.
        if (a.size() == 1 && b.size() == 1 && a[0].cell == b[0].cell) {
            const unsigned both = (1U << (a[0].digit - 1)) | (1U << (b[0].digit - 1));
            if (b[0].on && before.candidates[a[0].cell] != both) {
                return testing::AssertionFailure() << named << ": the cell holds more than the two";
            }
            continue;
        }
        // From here on the two groups lie in different cells or have several nodes, and then only
        // a shared digit can link them.
        if (a[0].digit != b[0].digit) {
            return testing::AssertionFailure() << named << ": two digits in two cells";
        }
        // The cells of both groups together, kept in a set so that they are sorted and can be
        // compared with places below.
        std::set<int> cells;
        for (const std::vector<Node>* group : {&a, &b}) {
            for (const Node& node : *group) {
                cells.insert(node.cell);
            }
        }
        bool joined = false;
        // Houses 0 to 8 are rows, 9 to 17 columns and 18 to 26 boxes. The search stops at the
        // first house that joins the groups, so it is enough that one does.
        for (int house = 0; house < 27 && !joined; ++house) {
            std::set<int> places;
            for (int cell = 0; cell < 81; ++cell) {
                // The last case counts boxes from 0, left to right and then down: cell 40 gives 40
                // / 27 * 3 + 40 % 9 / 3 = 3 + 1 = 4, the middle box, which is house 22.
                const bool in = house < 9    ? cell / 9 == house
                                : house < 18 ? cell % 9 == house - 9
                                             : cell / 27 * 3 + cell % 9 / 3 == house - 18;
                if (in && before.Has(cell, a[0].digit)) {
                    places.insert(cell);
                }
            }
            // std::includes needs both ranges in ascending order, which the sets provide.
            const bool holds = std::includes(places.begin(), places.end(), cells.begin(), cells.end());
            // For a strong link the house's places for the digit must be exactly these cells,
            // because one further place would allow both ends to be false. For a weak link it is
            // enough that the house holds them all, whatever other places it has.
            joined = b[0].on ? places == cells : holds;
        }
        for (const Node& x : a) {
            for (const Node& y : b) {
                // Only a weak link is tested further: each cell of one group must see each cell of
                // the other. A strong link keeps the result of the search above.
                joined = joined && (b[0].on || Sees(x.cell, y.cell));
            }
        }
        if (!joined) {
            return testing::AssertionFailure() << named << " is no " << (b[0].on ? "strong" : "weak") << " link";
        }
    }
    // A chain that starts off and ends on says that if the first candidate is false, the last is
    // true. If it ended off it would prove nothing about the candidates that see both ends. No
    // links at all also fail here.
    if (groups.empty() || groups.back()[0].on == false) {
        return testing::AssertionFailure() << "the chain does not end on a digit the cell holds";
    }
    // One of the two ends is true, so a candidate of the same digit that sees both can go. When
    // the end is a group, the removed candidate has to see each of its cells, as any of them may
    // be the one that holds the digit.
    for (const std::string& removed : removes) {
        for (const std::vector<Node>* end : {&groups.front(), &groups.back()}) {
            for (const Node& node : *end) {
                if (DigitOf(removed) != node.digit || !Sees(CellOf(removed), node.cell)) {
                    return testing::AssertionFailure()
                           << removed << " is not seen by " << CandidateName(node.cell, node.digit);
                }
            }
        }
    }
    return testing::AssertionSuccess();
}

// Checks one picture, svg, against the steps it shows and the grid before
// them (the givens those of start): each cell's digit, given or solved, every
// candidate and no other, the removed, placed and cause candidates, the cause
// cells (the pattern's, and a single's house), the technique and the links of
// the chain, branch by branch in order (a step without one: LinksOfTheGrid).
testing::AssertionResult ShowsSteps(xmlDoc* document, xmlNode* svg, const Replay& start, const Replay& before,
                                    const std::vector<json>& steps)
{
    // What the picture should show, collected from all its steps. As these are sets, neither the
    // order of the answer's lists nor a candidate named twice makes a difference.
    std::set<std::string> techniques;
    std::set<std::string> removes;
    std::set<std::string> placements;
    std::set<std::string> pattern;
    std::set<std::string> causeCells;
    for (const json& step : steps) {
        techniques.insert(step["technique"].get<std::string>());
        // The empty array stands in for a step that removes nothing, so the loop is simply not
        // entered.
        for (const std::string name : step.value("removes", json::array())) {
            removes.insert(name);
        }
        if (step.contains("cell")) {
            placements.insert(step["cell"].get<std::string>() + "#" + std::to_string(step["digit"].get<int>()));
        }
        // Read without testing for the key, unlike removes and cell, so each step of an answer has
        // to carry a pattern, even if it is an empty one.
        for (const std::string name : step["pattern"]) {
            pattern.insert(name);
            // The cell's part of the name: "r3c6#5" gives "r3c6".
            causeCells.insert(name.substr(0, 4));
        }
        // Only a picture of one step marks the cells of its house. A picture of a run of singles
        // is expected to mark the pattern's cells alone.
        if (steps.size() == 1 && step.contains("house")) {
            causeCells = Joined(causeCells, HouseCells(step["house"]));
        }
    }
    // The attribute lists names separated by spaces, since a run of singles may use more than one
    // technique. Sets are compared, so their order is free.
    std::istringstream named(Attribute(svg, "data-technique"));
    std::set<std::string> shown;
    for (std::string name; named >> name;) {
        shown.insert(name);
    }
    if (shown != techniques) {
        return testing::AssertionFailure() << "technique " << Listed(shown) << ", expected " << Listed(techniques);
    }

    std::set<std::string> drawn;
    // One set for each entry of marks, in the same order. The array called expected further down
    // must follow that order too, as the three are compared index by index.
    std::set<std::string> marked[3];
    const char* const marks[3] = {"removed", "placed", "cause"};
    std::set<std::string> candidates;
    std::set<std::string> foundCauseCells;
    for (int cell = 0; cell < 81; ++cell) {
        for (int digit = 1; digit <= 9; ++digit) {
            // The candidates come from the replayed grid and not from the answer's step, so a mark
            // left over from an earlier step, or one missing, shows as a difference.
            if (before.Has(cell, digit)) {
                candidates.insert(CandidateName(cell, digit));
            }
        }
        // Each cell must have exactly one element that carries its name, so both a cell left out
        // and a cell drawn twice fail.
        const std::vector<xmlNode*> elements = Find(document, svg, ".//*[@data-cell='" + CellName(cell) + "']");
        if (elements.size() != 1) {
            return testing::AssertionFailure() << elements.size() << " elements of cell " << CellName(cell);
        }
        xmlNode* const element = elements[0];
        // A cell with a digit is itself a text element, while any other element is a container
        // whose text children are the candidates. For the latter, value stays empty instead of
        // joining the candidates' digits into one string.
        const bool holdsDigit = std::string(reinterpret_cast<const char*>(element->name)) == "text";
        const std::string value = holdsDigit ? Content(element) : "";
        const std::string expected = before.values[cell] == 0 ? "" : std::to_string(before.values[cell]);
        if (value != expected) {
            return testing::AssertionFailure() << CellName(cell) << " holds " << value << ", expected " << expected;
        }
        // A digit is given if the starting grid already holds it and solved if a step placed it,
        // which is why start is passed along beside before.
        const std::string kind = start.values[cell] != 0 ? "given" : "solved";
        if (holdsDigit &&
            Find(document, element, "parent::*[contains(concat(' ', @class, ' '), ' " + kind + " ')]").empty()) {
            return testing::AssertionFailure() << CellName(cell) << " is not in the group of the " << kind << " digits";
        }
        if (HasClass(element, "cause")) {
            foundCauseCells.insert(CellName(cell));
        }
        // Only direct children count, so a cell that is a text element adds no candidates here.
        for (xmlNode* text : Find(document, element, "./*[local-name()='text']")) {
            const std::string digit = Content(text);
            // Checked before the name is built, so that a faulty label is reported with its cell
            // and not as a puzzling difference between two long lists.
            if (digit.size() != 1 || digit[0] < '1' || digit[0] > '9') {
                return testing::AssertionFailure() << "a candidate of " << CellName(cell) << " reads " << digit;
            }
            const std::string name = CellName(cell) + "#" + digit;
            drawn.insert(name);
            // The marks do not exclude one another: a single's candidate can be both placed and
            // cause, and it then goes into both sets.
            for (int k = 0; k < 3; ++k) {
                if (HasClass(text, marks[k])) {
                    marked[k].insert(name);
                }
            }
        }
    }
    const std::set<std::string> expected[3] = {removes, placements, pattern};
    if (drawn != candidates) {
        return testing::AssertionFailure() << "candidates " << Listed(drawn) << ", expected " << Listed(candidates);
    }
    for (int k = 0; k < 3; ++k) {
        if (marked[k] != expected[k]) {
            return testing::AssertionFailure()
                   << marks[k] << " " << Listed(marked[k]) << ", expected " << Listed(expected[k]);
        }
    }
    if (foundCauseCells != causeCells) {
        return testing::AssertionFailure()
               << "cause cells " << Listed(foundCauseCells) << ", expected " << Listed(causeCells);
    }

    // The links in document order, which the checks below take as the order of the chain.
    const std::vector<xmlNode*> links = Find(document, svg, ".//*[contains(concat(' ', @class, ' '), ' link ')]");
    // Counts the links used so far and runs on across the branches, as the picture holds all of
    // them in one sequence.
    std::size_t next = 0;
    // A run of several steps has no chain to compare, so it is treated like a step whose answer
    // has none.
    const json chain = steps.size() == 1 ? steps[0].value("chain", json::array()) : json::array();
    // With no chain in the answer the links can be checked only against the grid. With neither
    // chain nor links the loop below is not entered, and the final count of 0 agrees.
    if (chain.empty() && !links.empty()) {
        return LinksOfTheGrid(links, before, removes, pattern);
    }
    for (std::size_t b = 0; b < chain.size(); ++b) {
        const json& branch = chain[b];
        for (std::size_t k = 0; k < branch["links"].size(); ++k, ++next) {
            if (next >= links.size()) {
                return testing::AssertionFailure() << "branch " << b + 1 << " lacks link " << k + 1;
            }
            xmlNode* link = links[next];
            // The ancestor axis counts outwards from the link, so [1] picks the nearest element
            // with a branch number. A link outside any branch gets an empty number, which never
            // equals the expected one.
            const std::vector<xmlNode*> group = Find(document, link, "ancestor::*[@data-branch][1]");
            const std::string number = group.empty() ? "" : Attribute(group[0], "data-branch");
            const std::string kind = branch["links"][k];
            // Link k joins nodes k and k + 1, so a branch has one node more than it has links.
            // Branches are counted from 1 in the picture and from 0 in the answer.
            if (number != std::to_string(b + 1) || Attribute(link, "data-from") != NodeCandidate(branch["nodes"][k]) ||
                Attribute(link, "data-to") != NodeCandidate(branch["nodes"][k + 1]) || !HasClass(link, kind)) {
                return testing::AssertionFailure()
                       << "link " << next + 1 << ": branch " << number << " " << Attribute(link, "data-from") << " -> "
                       << Attribute(link, "data-to") << " " << Attribute(link, "class") << ", expected branch " << b + 1
                       << " " << branch["nodes"][k] << " -> " << branch["nodes"][k + 1] << " " << kind;
            }
        }
    }
    // Links left over after the last branch are an error as well, so the picture cannot draw more
    // than the chain has.
    if (next != links.size()) {
        return testing::AssertionFailure() << links.size() << " links, expected " << next;
    }
    return testing::AssertionSuccess();
}

// The steps that ShowsPath accepts in a picture showing more than one step.
bool IsSingle(const json& step)
{
    return step["technique"] == "hidden-single" || step["technique"] == "naked-single" ||
           step["technique"] == "full-house";
}

// Checks the pictures of one record against its JSON answer: in order, each
// a step or (on a path of more than 20 steps) a run of two or more singles,
// together every step once, each showing what ShowsSteps checks.
testing::AssertionResult ShowsPath(xmlDoc* document, const std::vector<xmlNode*>& pictures, const std::string& puzzle,
                                   const json& answer)
{
    const std::vector<json> steps = answer["steps"];
    // Stays as the puzzle was given, to tell given digits from solved ones, while its copy replay
    // moves on with the steps.
    const Replay start = Replay::Of(puzzle);
    Replay replay = start;
    // The number of steps already shown and applied. A picture has to begin at step next + 1, so
    // no step is skipped or shown twice.
    std::size_t next = 0;
    for (xmlNode* svg : pictures) {
        const std::size_t first = std::stoul(Attribute(svg, "data-step"));
        const std::string range = Attribute(svg, "data-steps");
        // For a range such as "4-9" the part after the dash, 9, is the last step. Without a range
        // the picture shows the single step first.
        const std::size_t last = range.empty() ? first : std::stoul(range.substr(range.find('-') + 1));
        if (first != next + 1 || last < first || last > steps.size() ||
            (!range.empty() && range != std::to_string(first) + "-" + std::to_string(last))) {
            return testing::AssertionFailure()
                   << "picture of steps " << first << "-" << last << " after step " << next << " of " << steps.size();
        }
        // Steps count from 1 and the vector from 0 with an open end, so "4-9" takes the indexes 3
        // to 8. The test above has made sure that the range lies within steps, so it must stay
        // ahead of this line.
        const std::vector<json> shown(steps.begin() + static_cast<std::ptrdiff_t>(first - 1),
                                      steps.begin() + static_cast<std::ptrdiff_t>(last));
        if (shown.size() > 1 && (steps.size() <= 20 || !std::all_of(shown.begin(), shown.end(), IsSingle))) {
            return testing::AssertionFailure() << "steps " << range << " grouped";
        }
        // replay still stands before the first of these steps, as a run of singles is drawn on the
        // grid before the whole run.
        const testing::AssertionResult result = ShowsSteps(document, svg, start, replay, shown);
        if (!result) {
            return testing::AssertionFailure()
                   << "step " << first << " (" << shown[0]["text"] << "): " << result.message();
        }
        // Applied only after the picture has been checked, because a picture shows the grid before
        // its steps and not after them.
        for (const json& step : shown) {
            Apply(step, replay);
        }
        next = last;
    }
    // The pictures ended too early, or there were none although the answer has steps.
    if (next != steps.size()) {
        return testing::AssertionFailure() << "pictures up to step " << next << " of " << steps.size();
    }
    return testing::AssertionSuccess();
}

class ToolExplainPicturesTest : public ScratchDirectoryTest<ToolExplainPicturesTest> {
protected:
    // Runs explain with options in json and in html on puzzles and checks
    // each record's pictures against its answer; returns the page.
    static std::string CheckPage(const std::vector<std::string>& puzzles, const std::vector<std::string>& options,
                                 const std::string& name)
    {
        std::string input;
        for (const std::string& puzzle : puzzles) {
            input += puzzle + "\n";
        }
        // The file name is built from name, so each call within a test uses a name of its own.
        const std::string file = FileWith(name + ".txt", input);
        std::vector<std::string> arguments = {"explain"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        // The file comes last and the format just before it, which the change of format below
        // depends on.
        arguments.insert(arguments.end(), {"--format", "json", file});
        const Finished answers = RunTool(arguments);
        // GoogleTest's ASSERT macros can be used only in functions that return void. This one
        // returns the page, so it uses EXPECT and ADD_FAILURE and leaves by an explicit return.
        EXPECT_EQ(0, ExitStatus(answers)) << answers.err;
        // The second run differs in the format alone. With {"explain", "--se", "--format", "json",
        // file} the size is 5, and index 3 is "json". Equal options give both runs the same path
        // and the same cut by --steps.
        arguments[arguments.size() - 2] = "html";
        const Finished page = RunTool(arguments);
        EXPECT_EQ(0, ExitStatus(page)) << page.err;
        const std::vector<std::string> objects = Lines(answers.out);
        const XmlDocument parsed(page.out);
        EXPECT_TRUE(parsed.document) << "not well-formed";
        // Line k of the JSON output is read as the answer to puzzle k, so the counts must agree
        // before objects is indexed.
        if (!parsed.document || objects.size() != puzzles.size()) {
            ADD_FAILURE() << objects.size() << " answers for " << puzzles.size() << " puzzles";
            return page.out;
        }
        xmlDoc* const document = parsed.document.get();
        // local-name() finds the elements whatever XML namespace the page puts them in. A plain
        // "section" would match only an element without one.
        const std::vector<xmlNode*> records = Find(document, nullptr, "//*[local-name()='section']");
        EXPECT_EQ(puzzles.size(), records.size());
        // Also bounded by records, since a wrong number of sections is reported above without
        // ending the function.
        for (std::size_t k = 0; k < puzzles.size() && k < records.size(); ++k) {
            const std::vector<xmlNode*> pictures = Find(document, records[k], ".//*[local-name()='svg'][@data-step]");
            EXPECT_TRUE(ShowsPath(document, pictures, puzzles[k], json::parse(objects[k]))) << puzzles[k];
        }
        return page.out;
    }
};

// CheckPage compares pictures with answers but does not know which technique a puzzle is there
// for. The second half makes sure that each family's own technique really is drawn, so that a
// puzzle whose path has changed does not pass unnoticed.
TEST_F(ToolExplainPicturesTest, EachFamilysPicturesShowTheGridBeforeAndTheStep)
{
    std::vector<std::string> puzzles;
    puzzles.reserve(FAMILIES.size());
    for (const Family& family : FAMILIES) {
        puzzles.emplace_back(family.puzzle);
    }
    const std::string page = CheckPage(puzzles, {"--se"}, "families");
    // The tree that CheckPage parsed was freed when it returned, so the page is parsed again here.
    const XmlDocument parsed(page);
    ASSERT_TRUE(parsed.document);
    const std::vector<xmlNode*> records = Find(parsed.document.get(), nullptr, "//*[local-name()='section']");
    ASSERT_EQ(FAMILIES.size(), records.size());
    for (std::size_t k = 0; k < FAMILIES.size(); ++k) {
        const std::string technique = FAMILIES[k].technique;
        EXPECT_FALSE(Find(parsed.document.get(), records[k],
                          ".//*[@data-technique][contains(concat(' ', @data-technique, ' '), ' " + technique + " ')]")
                         .empty())
            << technique << " is not drawn for " << FAMILIES[k].puzzle;
    }
}

// The same two checks on the path explain takes without --se, and one more: some techniques have
// to be drawn with links although their answers carry no chain.
TEST_F(ToolExplainPicturesTest, EachPlayersFamilysPicturesShowTheGridBeforeAndTheStep)
{
    std::vector<std::string> puzzles;
    puzzles.reserve(PLAYERS_FAMILIES.size());
    for (const Family& family : PLAYERS_FAMILIES) {
        puzzles.emplace_back(family.puzzle);
    }
    const std::string page = CheckPage(puzzles, {}, "players");
    const XmlDocument parsed(page);
    ASSERT_TRUE(parsed.document);
    const std::vector<xmlNode*> records = Find(parsed.document.get(), nullptr, "//*[local-name()='section']");
    ASSERT_EQ(PLAYERS_FAMILIES.size(), records.size());
    // Steps whose answers carry no chain but whose words name one: the picture draws it.
    const std::set<std::string> linkedByWords = {"skyscraper", "two-string-kite", "empty-rectangle", "w-wing"};
    for (std::size_t k = 0; k < PLAYERS_FAMILIES.size(); ++k) {
        const std::string technique = PLAYERS_FAMILIES[k].technique;
        const std::vector<xmlNode*> drawn =
            Find(parsed.document.get(), records[k],
                 ".//*[@data-technique][contains(concat(' ', @data-technique, ' '), ' " + technique + " ')]");
        EXPECT_FALSE(drawn.empty()) << technique << " is not drawn for " << PLAYERS_FAMILIES[k].puzzle;
        // EXPECT_FALSE does not stop the test, so drawn may be empty here and is tested again
        // before its first element is used.
        if (!drawn.empty() && linkedByWords.count(technique) != 0) {
            // Three is the least for such a pattern: a strong link, a weak one and another strong
            // one. Whether the links are right was checked by LinksOfTheGrid, which runs only when
            // a picture has links, so their absence must be caught here.
            EXPECT_LE(
                3U, Find(parsed.document.get(), drawn[0], ".//*[contains(concat(' ', @class, ' '), ' link ')]").size())
                << technique << " is drawn without its links";
        }
    }
}

// The houses a band of a fish's picture covers, its path a rectangle a house
// ("M18 102h378v42h-378z"): "r3", "c5", "b2".
std::set<std::string> BandHouses(const std::string& path)
{
    std::set<std::string> houses;
    std::istringstream shapes(path);
    char letter = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Each round reads one closed rectangle. In "M18 102h378v42h-378z" the second h overwrites
    // width with -378, the stroke back, hence the std::abs below. The loop ends when the text runs
    // out or no longer fits this form.
    while (shapes >> letter >> x >> y >> letter >> width >> letter >> height >> letter >> width >> letter) {
        // The board begins 18 units in and a cell is 42 wide. In the example y = 102 gives row
        // (102 - 18) / 42 + 1 = 3, and 378 / 42 = 9 cells across make it "r3".
        const int column = (x - 18) / 42 + 1;
        const int row = (y - 18) / 42 + 1;
        const int across = std::abs(width) / 42;
        // The width decides the kind: nine cells are a row, one is a column and any other width is
        // taken as a box. A box that starts at row 4 and column 4 has the number 3 / 3 * 3 + 3 / 3
        // + 1 = 5.
        houses.insert(across == 9   ? "r" + std::to_string(row)
                      : across == 1 ? "c" + std::to_string(column)
                                    : "b" + std::to_string((row - 1) / 3 * 3 + (column - 1) / 3 + 1));
    }
    return houses;
}

// Splits at white space. An empty text gives an empty set, which is how a fish without fins is
// expected.
std::set<std::string> Named(const std::string& names)
{
    std::istringstream words(names);
    std::set<std::string> named;
    for (std::string name; words >> name;) {
        named.insert(name);
    }
    return named;
}

// A fish's picture bands the base and the cover lines its words name, a
// Franken fish's boxes too, and tints its fins' cells apart.
TEST_F(ToolExplainPicturesTest, FishPicturesBandTheirLinesAndTintTheirFins)
{
    struct Fish {
        const char* puzzle;
        // True runs explain with --se, false runs it with its default path.
        bool community;
        const char* technique;
        // Houses as BandHouses writes them, separated by spaces. cover has the same form, while
        // fins lists cells.
        const char* base;
        const char* cover;
        const char* fins;
    };
    const std::vector<Fish> fishes = {
        {FAMILIES[7].puzzle, true, "x-wing", "r3 r7", "c2 c9", ""},
        {PLAYERS_FAMILIES[9].puzzle, false, "finned-x-wing", "r3 r4", "c2 c4", "r3c6"},
        {PLAYERS_FAMILIES[11].puzzle, false, "finned-franken-swordfish", "r1 r4 b5", "c2 c6 c7", "r4c3 r6c4 r6c5"},
    };
    for (const Fish& fish : fishes) {
        const std::string file = FileWith(std::string(fish.technique) + ".txt", std::string(fish.puzzle) + "\n");
        const Finished page = fish.community ? RunTool({"explain", "--se", "--format", "html", file})
                                             : RunTool({"explain", "--format", "html", file});
        const XmlDocument parsed(page.out);
        ASSERT_TRUE(parsed.document) << fish.technique;
        xmlDoc* const document = parsed.document.get();
        // The attribute must equal the name exactly, and the first such picture is the one
        // examined, so base, cover and fins describe the puzzle's first step of that technique.
        const std::vector<xmlNode*> pictures =
            Find(document, nullptr, "//*[local-name()='svg'][@data-technique='" + std::string(fish.technique) + "']");
        ASSERT_FALSE(pictures.empty()) << fish.technique;
        std::set<std::string> lines[2];
        const char* const kinds[2] = {"base", "cover"};
        for (int k = 0; k < 2; ++k) {
            for (xmlNode* band : Find(document, pictures[0], ".//*[@class='" + std::string(kinds[k]) + "']")) {
                const std::set<std::string> houses = BandHouses(Attribute(band, "d"));
                // A kind may be drawn as several bands or as one path with several rectangles.
                // Merging them makes either form compare equal.
                lines[k].insert(houses.begin(), houses.end());
            }
        }
        EXPECT_EQ(Named(fish.base), lines[0]) << fish.technique;
        EXPECT_EQ(Named(fish.cover), lines[1]) << fish.technique;
        std::set<std::string> fins;
        // The tint itself carries no cell name, so it is taken from the parent, the element of the
        // cell.
        for (xmlNode* tint : Find(document, pictures[0], ".//*[@data-cell]/*[local-name()='rect'][@class='fin']")) {
            fins.insert(Attribute(tint->parent, "data-cell"));
        }
        EXPECT_EQ(Named(fish.fins), fins) << fish.technique;
    }
}

TEST_F(ToolExplainPicturesTest, OnTheScaleAndAsAHint)
{
    // A fish, a chain and a forcing chain.
    const std::vector<std::string> puzzles = {FAMILIES[7].puzzle, FAMILIES[16].puzzle, FAMILIES[19].puzzle};
    CheckPage(puzzles, {"--se"}, "scale");
    // At most 20 steps can be shown here, and only a path of more than 20 may be grouped, so no
    // data-steps attribute may appear.
    const std::string hint = CheckPage(puzzles, {"--se", "--steps", "20"}, "hint");
    EXPECT_EQ(std::string::npos, hint.find("data-steps=")) << "a short path is not grouped";
    CheckPage(puzzles, {"--steps", "3"}, "three");
}

TEST_F(ToolExplainPicturesTest, VerdictsStandInPlaceOfAPathAndAfterOneCutShort)
{
    // One record for each outcome: a puzzle that is solved, a line that is no puzzle, a row with
    // two 1s, an empty grid with many solutions, and one that runs into the time limit.
    const std::string file = FileWith(
        "verdicts.txt", std::string(FAMILIES[0].puzzle) + "\nnot a puzzle\n" +
                            "11...............................................................................\n" +
                            std::string(81, '.') + "\n" + HARDEST + "\n");
    const Finished page = RunTool({"explain", "--se", "--max-seconds", "1", "--format", "html", file});
    // Expected although the first record is solved and a page is written for all five.
    EXPECT_EQ(1, ExitStatus(page));
    const XmlDocument parsed(page.out);
    ASSERT_TRUE(parsed.document);
    xmlDoc* const document = parsed.document.get();
    const std::vector<xmlNode*> records = Find(document, nullptr, "//*[local-name()='section']");
    ASSERT_EQ(5U, records.size());
    // In the order of the records. The first entry only keeps the indexes in step, as a solved
    // record's verdict is tested by how it begins.
    const std::vector<std::string> verdicts = {"", "invalid", "no solution", "not unique", "timeout"};
    for (std::size_t k = 0; k < records.size(); ++k) {
        const std::vector<xmlNode*> verdict = Find(document, records[k], ".//*[@class='verdict']");
        const std::size_t pictures = Find(document, records[k], ".//*[local-name()='svg'][@data-step]").size();
        if (k == 0) {
            ASSERT_EQ(1U, verdict.size());
            EXPECT_EQ(0U, Content(verdict[0]).find("solved: ")) << Content(verdict[0]);
            EXPECT_GT(pictures, 0U);
            continue;
        }
        ASSERT_EQ(1U, verdict.size()) << verdicts[k];
        EXPECT_EQ(verdicts[k], Content(verdict[0]));
        // Only the path cut short by the limit shows pictures, those of the steps found before it.
        // The other three verdicts stand alone.
        EXPECT_EQ(k == 4, pictures > 0) << verdicts[k];
    }
}

// The SVG documents, to the output one after another and to files of a
// directory, are well-formed (xmllint) and the pictures of the page.
TEST_F(ToolExplainPicturesTest, SvgDocumentsAreThePagesPicturesNamedByRecordAndStep)
{
    if (test_process::Run("xmllint", {"--version"}, "/dev/null", test_process::Output::Collected).status != 0) {
        GTEST_SKIP() << "xmllint is not installed (Debian: libxml2-utils)";
    }
    const std::string file =
        FileWith("svg.txt", std::string(FAMILIES[7].puzzle) + "\nnot a puzzle\n" + FAMILIES[19].puzzle + "\n");
    const Finished page = RunTool({"explain", "--format", "html", file});
    // Saved so that xmllint can check the page together with the separate documents.
    const std::string pagePath = FileWith("page.html", page.out);
    const Finished stream = RunTool({"explain", "--format", "svg", file});
    const std::string pictures = directory + "/pictures";
    const Finished files = RunTool({"explain", "--format", "svg", "--output-dir", pictures, file});
    EXPECT_EQ(1, ExitStatus(files)) << files.err;
    // With --output-dir the pictures go to files and nothing to the standard output.
    EXPECT_EQ("", files.out);

    // The names the page's pictures give: record, then first step.
    const XmlDocument parsed(page.out);
    ASSERT_TRUE(parsed.document);
    std::vector<std::string> expected;
    const std::vector<xmlNode*> records = Find(parsed.document.get(), nullptr, "//*[local-name()='section']");
    ASSERT_EQ(3U, records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        char record[32];
        std::snprintf(record, sizeof record, "%04zu", k + 1);
        for (xmlNode* svg : Find(parsed.document.get(), records[k], ".//*[local-name()='svg'][@data-step]")) {
            char step[32];
            // Record 1 and step 7 give "0001-007.svg". For a run of singles the number is that of
            // its first step.
            std::snprintf(step, sizeof step, "-%03d.svg", std::stoi(Attribute(svg, "data-step")));
            expected.push_back(record + std::string(step));
        }
    }
    // The record that is no puzzle has no step, so its document is named by the record alone.
    expected.emplace_back("0002.svg");
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> written;
    // Gathers the page, each file and each document of the stream, so that a single run of xmllint
    // at the end covers them all. --noout keeps it from printing the parsed documents.
    std::vector<std::string> arguments = {"--noout", pagePath};
    for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
        written.push_back(entry.path().filename().string());
        arguments.push_back(entry.path().string());
    }
    // A directory is listed in no particular order, so both lists are sorted before they are
    // compared.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(expected, written);

    // The stream holds the same documents, in order.
    std::vector<std::string> documents;
    // Cuts the stream after each "</svg>" and its line break, 7 characters together, so the next
    // document starts right behind them.
    for (std::size_t start = 0, end = 0; (end = stream.out.find("</svg>\n", start)) != std::string::npos;
         start = end + 7) {
        documents.push_back(stream.out.substr(start, end + 7 - start));
    }
    ASSERT_EQ(expected.size(), documents.size());
    for (std::size_t k = 0; k < documents.size(); ++k) {
        // An XML document has a single root element, so the stream as a whole would not be
        // well-formed and each document needs a file of its own.
        const std::string path = FileWith("stream-" + std::to_string(k) + ".svg", documents[k]);
        arguments.push_back(path);
    }
    const Finished lint = test_process::Run("xmllint", arguments, "/dev/null", test_process::Output::Collected);
    EXPECT_EQ(0, ExitStatus(lint)) << lint.err;
    // The error output must be empty too, so a mere warning fails the test even when the status is
    // 0.
    EXPECT_EQ("", lint.err);
}

}  // namespace
