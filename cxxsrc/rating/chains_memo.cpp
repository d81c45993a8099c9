/*
 * Remembers the hints of earlier nested searches, keyed by the search number and the contents of
 * two grids. Entries, hints and parents lie in flat vectors that refer to each other by index, and
 * each bucket heads a linked list of entries. A caller tries Find first and, on a miss, runs the
 * search and hands its collector to Keep.
 */
#include "rating/chains_memo.h"

namespace rating {
namespace chains {

namespace {

// Mixes four cells at a time into h.
std::uint64_t Mix(std::uint64_t h, const Digits* cells)
{
    for (int c = 0; c < CELL_COUNT; c += 4) {
        std::uint64_t word = 0;
        // The bound on c + k covers a last group with fewer than four cells.
        for (int k = 0; k < 4 && c + k < CELL_COUNT; ++k) {
            word |= std::uint64_t{cells[c + k]} << (16 * k);
        }
        h = (h ^ word) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    }
    return h;
}

}  // namespace

NestedHintMemo::NestedHintMemo() : buckets_(BUCKETS, -1) {}

bool NestedHintMemo::GridKey::operator==(const GridKey& other) const
{
    for (int c = 0; c < CELL_COUNT; ++c) {
        if (cells.data()[c] != other.cells.data()[c]) {
            return false;
        }
    }
    return true;
}

NestedHintMemo::GridKey NestedHintMemo::KeyOf(const CandidateGrid& grid)
{
    GridKey key;
    for (Cell c = 0; c < CELL_COUNT; ++c) {
        // The candidates fill the low nine bits and the value sits above them, so a cell fits in
        // 16 bits as Mix expects. Candidates 1 and 3 without a value give 5; value 7 without
        // candidates gives 3584.
        key.cells.data()[c] = static_cast<Digits>(grid.Candidates(c) | grid.Value(c) << 9);
    }
    return key;
}

// Besides hashing, this fills the entry's keys, which Find compares and Keep stores. The mask
// needs BUCKETS to be a power of two.
std::size_t NestedHintMemo::Bucket(Entry& entry, int search, const CandidateGrid& initial, const CandidateGrid& current)
{
    entry.search = search;
    entry.initial = KeyOf(initial);
    entry.current = KeyOf(current);
    const std::uint64_t h = Mix(static_cast<std::uint64_t>(search) + 1, entry.initial.cells.data());
    return Mix(h, entry.current.cells.data()) & (BUCKETS - 1);
}

bool NestedHintMemo::Find(int search, const CandidateGrid& initial, const CandidateGrid& current, Hints& found)
{
    const std::size_t bucket = Bucket(probe_, search, initial, current);
    for (std::int32_t at = buckets_[bucket]; at >= 0; at = entries_[static_cast<std::size_t>(at)].next) {
        const Entry& entry = entries_[static_cast<std::size_t>(at)];
        if (entry.search == search && entry.current == probe_.current && entry.initial == probe_.initial) {
            // The pointer leads into hints_, so it holds only until the next Keep, which may
            // reallocate or clear that vector.
            found = Hints{hints_.data() + entry.hintStart, static_cast<int>(entry.hintCount)};
            return true;
        }
    }
    return false;
}

NestedHintMemo::Hints NestedHintMemo::Keep(int search, const CandidateGrid& initial, const CandidateGrid& current,
                                           const HintCollector& collector)
{
    // A full memo is emptied as a whole. The buckets must go with it, since they hold indices into
    // entries_.
    if (entries_.size() == MAX_ENTRIES) {
        entries_.clear();
        hints_.clear();
        parents_.clear();
        buckets_.assign(BUCKETS, -1);
    }
    const std::size_t bucket = Bucket(probe_, search, initial, current);
    probe_.next = buckets_[bucket];
    probe_.hintStart = static_cast<std::uint32_t>(hints_.size());
    for (const ChainHint& hint : collector.Hints()) {
        // Hints without rule parents are left out. The entry is stored even if none remain, so a
        // later Find succeeds with zero hints instead of prompting a new search.
        if (hint.ruleParentCount == 0) {
            continue;
        }
        const Node* parents = collector.RuleParentsOf(hint);
        hints_.push_back(
            Kept{hint.removals, hint.complexity, static_cast<std::uint32_t>(parents_.size()), hint.ruleParentCount});
        parents_.insert(parents_.end(), parents, parents + hint.ruleParentCount);
    }
    probe_.hintCount = static_cast<std::uint32_t>(hints_.size()) - probe_.hintStart;
    buckets_[bucket] = static_cast<std::int32_t>(entries_.size());
    entries_.push_back(probe_);
    return Hints{hints_.data() + probe_.hintStart, static_cast<int>(probe_.hintCount)};
}

}  // namespace chains
}  // namespace rating
