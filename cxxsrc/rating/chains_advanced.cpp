/*
 * Derives further "off" nodes from a grid in which some candidates have been deleted since an
 * initial grid. Run first records which cells and digits changed, then tries the direct patterns
 * and after them the nested chain searches the level allows, stopping at the first rule that
 * yields. A rule finds its pattern in the current grid and takes as parents the deleted candidates
 * that made it possible. Those parents sit in parents_ and parentCount_, which each rule refills
 * before it calls an emitting helper.
 */
#include "rating/chains_advanced.h"

#include "rating/chains_forcing.h"
#include "rating/chains_memo.h"
#include "rating/chains_static.h"
#include "rating/scan.h"

namespace rating {
namespace chains {

namespace {

// Lines crossing box b: the three rows or the three columns (first: rows 9.., columns 18..).
House CrossingLine(int box, int k, bool rows)
{
    // Box 5 with k = 0 gives row house 9 + 3 + 0 = 12, or column house 18 + 6 + 0 = 24; k runs
    // from 0 to 2.
    return static_cast<House>(rows ? 9 + box / 3 * 3 + k : 18 + box % 3 * 3 + k);
}

// Boxes crossing line l.
House CrossingBox(House line, int k)
{
    const int index = line >= 18 ? line - 18 : line - 9;
    return static_cast<House>(line >= 18 ? index / 3 + 3 * k : index / 3 * 3 + k);
}

}  // namespace

AdvancedRules::AdvancedRules(int level)
{
    // Level 2 builds the static search, level 3 the static and the multiple one, level 4 the
    // dynamic one, and level 5 the dynamic and the nested one, the latter with mode level 5 - 3 =
    // 2. Run treats a null pointer as a search this level does not use.
    if (level >= 2 && level <= 3) {
        staticChains_ = std::make_unique<StaticChainer>();
    }
    if (level == 3) {
        ForcingMode multiple;
        // A null pool makes the chainer use its own. Its Run resets the pool it works on, so
        // sharing one would take branches away from another search that is still reading them.
        multipleChains_ = std::make_unique<ForcingChainer>(multiple, nullptr);
    }
    if (level >= 4) {
        ForcingMode dynamic;
        dynamic.dynamic = true;
        dynamicChains_ = std::make_unique<ForcingChainer>(dynamic, nullptr);
    }
    if (level >= 5) {
        ForcingMode nested;
        nested.dynamic = true;
        nested.level = level - 3;
        nestedChains_ = std::make_unique<ForcingChainer>(nested, nullptr);
    }
}

AdvancedRules::~AdvancedRules() = default;

// Emits every removal with the parents gathered so far and the index of the nested chain behind
// them. Without parents nothing is emitted and the result is false, so the rule does not count as
// having yielded.
bool AdvancedRules::Emit(const CandidateSet& removals, Sink& sink, std::int16_t nested)
{
    if (parentCount_ == 0) {
        return false;
    }
    removals.ForEach([&](Cell c, Digit d) { sink.Emit(MakeNode(c, d, false), parents_.data(), parentCount_, nested); });
    return true;
}

void AdvancedRules::EmitNode(Node off, Sink& sink)
{
    // The -1 stands where a nested chain index would go: this node comes from a direct pattern.
    sink.Emit(off, parents_.data(), parentCount_, -1);
}

void AdvancedRules::EmitDigits(Cell c, unsigned digits, Sink& sink)
{
    // Clearing the lowest set bit each round visits the digits in rising order: mask 0b101 emits
    // digit 1, then digit 3. An empty mask emits nothing.
    for (unsigned bits = digits; bits != 0; bits &= bits - 1U) {
        EmitNode(MakeNode(c, static_cast<Digit>(__builtin_ctz(bits) + 1), false), sink);
    }
}

bool AdvancedRules::EmitPositions(House house, unsigned positions, Digit d, Sink& sink)
{
    // With no deleted candidate behind it the pattern has nothing to link it to the branch, so the
    // caller is told that it did not yield.
    if (parentCount_ == 0) {
        return false;
    }
    const Cell* cells = Geometry::Get().houseCells[house].data();
    for (unsigned bits = positions; bits != 0; bits &= bits - 1U) {
        EmitNode(MakeNode(cells[__builtin_ctz(bits)], d, false), sink);
    }
    return true;
}

namespace {

// For every pair of houses, the positions (bits 0..8) in the first of the
// cells it shares with the second.
struct Crossings {
    nurvo::fixed_size_array<HOUSE_COUNT * HOUSE_COUNT, std::uint16_t, 0> shared;

