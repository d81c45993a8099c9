#include "players/fish_search.h"

#include <string>

#include "bounded-array"

namespace players {

namespace {

constexpr int MAX_SIZE = 4;
constexpr int MAX_FINS = 5;
constexpr int MAX_ENDO_FINS = 2;
// Nine lines and nine boxes.
constexpr int MAX_CANDIDATES = 18;
constexpr Unit FIRST_BOX = 18;

bool IsBox(Unit u)
{
    return u >= FIRST_BOX;
}

// "r3", "c5", "b7".
std::string UnitName(Unit u)
{
    const char kind = u < 9 ? 'r' : u < FIRST_BOX ? 'c' : 'b';
    return kind + std::to_string(u % 9 + 1);
}

// The kinds a fish of each size prints as, by the units it uses. Franken
// and mutant fish are searched up to swordfish only.
struct KindsOfSize {
    Kind basic;
    Kind finned;
    Kind sashimi;
    Kind franken;
    Kind finnedFranken;
    Kind mutant;
    Kind finnedMutant;
};

const KindsOfSize& KindsOf(int size)
{
    static const nurvo::fixed_size_array<2, KindsOfSize, 2> kinds = [] {
        nurvo::fixed_size_array<2, KindsOfSize, 2> table;
        table[2] = {
            Kind::XWing,       Kind::FinnedXWing,      Kind::SashimiXWing, Kind::FrankenXWing, Kind::FinnedFrankenXWing,
            Kind::MutantXWing, Kind::FinnedMutantXWing};
        table[3] = {Kind::Swordfish,
                    Kind::FinnedSwordfish,
                    Kind::SashimiSwordfish,
                    Kind::FrankenSwordfish,
                    Kind::FinnedFrankenSwordfish,
                    Kind::MutantSwordfish,
                    Kind::FinnedMutantSwordfish};
        return table;
    }();
    return kinds[size];
}

Kind BasicKind(int size, bool finned, bool sashimi)
{
    if (size == 4) {
        return !finned ? Kind::Jellyfish : sashimi ? Kind::SashimiJellyfish : Kind::FinnedJellyfish;
    }
    const KindsOfSize& kinds = KindsOf(size);
    return !finned ? kinds.basic : sashimi ? kinds.sashimi : kinds.finned;
}

// The cells of d as a set, from the rows' positions.
CellSet CellsOfDigit(const Board& board, Digit d)
{
    CellSet cells;
    for (int row = 0; row < 9; ++row) {
        const std::uint64_t positions = board.Positions(static_cast<Unit>(row), d);
        const int shift = row * 9;
        if (shift < 64) {
            cells.low |= positions << shift;
        }
        if (shift + 9 > 64) {
            cells.high |= shift < 64 ? positions >> (64 - shift) : positions << (shift - 64);
        }
    }
    return cells;
}

// One search: the digit's cells per unit, the units chosen so far and, per
// depth, the unions of their cells. Lives on the stack of FindFish.
//
// Besides the rules, the search skips a choice when no completion of it can
// be a fish of the rules with an elimination: when the fins it must keep
// (base cells no cover left to choose reaches, and endo fins) are too many,
// or see no common cell in a cover; or when even the covers reaching the
// most base cells leave too many fins. Skipping such choices keeps the
// first fish found.
class FishSearch {
public:
    FishSearch(const Board& board, const FishRules& rules, const Cancellation& cancel)
        : board_(board),
          rules_(rules),
          cancel_(cancel),
          geometry_(rating::Geometry::Get()),
          allowedFins_(rules.fins == FinRule::None ? 0 : MAX_FINS)
    {
    }

