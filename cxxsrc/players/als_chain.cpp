#include <algorithm>
#include <unordered_map>

#include "players/als.h"
#include "players/als_sets.h"
#include "players/notation.h"

namespace players {

namespace {

constexpr std::size_t MAX_LINKS = 50;

Digits LowestBit(Digits digits)
{
    return static_cast<Digits>(digits & (~digits + 1));
}

std::uint64_t HashOf(const std::vector<Candidate>& eliminations)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const Candidate& candidate : eliminations) {
        hash = (hash ^ (candidate.cell * 10U + candidate.digit)) * 1099511628211ULL;
    }
    return hash;
}

// A chain found: its step (eliminations, link digits as values, the sets'
// cells, the number of sets as chainLength) and the sets it runs through.
struct Found {
    Step step;
    std::vector<std::uint16_t> sets;
    std::vector<Digits> links;
};

// The depth-first walk from one start set at a time, keeping one chain per
// elimination set.
//
// What a walk on from a set finds depends on the set, the digit its link
// bars, whether the chain has 1, 2 or 3+ links (checks start at 3), and, for
// the eliminations, the first link's digit. A walk on from the same set with
// the same four, no more links and no more cells than one made earlier from
// the same start can only find the same elimination sets again, later and
// with no fewer cells, so it changes nothing kept and is left out.
class ChainWalk {
public:
    ChainWalk(const AlsIndex& index, const Cancellation& cancel)
        : index_(index), cancel_(cancel), visits_(index.Sets().size() * VISIT_KINDS)
    {
    }

    void WalkFrom(std::uint16_t start)
    {
        start_ = start;
        ++generation_;
        cells_ = index_.Sets()[start].cells.Count();
        Extend(start, 0);
    }

    const std::vector<Found>& Chains() const { return found_; }

private:
    // Tries every forward RC of set as the next link; excluded: the digit
    // the previous link bars.
    void Extend(std::uint16_t set, Digits excluded)
    {
        if (links_.size() == MAX_LINKS) {
            return;
        }
        for (int r = index_.CommonsBegin(set); r < index_.CommonsEnd(set); ++r) {
            const RestrictedCommon& rc = index_.Commons()[static_cast<std::size_t>(r)];
            if (links_.empty()) {
                for (unsigned rest = rc.digits; rest != 0; rest &= rest - 1) {
                    Take(rc, LowestBit(static_cast<Digits>(rest)));
                }
            } else if ((rc.digits & ~excluded) != 0) {
                Take(rc, static_cast<Digits>(rc.digits & ~excluded));
            }
        }
    }

    void Take(const RestrictedCommon& rc, Digits used)
    {
        if (++sinceCheck_ == 4096) {
            sinceCheck_ = 0;
            cancel_.Check();
        }
        const Als& next = index_.Sets()[rc.second];
        sets_.push_back(rc.second);
        links_.push_back(used);
        cells_ += next.cells.Count();
        if (links_.size() >= 3) {
            eliminations_.clear();
            AlsIndex::AddCommonEliminations(index_.Sets()[start_], next, static_cast<Digits>(links_[0] | used),
                                            eliminations_);
            if (!eliminations_.empty()) {
                Keep();
            }
        }
        // Of a link that used both its digits only the smaller bars the next.
        const Digits barred = LowestBit(used);
        if (FirstVisit(rc.second, barred)) {
            Extend(rc.second, barred);
        }
        cells_ -= next.cells.Count();
        links_.pop_back();
        sets_.pop_back();
    }

    // False when a walk on from set, its link barring barred, is no longer
    // or richer in cells than one recorded for this start; otherwise records
    // this one when it is neither longer nor richer than the recorded one.
    bool FirstVisit(std::uint16_t set, Digits barred)
    {
        const int links = static_cast<int>(links_.size());
        const std::size_t kind =
            (static_cast<std::size_t>(__builtin_ctz(barred)) * 3 + static_cast<std::size_t>(std::min(links, 3) - 1)) *
                9 +
            static_cast<std::size_t>(__builtin_ctz(links_[0]));
        Visit& visit = visits_[set * VISIT_KINDS + kind];
        if (visit.generation == generation_) {
            if (visit.links <= links && visit.cells <= cells_) {
                return false;
            }
            if (links > visit.links || cells_ > visit.cells) {
                return true;
            }
        }
        visit = {generation_, links, cells_};
        return true;
    }

