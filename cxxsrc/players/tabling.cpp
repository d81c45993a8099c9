/*
 * Finds one tabling step for a board by building a graph with the kind of links the technique
 * needs and handing it to a search. The loop searches gather every loop found, pick the one that
 * is first in the standard order and have only that one described. The forcing searches get their
 * step straight from the forcing search, and chains differ from nets only in the links of the
 * graph.
 */
#include "players/tabling.h"

#include <algorithm>
#include <memory>

#include "players/tabling_forcing.h"
#include "players/tabling_loops.h"
#include "players/tabling_text.h"

namespace players {

namespace {

using tabling::Found;
using tabling::Graph;
using tabling::Links;

// The index of the first of found after a stable sort in the standard order.
// Only steps with the most eliminations and, of those, the smallest index sum
// can come first (steps alike delete the same candidates).
std::size_t FirstStandard(const std::vector<Found>& found)
{
    std::size_t most = 0;
    for (const Found& f : found) {
        most = std::max(most, f.step.eliminations.size());
    }
    // A negative value marks that no sum has been taken yet.
    long smallest = -1;
    for (const Found& f : found) {
        if (f.step.eliminations.size() == most) {
            const long sum = IndexSum(f.step.eliminations);
            smallest = smallest < 0 ? sum : std::min(smallest, sum);
        }
    }
    std::vector<std::size_t> first;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i].step.eliminations.size() == most && IndexSum(found[i].step.eliminations) == smallest) {
            first.push_back(i);
        }
    }
    std::stable_sort(first.begin(), first.end(), [&found](std::size_t a, std::size_t b) {
        return CompareStandard(found[a].step, found[b].step) < 0;
    });
    // Found must not be empty, or there is no front to read; FindLoopStep returns before calling
    // in that case.
    return first.front();
}

bool FindLoopStep(const Board& board, Links links, Step& step, const Cancellation& cancel)
{
    const auto graph = std::make_unique<Graph>(board, links);
    std::vector<Found> found;
    tabling::FindLoops(*graph, cancel, found);
    if (found.empty()) {
        return false;
    }
    Found& best = found[FirstStandard(found)];
    // Only the step is moved out of best; its route is still needed for the description that
    // follows.
    step = std::move(best.step);
    tabling::Describe(*graph, {best.route}, step);
    return true;
}

}  // namespace

bool FindNiceLoop(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindLoopStep(board, Links::Plain, step, cancel);
}

bool FindGroupedNiceLoop(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindLoopStep(board, Links::Grouped, step, cancel);
}

bool FindForcingChain(const Board& board, Step& step, const Cancellation& cancel)
{
    const auto graph = std::make_unique<Graph>(board, Links::Grouped);
    return tabling::FindForcing(*graph, cancel, step);
}

bool FindForcingNet(const Board& board, Step& step, const Cancellation& cancel)
{
    const auto graph = std::make_unique<Graph>(board, Links::Net);
    return tabling::FindForcing(*graph, cancel, step);
}

}  // namespace players