    // Tests each position of the first house against the cell set of the second. The table is not
    // symmetric in meaning: Shared(a, b) numbers positions within a, Shared(b, a) within b. A
    // house paired with itself gives all nine bits, 511.
    Crossings()
    {
        const Geometry& geometry = Geometry::Get();
        for (int first = 0; first < HOUSE_COUNT; ++first) {
            for (int second = 0; second < HOUSE_COUNT; ++second) {
                unsigned mask = 0;
                for (int i = 0; i < 9; ++i) {
                    mask |= geometry.houseSet[second].Contains(geometry.houseCells[first][i]) ? 1U << i : 0U;
                }
                shared[first * HOUSE_COUNT + second] = static_cast<std::uint16_t>(mask);
            }
        }
    }
    unsigned Shared(House first, House second) const { return shared[first * HOUSE_COUNT + second]; }

    static const Crossings& Get()
    {
        // A function-local static is built once, on first use, and the language makes that
        // initialization thread-safe; afterwards the table is only read.
        static const Crossings crossings;
        return crossings;
    }
};

}  // namespace

// Appends to the parents rather than replacing them, so the caller must set parentCount_ to 0
// first. RunXWings relies on this to gather the parents of two base lines.
void AdvancedRules::SetParents(House house, unsigned positions, Digit d)
{
    const Cell* cells = Geometry::Get().houseCells[house].data();
    for (unsigned bits = positions; bits != 0; bits &= bits - 1U) {
        parents_[parentCount_++] = MakeNode(cells[__builtin_ctz(bits)], d, false);
    }
}

// Finds a digit whose remaining positions in a base house all lie in one cover house, which rules
// it out of the rest of the cover. It goes on through every such pattern after the first success,
// so one call can emit several.
bool AdvancedRules::RunLocking(const CandidateGrid& initial, const CandidateGrid& current, Sink& sink)
{
    const Crossings& crossings = Crossings::Get();
    bool yielded = false;
    // Box to column, box to row, column to box, row to box.
    for (int form = 0; form < 4; ++form) {
        for (int first = 0; first < 9; ++first) {
            const House base = static_cast<House>(form < 2 ? first : (form == 2 ? 18 : 9) + first);
            for (int k = 0; k < 3; ++k) {
                const House cover = form < 2 ? CrossingLine(first, k, form == 1) : CrossingBox(base, k);
                // The same crossing seen from both sides: inBase masks positions of the base
                // house, inCover positions of the cover house. Mixing the two up would remove the
                // wrong cells.
                const unsigned inBase = crossings.Shared(base, cover);
                const unsigned inCover = crossings.Shared(cover, base);
                // A hint rests on the base house's deleted positions: only changed digits can yield.
                for (unsigned digits = changedDigits_[base]; digits != 0; digits &= digits - 1U) {
                    const Digit d = static_cast<Digit>(__builtin_ctz(digits) + 1);
                    const unsigned positions = current.Positions(base, d);
                    // Two or more positions, all shared with the cover house.
                    if ((positions & (positions - 1U)) == 0 || (positions & ~inBase) != 0) {
                        continue;
                    }
                    const unsigned removals = current.Positions(cover, d) & ~inCover;
                    if (removals == 0) {
                        continue;
                    }
                    parentCount_ = 0;
                    // Only deletions outside the crossing are parents, since a candidate inside it
                    // would not have broken the pattern. With initial positions 0, 1 and 5,
                    // current positions 0 and 1, and a crossing of 0 to 2, the parent is position
                    // 5. If none was deleted there, EmitPositions returns false.
                    SetParents(base, initial.Positions(base, d) & ~positions & ~inBase, d);
                    // The call stands left of the || so that it still runs once yielded is true;
                    // the other way round, later removals would be lost.
                    yielded = EmitPositions(cover, removals, d, sink) || yielded;
                }
            }
        }
    }
    return yielded;
}

// Finds two digits confined to the same two cells of a house and removes the other candidates from
// those cells. A pair counts only if at least one of its digits lost a position in the house
// elsewhere.
bool AdvancedRules::RunHiddenPairs(const CandidateGrid& initial, const CandidateGrid& current, Sink& sink)
{
    const Geometry& geometry = Geometry::Get();
    bool yielded = false;
    for (int index = 0; index < HOUSE_COUNT; ++index) {
        // Boxes, columns, rows.
        const House house = static_cast<House>(index < 9 ? index : index < 18 ? index + 9 : index - 9);
        // A hint rests on deleted positions of its digits in the house.
        const unsigned changed = changedDigits_[house];
        // With four blank cells, the two cells outside a hidden pair hold just the other two
        // digits, which is the pattern RunNakedPairs looks for.
        if (current.Blanks(house) <= 4 || changed == 0) {
            continue;
        }
        const Cell* cells = geometry.houseCells[house].data();
        for (Digit high = 2; high <= 9; ++high) {
            const unsigned highPositions = current.Positions(house, high);
            if (CountBits(highPositions) < 2) {
                continue;
            }
            for (Digit low = 1; low < high; ++low) {
                const unsigned lowPositions = current.Positions(house, low);
                const unsigned both = lowPositions | highPositions;
                // Two or more positions for each digit and exactly two in their union mean that
                // both digits have the same two positions.
                if ((changed & (DigitBit(low) | DigitBit(high))) == 0 || CountBits(lowPositions) < 2 ||
                    CountBits(both) != 2) {
                    continue;
                }
                const Digits pair = static_cast<Digits>(DigitBit(low) | DigitBit(high));
                bool removes = false;
                // Stops at the first pair cell with a third candidate; if there is none, the
                // pattern removes nothing and gathering parents would be wasted.
                for (unsigned bits = both; bits != 0 && !removes; bits &= bits - 1U) {
                    removes = (current.Candidates(cells[__builtin_ctz(bits)]) & ~pair) != 0;
                }
                if (!removes) {
                    continue;
                }
                const unsigned lowDeleted = initial.Positions(house, low) & ~lowPositions & ~both;
                const unsigned highDeleted = initial.Positions(house, high) & ~highPositions & ~both;
                parentCount_ = 0;
                // Walks the deleted positions in house order and, within a cell, takes the low
                // digit before the high one. A cell that lost both digits gives two parents.
                for (unsigned bits = lowDeleted | highDeleted; bits != 0; bits &= bits - 1U) {
                    const int i = __builtin_ctz(bits);
                    for (const auto& [digit, deleted] :
                         {std::pair<Digit, unsigned>{low, lowDeleted}, {high, highDeleted}}) {
                        if ((deleted >> i & 1U) != 0) {
                            parents_[parentCount_++] = MakeNode(cells[i], digit, false);
                        }
                    }
                }
                // No deletion outside the pair cells means the pair was already confined there in
                // the initial grid, so it is not a consequence of the branch.
                if (parentCount_ == 0) {
                    continue;
                }
                yielded = true;
                for (unsigned bits = both; bits != 0; bits &= bits - 1U) {
                    const Cell c = cells[__builtin_ctz(bits)];
                    EmitDigits(c, current.Candidates(c) & ~pair, sink);
                }
            }
        }
    }
    return yielded;
}

// Finds two cells of a house with the same two candidates and removes those digits from the other
// cells of the house. Unlike the hidden pair, it rests on what the two cells themselves lost,
// whatever the digit.
bool AdvancedRules::RunNakedPairs(const CandidateGrid& initial, const CandidateGrid& current, Sink& sink)
{
    const Geometry& geometry = Geometry::Get();
    bool yielded = false;
    for (int index = 0; index < HOUSE_COUNT; ++index) {
        const House house = static_cast<House>(index < 9 ? index : index < 18 ? index + 9 : index - 9);
        if (current.Blanks(house) < 4) {
            continue;
        }
        const Cell* cells = geometry.houseCells[house].data();
        for (int high = 1; high < 9; ++high) {
            const Cell second = cells[high];
            if (CountBits(current.Candidates(second)) != 2) {
                continue;
            }
            for (int low = 0; low < high; ++low) {
                const Cell first = cells[low];
                const Digits pair = current.Candidates(first);
                // Two cells of two candidates, the same two, resting on deleted candidates of theirs.
                if (pair != current.Candidates(second) ||
                    !(changedCells_.Contains(first) || changedCells_.Contains(second))) {
                    continue;
                }
                // Gathers the positions of both digits in the house. The pair cells account for
                // two of them, with low = 1 and high = 4 the mask 0b10010, and any bit beyond
                // those is a candidate to remove.
                unsigned removes = 0;
                for (unsigned bits = pair; bits != 0; bits &= bits - 1U) {
                    removes |= current.Positions(house, static_cast<Digit>(__builtin_ctz(bits) + 1));
                }
                if ((removes & ~(1U << low | 1U << high)) == 0) {
                    continue;
                }
                parentCount_ = 0;
                for (const Cell c : {first, second}) {
                    // Everything the two cells lost is a parent: a cell that went from {1, 4, 7}
                    // to {1, 4} contributes its 7.
                    for (unsigned bits = initial.Candidates(c) & ~current.Candidates(c); bits != 0; bits &= bits - 1U) {
                        parents_[parentCount_++] = MakeNode(c, static_cast<Digit>(__builtin_ctz(bits) + 1), false);
                    }
                }
                if (parentCount_ == 0) {
                    continue;
                }
                yielded = true;
                for (int i = 0; i < 9; ++i) {
                    if (i != low && i != high) {
                        EmitDigits(cells[i], current.Candidates(cells[i]) & pair, sink);
                    }
                }
            }
        }
    }
    return yielded;
}

// Finds a digit that has the same two positions in two parallel base lines, so it can be removed
// from the rest of the two lines crossing them there. Both directions are tried and every match is
// emitted before returning.
bool AdvancedRules::RunXWings(const CandidateGrid& initial, const CandidateGrid& current, Sink& sink)
{
    const Geometry& geometry = Geometry::Get();
    nurvo::fixed_size_array<10, int, 0> placed;
    for (Cell c = 0; c < CELL_COUNT; ++c) {
        // Counts how often each digit is placed; blank cells have value 0 and fall into entry 0,
        // which is not read.
        ++placed[current.Value(c)];
    }
    bool yielded = false;
    // Columns as base lines first, then rows.
    for (const House baseStart : {House{18}, House{9}}) {
        const House coverStart = baseStart == 18 ? 9 : 18;
        for (int high = 1; high < 9; ++high) {
            for (int low = 0; low < high; ++low) {
                const House bases[2] = {static_cast<House>(baseStart + low), static_cast<House>(baseStart + high)};
                const unsigned baseLines = 1U << low | 1U << high;
                // A hint rests on deleted positions in its base lines.
                for (unsigned digits = changedDigits_[bases[0]] | changedDigits_[bases[1]]; digits != 0;
                     digits &= digits - 1U) {
                    const Digit d = static_cast<Digit>(__builtin_ctz(digits) + 1);
                    const unsigned first = current.Positions(bases[0], d);
                    const unsigned second = current.Positions(bases[1], d);
                    const unsigned covers = first | second;
                    if (placed[d] > 5 || CountBits(first) < 2 || CountBits(second) < 2 || CountBits(covers) != 2) {
                        continue;
                    }
                    // The lowest and the highest set bit name the two cover lines: covers 0b100010
                    // gives indexes 1 and 5, so rows 10 and 14 when the bases are columns.
                    const House coverLines[2] = {static_cast<House>(coverStart + __builtin_ctz(covers)),
                                                 static_cast<House>(coverStart + 31 - __builtin_clz(covers))};
                    // A position along a cover line is the index of the base line it crosses, so
                    // masking with baseLines spares the four corners of the pattern.
                    const unsigned inFirst = current.Positions(coverLines[0], d) & ~baseLines;
                    const unsigned inSecond = current.Positions(coverLines[1], d) & ~baseLines;
                    if ((inFirst | inSecond) == 0) {
                        continue;
                    }
                    parentCount_ = 0;
                    for (const House base : bases) {
                        // Deletions on the cover lines are left out, since a candidate there would
                        // still fit the pattern. The two calls add up, as SetParents appends.
                        SetParents(base, initial.Positions(base, d) & ~current.Positions(base, d) & ~covers, d);
                    }
                    if (parentCount_ == 0) {
                        continue;
                    }
                    yielded = true;
                    // In cell order: along the cover lines when they are rows, across them when columns.
                    if (coverStart == 9) {
                        EmitPositions(coverLines[0], inFirst, d, sink);
                        EmitPositions(coverLines[1], inSecond, d, sink);
                    } else {
                        for (unsigned bits = inFirst | inSecond; bits != 0; bits &= bits - 1U) {
                            const int i = __builtin_ctz(bits);
                            for (int k = 0; k < 2; ++k) {
                                if (((k == 0 ? inFirst : inSecond) >> i & 1U) != 0) {
                                    EmitNode(MakeNode(geometry.houseCells[coverLines[k]][i], d, false), sink);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    return yielded;
}

namespace {

// The nested searches, as the memo tells them apart.
enum NestedSearch { STATIC_SEARCH, MULTIPLE_SEARCH, DYNAMIC_SEARCH, NESTED_SEARCH };

// One memo serves every AdvancedRules object on the thread, whatever its level, so the search kind
// and the two grids together have to be enough to identify a result.
NestedHintMemo& Memo()
{
    thread_local NestedHintMemo memo;
    return memo;
}

}  // namespace

// Replays the hints of a nested search, running it only if the memo has no entry for this kind and
// pair of grids. On a miss the run callback must fill collector_, which is finished before the
// memo keeps its hints. All hints are then emitted against the current branch, whether they were
// just found or remembered.
template <typename Search>
bool AdvancedRules::RunNested(int search, const CandidateGrid& initial, const CandidateGrid& current, Branch& branch,
                              Sink& sink, Search run)
{
    NestedHintMemo& memo = Memo();
    NestedHintMemo::Hints hints;
    if (!memo.Find(search, initial, current, hints)) {
        collector_.Reset(true);
        run();
        collector_.Finish();
        hints = memo.Keep(search, initial, current, collector_);
    }
    bool yielded = false;
    for (int i = 0; i < hints.count; ++i) {
        const NestedHintMemo::Kept& hint = hints.first[i];
        const Node* parents = memo.ParentsOf(hint);
        parentCount_ = 0;
        // Parents beyond the capacity of parents_ are dropped.
        for (std::uint32_t k = 0; k < hint.parentCount && parentCount_ < static_cast<int>(parents_.size()); ++k) {
            parents_[parentCount_++] = parents[k];
        }
        // Taken before the push, so it is the index of the entry appended on the next line; the
        // emitted nodes use it to refer to that entry and its complexity.
        const std::int16_t nested = static_cast<std::int16_t>(branch.nestedChains.size());
        branch.nestedChains.push_back(Branch::NestedChain{hint.complexity});
        yielded = Emit(hint.removals, sink, nested) || yielded;
    }
    return yielded;
}

bool AdvancedRules::Run(const CandidateGrid& initial, const CandidateGrid& current, Branch& branch, Sink& sink,
                        const Cancellation& cancel)
{
    // Both change records must be rebuilt before any rule runs, because the rules use them to skip
    // houses, digits and cells that cannot rest on a deletion.
    changedCells_ = CellSet();
    for (Cell c = 0; c < CELL_COUNT; ++c) {
        if (initial.Candidates(c) != current.Candidates(c)) {
            changedCells_.Add(c);
        }
    }
    for (House h = 0; h < HOUSE_COUNT; ++h) {
        unsigned changed = 0;
        for (Digit d = 1; d <= 9; ++d) {
            changed |= initial.Positions(h, d) != current.Positions(h, d) ? DigitBit(d) : 0U;
        }
        changedDigits_[h] = static_cast<Digits>(changed);
    }
    // The || chain sets the priority: a later rule runs only if the earlier ones yielded nothing,
    // though the rule that does yield emits all its finds.
    if (RunLocking(initial, current, sink) || RunHiddenPairs(initial, current, sink) ||
        RunNakedPairs(initial, current, sink) || RunXWings(initial, current, sink)) {
        return true;
    }
    if (staticChains_ && RunNested(STATIC_SEARCH, initial, current, branch, sink,
                                   [&] { staticChains_->Run(current, &initial, collector_, cancel); })) {
        return true;
    }
    const std::pair<ForcingChainer*, int> chainers[] = {
        {multipleChains_.get(), MULTIPLE_SEARCH},
        {dynamicChains_.get(), DYNAMIC_SEARCH},
        {nestedChains_.get(), NESTED_SEARCH},
    };
    for (const auto& [chainer, search] : chainers) {
        // The init capture is needed because C++17 does not let a lambda capture a structured
        // binding directly.
        if (chainer != nullptr && RunNested(search, initial, current, branch, sink, [&, chainer = chainer] {
                // The search works on the current grid and gets the initial one as rule base,
                // against which the parents of its hints are determined.
                chainer->Run(current, &initial, collector_, cancel);
            })) {
            return true;
        }
    }
    return false;
}

}  // namespace chains
}  // namespace rating
