/*
 * Searches a board for two patterns made of Als sets joined by restricted commons, and reports the
 * first one that deletes something. Each search builds its own index of the board, goes through
 * the commons in index order and collects eliminations; the first non-empty list is turned into a
 * step. One search looks at single commons, the other at pairs that meet in a shared set, which it
 * finds through lists of commons by set. The step is written only on success, and cancellation is
 * polled once every 4096 candidates tried.
 */
#include "players/als.h"

#include <initializer_list>

#include "players/als_sets.h"
#include "players/notation.h"
#include "rating/scan.h"

namespace players {

namespace {

// Drops repeated candidates, keeping each one's first place: a deletion
// repeated later deletes nothing.
void DropRepeats(std::vector<Candidate>& eliminations)
{
    // Compacts in place: kept never passes the reading position, so no unread entry is
    // overwritten. A, B, A, C becomes A, B, C.
    rating::CandidateSet seen;
    std::size_t kept = 0;
    for (const Candidate& candidate : eliminations) {
        if (!seen.Contains(candidate.cell, candidate.digit)) {
            seen.Add(candidate.cell, candidate.digit);
            eliminations[kept++] = candidate;
        }
    }
    eliminations.resize(kept);
}

// Fills step with the sets (in the order named), their links and eliminations.
void FillStep(const Board& board, Kind kind, std::vector<Candidate>& eliminations,
              std::initializer_list<const Als*> sets, std::initializer_list<Digits> links, Step& step)
{
    step = Step();
    step.kind = kind;
    // Takes over the caller's list, which must not be relied on afterwards; both searches return
    // straight after this call.
    step.eliminations = std::move(eliminations);
    // Three labels here and two for the links below set the limits: a call may name at most three
    // sets and two links.
    const char* const names[] = {"A=", " B=", " C="};
    int named = 0;
    for (const Als* als : sets) {
        step.text += names[named++] + AlsText(*als);
        AddAlsPattern(board, *als, step.pattern);
        AppendCells(*als, step.cells);
    }
    const char* const linkNames[] = {" X=", " Y="};
    named = 0;
    for (const Digits link : links) {
        step.text += linkNames[named++] + DigitsText(link);
        AppendDigits(link, step.values);
    }
    // Reads the step's list, since the parameter was moved from above.
    step.text += " => " + EliminationsText(step.eliminations);
}

}  // namespace

bool FindAlsXZ(const Board& board, Step& step, const Cancellation& cancel)
{
    const AlsIndex index(board);
    const std::vector<Als>& sets = index.Sets();
    std::vector<Candidate> eliminations;
    int sinceCheck = 0;
    for (const RestrictedCommon& rc : index.Commons()) {
        if (++sinceCheck == 4096) {
            sinceCheck = 0;
            cancel.Check();
        }
        const Als& a = sets[rc.first];
        const Als& b = sets[rc.second];
        // Isolates the lowest set bit, leaving the other digit, if there is one, for the next
        // line. For the mask 101000 this gives 001000 and then 100000; a mask with one bit leaves
        // 0.
        const Digits firstDigit = static_cast<Digits>(rc.digits & -rc.digits);
        const Digits secondDigit = static_cast<Digits>(rc.digits & ~firstDigit);
        eliminations.clear();
        AlsIndex::AddCommonEliminations(a, b, firstDigit, eliminations);
        // With two shared digits each takes a turn as the link, and the doubly linked rule is
        // applied with the sets both ways round. These calls can name the same candidate, hence
        // the removal of repeats.
        if (secondDigit != 0) {
            AlsIndex::AddCommonEliminations(a, b, secondDigit, eliminations);
            AlsIndex::AddDoublyLinkedEliminations(a, b, rc.digits, eliminations);
            AlsIndex::AddDoublyLinkedEliminations(b, a, rc.digits, eliminations);
            DropRepeats(eliminations);
        }
        if (!eliminations.empty()) {
            FillStep(board, Kind::AlsXZ, eliminations, {&a, &b}, {rc.digits}, step);
            return true;
        }
    }
    return false;
}

namespace {

// For each set, the RCs it takes part in (either side), ascending: the list
// of set i is at [begin[i], begin[i + 1]) of members.
struct CommonsBySet {
    std::vector<int> begin;
    std::vector<int> members;

