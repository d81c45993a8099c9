// The usable hints of nested chain searches already run, kept by what they
// depend on alone: the search, the grid it ran on and the grid the enclosing
// propagation started from (which decides each hint's rule parents). Nested
// levels meet the same grids again and again (a level repeats the lower
// level's propagations before its own rule first helps), so a search is run
// once per grid pair:
//
//   buckets_   by hash: the newest entry of that hash, or -1
//   entries_   key (search, both grids' digits and candidates), the next
//              entry of the bucket, the entry's run of hints_
//   hints_     removals, complexity and a run of parents_ each, in the
//              order the search sorts them, only those with rule parents
//
// Owns its storage; forgets everything when it holds MAX_ENTRIES.
#ifndef RATING_CHAINS_MEMO_H
#define RATING_CHAINS_MEMO_H

#include <cstdint>
#include <vector>

#include "rating/chains_hints.h"

namespace rating {
namespace chains {

class NestedHintMemo {
public:
    struct Kept {
        CandidateSet removals;
        int complexity = 0;
        std::uint32_t parentStart = 0;
        std::uint32_t parentCount = 0;
    };
    // A run of kept hints.
    struct Hints {
        const Kept* first = nullptr;
        int count = 0;
    };

    NestedHintMemo();

    // The hints kept for search on current (initial: where the enclosing
    // propagation started); false when none are.
    bool Find(int search, const CandidateGrid& initial, const CandidateGrid& current, Hints& found);
    // Keeps the finished collector's hints with rule parents for search on
    // current (Find found none) and returns them.
    Hints Keep(int search, const CandidateGrid& initial, const CandidateGrid& current, const HintCollector& collector);
    const Node* ParentsOf(const Kept& hint) const { return parents_.data() + hint.parentStart; }

private:
    static constexpr int MAX_ENTRIES = 1 << 12;
    static constexpr int BUCKETS = 1 << 13;
    // A grid as the searches read it: each cell's digit and candidates.
    struct GridKey {
        nurvo::fixed_size_array<CELL_COUNT, Digits, 0> cells;
        bool operator==(const GridKey& other) const;
    };
    struct Entry {
        int search = 0;
        GridKey initial;
        GridKey current;
        std::int32_t next = -1;
        std::uint32_t hintStart = 0;
        std::uint32_t hintCount = 0;
    };
    static GridKey KeyOf(const CandidateGrid& grid);
    // The entry's key and bucket.
    static std::size_t Bucket(Entry& entry, int search, const CandidateGrid& initial, const CandidateGrid& current);

    std::vector<std::int32_t> buckets_;
    std::vector<Entry> entries_;
    std::vector<Kept> hints_;
    std::vector<Node> parents_;
    Entry probe_;
};

}  // namespace chains
}  // namespace rating

#endif
