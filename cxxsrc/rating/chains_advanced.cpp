#include "rating/chains_advanced.h"

#include "rating/chains_forcing.h"
#include "rating/chains_static.h"
#include "rating/scan.h"

namespace rating {
namespace chains {

namespace {

// Lines crossing box b: the three rows or the three columns (first: rows 9.., columns 18..).
House CrossingLine(int box, int k, bool rows)
{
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
    if (level >= 2 && level <= 3) {
        staticChains_ = std::make_unique<StaticChainer>();
    }
    if (level == 3) {
        ForcingMode multiple;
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

bool AdvancedRules::Emit(const CandidateSet& removals, Sink& sink, std::int16_t nested)
{
    if (parentCount_ == 0) {
        return false;
    }
    removals.ForEach([&](Cell c, Digit d) { sink.Emit(MakeNode(c, d, false), parents_.data(), parentCount_, nested); });
    return true;
}

bool AdvancedRules::RunLocking(const CandidateGrid& initial, const CandidateGrid& current, Sink& sink)
{
    const Geometry& geometry = Geometry::Get();
    bool yielded = false;
    // Box to column, box to row, column to box, row to box.
    for (int form = 0; form < 4; ++form) {
        for (int first = 0; first < 9; ++first) {
            const House base = static_cast<House>(form < 2 ? first : (form == 2 ? 18 : 9) + first);
            for (int k = 0; k < 3; ++k) {
                const House cover = form < 2 ? CrossingLine(first, k, form == 1) : CrossingBox(base, k);
                const CellSet overlap = geometry.houseSet[base] & geometry.houseSet[cover];
                for (Digit d = 1; d <= 9; ++d) {
                    const std::uint16_t positions = current.Positions(base, d);
                    if (CountBits(positions) < 2) {
                        continue;
                    }
                    bool inside = true;
                    for (unsigned bits = positions; bits != 0 && inside; bits &= bits - 1U) {
                        inside = overlap.Contains(geometry.houseCells[base][__builtin_ctz(bits)]);
                    }
                    if (!inside) {
                        continue;
                    }
                    CandidateSet removals;
                    for (const Cell c : geometry.houseCells[cover]) {
                        if (!overlap.Contains(c) && current.Has(c, d)) {
                            removals.Add(c, d);
                        }
                    }
                    if (removals.Empty()) {
                        continue;
                    }
                    parentCount_ = 0;
                    for (const Cell c : geometry.houseCells[base]) {
                        if (!overlap.Contains(c) && initial.Has(c, d) && !current.Has(c, d)) {
                            parents_[parentCount_++] = MakeNode(c, d, false);
                        }
                    }
                    yielded = Emit(removals, sink, -1) || yielded;
                }
            }
        }
    }
    return yielded;
}

bool AdvancedRules::RunHiddenPairs(const CandidateGrid& initial, const CandidateGrid& current, Sink& sink)
{
    const Geometry& geometry = Geometry::Get();
    bool yielded = false;
    for (int index = 0; index < HOUSE_COUNT; ++index) {
        // Boxes, columns, rows.
        const House house = static_cast<House>(index < 9 ? index : index < 18 ? index + 9 : index - 9);
        if (current.Blanks(house) <= 4) {
            continue;
        }
        for (Digit high = 2; high <= 9; ++high) {
            for (Digit low = 1; low < high; ++low) {
                const std::uint16_t lowPositions = current.Positions(house, low);
                const std::uint16_t highPositions = current.Positions(house, high);
                const unsigned both = lowPositions | highPositions;
                if (CountBits(lowPositions) < 2 || CountBits(highPositions) < 2 || CountBits(both) != 2) {
                    continue;
                }
                CandidateSet removals;
                const Digits pair = static_cast<Digits>(DigitBit(low) | DigitBit(high));
                for (unsigned bits = both; bits != 0; bits &= bits - 1U) {
                    const Cell c = geometry.houseCells[house][__builtin_ctz(bits)];
                    for (Digit d = 1; d <= 9; ++d) {
                        if ((pair & DigitBit(d)) == 0 && current.Has(c, d)) {
                            removals.Add(c, d);
                        }
                    }
                }
                if (removals.Empty()) {
                    continue;
                }
                parentCount_ = 0;
                for (int i = 0; i < 9; ++i) {
                    const Cell c = geometry.houseCells[house][i];
                    if ((both >> i & 1U) != 0) {
                        continue;
                    }
                    for (const Digit d : {low, high}) {
                        if (initial.Has(c, d) && !current.Has(c, d)) {
                            parents_[parentCount_++] = MakeNode(c, d, false);
                        }
                    }
                }
                yielded = Emit(removals, sink, -1) || yielded;
            }
        }
    }
    return yielded;
}

bool AdvancedRules::RunNakedPairs(const CandidateGrid& initial, const CandidateGrid& current, Sink& sink)
{
    const Geometry& geometry = Geometry::Get();
    bool yielded = false;
    for (int index = 0; index < HOUSE_COUNT; ++index) {
        const House house = static_cast<House>(index < 9 ? index : index < 18 ? index + 9 : index - 9);
        if (current.Blanks(house) < 4) {
            continue;
        }
        for (int high = 1; high < 9; ++high) {
            for (int low = 0; low < high; ++low) {
                const Cell first = geometry.houseCells[house][low];
                const Cell second = geometry.houseCells[house][high];
                const Digits union_ = static_cast<Digits>(current.Candidates(first) | current.Candidates(second));
                if (CountBits(current.Candidates(first)) < 2 || CountBits(current.Candidates(second)) < 2 ||
                    CountBits(union_) != 2) {
                    continue;
                }
                CandidateSet removals;
                for (const Cell c : geometry.houseCells[house]) {
                    for (Digit d = 1; d <= 9; ++d) {
                        if (c != first && c != second && (union_ & DigitBit(d)) != 0 && current.Has(c, d)) {
                            removals.Add(c, d);
                        }
                    }
                }
                if (removals.Empty()) {
                    continue;
                }
                parentCount_ = 0;
                for (const Cell c : {first, second}) {
                    for (Digit d = 1; d <= 9; ++d) {
                        if (initial.Has(c, d) && !current.Has(c, d)) {
                            parents_[parentCount_++] = MakeNode(c, d, false);
                        }
                    }
                }
                yielded = Emit(removals, sink, -1) || yielded;
            }
        }
    }
    return yielded;
}

bool AdvancedRules::RunXWings(const CandidateGrid& initial, const CandidateGrid& current, Sink& sink)
{
    const Geometry& geometry = Geometry::Get();
    nurvo::fixed_size_array<10, int, 0> placed;
    for (Cell c = 0; c < CELL_COUNT; ++c) {
        ++placed[current.Value(c)];
    }
    bool yielded = false;
    // Columns as base lines first, then rows.
    for (const House baseStart : {House{18}, House{9}}) {
        const House coverStart = baseStart == 18 ? 9 : 18;
        for (int high = 1; high < 9; ++high) {
            for (int low = 0; low < high; ++low) {
                const House bases[2] = {static_cast<House>(baseStart + low), static_cast<House>(baseStart + high)};
                for (Digit d = 1; d <= 9; ++d) {
                    const std::uint16_t first = current.Positions(bases[0], d);
                    const std::uint16_t second = current.Positions(bases[1], d);
                    const unsigned covers = first | second;
                    if (placed[d] > 5 || CountBits(first) < 2 || CountBits(second) < 2 || CountBits(covers) != 2) {
                        continue;
                    }
                    CandidateSet removals;
                    for (unsigned bits = covers; bits != 0; bits &= bits - 1U) {
                        const House cover = static_cast<House>(coverStart + __builtin_ctz(bits));
                        for (int i = 0; i < 9; ++i) {
                            const Cell c = geometry.houseCells[cover][i];
                            if (i != low && i != high && current.Has(c, d)) {
                                removals.Add(c, d);
                            }
                        }
                    }
                    if (removals.Empty()) {
                        continue;
                    }
                    parentCount_ = 0;
                    for (const House base : bases) {
                        for (int i = 0; i < 9; ++i) {
                            const Cell c = geometry.houseCells[base][i];
                            if ((covers >> i & 1U) == 0 && initial.Has(c, d) && !current.Has(c, d)) {
                                parents_[parentCount_++] = MakeNode(c, d, false);
                            }
                        }
                    }
                    yielded = Emit(removals, sink, -1) || yielded;
                }
            }
        }
    }
    return yielded;
}

bool AdvancedRules::RunNested(HintCollector& collector, Branch& branch, Sink& sink)
{
    collector.Finish();
    bool yielded = false;
    for (const ChainHint& hint : collector.Hints()) {
        if (hint.ruleParentCount == 0) {
            continue;
        }
        const Node* parents = collector.RuleParentsOf(hint);
        parentCount_ = 0;
        for (std::uint32_t i = 0; i < hint.ruleParentCount && parentCount_ < static_cast<int>(parents_.size()); ++i) {
            parents_[parentCount_++] = parents[i];
        }
        const std::int16_t nested = static_cast<std::int16_t>(branch.nestedChains.size());
        branch.nestedChains.push_back(Branch::NestedChain{hint.complexity});
        yielded = Emit(hint.removals, sink, nested) || yielded;
    }
    return yielded;
}

bool AdvancedRules::Run(const CandidateGrid& initial, const CandidateGrid& current, Branch& branch, Sink& sink,
                        const Cancellation& cancel)
{
    if (RunLocking(initial, current, sink) || RunHiddenPairs(initial, current, sink) ||
        RunNakedPairs(initial, current, sink) || RunXWings(initial, current, sink)) {
        return true;
    }
    if (staticChains_) {
        collector_.Reset(true);
        staticChains_->Run(current, &initial, collector_, cancel);
        if (RunNested(collector_, branch, sink)) {
            return true;
        }
    }
    for (ForcingChainer* chainer : {multipleChains_.get(), dynamicChains_.get(), nestedChains_.get()}) {
        if (chainer != nullptr) {
            collector_.Reset(true);
            chainer->Run(current, &initial, collector_, cancel);
            if (RunNested(collector_, branch, sink)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace chains
}  // namespace rating
