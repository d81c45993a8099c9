/*
 * Turns the raw chains of one shape into a single solving step. Each public finder passes its
 * shape and kind to a shared search, which builds the chains, gives each a step with its
 * eliminations and length, and ranks the steps with CompareStandard. Text, pattern and drawn chain
 * are made for the winner alone.
 */
#include "players/chains.h"

#include <algorithm>
#include <numeric>

#include "players/chains_builder.h"
#include "players/notation.h"

namespace players {

namespace {

// The chain's eliminations, by digit, then cell.
std::vector<Candidate> Eliminations(const FoundChain& chain)
{
    // Most shapes fill the first slot only; an empty cell set in the second adds nothing.
    std::vector<Candidate> eliminations;
    for (int i = 0; i < 2; ++i) {
        const Digit digit = chain.digits[i];
        chain.cells[i].ForEach([&eliminations, digit](Cell c) { eliminations.push_back(Candidate{c, digit}); });
    }
    return eliminations;
}

std::string ChainText(ChainShape shape, const FoundChain& chain)
{
    std::string text;
    if (shape == ChainShape::XChain || shape == ChainShape::TurbotFish) {
        text = std::to_string(chain.nodes[0].digit) + " ";
        // Link i joins nodes i-1 and i, and odd links are strong, so digit 4 over cells A, B, C, D
        // reads "4 A=B-C=D".
        for (int i = 0; i < chain.nodeCount; ++i) {
            text += (i == 0 ? "" : i % 2 == 1 ? "=" : "-") + rating::CellName(chain.nodes[i].cell);
        }
        return text;
    }
    // In the pair shapes nodes i and i+1 are the two digits of one cell. Chains are reported after
    // an odd number of links, so the node count is even and i+1 exists.
    for (int i = 0; i < chain.nodeCount; i += 2) {
        text += (i == 0 ? "" : "-") + rating::CellName(chain.nodes[i].cell) + "(" +
                std::to_string(chain.nodes[i].digit) + "=" + std::to_string(chain.nodes[i + 1].digit) + ")";
    }
    return text;
}

// Needs step.eliminations filled in already, since the text ends with them.
void Describe(ChainShape shape, const FoundChain& found, Step& step)
{
    step.text = ChainText(shape, found) + " => " + EliminationsText(step.eliminations);
    rating::ChainBranch branch;
    for (int i = 0; i < found.nodeCount; ++i) {
        const Candidate node = found.nodes[i];
        // The chain starts from a digit taken as off, and each link flips the state: a strong link
        // leads to an on node, a weak one to an off node.
        const bool on = i % 2 == 1;
        branch.nodes.push_back(rating::ChainNode{node.cell, node.digit, on});
        if (i > 0) {
            branch.links.push_back(on ? rating::LinkKind::Strong : rating::LinkKind::Weak);
        }
        step.pattern.Add(node.cell, node.digit);
    }
    step.chain.push_back(branch);
}

bool FindBest(const Board& board, ChainShape shape, Kind kind, Step& step, const Cancellation& cancel)
{
    const std::vector<FoundChain> found = BuildChains(board, shape, cancel);
    if (found.empty()) {
        return false;
    }
    std::vector<Step> steps(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        steps[i].kind = kind;
        steps[i].eliminations = Eliminations(found[i]);
        steps[i].chainLength = found[i].nodeCount;
    }
    // Sorting indices instead of steps keeps each step matched with its chain. The sort is stable,
    // so among equals the chain built first wins.
    std::vector<int> order(found.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&steps](int a, int b) { return CompareStandard(steps[a], steps[b]) < 0; });
    step = std::move(steps[order[0]]);
    Describe(shape, found[order[0]], step);
    return true;
}

}  // namespace

bool FindRemotePair(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindBest(board, ChainShape::RemotePair, Kind::RemotePair, step, cancel);
}

bool FindTurbotFish(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindBest(board, ChainShape::TurbotFish, Kind::TurbotFish, step, cancel);
}

bool FindXChain(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindBest(board, ChainShape::XChain, Kind::XChain, step, cancel);
}

bool FindXYChain(const Board& board, Step& step, const Cancellation& cancel)
{
    return FindBest(board, ChainShape::XYChain, Kind::XYChain, step, cancel);
}

}  // namespace players
