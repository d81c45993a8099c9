/*
 * Searches the implication tables for nice loops and alternating inference chains and reports the
 * best-ranked steps. Building a table per premise is avoided where possible: the closures tell
 * which nodes a premise reaches, which is enough to know a step's eliminations but not its route.
 * FindExact first builds the tables for which that does not suffice, FindLeads collects the rest
 * as leads, and Run sorts both by number of eliminations and index sum. Resolve then takes one
 * rank at a time, builds the tables its leads need and checks the routes, until a rank yields a
 * step.
 */
#include "players/tabling_loops.h"

#include "players/tabling_closure.h"

#include <algorithm>
#include <memory>

namespace players {
namespace tabling {

namespace {

const rating::Geometry& Geometry()
{
    return rating::Geometry::Get();
}

// The cells that see every cell of n.
CellSet SeenByAll(const Graph& graph, Node n)
{
    if (!IsGroup(n)) {
        return Geometry().peerSet[NodeCell(n)];
    }
    const Group& group = graph.Groups()[static_cast<std::size_t>(NodeGroup(n))];
    CellSet seen = Geometry().peerSet[group.members[0]];
    for (int i = 1; i < group.size; ++i) {
        seen = seen & Geometry().peerSet[group.members[i]];
    }
    return seen;
}

// A group counts as no cell here, so a link into or out of a group is treated as leaving the cell.
bool SameCell(Node a, Node b)
{
    return !IsGroup(a) && !IsGroup(b) && NodeCell(a) == NodeCell(b);
}

bool HasGroup(const Route& route)
{
    return std::any_of(route.begin(), route.end(), [](Node n) { return IsGroup(n); });
}

void AddDigits(Cell c, Digits digits, std::vector<Candidate>& eliminations)
{
    for (Digits rest = digits; rest != 0; rest &= rest - 1) {
        eliminations.push_back({c, static_cast<Digit>(__builtin_ctz(rest) + 1)});
    }
}

void AddCells(const CellSet& cells, Digit d, std::vector<Candidate>& eliminations)
{
    cells.ForEach([&eliminations, d](Cell c) { eliminations.push_back({c, d}); });
}

// Stands in a lead for an end when the step is already in exact_ and needs no table; Resolve also
// uses it for "no table built yet".
constexpr Node NO_END = 0xFFFF;

// Where a step is found: among the loops of the "on" tables (phase 0), of the
// "off" tables (1) or the AICs (2); its table by the premise's rank (cell,
// then digit); its entry.
struct Place {
    int phase = 0;
    int rank = 0;
    int entry = 0;

    // Compares phase, then rank, then entry, so {0, 50, 9} comes before {1, 2, 3}. This is the
    // order in which going through the tables one by one would meet the steps.
    bool operator<(const Place& other) const
    {
        return phase != other.phase ? phase < other.phase
               : rank != other.rank ? rank < other.rank
                                    : entry < other.entry;
    }
};

// A step known only from the sets, premise reaching end: its number of
// eliminations, and their index sum once asked for (-1 before).
struct Lead {
    Node premise;
    Node end;
    Place place;
    int count;
    long sum;
};

struct Placed {
    Found found;
    Place place;
};

// The search shares table_, route_ and eliminations_ as scratch space between its methods. Make
// copies the last two into a step, so both must belong to that step when it is called.
class LoopSearch {
public:
    LoopSearch(const Graph& graph, std::vector<Found>& found) : graph_(graph), found_(found) {}