    bool Run(Step& step)
    {
        for (Digit d = 1; d <= 9; ++d) {
            LoadDigit(d);
            for (const bool rowsAsBase : {true, false}) {
                ListBaseCandidates(rowsAsBase);
                if (SearchBases(0, 0)) {
                    Fill(step);
                    return true;
                }
            }
        }
        return false;
    }

private:
    void LoadDigit(Digit d)
    {
        digit_ = d;
        const CellSet cells = CellsOfDigit(board_, d);
        for (int u = 0; u < UNIT_COUNT; ++u) {
            cells_[u] = cells & geometry_.houseSet[UnitHouse(static_cast<Unit>(u))];
        }
    }

    void ListBaseCandidates(bool rowsAsBase)
    {
        const Unit firstLine = rowsAsBase ? 0 : 9;
        const Unit firstCoverLine = rowsAsBase ? 9 : 0;
        const int mostCells = rules_.franken || rules_.fins != FinRule::None ? 9 : rules_.size;
        baseCandidateCount_ = 0;
        coverUniverseCount_ = 0;
        for (int i = 0; i < 9; ++i) {
            const Unit line = static_cast<Unit>(firstLine + i);
            const int count = cells_[line].Count();
            if (count > 0 && count <= mostCells) {
                baseCandidates_[baseCandidateCount_++] = line;
            }
            coverUniverse_[coverUniverseCount_++] = static_cast<Unit>(firstCoverLine + i);
        }
        if (rules_.franken) {
            for (int i = 0; i < 9; ++i) {
                const Unit box = static_cast<Unit>(FIRST_BOX + i);
                if (!cells_[box].Empty()) {
                    baseCandidates_[baseCandidateCount_++] = box;
                }
                coverUniverse_[coverUniverseCount_++] = box;
            }
        }
    }

    // Chooses base unit number depth from the candidates from..end.
    bool SearchBases(int depth, int from)
    {
        for (int i = from; i <= baseCandidateCount_ - (rules_.size - depth); ++i) {
            const Unit unit = baseCandidates_[i];
            const CellSet overlap = baseUnion_[depth] & cells_[unit];
            const CellSet endo = endoFins_[depth] | overlap;
            if (rules_.fins == FinRule::None ? !overlap.Empty() : endo.Count() > MAX_ENDO_FINS) {
                continue;
            }
            base_[depth] = unit;
            baseUnion_[depth + 1] = baseUnion_[depth] | cells_[unit];
            endoFins_[depth + 1] = endo;
            if (depth + 1 < rules_.size ? SearchBases(depth + 1, i + 1) : SearchCoversOfBase()) {
                return true;
            }
        }
        return false;
    }

    bool SearchCoversOfBase()
    {
        cancel_.Check();
        const CellSet& base = baseUnion_[rules_.size];
        coverCandidateCount_ = 0;
        for (int i = 0; i < coverUniverseCount_; ++i) {
            const Unit unit = coverUniverse_[i];
            if (!IsBaseUnit(unit) && !(cells_[unit] & base).Empty()) {
                coverCandidates_[coverCandidateCount_++] = unit;
            }
        }
        if (coverCandidateCount_ < rules_.size) {
            return false;
        }
        ListReaches();
        const int endoCount = endoFins_[rules_.size].Count();
        if (endoCount + base.Minus(endoFins_[rules_.size]).Count() - bestReach_[0][rules_.size] > allowedFins_) {
            return false;
        }
        return SearchCovers(0, 0);
    }

    bool IsBaseUnit(Unit unit) const
    {
        for (int i = 0; i < rules_.size; ++i) {
            if (base_[i] == unit) {
                return true;
            }
        }
        return false;
    }

