// One table of the tabling techniques: a premise and the nodes it implies,
// each with the entry it was reached from.
//
// Building: the premise (entry 0), its direct list (tabling_graph.h) as the
// table's own entries, then the entries in order, each appending its own
// direct list (the list grows while it is walked): a node already present is
// skipped, a new one gets the distance of the entry it came from plus one and
// that entry as its origin. Breadth-first, so every entry has a shortest
// route. An entry added by this expansion is given the new origin when the new
// route is shorter, or as long and from a candidate node where the old one
// came from a group. At most TABLE_CAPACITY entries; later ones are dropped.
// For nets the table's own entries keep the look-ahead's distances, and their
// first reasons as their origins.
//
// A Table owns fixed buffers (about 20 KB, reused by every Build: build one
// per search); it keeps no reference to the graph, which the routes and
// derivations are given again.
#ifndef PLAYERS_TABLING_TABLE_H
#define PLAYERS_TABLING_TABLE_H

#include <cstdint>
#include <vector>

#include "bounded-array"
#include "players/tabling_graph.h"

namespace players {
namespace tabling {

// A route of nodes from a premise, in order.
typedef std::vector<Node> Route;

class Table {
public:
    Table() = default;
    ~Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    Table(Table&&) = delete;
    Table& operator=(Table&&) = delete;

    void Build(const Graph& graph, Node premise);

    Node Premise() const { return node_[0]; }
    int Size() const { return size_; }
    Node At(int i) const { return node_.data()[i]; }
    int Distance(int i) const { return distance_.data()[i]; }
    // The index of n, -1 when the table does not hold it.
    int Find(Node n) const { return stamp_.data()[n] == current_ ? index_.data()[n] : -1; }
    // The cells where d is on, and off.
    const CellSet& On(Digit d) const { return on_[d]; }
    const CellSet& Off(Digit d) const { return off_[d]; }

    // The route from the premise to entry i along the origins.
    void RouteTo(int i, Route& route) const;
    // The derivation of entry i: route from the premise to i through each
    // entry's first reason, and for every entry of it forced by several
    // reasons (a net) a side route from the premise to each further reason
    // (at most MAX_SIDES in all).
    void Derive(const Graph& graph, int i, Route& route, std::vector<Route>& sides) const;
    // The number of nodes of that route, and whether any of its entries is
    // forced by several reasons.
    int RouteLength(const Graph& graph, int i, bool& branches) const;

    static constexpr int MAX_SIDES = 32;

private:
    void Add(Node n, int from, int distance, int source);
    // Appends the direct list of entry j's node from its k-th entry on.
    void ExpandList(const Graph& graph, int j, int k);
    // The same for a candidate "on" node of a chain graph, its cells' part
    // taken as sets: the candidates off the cell and its peers still lack.
    void ExpandCandidateOn(const Graph& graph, int j);
    // Entry n reached again from entry j at the given distance.
    void Reach(int e, int j, int distance, bool fromGroup, int source);
    void DeriveInList(const Graph& graph, Node premise, int position, Route& route, std::vector<Route>& sides) const;

    nurvo::fixed_size_array<TABLE_CAPACITY, Node, 0> node_;
    nurvo::fixed_size_array<TABLE_CAPACITY, std::int16_t, 0> from_;
    nurvo::fixed_size_array<TABLE_CAPACITY, std::uint16_t, 0> distance_;
    // For nets: the entry's position in the direct list it was taken from
    // (the premise's for the table's own entries, its origin's for the others).
    nurvo::fixed_size_array<TABLE_CAPACITY, std::uint16_t, 0> source_;
    int size_ = 0;
    int directEnd_ = 0;
    nurvo::fixed_size_array<NODE_COUNT, std::uint32_t, 0> stamp_;
    nurvo::fixed_size_array<NODE_COUNT, std::uint16_t, 0> index_;
    std::uint32_t current_ = 0;
    nurvo::fixed_size_array<10, CellSet, 0> on_;
    nurvo::fixed_size_array<10, CellSet, 0> off_;
    // The candidate entries added by the expansion and reached from a group
    // node, off and on: the ones a candidate node may take over.
    nurvo::fixed_size_array<10, CellSet, 0> offFromGroup_;
    nurvo::fixed_size_array<10, CellSet, 0> onFromGroup_;
};

}  // namespace tabling
}  // namespace players

#endif
