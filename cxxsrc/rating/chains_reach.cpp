/*
 * Answers which vertices of a directed graph can be reached from which. After Reset, Link adds the
 * edges to one flat array, and Finish closes the gaps, groups the vertices into strongly connected
 * components and computes one bit row per component. Vertices of one component share a row because
 * they reach the same vertices.
 */
#include "rating/chains_reach.h"

namespace rating {
namespace chains {

void Reachability::Reset(int count)
{
    count_ = count;
    edgeStart_.assign(static_cast<std::size_t>(count) + 1, 0);
    edges_.clear();
}

// Edges must arrive grouped by from, in ascending order, since only the end of each vertex's range
// is stored.
void Reachability::Link(int from, int to)
{
    edges_.push_back(to);
    edgeStart_[static_cast<std::size_t>(from) + 1] = static_cast<std::uint32_t>(edges_.size());
}

void Reachability::Finish()
{
    // A vertex without edges starts and ends where the one before it ends.
    for (std::size_t v = 1; v < edgeStart_.size(); ++v) {
        if (edgeStart_[v] < edgeStart_[v - 1]) {
            edgeStart_[v] = edgeStart_[v - 1];
        }
    }
    FindComponents();
    FindRows();
}

// This is Tarjan's algorithm with an explicit stack of frames in place of recursion, so deep
// graphs cannot exhaust the call stack. order_ holds the visit number and low_ the smallest one
// known to be reachable among open vertices.
void Reachability::FindComponents()
{
    const std::size_t count = static_cast<std::size_t>(count_);
    component_.assign(count, -1);
    order_.assign(count, -1);
    low_.assign(count, 0);
    isOpen_.assign(count, 0);
    open_.clear();
    byComponent_.clear();
    componentStart_.clear();
    componentCount_ = 0;
    std::int32_t visited = 0;
    for (std::int32_t root = 0; root < count_; ++root) {
        if (order_[static_cast<std::size_t>(root)] >= 0) {
            continue;
        }
        const auto open = [&](std::int32_t v) {
            order_[static_cast<std::size_t>(v)] = low_[static_cast<std::size_t>(v)] = visited++;
            open_.push_back(v);
            isOpen_[static_cast<std::size_t>(v)] = 1;
            frames_.push_back(Frame{v, edgeStart_[static_cast<std::size_t>(v)]});
        };
        frames_.clear();
        open(root);
        while (!frames_.empty()) {
            Frame& frame = frames_.back();
            const std::size_t v = static_cast<std::size_t>(frame.vertex);
            if (frame.nextEdge < edgeStart_[v + 1]) {
                // The edge index advances before open is called: open may reallocate frames_ and
                // leave the frame reference dangling.
                const std::int32_t next = edges_[frame.nextEdge++];
                const std::size_t n = static_cast<std::size_t>(next);
                if (order_[n] < 0) {
                    open(next);
                } else if (isOpen_[n] != 0 && order_[n] < low_[v]) {
                    low_[v] = order_[n];
                }
                continue;
            }
            frames_.pop_back();
            if (!frames_.empty()) {
                // A finished vertex passes its low value to its parent. If it roots its own
                // component, that value is greater than the parent's and changes nothing.
                std::int32_t& parentLow = low_[static_cast<std::size_t>(frames_.back().vertex)];
                parentLow = low_[v] < parentLow ? low_[v] : parentLow;
            }
            if (low_[v] != order_[v]) {
                continue;
            }
            // v roots a component: the open vertices from v on.
            componentStart_.push_back(static_cast<std::uint32_t>(byComponent_.size()));
            std::int32_t member = 0;
            do {
                member = open_.back();
                open_.pop_back();
                isOpen_[static_cast<std::size_t>(member)] = 0;
                component_[static_cast<std::size_t>(member)] = componentCount_;
                byComponent_.push_back(member);
            } while (static_cast<std::size_t>(member) != v);
            ++componentCount_;
        }
    }
    // The closing entry gives the last component an end, so each range can be read as start to
    // next start.
    componentStart_.push_back(static_cast<std::uint32_t>(byComponent_.size()));
}

void Reachability::FindRows()
{
    // Rounds up to whole words: 100 vertices need 163 / 64 = 2.
    words_ = static_cast<std::size_t>(count_ + 63) / 64;
    rows_.assign(static_cast<std::size_t>(componentCount_) * words_, 0);
    // A component leads only to components completed before it: their rows are done.
    for (int component = 0; component < componentCount_; ++component) {
        std::uint64_t* row = rows_.data() + static_cast<std::size_t>(component) * words_;
        const std::uint32_t end = componentStart_[static_cast<std::size_t>(component) + 1];
        // All members are set before any edge is followed, so edges inside the component are
        // skipped below. A vertex thus counts as reaching itself, even without an edge to itself.
        for (std::uint32_t i = componentStart_[static_cast<std::size_t>(component)]; i < end; ++i) {
            const std::int32_t member = byComponent_[i];
            row[member / 64] |= std::uint64_t{1} << (member % 64);
        }
        for (std::uint32_t i = componentStart_[static_cast<std::size_t>(component)]; i < end; ++i) {
            const std::size_t member = static_cast<std::size_t>(byComponent_[i]);
            for (std::uint32_t e = edgeStart_[member]; e < edgeStart_[member + 1]; ++e) {
                const std::int32_t next = edges_[e];
                // A vertex already in the row is a member or came with a closed row, so what it
                // reaches is covered too.
                if ((row[next / 64] >> (next % 64) & 1U) != 0) {
                    continue;
                }
                // Not yet in the row, so in a component completed before: its row is closed.
                const std::uint64_t* reached = Row(next);
                for (std::size_t w = 0; w < words_; ++w) {
                    row[w] |= reached[w];
                }
            }
        }
    }
}

}  // namespace chains
}  // namespace rating