    // For each cover candidate i: the cells of candidates i..end, and the
    // most base cells (endo fins aside) m of them can reach, m = 0..size.
    void ListReaches()
    {
        const CellSet core = baseUnion_[rules_.size].Minus(endoFins_[rules_.size]);
        nurvo::fixed_size_array<MAX_SIZE, int, 0> best;  // the largest reaches so far, descending
        for (int m = 0; m < MAX_SIZE; ++m) {
            best[m] = 0;
        }
        coverSuffix_[coverCandidateCount_] = CellSet();
        for (int m = 0; m <= rules_.size; ++m) {
            bestReach_[coverCandidateCount_][m] = 0;
        }
        for (int i = coverCandidateCount_ - 1; i >= 0; --i) {
            const CellSet& cells = cells_[coverCandidates_[i]];
            coverSuffix_[i] = coverSuffix_[i + 1] | cells;
            int reach = (cells & core).Count();
            for (int m = 0; m < rules_.size; ++m) {
                if (reach > best[m]) {
                    const int smaller = best[m];
                    best[m] = reach;
                    reach = smaller;
                }
            }
            bestReach_[i][0] = 0;
            for (int m = 0; m < rules_.size; ++m) {
                bestReach_[i][m + 1] = bestReach_[i][m] + best[m];
            }
        }
    }

    // Chooses cover unit number depth from the candidates from..end.
    bool SearchCovers(int depth, int from)
    {
        const CellSet& base = baseUnion_[rules_.size];
        const CellSet& endo = endoFins_[rules_.size];
        const int endoCount = endo.Count();
        const int left = rules_.size - depth - 1;
        for (int i = from; i <= coverCandidateCount_ - (rules_.size - depth); ++i) {
            const CellSet& cells = cells_[coverCandidates_[i]];
            const CellSet covered = coverUnion_[depth] | cells;
            const CellSet uncovered = base.Minus(covered | endo);
            if (endoCount + uncovered.Count() - bestReach_[i + 1][left] > allowedFins_) {
                continue;
            }
            const CellSet reachable = covered | coverSuffix_[i + 1];
            const CellSet surelyFins = uncovered.Minus(reachable) | endo;
            if (!surelyFins.Empty() && (CommonPeers(surelyFins) & reachable).Empty()) {
                continue;
            }
            cover_[depth] = coverCandidates_[i];
            coverUnion_[depth + 1] = covered;
            coveredTwice_[depth + 1] = coveredTwice_[depth] | (coverUnion_[depth] & cells);
            if (depth + 1 < rules_.size ? SearchCovers(depth + 1, i + 1) : IsFish()) {
                return true;
            }
        }
        return false;
    }

    // The cells every cell of cells sees (all cells for none).
    CellSet CommonPeers(const CellSet& cells) const
    {
        CellSet common{~std::uint64_t{0}, ~std::uint64_t{0}};
        cells.ForEach([&common, this](Cell c) { common = common & geometry_.peerSet[c]; });
        return common;
    }

    // The chosen base and cover units make a fish of the wanted shape that eliminates something.
    bool IsFish()
    {
        const CellSet& base = baseUnion_[rules_.size];
        const CellSet& covered = coverUnion_[rules_.size];
        fins_ = base.Minus(covered) | endoFins_[rules_.size];
        const int finCount = fins_.Count();
        if (rules_.fins == FinRule::None ? finCount != 0 : finCount == 0 || finCount > MAX_FINS) {
            return false;
        }
        eliminations_ = covered.Minus(base) | (coveredTwice_[rules_.size] & base);
        if (finCount != 0) {
            eliminations_ = eliminations_ & CommonPeers(fins_);
        }
        if (eliminations_.Empty()) {
            return false;
        }
        switch (rules_.fins) {
            case FinRule::Finned:
                return !IsSashimi();
            case FinRule::Sashimi:
                return IsSashimi();
            default:
                return true;
        }
    }

    bool IsSashimi() const
    {
        for (int i = 0; i < rules_.size; ++i) {
            if (cells_[base_[i]].Minus(fins_).Count() <= 1) {
                return true;
            }
        }
        return false;
    }