    void Run(const Cancellation& cancel)
    {
        closures_ = std::make_unique<Closures>(graph_);
        const rating::CandidateGrid& grid = graph_.Grid();
        for (int c = 0; c < rating::CELL_COUNT; ++c) {
            for (Digits rest = grid.Candidates(static_cast<Cell>(c)); rest != 0; rest &= rest - 1) {
                premises_.push_back(
                    CandidateNode(static_cast<Cell>(c), static_cast<Digit>(__builtin_ctz(rest) + 1), false));
            }
        }
        FindExact(cancel);
        FindLeads(cancel);
        // The steps that come first have the most eliminations, then the
        // smallest index sum; a rank whose leads all fail gives way to the next.
        for (Lead& lead : leads_) {
            // Sums are worked out after the leads are complete and before the exact steps join
            // them, since a lead with NO_END has no premise to derive eliminations from.
            Eliminations(lead.premise, lead.end, lead.place.phase);
            lead.sum = IndexSum(eliminations_);
        }
        for (const Placed& placed : exact_) {
            // Exact steps take part in the ranking through a lead of their own, so a rank made up
            // of them alone still gets its turn.
            leads_.push_back({0, NO_END, placed.place, static_cast<int>(placed.found.step.eliminations.size()),
                              IndexSum(placed.found.step.eliminations)});
        }
        std::sort(leads_.begin(), leads_.end(), [](const Lead& a, const Lead& b) {
            return a.count != b.count ? a.count > b.count : a.sum != b.sum ? a.sum < b.sum : a.place < b.place;
        });
        for (std::size_t first = 0; first < leads_.size() && found_.empty();) {
            std::size_t end = first;
            // A rank is the run of leads equal in both count and sum. They are resolved together
            // because the choice between them depends on place and chain length, known only from
            // the tables.
            while (end < leads_.size() && leads_[end].count == leads_[first].count &&
                   leads_[end].sum == leads_[first].sum) {
                ++end;
            }
            Resolve(first, end);
            first = end;
        }
    }

private:
    // A table cut by the capacity, or an "off" table closing on another digit
    // of its cell (a continuous loop, whose eliminations follow its route):
    // its loops (and a cut table's AICs) are found on the table itself.
    void FindExact(const Cancellation& cancel)
    {
        for (int phase = 0; phase < 2; ++phase) {
            for (int rank = 0; rank < static_cast<int>(premises_.size()); ++rank) {
                const Node premise = Premise(rank, phase == 0);
                const bool cut = Cut(premise);
                if (!cut && (phase == 0 || !ClosesOnOtherDigit(premise))) {
                    continue;
                }
                table_->Build(graph_, premise);
                CheckLoops(phase, rank);
                // The AICs of an uncut table are left to FindAicLeads, even if its loops were
                // searched here, so that they are not found twice.
                if (cut && phase == 1) {
                    CheckAics(rank);
                }
                cancel.Check();
            }
        }
    }

    Node Premise(int rank, bool on) const
    {
        const Node off = premises_[static_cast<std::size_t>(rank)];
        return on ? Opposite(off) : off;
    }

    bool Cut(Node premise) const { return closures_->SizeOf(premise) > TABLE_CAPACITY; }

    bool ClosesOnOtherDigit(Node premise) const
    {
        const Cell s = NodeCell(premise);
        const Digits candidates = graph_.Grid().Candidates(s);
        // With two candidates, taking one off turns the other on directly. That is a single link,
        // and CheckLoops ignores entries at distance 2 or less.
        if (BitCount(candidates) == 2) {
            return false;
        }
        for (Digits rest = static_cast<Digits>(candidates & ~rating::DigitBit(NodeDigit(premise))); rest != 0;
             rest &= rest - 1) {
            if (closures_->Reaches(premise, CandidateNode(s, static_cast<Digit>(__builtin_ctz(rest) + 1), true))) {
                return true;
            }
        }
        return false;
    }

    void Eliminations(Node premise, Node end, int phase)
    {
        if (phase < 2) {
            DiscontinuousEliminations(premise, end);
        } else {
            AicEliminations(premise, end);
        }
    }

    // The eliminations of a discontinuous loop from premise closing on end.
    void DiscontinuousEliminations(Node premise, Node end)
    {
        eliminations_.clear();
        const Cell s = NodeCell(premise);
        const Digit d = NodeDigit(premise);
        // If d being on leads to d off or to another digit on, d is false. If d being off leads
        // back to d on, d is true and the cell's other digits go. If it leads to another digit
        // off, that digit is false whether d is on or off.
        if (IsOn(premise)) {
            eliminations_.push_back({s, d});
        } else if (IsOn(end)) {
            AddDigits(s, static_cast<Digits>(graph_.Grid().Candidates(s) & ~rating::DigitBit(d)), eliminations_);
        } else {
            eliminations_.push_back({s, NodeDigit(end)});
        }
    }

