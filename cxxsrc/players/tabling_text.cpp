/*
 * Turns routes through a tabling graph into the text, chain and pattern of a step. Describe drives
 * the rest: for each route it appends the text, one chain branch and the candidates, then ends the
 * text with the step's result. A group is one node in the text but separate cells in the chain and
 * the pattern.
 */
#include "players/tabling_text.h"

#include <functional>

#include "players/notation.h"

namespace players {
namespace tabling {

namespace {

std::string CellText(Cell c)
{
    return rating::CellName(c);
}

void ForEachCell(const Graph& graph, Node n, const std::function<void(Cell)>& visit)
{
    if (!IsGroup(n)) {
        visit(NodeCell(n));
        return;
    }
    const Group& group = graph.Groups()[static_cast<std::size_t>(NodeGroup(n))];
    for (int i = 0; i < group.size; ++i) {
        visit(group.members[i]);
    }
}

}  // namespace

std::string NodeText(const Graph& graph, Node n)
{
    std::string text;
    if (IsGroup(n)) {
        const Group& group = graph.Groups()[static_cast<std::size_t>(NodeGroup(n))];
        const bool row = group.line < 9;
        text = row ? "r" + std::to_string(group.line + 1) + "c" : "r";
        for (int i = 0; i < group.size; ++i) {
            const Cell c = group.members[i];
            text += std::to_string((row ? rating::ColumnOf(c) : rating::RowOf(c)) + 1);
        }
        if (!row) {
            text += "c" + std::to_string(group.line - 9 + 1);
        }
    } else {
        text = CellText(NodeCell(n));
    }
    return text + (IsOn(n) ? "=" : "<>") + std::to_string(graph.DigitOf(n));
}

std::string RouteText(const Graph& graph, const Route& route)
{
    std::string text;
    for (const Node n : route) {
        if (!text.empty()) {
            text += " -> ";
        }
        text += NodeText(graph, n);
    }
    return text;
}

// Each cell but the first brings a link from the cell before it, strong when its node is on and
// weak when off. The cells of a group are therefore linked to each other in the same way.
rating::ChainBranch Branch(const Graph& graph, const Route& route)
{
    rating::ChainBranch branch;
    for (const Node n : route) {
        ForEachCell(graph, n, [&](Cell c) {
            if (!branch.nodes.empty()) {
                branch.links.push_back(IsOn(n) ? rating::LinkKind::Strong : rating::LinkKind::Weak);
            }
            branch.nodes.push_back({c, graph.DigitOf(n), IsOn(n)});
        });
    }
    return branch;
}

void AddPattern(const Graph& graph, const Route& route, rating::CandidateSet& pattern)
{
    for (const Node n : route) {
        ForEachCell(graph, n, [&](Cell c) { pattern.Add(c, graph.DigitOf(n)); });
    }
}

// The eliminations or placements must be in the step beforehand; placements are written only when
// there are no eliminations.
void Describe(const Graph& graph, const std::vector<Route>& routes, Step& step)
{
    step.text.clear();
    step.chain.clear();
    step.pattern = rating::CandidateSet();
    for (const Route& route : routes) {
        if (!step.text.empty()) {
            step.text += " ; ";
        }
        step.text += RouteText(graph, route);
        step.chain.push_back(Branch(graph, route));
        AddPattern(graph, route, step.pattern);
    }
    step.text += " => ";
    if (!step.eliminations.empty()) {
        step.text += EliminationsText(step.eliminations);
    } else {
        for (std::size_t i = 0; i < step.placements.size(); ++i) {
            step.text += (i > 0 ? ", " : "") + CellText(step.placements[i].cell) + "=" +
                         std::to_string(step.placements[i].digit);
        }
    }
}

}  // namespace tabling
}  // namespace players