    void Keep()
    {
        const std::uint64_t hash = HashOf(eliminations_);
        const auto known = byHash_.equal_range(hash);
        for (auto it = known.first; it != known.second; ++it) {
            Found& found = found_[it->second];
            if (found.step.eliminations == eliminations_) {
                if (cells_ < static_cast<int>(found.step.cells.size())) {
                    found = Current();
                }
                return;
            }
        }
        byHash_.emplace(hash, found_.size());
        found_.push_back(Current());
    }

    Found Current() const
    {
        Found found;
        found.step.kind = Kind::AlsChain;
        found.step.eliminations = eliminations_;
        found.step.chainLength = static_cast<int>(sets_.size()) + 1;
        found.sets.push_back(start_);
        found.sets.insert(found.sets.end(), sets_.begin(), sets_.end());
        found.links = links_;
        for (const std::uint16_t set : found.sets) {
            AppendCells(index_.Sets()[set], found.step.cells);
        }
        for (const Digits link : links_) {
            AppendDigits(link, found.step.values);
        }
        return found;
    }

    // A walk on from a set: barred digit (9) by links class (3) by first digit (9).
    static constexpr std::size_t VISIT_KINDS = std::size_t{9} * 3 * 9;
    struct Visit {
        int generation = 0;
        int links = 0;
        int cells = 0;
    };

    const AlsIndex& index_;
    const Cancellation& cancel_;
    std::vector<Visit> visits_;
    int generation_ = 0;
    std::uint16_t start_ = 0;
    int cells_ = 0;
    std::vector<std::uint16_t> sets_;
    std::vector<Digits> links_;
    std::vector<Candidate> eliminations_;
    std::vector<Found> found_;
    std::unordered_multimap<std::uint64_t, std::size_t> byHash_;
    int sinceCheck_ = 0;
};

bool SameCandidates(const Step& a, const Step& b)
{
    return a.eliminations == b.eliminations;
}

int Sign(long difference)
{
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

}  // namespace

int CompareAls(const Step& a, const Step& b)
{
    if (a.eliminations.size() != b.eliminations.size()) {
        return a.eliminations.size() > b.eliminations.size() ? -1 : 1;
    }
    if (a.kind != b.kind || !SameCandidates(a, b)) {
        return Sign(IndexSum(a.eliminations) - IndexSum(b.eliminations));
    }
    if (a.chainLength != b.chainLength) {
        return Sign(a.chainLength - b.chainLength);
    }
    if (a.cells.size() != b.cells.size()) {
        return a.cells.size() < b.cells.size() ? -1 : 1;
    }
    return Sign(static_cast<int>(a.kind) - static_cast<int>(b.kind));
}

bool FindAlsChain(const Board& board, Step& step, const Cancellation& cancel)
{
    const AlsIndex index(board);
    ChainWalk walk(index, cancel);
    for (std::size_t start = 0; start < index.Sets().size(); ++start) {
        walk.WalkFrom(static_cast<std::uint16_t>(start));
    }
    const std::vector<Found>& chains = walk.Chains();
    if (chains.empty()) {
        return false;
    }
    const Found* best = &chains[0];
    for (const Found& found : chains) {
        if (CompareAls(found.step, best->step) < 0) {
            best = &found;
        }
    }
    step = best->step;
    for (std::size_t i = 0; i < best->sets.size(); ++i) {
        const Als& als = index.Sets()[best->sets[i]];
        if (i > 0) {
            step.text += " -" + DigitsText(best->links[i - 1]) + "- ";
        }
        step.text += AlsText(als);
        AddAlsPattern(board, als, step.pattern);
    }
    step.text += " => " + EliminationsText(step.eliminations);
    return true;
}

}  // namespace players