    Kind KindFound() const
    {
        const bool finned = rules_.fins != FinRule::None;
        int baseBoxes = 0;
        int coverBoxes = 0;
        for (int i = 0; i < rules_.size; ++i) {
            baseBoxes += IsBox(base_[i]) ? 1 : 0;
            coverBoxes += IsBox(cover_[i]) ? 1 : 0;
        }
        if (baseBoxes == 0 && coverBoxes == 0) {
            return BasicKind(rules_.size, finned, finned && IsSashimi());
        }
        const KindsOfSize& kinds = KindsOf(rules_.size);
        if (baseBoxes < rules_.size && coverBoxes < rules_.size) {
            return finned ? kinds.finnedFranken : kinds.franken;
        }
        return finned ? kinds.finnedMutant : kinds.mutant;
    }

    void Fill(Step& step) const
    {
        step = Step();
        step.kind = KindFound();
        step.values.push_back(digit_);
        const CellSet& base = baseUnion_[rules_.size];
        base.ForEach([&step, this](Cell c) {
            step.cells.push_back(c);
            step.pattern.Add(c, digit_);
        });
        std::string text = std::to_string(digit_) + " in ";
        for (int i = 0; i < rules_.size; ++i) {
            text += (i == 0 ? "" : ",") + UnitName(base_[i]);
        }
        text += " covered by ";
        for (int i = 0; i < rules_.size; ++i) {
            text += (i == 0 ? "" : ",") + UnitName(cover_[i]);
        }
        if (!fins_.Empty()) {
            text += fins_.Count() == 1 ? " with fin " : " with fins ";
            bool first = true;
            fins_.ForEach([&text, &first](Cell c) {
                text += (first ? "" : ",") + rating::CellName(c);
                first = false;
            });
        }
        text += " => ";
        bool first = true;
        eliminations_.ForEach([&step, &text, &first, this](Cell c) {
            step.eliminations.push_back({c, digit_});
            text += (first ? "" : ",") + rating::CellName(c);
            first = false;
        });
        step.text = text + "<>" + std::to_string(digit_);
    }

    const Board& board_;
    const FishRules& rules_;
    const Cancellation& cancel_;
    const rating::Geometry& geometry_;
    const int allowedFins_;
    Digit digit_ = 0;
    nurvo::fixed_size_array<UNIT_COUNT, CellSet, 0> cells_;
    nurvo::fixed_size_array<MAX_CANDIDATES, Unit, 0> baseCandidates_;
    int baseCandidateCount_ = 0;
    nurvo::fixed_size_array<MAX_CANDIDATES, Unit, 0> coverUniverse_;
    int coverUniverseCount_ = 0;
    nurvo::fixed_size_array<MAX_CANDIDATES, Unit, 0> coverCandidates_;
    int coverCandidateCount_ = 0;
    // coverSuffix_[i]: the cells of cover candidates i..end.
    nurvo::fixed_size_array<MAX_CANDIDATES + 1, CellSet, 0> coverSuffix_;
    // bestReach_[i][m]: the most base cells (endo fins aside) m of cover candidates i..end reach together at best.
    nurvo::fixed_size_array<MAX_CANDIDATES + 1, nurvo::fixed_size_array<MAX_SIZE + 1, int, 0>, 0> bestReach_;
    nurvo::fixed_size_array<MAX_SIZE, Unit, 0> base_;
    nurvo::fixed_size_array<MAX_SIZE, Unit, 0> cover_;
    // Index k: the union of the first k chosen units' cells, the cells two of them share.
    nurvo::fixed_size_array<MAX_SIZE + 1, CellSet, 0> baseUnion_;
    nurvo::fixed_size_array<MAX_SIZE + 1, CellSet, 0> endoFins_;
    nurvo::fixed_size_array<MAX_SIZE + 1, CellSet, 0> coverUnion_;
    nurvo::fixed_size_array<MAX_SIZE + 1, CellSet, 0> coveredTwice_;
    CellSet fins_;
    CellSet eliminations_;
};

}  // namespace

bool FindFish(const Board& board, const FishRules& rules, Step& step, const Cancellation& cancel)
{
    FishSearch search(board, rules, cancel);
    return search.Run(step);
}

}  // namespace players
