/*
 * Supplies the names of the step kinds and the ordering by which one step is preferred to another.
 * CompareStandard works down a list of keys, using Alike to decide whether two steps are compared
 * on their details or only by their weighted eliminations. Alike in turn rests on IsFish and on
 * SortByDigit, which brings elimination lists into one comparable form. Apart from the name table,
 * built on first use, nothing here keeps state.
 */
#include "players/step.h"

#include <algorithm>
#include <cassert>

#include "bounded-array"

namespace players {

// Rows are looked up by position, so they must stand in the order of Kind's enumerators, and a new
// kind needs its row at the matching place. The assert compares only the number of rows; two
// swapped rows would pass it and give wrong names. The table is a local static, built once even
// when the first calls are concurrent, so the returned reference outlives the call.
const KindNames& NamesOf(Kind kind)
{
    static const nurvo::fixed_size_array<KIND_COUNT, KindNames, 0> names = [] {
        nurvo::fixed_size_array<KIND_COUNT, KindNames, 0> table;
        int next = 0;
        for (const KindNames& row : {
                 KindNames{"full-house", "Full House", "fh"},
                 KindNames{"naked-single", "Naked Single", "n1"},
                 KindNames{"hidden-single", "Hidden Single", "h1"},
                 KindNames{"locked-pair", "Locked Pair", "l2"},
                 KindNames{"locked-triple", "Locked Triple", "l3"},
                 KindNames{"pointing", "Locked Candidates Type 1 (Pointing)", "lc1"},
                 KindNames{"claiming", "Locked Candidates Type 2 (Claiming)", "lc2"},
                 KindNames{"naked-pair", "Naked Pair", "n2"},
                 KindNames{"naked-triple", "Naked Triple", "n3"},
                 KindNames{"hidden-pair", "Hidden Pair", "h2"},
                 KindNames{"hidden-triple", "Hidden Triple", "h3"},
                 KindNames{"naked-quad", "Naked Quadruple", "n4"},
                 KindNames{"hidden-quad", "Hidden Quadruple", "h4"},
                 KindNames{"x-wing", "X-Wing", "bf2"},
                 KindNames{"swordfish", "Swordfish", "bf3"},
                 KindNames{"jellyfish", "Jellyfish", "bf4"},
                 KindNames{"remote-pair", "Remote Pair", "rp"},
                 KindNames{"bug", "Bivalue Universal Grave + 1", "bug1"},
                 KindNames{"skyscraper", "Skyscraper", "sk"},
                 KindNames{"two-string-kite", "2-String Kite", "2sk"},
                 KindNames{"turbot-fish", "Turbot Fish", "tf"},
                 KindNames{"empty-rectangle", "Empty Rectangle", "er"},
                 KindNames{"w-wing", "W-Wing", "w"},
                 KindNames{"xy-wing", "XY-Wing", "xy"},
                 KindNames{"xyz-wing", "XYZ-Wing", "xyz"},
                 KindNames{"uniqueness-test-1", "Uniqueness Test 1", "u1"},
                 KindNames{"uniqueness-test-2", "Uniqueness Test 2", "u2"},
                 KindNames{"uniqueness-test-3", "Uniqueness Test 3", "u3"},
                 KindNames{"uniqueness-test-4", "Uniqueness Test 4", "u4"},
                 KindNames{"uniqueness-test-5", "Uniqueness Test 5", "u5"},
                 KindNames{"uniqueness-test-6", "Uniqueness Test 6", "u6"},
                 KindNames{"hidden-rectangle", "Hidden Rectangle", "hr"},
                 KindNames{"avoidable-rectangle-1", "Avoidable Rectangle Type 1", "ar1"},
                 KindNames{"avoidable-rectangle-2", "Avoidable Rectangle Type 2", "ar2"},
                 KindNames{"finned-x-wing", "Finned X-Wing", "fbf2"},
                 KindNames{"sashimi-x-wing", "Sashimi X-Wing", "sbf2"},
                 KindNames{"finned-swordfish", "Finned Swordfish", "fbf3"},
                 KindNames{"sashimi-swordfish", "Sashimi Swordfish", "sbf3"},
                 KindNames{"finned-jellyfish", "Finned Jellyfish", "fbf4"},
                 KindNames{"sashimi-jellyfish", "Sashimi Jellyfish", "sbf4"},
                 KindNames{"sue-de-coq", "Sue de Coq", "sdc"},
                 KindNames{"simple-colors-trap", "Simple Colors Trap", "sc1"},
                 KindNames{"simple-colors-wrap", "Simple Colors Wrap", "sc2"},
                 KindNames{"multi-colors-1", "Multi Colors 1", "mc1"},
                 KindNames{"multi-colors-2", "Multi Colors 2", "mc2"},
                 KindNames{"x-chain", "X-Chain", "x"},
                 KindNames{"xy-chain", "XY-Chain", "xyc"},
                 KindNames{"continuous-nice-loop", "Continuous Nice Loop", "cnl"},
                 KindNames{"discontinuous-nice-loop", "Discontinuous Nice Loop", "dnl"},
                 KindNames{"aic", "AIC", "aic"},
                 KindNames{"grouped-continuous-nice-loop", "Grouped Continuous Nice Loop", "gcnl"},
                 KindNames{"grouped-discontinuous-nice-loop", "Grouped Discontinuous Nice Loop", "gdnl"},
                 KindNames{"grouped-aic", "Grouped AIC", "gaic"},
                 KindNames{"als-xz", "Almost Locked Set XZ-Rule", "axz"},
                 KindNames{"als-xy-wing", "Almost Locked Set XY-Wing", "axy"},
                 KindNames{"als-chain", "Almost Locked Set Chain", "ach"},
                 KindNames{"franken-x-wing", "Franken X-Wing", "ff2"},
                 KindNames{"franken-swordfish", "Franken Swordfish", "ff3"},
                 KindNames{"finned-franken-x-wing", "Finned Franken X-Wing", "fff2"},
                 KindNames{"finned-franken-swordfish", "Finned Franken Swordfish", "fff3"},
                 KindNames{"mutant-x-wing", "Mutant X-Wing", "mf2"},
                 KindNames{"mutant-swordfish", "Mutant Swordfish", "mf3"},
                 KindNames{"finned-mutant-x-wing", "Finned Mutant X-Wing", "fmf2"},
                 KindNames{"finned-mutant-swordfish", "Finned Mutant Swordfish", "fmf3"},
                 KindNames{"forcing-chain-contradiction", "Forcing Chain Contradiction", "fcc"},
                 KindNames{"forcing-chain-verity", "Forcing Chain Verity", "fcv"},
                 KindNames{"forcing-net-contradiction", "Forcing Net Contradiction", "fnc"},
                 KindNames{"forcing-net-verity", "Forcing Net Verity", "fnv"},
                 KindNames{"brute-force", "Brute Force", "bf"},
             }) {
            table[next++] = row;
        }
        assert(next == KIND_COUNT && "a row for every kind");
        return table;
    }();
    return names[static_cast<int>(kind)];
}

// A kind missing from the list counts as no fish, and Alike would then compare its steps by kind
// and eliminations. A new fish kind therefore has to be added here too.
bool IsFish(Kind kind)
{
    switch (kind) {
        case Kind::XWing:
        case Kind::Swordfish:
        case Kind::Jellyfish:
        case Kind::FinnedXWing:
        case Kind::SashimiXWing:
        case Kind::FinnedSwordfish:
        case Kind::SashimiSwordfish:
        case Kind::FinnedJellyfish:
        case Kind::SashimiJellyfish:
        case Kind::FrankenXWing:
        case Kind::FrankenSwordfish:
        case Kind::FinnedFrankenXWing:
        case Kind::FinnedFrankenSwordfish:
        case Kind::MutantXWing:
        case Kind::MutantSwordfish:
        case Kind::FinnedMutantXWing:
        case Kind::FinnedMutantSwordfish:
            return true;
        default:
            return false;
    }
}

// Weights each cell by its position in the list: 1, 81, 161 and so on, with the digit added
// unweighted. Cell 10 digit 3, then cell 20 digit 5, give 10 + 3 + 20 * 81 + 5 = 1638; the reverse
// order gives 20 + 5 + 10 * 81 + 3 = 838. The sum thus depends on list order; an empty list gives
// 0.
long IndexSum(const std::vector<Candidate>& eliminations)
{
    long sum = 0;
    long factor = 1;
    for (const Candidate& candidate : eliminations) {
        sum += candidate.cell * factor + candidate.digit;
        factor += 80;
    }
    return sum;
}

// Works in place. std::unique removes only equal neighbours, so the sort must come first and
// compare both fields. Written as cell/digit, 5/2, 3/7, 5/2, 9/2 becomes 5/2, 9/2, 3/7.
void SortByDigit(std::vector<Candidate>& eliminations)
{
    const auto byDigit = [](const Candidate& a, const Candidate& b) {
        return a.digit != b.digit ? a.digit < b.digit : a.cell < b.cell;
    };
    std::sort(eliminations.begin(), eliminations.end(), byDigit);
    eliminations.erase(std::unique(eliminations.begin(), eliminations.end()), eliminations.end());
}

namespace {

// Takes copies, since sorting the caller's lists would change what IndexSum makes of them.
bool SameCandidates(std::vector<Candidate> a, std::vector<Candidate> b)
{
    SortByDigit(a);
    SortByDigit(b);
    return a == b;
}

// Any two fish are alike whatever their kinds and eliminations, so CompareStandard does not use
// IndexSum between them.
bool Alike(const Step& a, const Step& b)
{
    return (IsFish(a.kind) && IsFish(b.kind)) || (a.kind == b.kind && SameCandidates(a.eliminations, b.eliminations));
}

template <typename T>
long Sum(const std::vector<T>& values)
{
    long sum = 0;
    for (const T value : values) {
        sum += value;
    }
    return sum;
}

int Sign(long difference)
{
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

}  // namespace

// A negative result puts a first, a positive one b. Each key is consulted only when those before
// it tie, so their order is part of the ranking. A result of 0 does not mean equal steps, as
// different cells or values can have equal sums.
int CompareStandard(const Step& a, const Step& b)
{
    if (a.eliminations.size() != b.eliminations.size()) {
        return a.eliminations.size() > b.eliminations.size() ? -1 : 1;
    }
    if (!Alike(a, b)) {
        // Returns even when the sums tie, so unlike steps with the same index sum compare as 0 and
        // their kinds are not consulted.
        return Sign(IndexSum(a.eliminations) - IndexSum(b.eliminations));
    }
    if (a.chainLength != b.chainLength) {
        return Sign(a.chainLength - b.chainLength);
    }
    // Unequal values can still have equal sums, as 1,5 and 2,4 do; the decision then passes to the
    // cells.
    if (a.values != b.values) {
        const int bySum = Sign(Sum(a.values) - Sum(b.values));
        if (bySum != 0) {
            return bySum;
        }
    }
    if (a.cells != b.cells) {
        if (a.cells.size() != b.cells.size()) {
            return a.cells.size() < b.cells.size() ? -1 : 1;
        }
        // The operands are swapped against the test on values: there the smaller sum goes first,
        // here the larger. Cells 1,2 against 1,5 give 6 - 3 = 3, so b goes first.
        const int bySum = Sign(Sum(b.cells) - Sum(a.cells));
        if (bySum != 0) {
            return bySum;
        }
    }
    // Alike has let through only equal kinds or two fish, so this separates fish of different
    // kinds by enumerator order and gives 0 otherwise.
    return Sign(static_cast<int>(a.kind) - static_cast<int>(b.kind));
}

}  // namespace players
