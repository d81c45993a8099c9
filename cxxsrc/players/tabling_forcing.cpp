#include "players/tabling_forcing.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "players/tabling_closure.h"
#include "players/tabling_table.h"
#include "players/tabling_text.h"

namespace players {
namespace tabling {

namespace {

const rating::Geometry& Geometry()
{
    return rating::Geometry::Get();
}

const CellSet& UnitSet(int u)
{
    return Geometry().houseSet[UnitHouse(static_cast<Unit>(u))];
}

int Sign(long difference)
{
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

long CellSum(const std::vector<Candidate>& candidates)
{
    long sum = 0;
    for (const Candidate& c : candidates) {
        sum += c.cell;
    }
    return sum;
}

// The route to one node of a table, with the side routes of its branches.
struct Leg {
    Route route;
    std::vector<Route> sides;
};

// The routes a conclusion rests on: its legs' routes, then their side
// routes. length counts their nodes; net when some leg branches.
struct Proof {
    std::vector<Route> routes;
    int length = 0;
    bool net = false;
    bool contradiction = false;
};

Proof Join(const std::vector<const Leg*>& legs, bool contradiction)
{
    Proof proof;
    proof.contradiction = contradiction;
    for (const Leg* leg : legs) {
        proof.routes.push_back(leg->route);
    }
    for (const Leg* leg : legs) {
        proof.routes.insert(proof.routes.end(), leg->sides.begin(), leg->sides.end());
        proof.net = proof.net || !leg->sides.empty();
    }
    for (const Route& route : proof.routes) {
        proof.length += static_cast<int>(route.size());
    }
    return proof;
}

class ForcingSearch {
public:
    explicit ForcingSearch(const Graph& graph)
        : graph_(graph), closures_(graph), nets_(graph.Kind() == Links::Net), words_(closures_.CandidateWords())
    {
        cutIndex_.fill(-1);
        legIndex_.fill(-1);
        legStampOf_.fill(0);
    }

    bool Run(const Cancellation& cancel, Step& step)
    {
        CutTables(cancel);
        Contradictions(cancel);
        Verities();
        std::stable_sort(found_.begin(), found_.end(),
                         [](const Step& a, const Step& b) { return CompareTabling(a, b) < 0; });
        for (const Step& skeleton : found_) {
            if (Prove(skeleton, step)) {
                return true;
            }
            cancel.Check();
        }
        return false;
    }

private:
    // A table larger than the capacity is cut: its set is the table's own.
    void CutTables(const Cancellation& cancel)
    {
        const int words = closures_.Words();
        ForEachPremise([&](Node premise) {
            if (closures_.SizeOf(premise) <= TABLE_CAPACITY) {
                return;
            }
            table_->Build(graph_, premise);
            cutIndex_[premise] = static_cast<int>(cutSets_.size() / static_cast<std::size_t>(words));
            cutSets_.resize(cutSets_.size() + static_cast<std::size_t>(words), 0);
            std::uint64_t* set = cutSets_.data() + cutSets_.size() - static_cast<std::size_t>(words);
            for (int i = 0; i < table_->Size(); ++i) {
                const int d = closures_.Dense(table_->At(i));
                set[d / 64] |= std::uint64_t{1} << (d % 64);
            }
            cancel.Check();
        });
    }

    template <typename Visit>
    void ForEachPremise(Visit visit) const
    {
        for (int c = 0; c < rating::CELL_COUNT; ++c) {
            for (Digits rest = graph_.Grid().Candidates(static_cast<Cell>(c)); rest != 0; rest &= rest - 1) {
                const Digit d = static_cast<Digit>(__builtin_ctz(rest) + 1);
                visit(CandidateNode(static_cast<Cell>(c), d, true));
                visit(CandidateNode(static_cast<Cell>(c), d, false));
            }
        }
    }

    const std::uint64_t* Set(Node premise) const
    {
        const int cut = cutIndex_[premise];
        return cut < 0 ? closures_.Of(premise) : cutSets_.data() + static_cast<std::size_t>(cut) * closures_.Words();
    }

    bool Holds(const std::uint64_t* set, Node n) const
    {
        const int d = closures_.Dense(n);
        return d >= 0 && (set[d / 64] >> (d % 64) & 1U) != 0;
    }

    void Contradictions(const Cancellation& cancel)
    {
        ForEachPremise([&](Node premise) {
            if (!Contradictory(premise, Set(premise))) {
                return;
            }
            const Candidate candidate{NodeCell(premise), NodeDigit(premise)};
            Add(Kind::ForcingChainContradiction, candidate, !IsOn(premise));
        });
        cancel.Check();
    }

    bool Contradictory(Node premise, const std::uint64_t* set) const
    {
        if (Holds(set, Opposite(premise))) {
            return true;
        }
        const int half = words_ / 2;
        for (int w = 0; w < half; ++w) {
            if ((set[w] & set[w + half]) != 0) {
                return true;
            }
        }
        nurvo::fixed_size_array<10, CellSet, 0> on;
        nurvo::fixed_size_array<10, CellSet, 0> off;
        CellSet once;
        bool twice = false;
        for (Digit d = 1; d <= 9; ++d) {
            closures_.ForEachIn(set, d, true, [&](Cell c) {
                twice = twice || once.Contains(c);
                once.Add(c);
                on[d].Add(c);
            });
        }
        if (twice) {
            return true;
        }
        for (Digit d = 1; d <= 9; ++d) {
            if (on[d].Count() < 2) {
                continue;
            }
            for (int u = 0; u < UNIT_COUNT; ++u) {
                if ((on[d] & UnitSet(u)).Count() >= 2) {
                    return true;
                }
            }
        }
        CellSet allOff = blanks_;
        for (Digit d = 1; d <= 9; ++d) {
            closures_.ForEachIn(set, d, false, [&off, d](Cell c) { off[d].Add(c); });
            allOff = allOff.Minus(graph_.Holding(d).Minus(off[d]));
        }
        if (!allOff.Empty()) {
            return true;
        }
        for (int u = 0; u < UNIT_COUNT; ++u) {
            for (Digit d = 1; d <= 9; ++d) {
                const CellSet cells = graph_.Holding(d) & UnitSet(u);
                if (!cells.Empty() && cells.Minus(off[d]).Empty()) {
                    return true;
                }
            }
        }
        return false;
    }

    void Verities()
    {
        std::vector<std::uint64_t> meet(static_cast<std::size_t>(words_));
        const auto start = [&](Node premise) {
            const std::uint64_t* set = Set(premise);
            std::copy(set, set + words_, meet.begin());
        };
        const auto narrow = [&](Node premise) {
            const std::uint64_t* set = Set(premise);
            for (int w = 0; w < words_; ++w) {
                meet[static_cast<std::size_t>(w)] &= set[w];
            }
        };
        for (int c = 0; c < rating::CELL_COUNT; ++c) {
            for (Digits rest = graph_.Grid().Candidates(static_cast<Cell>(c)); rest != 0; rest &= rest - 1) {
                const Digit d = static_cast<Digit>(__builtin_ctz(rest) + 1);
                start(CandidateNode(static_cast<Cell>(c), d, true));
                narrow(CandidateNode(static_cast<Cell>(c), d, false));
                Conclude(meet);
            }
        }
        for (int c = 0; c < rating::CELL_COUNT; ++c) {
            const Digits candidates = graph_.Grid().Candidates(static_cast<Cell>(c));
            if (candidates == 0) {
                continue;
            }
            start(CandidateNode(static_cast<Cell>(c), static_cast<Digit>(__builtin_ctz(candidates) + 1), true));
            for (Digits rest = candidates; rest != 0; rest &= rest - 1) {
                narrow(CandidateNode(static_cast<Cell>(c), static_cast<Digit>(__builtin_ctz(rest) + 1), true));
            }
            Conclude(meet);
        }
        for (int u = 0; u < UNIT_COUNT; ++u) {
            for (Digit d = 1; d <= 9; ++d) {
                const CellSet cells = graph_.Holding(d) & UnitSet(u);
                if (cells.Count() < 2) {
                    continue;
                }
                bool first = true;
                cells.ForEach([&](Cell c) {
                    if (first) {
                        start(CandidateNode(c, d, true));
                    } else {
                        narrow(CandidateNode(c, d, true));
                    }
                    first = false;
                });
                Conclude(meet);
            }
        }
    }

    void Conclude(const std::vector<std::uint64_t>& meet)
    {
        for (int w = 0; w < words_; ++w) {
            for (std::uint64_t bits = meet[static_cast<std::size_t>(w)]; bits != 0; bits &= bits - 1) {
                const Node n = closures_.NodeAt(w * 64 + __builtin_ctzll(bits));
                Add(Kind::ForcingChainVerity, {NodeCell(n), NodeDigit(n)}, IsOn(n));
            }
        }
    }

    // A step of the kind (chain kinds stand for net kinds here) placing or
    // removing candidate, unless one of its key is there.
    void Add(Kind kind, const Candidate& candidate, bool places)
    {
        rating::CandidateSet& keys = !places ? removed_ : kind == Kind::ForcingChainVerity ? placedByVerity_ : placed_;
        if (keys.Contains(candidate.cell, candidate.digit)) {
            return;
        }
        keys.Add(candidate.cell, candidate.digit);
        Step step;
        step.kind = kind;
        (places ? step.placements : step.eliminations).push_back(candidate);
        found_.push_back(step);
    }

    // The proof of skeleton's key that the reference keeps: the first found,
    // a later one when strictly shorter; false when there is none (for nets:
    // none that branches).
    bool Prove(const Step& skeleton, Step& step)
    {
        const bool places = !skeleton.placements.empty();
        const Candidate candidate = places ? skeleton.placements[0] : skeleton.eliminations[0];
        Proof best;
        bool have = false;
        const auto offer = [&](Proof&& proof) {
            if ((nets_ && !proof.net) || (have && proof.length >= best.length)) {
                return;
            }
            best = std::move(proof);
            have = true;
        };
        const bool byContradiction = skeleton.kind == Kind::ForcingChainContradiction;
        if (byContradiction) {
            ContradictionProofs(CandidateNode(candidate.cell, candidate.digit, !places), offer);
        }
        if (!places || !byContradiction) {
            VerityProofs(CandidateNode(candidate.cell, candidate.digit, places), offer);
        }
        if (!have) {
            return false;
        }
        step = Step();
        step.kind = best.contradiction ? (nets_ ? Kind::ForcingNetContradiction : Kind::ForcingChainContradiction)
                                       : (nets_ ? Kind::ForcingNetVerity : Kind::ForcingChainVerity);
        (places ? step.placements : step.eliminations).push_back(candidate);
        step.chainLength = best.length;
        Describe(graph_, best.routes, step);
        return true;
    }

    Leg LegTo(const Table& table, Node target) const
    {
        Leg leg;
        table.Derive(graph_, table.Find(target), leg.route, leg.sides);
        return leg;
    }

    // The contradictions of premise's table, in the order of the checks.
    template <typename Offer>
    void ContradictionProofs(Node premise, const Offer& offer)
    {
        table_->Build(graph_, premise);
        const Table& table = *table_;
        const auto prove = [&](std::initializer_list<Node> targets) {
            std::vector<Leg> legs;
            for (const Node target : targets) {
                legs.push_back(LegTo(table, target));
            }
            std::vector<const Leg*> pointers;
            for (const Leg& leg : legs) {
                pointers.push_back(&leg);
            }
            offer(Join(pointers, true));
        };
        const auto proveAll = [&](const std::vector<Node>& targets) {
            std::vector<Leg> legs;
            for (const Node target : targets) {
                legs.push_back(LegTo(table, target));
            }
            std::vector<const Leg*> pointers;
            for (const Leg& leg : legs) {
                pointers.push_back(&leg);
            }
            offer(Join(pointers, true));
        };
        if (table.Find(Opposite(premise)) >= 0) {
            prove({Opposite(premise)});
        }
        for (Digit d = 1; d <= 9; ++d) {
            (table.On(d) & table.Off(d)).ForEach([&](Cell c) {
                prove({CandidateNode(c, d, true), CandidateNode(c, d, false)});
            });
        }
        for (Digit a = 1; a <= 9; ++a) {
            for (Digit b = static_cast<Digit>(a + 1); b <= 9; ++b) {
                (table.On(a) & table.On(b)).ForEach([&](Cell c) {
                    prove({CandidateNode(c, a, true), CandidateNode(c, b, true)});
                });
            }
        }
        for (Digit d = 1; d <= 9; ++d) {
            for (int u = 0; u < UNIT_COUNT; ++u) {
                const CellSet cells = table.On(d) & UnitSet(u);
                if (cells.Count() < 2) {
                    continue;
                }
                std::vector<Node> targets;
                cells.ForEach([&](Cell c) {
                    if (targets.size() < 2) {
                        targets.push_back(CandidateNode(c, d, true));
                    }
                });
                proveAll(targets);
            }
        }
        blanks_.ForEach([&](Cell c) {
            std::vector<Node> targets;
            for (Digits rest = graph_.Grid().Candidates(c); rest != 0; rest &= rest - 1) {
                const Digit d = static_cast<Digit>(__builtin_ctz(rest) + 1);
                if (table.Off(d).Contains(c)) {
                    targets.push_back(CandidateNode(c, d, false));
                }
            }
            if (static_cast<int>(targets.size()) == BitCount(graph_.Grid().Candidates(c))) {
                proveAll(targets);
            }
        });
        for (int u = 0; u < UNIT_COUNT; ++u) {
            for (Digit d = 1; d <= 9; ++d) {
                const CellSet cells = graph_.Holding(d) & UnitSet(u);
                if (cells.Empty() || !cells.Minus(table.Off(d)).Empty()) {
                    continue;
                }
                std::vector<Node> targets;
                cells.ForEach([&](Cell c) { targets.push_back(CandidateNode(c, d, false)); });
                proveAll(targets);
            }
        }
    }

    // The verities implying target, in the order of the checks.
    template <typename Offer>
    void VerityProofs(Node target, const Offer& offer)
    {
        ++legStamp_;
        const auto prove = [&](const std::vector<Node>& premises) {
            for (const Node premise : premises) {
                if (!Holds(Set(premise), target)) {
                    return;
                }
            }
            std::vector<const Leg*> legs;
            for (const Node premise : premises) {
                legs.push_back(&CachedLeg(premise, target));
            }
            offer(Join(legs, false));
        };
        for (int c = 0; c < rating::CELL_COUNT; ++c) {
            for (Digits rest = graph_.Grid().Candidates(static_cast<Cell>(c)); rest != 0; rest &= rest - 1) {
                const Digit d = static_cast<Digit>(__builtin_ctz(rest) + 1);
                prove({CandidateNode(static_cast<Cell>(c), d, true), CandidateNode(static_cast<Cell>(c), d, false)});
            }
        }
        blanks_.ForEach([&](Cell c) {
            std::vector<Node> premises;
            for (Digits rest = graph_.Grid().Candidates(c); rest != 0; rest &= rest - 1) {
                premises.push_back(CandidateNode(c, static_cast<Digit>(__builtin_ctz(rest) + 1), true));
            }
            prove(premises);
        });
        for (int u = 0; u < UNIT_COUNT; ++u) {
            for (Digit d = 1; d <= 9; ++d) {
                const CellSet cells = graph_.Holding(d) & UnitSet(u);
                if (cells.Count() < 2) {
                    continue;
                }
                std::vector<Node> premises;
                cells.ForEach([&](Cell c) { premises.push_back(CandidateNode(c, d, true)); });
                prove(premises);
            }
        }
    }

    // The leg from premise to the current target, built once per target.
    const Leg& CachedLeg(Node premise, Node target)
    {
        if (legStampOf_[premise] != legStamp_) {
            table_->Build(graph_, premise);
            legStampOf_[premise] = legStamp_;
            legIndex_[premise] = static_cast<int>(legs_.size());
            legs_.push_back(LegTo(*table_, target));
        }
        return legs_[static_cast<std::size_t>(legIndex_[premise])];
    }

    const Graph& graph_;
    Closures closures_;
    bool nets_;
    int words_;
    CellSet blanks_ = Blanks(graph_.Grid());
    std::unique_ptr<Table> table_ = std::make_unique<Table>();
    std::vector<std::uint64_t> cutSets_;
    nurvo::fixed_size_array<CANDIDATE_NODE_COUNT, int, 0> cutIndex_;
    // Every step found, one per key: the placements by contradiction and by
    // verity, and the eliminations.
    std::vector<Step> found_;
    rating::CandidateSet placed_;
    rating::CandidateSet placedByVerity_;
    rating::CandidateSet removed_;
    std::deque<Leg> legs_;
    nurvo::fixed_size_array<CANDIDATE_NODE_COUNT, int, 0> legIndex_;
    nurvo::fixed_size_array<CANDIDATE_NODE_COUNT, int, 0> legStampOf_;
    int legStamp_ = 0;

    static CellSet Blanks(const rating::CandidateGrid& grid)
    {
        CellSet blanks;
        for (int c = 0; c < rating::CELL_COUNT; ++c) {
            if (grid.Value(static_cast<Cell>(c)) == 0) {
                blanks.Add(static_cast<Cell>(c));
            }
        }
        return blanks;
    }
};

}  // namespace

int CompareTabling(const Step& a, const Step& b)
{
    const bool aPlaces = !a.placements.empty();
    const bool bPlaces = !b.placements.empty();
    if (aPlaces != bPlaces) {
        return aPlaces ? -1 : 1;
    }
    if (aPlaces) {
        if (a.placements.size() != b.placements.size()) {
            return a.placements.size() > b.placements.size() ? -1 : 1;
        }
        if (a.kind != b.kind || a.placements != b.placements) {
            const long difference = CellSum(a.placements) - CellSum(b.placements);
            return difference == 0 ? 1 : Sign(difference);
        }
        return Sign(a.chainLength - b.chainLength);
    }
    if (a.eliminations.size() != b.eliminations.size()) {
        return a.eliminations.size() > b.eliminations.size() ? -1 : 1;
    }
    if (a.kind != b.kind || a.eliminations != b.eliminations) {
        for (std::size_t i = 0; i < a.eliminations.size(); ++i) {
            const int x = a.eliminations[i].cell * 10 + a.eliminations[i].digit;
            const int y = b.eliminations[i].cell * 10 + b.eliminations[i].digit;
            if (x != y) {
                return x < y ? -1 : 1;
            }
        }
    }
    return Sign(a.chainLength - b.chainLength);
}

bool FindForcing(const Graph& graph, const Cancellation& cancel, Step& step)
{
    ForcingSearch search(graph);
    return search.Run(cancel, step);
}

}  // namespace tabling
}  // namespace players