    // Every loop and AIC the sets show on the tables not found exactly.
    void FindLeads(const Cancellation& cancel)
    {
        for (int phase = 0; phase < 2; ++phase) {
            for (int rank = 0; rank < static_cast<int>(premises_.size()); ++rank) {
                const Node premise = Premise(rank, phase == 0);
                // These premises must match the ones FindExact took, or a loop would be missed or
                // reported from both sides.
                if (Cut(premise) || (phase == 1 && ClosesOnOtherDigit(premise))) {
                    continue;
                }
                const Cell s = NodeCell(premise);
                const Digit d = NodeDigit(premise);
                const Digits candidates = graph_.Grid().Candidates(s);
                for (Digits rest = candidates; rest != 0; rest &= rest - 1) {
                    const Digit e = static_cast<Digit>(__builtin_ctz(rest) + 1);
                    // "on" tables close on the premise's opposite or another digit on;
                    // "off" tables on the premise's digit on or another digit off.
                    const Node end = CandidateNode(s, e, (e == d) != (phase == 0));
                    // For a cell with 2 and 5, the "on" table of 5 is asked for 5 off and 2 on,
                    // its "off" table for 5 on and 2 off.
                    if (closures_->Reaches(premise, end)) {
                        // The count has to agree with what Eliminations later produces, because
                        // ranks are formed from it: with candidates 1, 4 and 7, proving 4 removes
                        // two, while the other closings remove one.
                        const int count = phase == 1 && e == d ? BitCount(candidates) - 1 : 1;
                        leads_.push_back({premise, end, Place{phase, rank, 0}, count, -1});
                    }
                }
            }
        }
        for (int rank = 0; rank < static_cast<int>(premises_.size()); ++rank) {
            if (!Cut(premises_[static_cast<std::size_t>(rank)])) {
                FindAicLeads(rank);
            }
        }
        cancel.Check();
    }

    // If d off in s leads to a digit on in t, at least one of the two ends is true. Leads are made
    // only where AicEliminations would give a result, so its conditions are repeated here in terms
    // of sets.
    void FindAicLeads(int rank)
    {
        const Node premise = Premise(rank, false);
        const Cell s = NodeCell(premise);
        const Digit d = NodeDigit(premise);
        const Place place{2, rank, 0};
        const rating::Geometry& geometry = Geometry();
        const CellSet peersHolding = geometry.peerSet[s] & graph_.Holding(d);
        // The ends at distance one: the other cell of a unit with two cells of d.
        CellSet near;
        for (const Unit u : {RowUnit(s), ColumnUnit(s), BoxUnit(s)}) {
            const CellSet inUnit = geometry.houseSet[UnitHouse(u)] & graph_.Holding(d);
            // The set includes s itself, which does no harm as s is skipped below anyway.
            if (inUnit.Count() == 2) {
                near = near | inUnit;
            }
        }
        const std::uint64_t* reached = closures_->Of(premise);
        closures_->ForEachIn(reached, d, true, [&](Cell t) {
            if (t == s || near.Contains(t)) {
                return;
            }
            // Cells that see both ends lose d. A chain with a single elimination of this kind is
            // not kept.
            const int count = (peersHolding & geometry.peerSet[t]).Count();
            if (count >= 2) {
                leads_.push_back({premise, CandidateNode(t, d, true), place, count, -1});
            }
        });
        for (Digits rest = static_cast<Digits>(graph_.Grid().Candidates(s) & ~rating::DigitBit(d)); rest != 0;
             rest &= rest - 1) {
            // With different digits the ends must see each other and each hold the other's digit.
            // Then s cannot be e and t cannot be d, which gives two eliminations.
            const Digit e = static_cast<Digit>(__builtin_ctz(rest) + 1);
            (peersHolding & graph_.Holding(e)).ForEach([&](Cell t) {
                const Node end = CandidateNode(t, e, true);
                if (closures_->Reaches(premise, end)) {
                    leads_.push_back({premise, end, place, 2, -1});
                }
            });
        }
    }

