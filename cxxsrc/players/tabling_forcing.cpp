/*
 * Finds a placement or elimination that follows from assuming candidates on or off, by
 * contradiction or because every alternative leads to it. Conclusions are first collected cheaply
 * from the bit sets of reachable nodes, then sorted, and the first one for which a proof is found
 * becomes the step. Only this proving stage measures routes, using a single table that is rebuilt
 * for one premise after another. Cut tables must be set up before the sets are read, and
 * contradictions are collected before verities because a key already present blocks a later one.
 */
#include "players/tabling_forcing.h"

#include <algorithm>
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

// A proof of a conclusion: the nodes it rests on, each with the premise whose
// table reaches it; length counts the nodes of their routes, net when one of
// them branches.
struct Proof {
    // The premise comes first in each pair and the node it reaches second.
    std::vector<std::pair<Node, Node>> legs;
    int length = 0;
    bool net = false;
    bool contradiction = false;
};

// The graph is held by reference and must outlive the search. The found steps and their keys are
// not reset, so an object serves for one Run.
class ForcingSearch {
public:
    explicit ForcingSearch(const Graph& graph)
        : graph_(graph), closures_(graph), nets_(graph.Linking() == Links::Net), words_(closures_.CandidateWords())
    {
        // The value -1 means that the premise has no cut set and its closure is used.
        cutIndex_.fill(-1);
        // Stamp 0 matches no target, since the counter is raised to 1 before the first length is
        // looked up.
        lengthStampOf_.fill(0);
        unitsOf_.fill(0);
        wholeUnits_.fill(0);
        FindUnits();
    }

