/*
 * Computes, for each node of a graph, the set of nodes it can reach, as a row of bits. The nodes
 * first get dense numbers and their direct links are packed into one array; a depth-first search
 * then finds the strongly connected components. Nodes of one component reach the same nodes, so
 * one set is kept per component, built from its members and the finished sets of the components it
 * links to. The numbering must come first, since the search works on dense numbers throughout.
 */
#include "players/tabling_closure.h"

#include <algorithm>

namespace players {
namespace tabling {

Closures::Closures(const Graph& graph)
{
    Number(graph);
    Components();
}

void Closures::Number(const Graph& graph)
{
    for (Digit d = 1; d <= 9; ++d) {
        // Candidates are numbered digit by digit, so the numbers of digit d run from
        // digitStart_[d] up to digitStart_[d + 1]; entry 10 closes the range of digit 9.
        digitStart_[d] = candidates_;
        candidates_ += graph.Holding(d).Count();
    }
    digitStart_[10] = candidates_;
    // Rounding up to whole words lets the "off" and "on" halves line up word for word: 130
    // candidates give a stride of 192, so candidate 70 is bit 6 of word 1 when off and bit 6 of
    // word 4 when on.
    stride_ = (candidates_ + 63) / 64 * 64;
    const int groups = static_cast<int>(graph.Groups().size());
    const int total = 2 * stride_ + 2 * groups;
    words_ = std::max(1, (total + 63) / 64);
    dense_.fill(NONE);
    // Numbers between the candidate count and the stride stand for no node and stay NONE, which
    // later loops test for.
    nodes_.assign(static_cast<std::size_t>(total), NONE);
    int k = 0;
    cellOf_.assign(static_cast<std::size_t>(stride_), 0);
    digitOf_.assign(static_cast<std::size_t>(stride_), 0);
    valid_.assign(static_cast<std::size_t>(stride_ / 64), 0);
    for (Digit d = 1; d <= 9; ++d) {
        // This must walk the digits and cells as the counting loop did, or k would not agree with
        // digitStart_.
        graph.Holding(d).ForEach([&](Cell c) {
            cellOf_[static_cast<std::size_t>(k)] = c;
            digitOf_[static_cast<std::size_t>(k)] = d;
            valid_[static_cast<std::size_t>(k / 64)] |= std::uint64_t{1} << (k % 64);
            for (const bool on : {false, true}) {
                const Node n = CandidateNode(c, d, on);
                const int at = (on ? stride_ : 0) + k;
                dense_[n] = static_cast<std::uint16_t>(at);
                nodes_[static_cast<std::size_t>(at)] = n;
            }
            ++k;
        });
    }
    for (int g = 0; g < groups; ++g) {
        for (const bool on : {false, true}) {
            const Node n = GroupNode(g, on);
            // Groups follow both candidate halves, first the "off" ones and then the "on" ones.
            const int at = 2 * stride_ + (on ? groups : 0) + g;
            dense_[n] = static_cast<std::uint16_t>(at);
            nodes_[static_cast<std::size_t>(at)] = n;
        }
    }
    start_.assign(static_cast<std::size_t>(total) + 1, 0);
    targets_.clear();
    for (int i = 0; i < total; ++i) {
        // The links of node i lie in targets_ from start_[i] up to start_[i + 1]. A padding number
        // gets an empty range, and the extra last entry closes the range of the last node.
        start_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(targets_.size());
        const Node n = nodes_[static_cast<std::size_t>(i)];
        if (n == NONE) {
            continue;
        }
        const Node* list = graph.Direct(n);
        for (int j = 0; j < graph.DirectCount(n); ++j) {
            targets_.push_back(dense_[list[j]]);
        }
    }
    start_[static_cast<std::size_t>(total)] = static_cast<std::uint32_t>(targets_.size());
}

void Closures::Components()
{
    const std::size_t total = nodes_.size();
    component_.assign(total, -1);
    // There are at most as many components as nodes, so this size holds every set without growing,
    // and pointers into it stay good.
    sets_.assign(total * static_cast<std::size_t>(words_), 0);
    sizes_.clear();
    // A node without direct list (most "off" nodes) is a component of its own
    // that reaches only itself.
    std::vector<std::uint8_t> sink(total, 0);
    int components = 0;
    for (std::size_t v = 0; v < total; ++v) {
        if (nodes_[v] != NONE && start_[v] == start_[v + 1]) {
            sink[v] = 1;
            component_[v] = components;
            sets_[static_cast<std::size_t>(components) * words_ + v / 64] |= std::uint64_t{1} << (v % 64);
            sizes_.push_back(1);
            ++components;
        }
    }
    std::vector<int> order(total, -1);
    std::vector<int> low(total, 0);
    std::vector<std::uint8_t> onStack(total, 0);
    std::vector<int> stack;
    struct Frame {
        std::size_t node;
        std::uint32_t next;
    };
    std::vector<Frame> calls;
    std::vector<int> seenBy(total, -1);
    int counter = 0;
    // This is Tarjan's algorithm with an explicit stack of frames in place of recursion. A
    // component gets its number after those it reaches, so a higher number can reach a lower one
    // but not the reverse; the forcing search sorts by this.
    for (std::size_t root = 0; root < total; ++root) {
        if (nodes_[root] == NONE || component_[root] >= 0) {
            continue;
        }
        calls.push_back({root, start_[root]});
        order[root] = low[root] = counter++;
        stack.push_back(static_cast<int>(root));
        onStack[root] = 1;
        while (!calls.empty()) {
            Frame& frame = calls.back();
            const std::size_t v = frame.node;
            if (frame.next < start_[v + 1]) {
                const std::size_t w = targets_[frame.next++];
                // The target's component is finished, so it can't affect low; its set is merged in
                // when this node's own component closes.
                if (component_[w] >= 0 && onStack[w] == 0) {
                    continue;
                }
                if (order[w] < 0) {
                    order[w] = low[w] = counter++;
                    stack.push_back(static_cast<int>(w));
                    onStack[w] = 1;
                    // The push may move the frames and leave frame dangling, so next was advanced
                    // before it and the loop starts over after it.
                    calls.push_back({w, start_[w]});
                } else if (onStack[w] != 0) {
                    low[v] = std::min(low[v], order[w]);
                }
                continue;
            }
            calls.pop_back();
            if (!calls.empty()) {
                low[calls.back().node] = std::min(low[calls.back().node], low[v]);
            }
            if (low[v] != order[v]) {
                continue;
            }
            // v roots a component: its members are on the stack down to v;
            // every component it reaches is finished already.
            const int id = components++;
            std::uint64_t* set = sets_.data() + static_cast<std::size_t>(id) * words_;
            const std::size_t top = stack.size();
            std::size_t bottom = top;
            // The members stay on the stack while they are marked. Each must have its component
            // number before the links are followed below, because a link inside the component is
            // recognised by that number.
            do {
                --bottom;
                const int member = stack[bottom];
                onStack[static_cast<std::size_t>(member)] = 0;
                component_[static_cast<std::size_t>(member)] = id;
                set[member / 64] |= std::uint64_t{1} << (member % 64);
            } while (static_cast<std::size_t>(stack[bottom]) != v);
            for (std::size_t m = bottom; m < top; ++m) {
                const std::size_t member = static_cast<std::size_t>(stack[m]);
                for (std::uint32_t e = start_[member]; e < start_[member + 1]; ++e) {
                    const std::size_t target = targets_[e];
                    // A sink reaches only itself, so one bit does the work of merging a whole set.
                    if (sink[target] != 0) {
                        set[target / 64] |= std::uint64_t{1} << (target % 64);
                        continue;
                    }
                    const int other = component_[target];
                    if (other == id || seenBy[static_cast<std::size_t>(other)] == id) {
                        continue;
                    }
                    // The stamp makes each reached component merge once, however many links lead
                    // to it.
                    seenBy[static_cast<std::size_t>(other)] = id;
                    const std::uint64_t* reached = sets_.data() + static_cast<std::size_t>(other) * words_;
                    for (int w = 0; w < words_; ++w) {
                        set[w] |= reached[w];
                    }
                }
            }
            stack.resize(bottom);
            // Only a graph of more nodes than a table holds can have a set too large.
            int size = 0;
            for (int w = 0; w < words_ && total > TABLE_CAPACITY; ++w) {
                size += BitCount(set[w]);
            }
            // When the count was skipped this stores 0, so the value serves to compare with the
            // capacity and is not an exact size.
            sizes_.push_back(size);
        }
    }
}

}  // namespace tabling
}  // namespace players