    // Checks the leads [first, end) of one rank on their tables (those of
    // exact steps stand for them) and keeps, in the order found, the steps
    // the reference keeps.
    void Resolve(std::size_t first, std::size_t end)
    {
        std::vector<Placed> steps;
        Node built = NO_END;
        for (std::size_t i = first; i < end; ++i) {
            const Lead& lead = leads_[i];
            if (lead.end == NO_END) {
                continue;
            }
            // Leads of one rank are sorted by place, so those of the same premise and phase lie
            // together and share one build.
            if (lead.premise != built) {
                table_->Build(graph_, lead.premise);
                built = lead.premise;
            }
            const Table& table = *table_;
            const int j = table.Find(lead.end);
            // The sets say that the end is reached but not how far away it is, so short chains are
            // weeded out here.
            if (j <= 0 || table.Distance(j) <= 2) {
                continue;
            }
            table.RouteTo(j, route_);
            const bool loop = lead.place.phase < 2;
            if (Dropped(route_, loop)) {
                continue;
            }
            Eliminations(lead.premise, lead.end, lead.place.phase);
            const bool grouped = HasGroup(route_);
            const Kind kind = loop ? (grouped ? Kind::GroupedDiscontinuousNiceLoop : Kind::DiscontinuousNiceLoop)
                                   : (grouped ? Kind::GroupedAic : Kind::Aic);
            // The lead's entry was 0 until now; the real table position j is needed for sorting
            // the steps of one table.
            steps.push_back({Make(kind, table.Distance(j) + 1), Place{lead.place.phase, lead.place.rank, j}});
        }
        // The leads with NO_END were skipped above, so the exact steps of this rank are fetched
        // here by the same count and sum.
        for (const Placed& placed : exact_) {
            if (static_cast<int>(placed.found.step.eliminations.size()) == leads_[first].count &&
                IndexSum(placed.found.step.eliminations) == leads_[first].sum) {
                steps.push_back(placed);
            }
        }
        std::stable_sort(steps.begin(), steps.end(),
                         [](const Placed& a, const Placed& b) { return a.place < b.place; });
        // One step per elimination set: the first, then any shorter than the last kept.
        for (Placed& placed : steps) {
            const std::vector<Candidate>& eliminations = placed.found.step.eliminations;
            int last = -1;
            for (int i = 0; i < static_cast<int>(found_.size()); ++i) {
                if (found_[static_cast<std::size_t>(i)].step.eliminations == eliminations) {
                    last = i;
                }
            }
            // The comparison is with the last kept step of the same eliminations: of lengths 8, 10
            // and 6 in this order, 8 and 6 are kept and 10 is dropped.
            if (last < 0 || placed.found.step.chainLength < found_[static_cast<std::size_t>(last)].step.chainLength) {
                found_.push_back(std::move(placed.found));
            }
        }
    }

    // The loops of the current table, closing entries in table order.
    void CheckLoops(int phase, int rank)
    {
        const Table& table = *table_;
        const Node premise = table.Premise();
        const Cell s = NodeCell(premise);
        // Nine digits, on and off, make 18 closings at the most. The premise sits at position 0
        // and is excluded by j > 0.
        int closing[18];
        int count = 0;
        for (Digits rest = graph_.Grid().Candidates(s); rest != 0; rest &= rest - 1) {
            const Digit e = static_cast<Digit>(__builtin_ctz(rest) + 1);
            for (const bool on : {false, true}) {
                const int j = table.Find(CandidateNode(s, e, on));
                if (j > 0 && table.Distance(j) > 2) {
                    closing[count++] = j;
                }
            }
        }
        // Digits were tried in ascending order, but steps are to be taken in the order of their
        // table entries.
        std::sort(closing, closing + count);
        for (int i = 0; i < count; ++i) {
            CheckLoop(closing[i], Place{phase, rank, closing[i]});
        }
    }