    bool Run(const Cancellation& cancel, Step& step)
    {
        CutTables(cancel);
        Contradictions(cancel);
        Verities();
        // Skeletons carry one candidate and no chain length, so placements come first and then the
        // lower cell. Ties keep the order of discovery, which puts a contradiction before a verity
        // for the same placement.
        std::stable_sort(found_.begin(), found_.end(),
                         [](const Step& a, const Step& b) { return CompareTabling(a, b) < 0; });
        for (const Step& skeleton : found_) {
            // A skeleton can fail here, for instance when a net search finds only proofs that
            // don't branch; the next one is then tried.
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
            // Sizes are 0 when the whole graph fits a table, so no table is built in that case.
            if (closures_.SizeOf(premise) <= TABLE_CAPACITY) {
                return;
            }
            table_->Build(graph_, premise);
            // A row number is kept and not a pointer, because the resize below may move the
            // storage. With 7 words per set, the second cut set gets row 1 and fills words 7 to
            // 13.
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
        // The order is cell by cell, digits rising, "on" before "off". Contradictions are listed
        // in this order, so it decides between steps that the sort finds equal.
        for (int c = 0; c < rating::CELL_COUNT; ++c) {
            for (Digits rest = graph_.Grid().Candidates(static_cast<Cell>(c)); rest != 0; rest &= rest - 1) {
                const Digit d = static_cast<Digit>(__builtin_ctz(rest) + 1);
                visit(CandidateNode(static_cast<Cell>(c), d, true));
                visit(CandidateNode(static_cast<Cell>(c), d, false));
            }
        }
    }

    // The set to use for premise: its row of cut sets when it was cut, otherwise that of its
    // component. It is valid only after CutTables has run.
    const std::uint64_t* Set(Node premise) const
    {
        const int cut = cutIndex_[premise];
        return cut < 0 ? closures_.Of(premise) : cutSets_.data() + static_cast<std::size_t>(cut) * closures_.Words();
    }

    bool Holds(const std::uint64_t* set, Node n) const
    {
        const int d = closures_.Dense(n);
        // A node without a dense number counts as not held.
        return d >= 0 && (set[d / 64] >> (d % 64) & 1U) != 0;
    }

    // The contradictory tables. A table whose set holds another's holds that
    // one's whole set, and every check that holds on a set holds on a larger
    // one: so the tables are taken before the ones they reach (components in
    // falling order), and the nodes of a table found free of contradictions
    // need no check of their own (cut tables, not closed, are all checked).
    void Contradictions(const Cancellation& cancel)
    {
        std::vector<std::pair<int, Node>> order;
        // Negating the component number puts the larger numbers first: if component 5 reaches
        // component 3, the keys -5 and -3 take 5 first.
        ForEachPremise([&](Node premise) { order.emplace_back(-closures_.ComponentOf(premise), premise); });
        std::stable_sort(order.begin(), order.end(), [](const std::pair<int, Node>& a, const std::pair<int, Node>& b) {
            return a.first < b.first;
        });
        // The union of the sets found free of contradictions; a premise in it is reached by such a
        // set and can be skipped.
        std::vector<std::uint64_t> free(static_cast<std::size_t>(closures_.Words()), 0);
        std::vector<std::uint64_t> contradictory(static_cast<std::size_t>(closures_.Words()), 0);
        for (const auto& entry : order) {
            const Node premise = entry.second;
            const int d = closures_.Dense(premise);
            const bool cut = cutIndex_[premise] >= 0;
            if (!cut && (free[static_cast<std::size_t>(d / 64)] >> (d % 64) & 1U) != 0) {
                continue;
            }
            const std::uint64_t* set = Set(premise);
            if (Contradictory(premise, set)) {
                // A contradictory set is not merged into free, because the tables it reaches may
                // still be sound and need their own check.
                contradictory[static_cast<std::size_t>(d / 64)] |= std::uint64_t{1} << (d % 64);
            } else if (!cut) {
                for (int w = 0; w < closures_.Words(); ++w) {
                    free[static_cast<std::size_t>(w)] |= set[w];
                }
            }
            cancel.Check();
        }
        // A second walk lists the results in premise order and not in component order. The
        // conclusion is the opposite of the premise: a contradictory "on" removes the candidate, a
        // contradictory "off" places it.
        ForEachPremise([&](Node premise) {
            const int d = closures_.Dense(premise);
            if ((contradictory[static_cast<std::size_t>(d / 64)] >> (d % 64) & 1U) != 0) {
                Add(Kind::ForcingChainContradiction, {NodeCell(premise), NodeDigit(premise)}, !IsOn(premise));
            }
        });
    }

    // Tells from the bits alone whether the set contradicts itself. The tests mirror those of
    // ContradictionProofs, which later finds the nodes behind the result, so the two must be
    // changed together.
    bool Contradictory(Node premise, const std::uint64_t* set) const
    {
        if (Holds(set, Opposite(premise))) {
            return true;
        }
        // The first half of the candidate words holds the "off" nodes and the second half the "on"
        // nodes at the same offsets, so a shared bit means one candidate is both on and off.
        const int half = words_ / 2;
        for (int w = 0; w < half; ++w) {
            if ((set[w] & set[w + half]) != 0) {
                return true;
            }
        }
        // Two digits on in one cell, a digit on twice in a unit.
        CellSet once;
        bool twice = false;
        nurvo::fixed_size_array<10, std::uint32_t, 0> unitsOn;
        unitsOn.fill(0);
        closures_.ForEachCandidate(set, true, false, [&](Cell c, Digit d) {
            // The test comes before c is added, so it sees only earlier candidates. If 5 is on in
            // two cells of row 0, the first sets bit 0 of unitsOn[5] and the second finds it
            // there.
            twice = twice || once.Contains(c) || (unitsOn[d] & unitsOf_[c]) != 0;
            once.Add(c);
            unitsOn[d] |= unitsOf_[c];
        });
        if (twice) {
            return true;
        }
        // A blank cell whose every candidate is off, a unit whose every cell
        // holding a digit has it off: the candidates not off, and their units.
        CellSet notOff;
        nurvo::fixed_size_array<10, std::uint32_t, 0> unitsNotOff;
        unitsNotOff.fill(0);
        closures_.ForEachCandidate(set, false, true, [&](Cell c, Digit d) {
            notOff.Add(c);
            unitsNotOff[d] |= unitsOf_[c];
        });
        for (Digit d = 1; d <= 9; ++d) {
            // A bit left over is a unit in which no cell still has d open, although the unit needs
            // d somewhere.
            if ((wholeUnits_[d] & ~unitsNotOff[d]) != 0) {
                return true;
            }
        }
        // Blank cells without an open candidate remain after the subtraction.
        return !blanks_.Minus(notOff).Empty();
    }

    // The blank cells where d is allowed: no peer holds it as its value.
    CellSet Allowed(Digit d) const
    {
        CellSet allowed;
        blanks_.ForEach([&](Cell c) {
            bool free = true;
            Geometry().peerSet[c].ForEach([&](Cell p) { free = free && graph_.Grid().Value(p) != d; });
            if (free) {
                allowed.Add(c);
            }
        });
        return allowed;
    }

    // Each cell's units as bits (rows 0-8, columns 9-17, boxes 18-26), and
    // per digit the units where its blank cells can be off all at once: every
    // cell allowing it (no peer holds it) still holds it, as the reference
    // counts the unit's cells.
    void FindUnits()
    {
        nurvo::fixed_size_array<10, CellSet, 0> allowed;
        for (Digit d = 1; d <= 9; ++d) {
            allowed[d] = Allowed(d);
        }
        for (int u = 0; u < UNIT_COUNT; ++u) {
            UnitSet(u).ForEach([this, u](Cell c) { unitsOf_[c] |= 1U << u; });
            for (Digit d = 1; d <= 9; ++d) {
                const CellSet holding = graph_.Holding(d) & UnitSet(u);
                // If a row allows d in three cells but one has lost it as a candidate, that cell
                // is left over and the unit gets no bit. A unit where no cell holds d gets none
                // either.
                if (!holding.Empty() && (allowed[d] & UnitSet(u)).Minus(holding).Empty()) {
                    wholeUnits_[d] |= 1U << u;
                }
            }
        }
    }

    // Intersects the sets of premises of which one must be true: a candidate on or off, the
    // candidates of a cell, the places of a digit in a unit. What remains holds whichever premise
    // is the true one. For a cell with 2, 5 and 7, a node must be in the three "on" sets to
    // survive.
    void Verities()
    {
        // Only the candidate words are compared, since groups are not conclusions.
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
            // Without candidates there is no set to start from, and __builtin_ctz is undefined for
            // 0.
            if (candidates == 0) {
                continue;
            }
            start(CandidateNode(static_cast<Cell>(c), static_cast<Digit>(__builtin_ctz(candidates) + 1), true));
            // The first candidate is taken again here, which changes nothing because a set
            // intersected with itself stays the same.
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
                // Word and bit give back the dense number: bit 6 of word 4 is 4 * 64 + 6 = 262. An
                // "on" node becomes a placement and an "off" node an elimination.
                const Node n = closures_.NodeAt(w * 64 + __builtin_ctzll(bits));
                Add(Kind::ForcingChainVerity, {NodeCell(n), NodeDigit(n)}, IsOn(n));
            }
        }
    }

    // A step of the kind (chain kinds stand for net kinds here) placing or
    // removing candidate, unless one of its key is there.
    void Add(Kind kind, const Candidate& candidate, bool places)
    {
        // Eliminations share one key set across both kinds, because Prove tries both kinds of
        // proof for them. Placements are keyed by kind, so the same placement can be listed once
        // by contradiction and once by verity.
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
        // A skeleton has one candidate, in either its placements or its eliminations.
        const bool places = !skeleton.placements.empty();
        const Candidate candidate = places ? skeleton.placements[0] : skeleton.eliminations[0];
        Proof best;
        bool have = false;
        const auto offer = [&](Proof&& proof) {
            // Equal lengths are turned down, so the order in which proofs are offered decides
            // ties.
            if ((nets_ && !proof.net) || (have && proof.length >= best.length)) {
                return;
            }
            best = std::move(proof);
            have = true;
        };
        const bool byContradiction = skeleton.kind == Kind::ForcingChainContradiction;
        if (byContradiction) {
            // The premise is the opposite of the conclusion: the candidate is assumed off to place
            // it and on to remove it.
            ContradictionProofs(CandidateNode(candidate.cell, candidate.digit, !places), offer);
        }
        // An elimination is tried both ways whatever its skeleton's kind; a placement is tried
        // only in the way it was found.
        if (!places || !byContradiction) {
            VerityProofs(CandidateNode(candidate.cell, candidate.digit, places), offer);
        }
        if (!have) {
            // Step has not been touched yet, so a failed proof leaves the caller's value as it
            // was.
            return false;
        }
        step = Step();
        // The kind follows the winning proof and not the skeleton, since an elimination first seen
        // as a contradiction may have a shorter verity.
        step.kind = best.contradiction ? (nets_ ? Kind::ForcingNetContradiction : Kind::ForcingChainContradiction)
                                       : (nets_ ? Kind::ForcingNetVerity : Kind::ForcingChainVerity);
        (places ? step.placements : step.eliminations).push_back(candidate);
        step.chainLength = best.length;
        std::vector<Route> routes;
        std::vector<Route> sides;
        for (const auto& leg : best.legs) {
            // The legs of a contradiction share one premise, so its table is built once and
            // reused; a verity needs a table for each leg.
            if (table_->Premise() != leg.first || table_->Size() == 0) {
                table_->Build(graph_, leg.first);
            }
            routes.emplace_back();
            table_->Derive(graph_, table_->Find(leg.second), routes.back(), sides);
        }
        // The main routes stay in front, one per leg in order, and the side routes gathered from
        // the legs follow them.
        routes.insert(routes.end(), sides.begin(), sides.end());
        Describe(graph_, routes, step);
        return true;
    }

    // The contradictions of premise's table, in the order of the checks.
    template <typename Offer>
    void ContradictionProofs(Node premise, const Offer& offer)
    {
        table_->Build(graph_, premise);
        // This refers to the shared table, so nothing called while proofs are offered may rebuild
        // it.
        const Table& table = *table_;
        const auto prove = [&](const std::vector<Node>& targets) {
            Proof proof;
            proof.contradiction = true;
            for (const Node target : targets) {
                proof.legs.emplace_back(premise, target);
                // Each target's route is counted in full, so nodes shared by two routes count
                // twice: routes of 4 and 6 nodes give 10.
                proof.length += table.RouteLength(graph_, table.Find(target), proof.net);
            }
            offer(std::move(proof));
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
            // Starting b above a takes each pair of digits once.
            for (Digit b = static_cast<Digit>(a + 1); b <= 9; ++b) {
                (table.On(a) & table.On(b)).ForEach([&](Cell c) {
                    prove({CandidateNode(c, a, true), CandidateNode(c, b, true)});
                });
            }
        }
        std::vector<Node> targets;
        for (Digit d = 1; d <= 9; ++d) {
            for (int u = 0; u < UNIT_COUNT; ++u) {
                const CellSet cells = table.On(d) & UnitSet(u);
                if (cells.Count() < 2) {
                    continue;
                }
                targets.clear();
                cells.ForEach([&](Cell c) {
                    // Two cells are enough to contradict, so further ones in the unit are left out
                    // of the proof.
                    if (targets.size() < 2) {
                        targets.push_back(CandidateNode(c, d, true));
                    }
                });
                prove(targets);
            }
        }
        blanks_.ForEach([&](Cell c) {
            targets.clear();
            for (Digits rest = graph_.Grid().Candidates(c); rest != 0; rest &= rest - 1) {
                const Digit d = static_cast<Digit>(__builtin_ctz(rest) + 1);
                if (table.Off(d).Contains(c)) {
                    targets.push_back(CandidateNode(c, d, false));
                }
            }
            // The cell counts only when the number of its "off" candidates equals the number of
            // its candidates.
            if (static_cast<int>(targets.size()) == BitCount(graph_.Grid().Candidates(c))) {
                prove(targets);
            }
        });
        for (int u = 0; u < UNIT_COUNT; ++u) {
            for (Digit d = 1; d <= 9; ++d) {
                const CellSet cells = graph_.Holding(d) & UnitSet(u);
                // The bit in wholeUnits_ also ensures that cells is not empty, so the proof has
                // targets.
                if ((wholeUnits_[d] >> u & 1U) == 0 || !cells.Minus(table.Off(d)).Empty()) {
                    continue;
                }
                targets.clear();
                cells.ForEach([&](Cell c) { targets.push_back(CandidateNode(c, d, false)); });
                prove(targets);
            }
        }
    }

    // The verities implying target, in the order of the checks.
    template <typename Offer>
    void VerityProofs(Node target, const Offer& offer)
    {
        // Raising the stamp makes every stored length stale at once, without clearing the arrays.
        ++lengthStamp_;
        const auto prove = [&](const std::vector<Node>& premises) {
            for (const Node premise : premises) {
                // Testing the bits of each premise first avoids building tables for a verity that
                // one premise already rules out.
                if (!Holds(Set(premise), target)) {
                    return;
                }
            }
            Proof proof;
            for (const Node premise : premises) {
                proof.legs.emplace_back(premise, target);
                // The length is the sum over the premises: a cell with three candidates whose
                // routes take 3, 4 and 6 nodes gives 13.
                proof.length += LengthTo(premise, target, proof.net);
            }
            offer(std::move(proof));
        };
        std::vector<Node> premises;
        for (int c = 0; c < rating::CELL_COUNT; ++c) {
            for (Digits rest = graph_.Grid().Candidates(static_cast<Cell>(c)); rest != 0; rest &= rest - 1) {
                const Digit d = static_cast<Digit>(__builtin_ctz(rest) + 1);
                prove({CandidateNode(static_cast<Cell>(c), d, true), CandidateNode(static_cast<Cell>(c), d, false)});
            }
        }
        blanks_.ForEach([&](Cell c) {
            premises.clear();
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
                premises.clear();
                cells.ForEach([&](Cell c) { premises.push_back(CandidateNode(c, d, true)); });
                prove(premises);
            }
        }
    }

    // The length of the route from premise to the current target (and
    // whether it branches), from premise's table, built once per target.
    int LengthTo(Node premise, Node target, bool& net)
    {
        // An "on" premise can occur in five verities, its on/off pair, its cell and its three
        // units, so the stored length saves up to four builds.
        if (lengthStampOf_[premise] != lengthStamp_) {
            table_->Build(graph_, premise);
            // A local flag keeps the stored value true to this premise; net may already be set by
            // an earlier leg.
            bool branches = false;
            lengthOf_[premise] = table_->RouteLength(graph_, table_->Find(target), branches);
            branchesOf_[premise] = branches;
            lengthStampOf_[premise] = lengthStamp_;
        }
        net = net || branchesOf_[premise];
        return lengthOf_[premise];
    }

    const Graph& graph_;
    // The members are initialised in the order they are declared: words_ reads closures_, and
    // blanks_ reads graph_, so those must stay ahead of them.
    Closures closures_;
    bool nets_;
    int words_;
    CellSet blanks_ = Blanks(graph_.Grid());
    std::unique_ptr<Table> table_ = std::make_unique<Table>();
    std::vector<std::uint64_t> cutSets_;
    nurvo::fixed_size_array<rating::CELL_COUNT, std::uint32_t, 0> unitsOf_;
    nurvo::fixed_size_array<10, std::uint32_t, 0> wholeUnits_;
    nurvo::fixed_size_array<CANDIDATE_NODE_COUNT, int, 0> cutIndex_;
    // Every step found, one per key: the placements by contradiction and by
    // verity, and the eliminations.
    std::vector<Step> found_;
    rating::CandidateSet placed_;
    rating::CandidateSet placedByVerity_;
    rating::CandidateSet removed_;
    // The lengths of the routes to the current target, per premise.
    nurvo::fixed_size_array<CANDIDATE_NODE_COUNT, int, 0> lengthOf_;
    nurvo::fixed_size_array<CANDIDATE_NODE_COUNT, bool, 0> branchesOf_;
    nurvo::fixed_size_array<CANDIDATE_NODE_COUNT, int, 0> lengthStampOf_;
    int lengthStamp_ = 0;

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

// A negative result puts a first. Placements go before eliminations, then more candidates before
// fewer, then lower cells; the chain length decides only when these leave no difference.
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
            // Different placements with equal cell sums give 1 whichever comes first, so a sort
            // that tests for a negative result treats them as tied.
            return difference == 0 ? 1 : Sign(difference);
        }
        return Sign(a.chainLength - b.chainLength);
    }
    if (a.eliminations.size() != b.eliminations.size()) {
        return a.eliminations.size() > b.eliminations.size() ? -1 : 1;
    }
    if (a.kind != b.kind || a.eliminations != b.eliminations) {
        for (std::size_t i = 0; i < a.eliminations.size(); ++i) {
            // Digits stay below 10, so the cell decides first: cell 4 with digit 7 gives 47 and
            // goes before cell 5 with digit 1, which gives 51.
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