    explicit CommonsBySet(const AlsIndex& index)
    {
        const std::vector<RestrictedCommon>& commons = index.Commons();
        const std::size_t setCount = index.Sets().size();
        begin.assign(setCount + 1, 0);
        for (const RestrictedCommon& rc : commons) {
            // Counts go one place to the right so that the running sum turns them into starts.
            // With commons (0,1) and (0,2) over three sets, begin goes from 0,2,1,1 to 0,2,3,4,
            // and members becomes 0,1,0,1.
            ++begin[rc.first + 1U];
            ++begin[rc.second + 1U];
        }
        for (std::size_t i = 0; i < setCount; ++i) {
            begin[i + 1] += begin[i];
        }
        members.resize(commons.size() * 2);
        // A separate write position for each set, so that begin keeps the starts.
        std::vector<int> next(begin.begin(), begin.end() - 1);
        // Going through the commons in ascending order makes each list ascending, which the merge
        // in FindAlsXYWing relies on.
        for (std::size_t r = 0; r < commons.size(); ++r) {
            members[static_cast<std::size_t>(next[commons[r].first]++)] = static_cast<int>(r);
            members[static_cast<std::size_t>(next[commons[r].second]++)] = static_cast<int>(r);
        }
    }
};

// The set of rc other than pivot.
std::uint16_t OtherSet(const RestrictedCommon& rc, std::uint16_t pivot)
{
    return rc.first == pivot ? rc.second : rc.first;
}

}  // namespace

bool FindAlsXYWing(const Board& board, Step& step, const Cancellation& cancel)
{
    const AlsIndex index(board);
    const std::vector<Als>& sets = index.Sets();
    const std::vector<RestrictedCommon>& commons = index.Commons();
    const CommonsBySet bySet(index);
    std::vector<Candidate> eliminations;
    int sinceCheck = 0;
    // Inside this loop at least one common exists, so members is not empty and taking the address
    // of its first element is valid.
    for (std::size_t i = 0; i < commons.size(); ++i) {
        const RestrictedCommon& x = commons[i];
        // The RCs j > i sharing a set with x, ascending: the two sets' lists
        // merged (no RC is in both, as one pair has one RC).
        const int* left = &bySet.members[0] + bySet.begin[x.first];
        const int* const leftEnd = &bySet.members[0] + bySet.begin[x.first + 1U];
        const int* right = &bySet.members[0] + bySet.begin[x.second];
        const int* const rightEnd = &bySet.members[0] + bySet.begin[x.second + 1U];
        while (left != leftEnd || right != rightEnd) {
            if (++sinceCheck == 4096) {
                sinceCheck = 0;
                cancel.Check();
            }
            // Takes the smaller head of the two lists and notes its side, which tells which set is
            // shared. Lists 3,7 and 5 come out as 3,5,7.
            const bool fromLeft = right == rightEnd || (left != leftEnd && *left < *right);
            const int j = fromLeft ? *left++ : *right++;
            // Common i is itself in both lists, and smaller indices were already paired when they
            // were x, so each pair is tried once.
            if (j <= static_cast<int>(i)) {
                continue;
            }
            const RestrictedCommon& y = commons[static_cast<std::size_t>(j)];
            // The pattern needs two different link digits. Masks {4} and {4} can't supply them,
            // while {4} and {4,7} can.
            if (rating::CountBits(x.digits) == 1 && x.digits == y.digits) {
                continue;
            }
            const std::uint16_t pivot = fromLeft ? x.first : x.second;
            const Als& a = sets[OtherSet(x, pivot)];
            const Als& b = sets[OtherSet(y, pivot)];
            // The two outer sets must not share a cell.
            if (!(a.cells & b.cells).Empty()) {
                continue;
            }
            eliminations.clear();
            AlsIndex::AddCommonEliminations(a, b, static_cast<Digits>(x.digits | y.digits), eliminations);
            if (!eliminations.empty()) {
                // The pivot goes last and is therefore labelled C, with the outer sets as A and B.
                FillStep(board, Kind::AlsXYWing, eliminations, {&a, &b, &sets[pivot]}, {x.digits, y.digits}, step);
                return true;
            }
        }
    }
    return false;
}

}  // namespace players