    void CheckLoop(int j, const Place& place)
    {
        const Table& table = *table_;
        const Node premise = table.Premise();
        const Node end = table.At(j);
        const Digit d = NodeDigit(premise);
        const Digit e = NodeDigit(end);
        const bool firstStrong = !IsOn(premise);
        const bool lastStrong = IsOn(end);
        const bool bivalue = BitCount(graph_.Grid().Candidates(NodeCell(premise))) == 2;
        // Two links of the same kind meeting on one digit, or of different kinds on two digits,
        // contradict the start cell's premise or settle a digit. From 5 off, 5 on gives true ==
        // true and is discontinuous; 3 on gives true == false and is continuous, as 5 and 3 then
        // share the cell.
        const bool discontinuous = (firstStrong == lastStrong) == (e == d);
        // Two weak ends on different digits close a continuous loop only in a cell with exactly
        // those two candidates.
        const bool continuous = !discontinuous && (firstStrong || lastStrong || bivalue);
        if (!discontinuous && !continuous) {
            return;
        }
        table.RouteTo(j, route_);
        if (Dropped(route_, true)) {
            return;
        }
        if (discontinuous) {
            DiscontinuousEliminations(premise, end);
        } else {
            eliminations_.clear();
            // This reads route_, so RouteTo must have run first. A continuous loop may remove
            // nothing, in which case it is no step.
            ContinuousEliminations(firstStrong && lastStrong);
            SortByDigit(eliminations_);
            if (eliminations_.empty()) {
                return;
            }
        }
        const bool grouped = HasGroup(route_);
        const Kind kind = continuous ? (grouped ? Kind::GroupedContinuousNiceLoop : Kind::ContinuousNiceLoop)
                                     : (grouped ? Kind::GroupedDiscontinuousNiceLoop : Kind::DiscontinuousNiceLoop);
        exact_.push_back({Make(kind, table.Distance(j) + 1), place});
    }

    void ContinuousEliminations(bool strongEnds)
    {
        const Route& route = route_;
        const int last = static_cast<int>(route.size()) - 1;
        const Cell s = NodeCell(route[0]);
        // With strong links at both ends the start cell must hold one of the two end digits, so
        // its other candidates go.
        if (strongEnds) {
            const Digits kept =
                static_cast<Digits>(rating::DigitBit(NodeDigit(route[0])) | rating::DigitBit(NodeDigit(route[last])));
            AddDigits(s, static_cast<Digits>(graph_.Grid().Candidates(s) & ~kept), eliminations_);
        }
        // Cells of the loop itself are left out of the eliminations along its weak links.
        CellSet chainCells;
        for (const Node n : route) {
            chainCells = chainCells | graph_.CellsOf(n);
        }
        for (int i = 1; i <= last; ++i) {
            const Node at = route[i];
            // The chain turns one digit on here, another off in the same cell, and leaves by a
            // strong link on the second. The cell therefore holds one of the two: entering on 4
            // and leaving on 7 removes whatever else it has.
            if (IsOn(at) && !IsGroup(at) && i + 2 <= last && SameCell(at, route[i + 1]) && IsOn(route[i + 2])) {
                const Digits kept =
                    static_cast<Digits>(rating::DigitBit(NodeDigit(at)) | rating::DigitBit(NodeDigit(route[i + 1])));
                AddDigits(NodeCell(at), static_cast<Digits>(graph_.Grid().Candidates(NodeCell(at)) & ~kept),
                          eliminations_);
            }
            const Node before = route[i - 1];
            // On to off between different places is a weak link, and in a continuous loop one of
            // its ends holds x. Other cells seeing both ends in full lose x; for a group that
            // means seeing each member.
            if (!IsOn(at) && IsOn(before) && !SameCell(before, at)) {
                const Digit x = graph_.DigitOf(at);
                const CellSet seeing =
                    (SeenByAll(graph_, before) & SeenByAll(graph_, at) & graph_.Holding(x)).Minus(chainCells);
                AddCells(seeing, x, eliminations_);
            }
        }
    }

