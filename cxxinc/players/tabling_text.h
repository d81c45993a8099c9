// How the tabling techniques write their steps, and their chains as
// rating::ChainBranch values and patterns.
//
// Notation (one for the whole family):
//   node           r1c2=5 (on), r1c2<>5 (off); a group in a row r1c23=5, in
//                  a column r12c3=5
//   route          nodes joined by " -> ", from the premise on
//   several routes joined by " ; " (a forcing chain's branches, a net's
//                  side routes after its main route)
//   conclusion     " => " then the eliminations as players/notation.h writes
//                  them, "r2c8,r3c8<>4, r5c1<>7", or a placement "r4c4=1"
//
//   r1c2=5 -> r1c7<>5 -> r4c7=5 -> r4c2<>5 -> r1c2<>5 => r1c2<>5
//
// A group node is listed in a ChainBranch as each of its cells in turn, with
// its digit and state; every link into an "on" node is Strong, into an "off"
// node Weak. A pattern holds every candidate of every node.
#ifndef PLAYERS_TABLING_TEXT_H
#define PLAYERS_TABLING_TEXT_H

#include <string>
#include <vector>

#include "players/step.h"
#include "players/tabling_graph.h"
#include "players/tabling_table.h"

namespace players {
namespace tabling {

std::string NodeText(const Graph& graph, Node n);
std::string RouteText(const Graph& graph, const Route& route);
rating::ChainBranch Branch(const Graph& graph, const Route& route);
void AddPattern(const Graph& graph, const Route& route, rating::CandidateSet& pattern);

// Fills step's text (routes, then the conclusion: its eliminations, else its
// placements), chain and pattern from routes.
void Describe(const Graph& graph, const std::vector<Route>& routes, Step& step);

}  // namespace tabling
}  // namespace players

#endif
