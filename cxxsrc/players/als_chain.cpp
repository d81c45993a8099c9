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
class ChainWalk {
public:
    ChainWalk(const AlsIndex& index, const Cancellation& cancel) : index_(index), cancel_(cancel) {}

    void WalkFrom(std::uint16_t start)
    {
        start_ = start;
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
        Extend(rc.second, LowestBit(used));
        cells_ -= next.cells.Count();
        links_.pop_back();
        sets_.pop_back();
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
            for (unsigned rest = link; rest != 0; rest &= rest - 1) {
                found.step.values.push_back(static_cast<Digit>(__builtin_ctz(rest) + 1));
            }
        }
        return found;
    }

    const AlsIndex& index_;
    const Cancellation& cancel_;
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