    // The AICs of the current (cut) "off" table, in table order.
    void CheckAics(int rank)
    {
        const Table& table = *table_;
        const Node premise = table.Premise();
        for (int j = 1; j < table.Size(); ++j) {
            const Node end = table.At(j);
            if (IsGroup(end) || !IsOn(end) || NodeCell(end) == NodeCell(premise) || table.Distance(j) <= 2) {
                continue;
            }
            // Eliminations are worked out before the route, so ends that remove nothing cost no
            // route.
            AicEliminations(premise, end);
            if (eliminations_.empty()) {
                continue;
            }
            table.RouteTo(j, route_);
            if (!Dropped(route_, false)) {
                exact_.push_back(
                    {Make(HasGroup(route_) ? Kind::GroupedAic : Kind::Aic, table.Distance(j) + 1), Place{2, rank, j}});
            }
        }
    }

    // Leaves eliminations_ empty when the ends prove nothing usable. For equal digits that means
    // fewer than two cells seeing both; for different digits, ends that do not see each other or
    // lack the other's digit.
    void AicEliminations(Node premise, Node end)
    {
        eliminations_.clear();
        const Cell s = NodeCell(premise);
        const Digit d = NodeDigit(premise);
        const Cell t = NodeCell(end);
        const Digit e = NodeDigit(end);
        const rating::CandidateGrid& grid = graph_.Grid();
        if (e == d) {
            const CellSet seeing = Geometry().peerSet[s] & Geometry().peerSet[t] & graph_.Holding(d);
            if (seeing.Count() >= 2) {
                AddCells(seeing, d, eliminations_);
            }
        } else if (Geometry().peerSet[s].Contains(t) && grid.Has(s, e) && grid.Has(t, d)) {
            eliminations_.push_back({s, e});
            eliminations_.push_back({t, d});
            SortByDigit(eliminations_);
        }
    }

    // A loop whose first link stays in its start cell, or a route that comes
    // back to a cell it left; a group counts as its first cell, and a loop
    // may pass its start cell (as the reference counts them).
    bool Dropped(const Route& route, bool loop) const
    {
        const Cell start = NodeCell(route[0]);
        if (loop && SameCell(route[0], route[1])) {
            return true;
        }
        // Nodes in a row within one cell count as one visit. Cells 4, 4, 13, 40, 13 are dropped at
        // the second 13. For an AIC the start cell is entered as visited too, so coming back to it
        // also drops the route.
        CellSet visited;
        for (std::size_t i = 0; i < route.size(); ++i) {
            if (i > 0 && SameCell(route[i - 1], route[i])) {
                continue;
            }
            const Cell cell = IsGroup(route[i])
                                  ? graph_.Groups()[static_cast<std::size_t>(NodeGroup(route[i]))].members[0]
                                  : NodeCell(route[i]);
            if (loop && cell == start) {
                continue;
            }
            if (visited.Contains(cell)) {
                return true;
            }
            visited.Add(cell);
        }
        return false;
    }

    // The eliminations and route are copied, so the scratch members may be reused right after.
    Found Make(Kind kind, int length) const
    {
        Found found;
        found.step.kind = kind;
        found.step.eliminations = eliminations_;
        found.step.chainLength = length;
        found.route = route_;
        return found;
    }

    const Graph& graph_;
    std::vector<Found>& found_;
    std::unique_ptr<Closures> closures_;
    // Each Build replaces the contents, so a route has to be taken with RouteTo before the next
    // premise is built.
    std::unique_ptr<Table> table_ = std::make_unique<Table>();
    // Holds the "off" nodes in order of cell, then digit; the index is the rank used in Place, and
    // Premise derives the "on" node from it.
    std::vector<Node> premises_;
    std::vector<Placed> exact_;
    std::vector<Lead> leads_;
    std::vector<Candidate> eliminations_;
    Route route_;
};

}  // namespace

// The vector must be empty on entry: the search stops as soon as it contains a step, and new steps
// are compared with those in it.
void FindLoops(const Graph& graph, const Cancellation& cancel, std::vector<Found>& found)
{
    LoopSearch search(graph, found);
    search.Run(cancel);
}

}  // namespace tabling
}  // namespace players
