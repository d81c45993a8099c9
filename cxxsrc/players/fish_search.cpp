#include "players/fish_search.h"

#include <string>

#include "bounded-array"
#include "players/notation.h"

namespace players {

namespace {

constexpr int MAX_SIZE = 4;
constexpr int MAX_FRANKEN_SIZE = 3;
constexpr int MAX_FINS = 5;
constexpr int MAX_ENDO_FINS = 2;
// Nine lines and nine boxes.
constexpr int MAX_CANDIDATES = 18;
constexpr Unit FIRST_BOX = 18;

// A unit's cells holding the digit: bit i for the unit's i-th cell.
typedef std::uint16_t Positions;
// The base cells of a fish with boxes: bits 9 * k .. 9 * k + 8 for the
// positions of base unit k; a cell two base units share counts in the first.
typedef std::uint32_t BaseCells;
static_assert(9 * MAX_FRANKEN_SIZE <= 32, "the base cells of a Franken fish fit BaseCells");

// The number of positions of each unit bit mask.
struct PositionCounts {
    std::uint8_t counts[512];

    constexpr PositionCounts() : counts()
    {
        for (int bits = 1; bits < 512; ++bits) {
            counts[bits] = static_cast<std::uint8_t>(counts[bits >> 1] + (bits & 1));
        }
    }
};
constexpr PositionCounts POSITION_COUNTS;

int PositionCount(unsigned positions)
{
    return POSITION_COUNTS.counts[positions & 0x1FFU];
}

int BaseCellCount(BaseCells cells)
{
    return PositionCount(cells) + PositionCount(cells >> 9) + PositionCount(cells >> 18);
}

// Which positions of one unit lie in another, or see a cell. Built once.
struct UnitGeometry {
    // overlap[u][v]: the positions of unit u's cells that lie in unit v too (none for v = u).
    nurvo::fixed_size_array<UNIT_COUNT, nurvo::fixed_size_array<UNIT_COUNT, Positions, 0>, 0> overlap;
    // cells[u][i]: the i-th cell of unit u.
    nurvo::fixed_size_array<UNIT_COUNT, nurvo::fixed_size_array<9, Cell, 0>, 0> cells;
    // seen[c][u]: the positions of unit u's cells that are peers of cell c.
    nurvo::fixed_size_array<rating::CELL_COUNT, nurvo::fixed_size_array<UNIT_COUNT, Positions, 0>, 0> seen;

    static const UnitGeometry& Get()
    {
        static const UnitGeometry geometry = Build();
        return geometry;
    }

private:
    static UnitGeometry Build()
    {
        const rating::Geometry& cells = rating::Geometry::Get();
        UnitGeometry g;
        for (int u = 0; u < UNIT_COUNT; ++u) {
            const auto& unitCells = Board::UnitCells(static_cast<Unit>(u));
            g.cells[u] = unitCells;
            for (int v = 0; v < UNIT_COUNT; ++v) {
                Positions positions = 0;
                for (int i = 0; i < 9 && v != u; ++i) {
                    positions |= cells.houseSet[UnitHouse(static_cast<Unit>(v))].Contains(unitCells[i]) ? 1U << i : 0U;
                }
                g.overlap[u][v] = positions;
            }
            for (int c = 0; c < rating::CELL_COUNT; ++c) {
                Positions positions = 0;
                for (int i = 0; i < 9; ++i) {
                    positions |= cells.peerSet[c].Contains(unitCells[i]) ? 1U << i : 0U;
                }
                g.seen[c][u] = positions;
            }
        }
        return g;
    }
};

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

// The cells of unit u at positions.
CellSet CellsAt(Unit u, unsigned positions)
{
    CellSet cells;
    for (unsigned rest = positions; rest != 0; rest &= rest - 1) {
        cells.Add(Board::UnitCells(u)[__builtin_ctz(rest)]);
    }
    return cells;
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

// One search: the digit's positions per unit, the units chosen so far and,
// per depth, what they hold together. Lives on the stack of FindFish.
//
// Besides the rules, the search skips a choice when no completion of it can
// be a fish of the rules with an elimination, which keeps the first fish
// found:
//   lines only: a finless base must meet exactly size cover lines. With fins,
//     an elimination sees the fins through no line, so the fins and the
//     eliminations lie in one box: the cover lines left out (each holds a
//     fin) lie in one stack of the box, and the base cells outside the box
//     need the other cover lines;
//   with boxes: the fins a choice must keep (endo fins, base cells no cover
//     left to choose reaches) are too many or no cover cell sees them all,
//     or even the covers reaching the most base cells leave too many fins.
class FishSearch {
public:
    FishSearch(const Board& board, const FishRules& rules, const Cancellation& cancel)
        : board_(board),
          rules_(rules),
          cancel_(cancel),
          units_(UnitGeometry::Get()),
          allowedFins_(rules.fins == FinRule::None ? 0 : MAX_FINS)
    {
        met_[0] = 0;
        baseCells_[0] = 0;
        endoFins_[0] = 0;
        endoCount_[0] = 0;
        baseUnits_[0] = 0;
        for (int u = 0; u < UNIT_COUNT; ++u) {
            unitReach_[0][u] = 0;
        }
        independentLines_[0] = 0;
        independentBoxes_[0] = 0;
        independentCount_[0] = 0;
        covered_[0] = 0;
        coveredTwice_[0] = 0;
    }

    bool Run(Step& step)
    {
        for (Digit d = 1; d <= 9; ++d) {
            digit_ = d;
            for (int u = 0; u < UNIT_COUNT; ++u) {
                positions_[u] = board_.Positions(static_cast<Unit>(u), d);
            }
            // Every cell of the digit may be an elimination of a finned fish with boxes.
            eliminationsLeft_[0] = CellSet();
            for (int u = 0; rules_.franken && u < 9; ++u) {
                eliminationsLeft_[0] = eliminationsLeft_[0] | CellsAt(static_cast<Unit>(u), positions_[u]);
            }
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
    void ListBaseCandidates(bool rowsAsBase)
    {
        rowsAsBase_ = rowsAsBase;
        const Unit firstLine = rowsAsBase ? 0 : 9;
        const Unit firstCoverLine = rowsAsBase ? 9 : 0;
        const int mostCells = rules_.franken || rules_.fins != FinRule::None ? 9 : rules_.size;
        baseCandidateCount_ = 0;
        coverUniverseCount_ = 0;
        for (int i = 0; i < 9; ++i) {
            const Unit line = static_cast<Unit>(firstLine + i);
            const int count = PositionCount(positions_[line]);
            if (count > 0 && count <= mostCells) {
                baseCandidates_[baseCandidateCount_++] = line;
            }
            coverUniverse_[coverUniverseCount_++] = static_cast<Unit>(firstCoverLine + i);
        }
        if (rules_.franken) {
            for (int i = 0; i < 9; ++i) {
                const Unit box = static_cast<Unit>(FIRST_BOX + i);
                if (positions_[box] != 0) {
                    baseCandidates_[baseCandidateCount_++] = box;
                }
                coverUniverse_[coverUniverseCount_++] = box;
            }
        }
        for (int i = 0; rules_.franken && allowedFins_ != 0 && i < baseCandidateCount_; ++i) {
            eliminationsAlone_[i] = eliminationsLeft_[0];
            eliminationsAlone_[i] = AddBaseUnit(0, i) ? EliminationsLeft(1, eliminationsLeft_[0]) : CellSet();
        }
    }

    // Chooses base unit number depth from the candidates from..end.
    bool SearchBases(int depth, int from)
    {
        for (int i = from; i <= baseCandidateCount_ - (rules_.size - depth); ++i) {
            const Unit unit = baseCandidates_[i];
            if (rules_.franken ? !AddBaseUnit(depth, i) : !AddBaseLine(depth, unit)) {
                continue;
            }
            base_[depth] = unit;
            if (depth + 1 < rules_.size ? SearchBases(depth + 1, i + 1) : SearchCoversOfBase()) {
                return true;
            }
        }
        return false;
    }

    bool SearchCoversOfBase()
    {
        cancel_.Check();
        return rules_.franken ? SearchUnitCoversOfBase() : SearchLineCoversOfBase();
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

    // ---- Lines only: positions_ of a base line are its cells by cover line.

    bool AddBaseLine(int depth, Unit line)
    {
        const unsigned met = met_[depth] | positions_[line];
        met_[depth + 1] = met;
        if (allowedFins_ == 0) {
            return PositionCount(met) <= rules_.size;
        }
        // The lines of some stack may be left out.
        return PositionCount(met & ~0x007U) <= rules_.size || PositionCount(met & ~0x038U) <= rules_.size ||
               PositionCount(met & ~0x1C0U) <= rules_.size;
    }

    // The covers are the lines met but those left out, which hold the fins.
    // With fins, for each box the fins may lie in, the base cells outside it
    // need their lines as covers, and the lines left out are others of the
    // box's stack; the search tries those and keeps the covers that come
    // first in lexicographic order.
    bool SearchLineCoversOfBase()
    {
        const unsigned met = met_[rules_.size];
        const int leftOutCount = PositionCount(met) - rules_.size;
        if (allowedFins_ == 0 ? leftOutCount != 0 : leftOutCount <= 0) {
            return false;
        }
        baseLines_ = 0;
        for (int i = 0; i < rules_.size; ++i) {
            baseLines_ |= 1U << (base_[i] % 9);
        }
        if (allowedFins_ == 0) {
            if (!IsLineFish(met, 0, 9, met)) {
                return false;
            }
            KeepLineFish(met);
            return true;
        }
        nurvo::fixed_size_array<3, unsigned, 0> bandMet;  // the lines each band's base lines meet
        for (int band = 0; band < 3; ++band) {
            bandMet[band] = 0;
        }
        for (int i = 0; i < rules_.size; ++i) {
            bandMet[base_[i] % 9 / 3] |= positions_[base_[i]];
        }
        unsigned first = 0;
        for (int band = 0; band < 3; ++band) {
            const unsigned outsideBand = bandMet[(band + 1) % 3] | bandMet[(band + 2) % 3];
            for (int stack = 0; stack < 3; ++stack) {
                const unsigned free = bandMet[band] & ~outsideBand & 7U << (3 * stack);
                if (PositionCount(free) < leftOutCount) {
                    continue;
                }
                for (unsigned leftOut = free; leftOut != 0; leftOut = (leftOut - 1) & free) {
                    const unsigned covers = met & ~leftOut;
                    if (PositionCount(leftOut) == leftOutCount && (first == 0 || ComesFirst(covers, first)) &&
                        IsLineFish(covers, 3 * band, 3, covers & 7U << (3 * stack))) {
                        first = covers;
                    }
                }
            }
        }
        if (first == 0) {
            return false;
        }
        KeepLineFish(first);
        return true;
    }

    // Of two sets of as many cover lines, a lists the lower line where they differ.
    static bool ComesFirst(unsigned a, unsigned b)
    {
        const unsigned differ = a ^ b;
        return (a & differ & (~differ + 1)) != 0;
    }

    // The base lines with the cover lines covers make a fish of the rules
    // that eliminates something: the fins are few enough, and some of the
    // lineCount lines from firstLine on that is not a base line holds the
    // digit in targets.
    bool IsLineFish(unsigned covers, int firstLine, int lineCount, unsigned targets) const
    {
        int finCount = 0;
        bool sashimi = false;
        for (int i = 0; i < rules_.size; ++i) {
            const unsigned positions = positions_[base_[i]];
            finCount += PositionCount(positions & ~covers);
            sashimi = sashimi || PositionCount(positions & covers) <= 1;
        }
        if (finCount > allowedFins_) {
            return false;
        }
        const Unit firstUnit = static_cast<Unit>(base_[0] - base_[0] % 9 + firstLine);
        bool eliminates = false;
        for (int line = 0; line < lineCount && !eliminates; ++line) {
            eliminates = (baseLines_ >> (firstLine + line) & 1U) == 0 && (positions_[firstUnit + line] & targets) != 0;
        }
        return eliminates && (rules_.fins == FinRule::None || sashimi == (rules_.fins == FinRule::Sashimi));
    }

    // Records the fish IsLineFish(covers) found: its covers, fins and eliminations.
    void KeepLineFish(unsigned covers)
    {
        const rating::Geometry& geometry = rating::Geometry::Get();
        const Unit firstCover = base_[0] < 9 ? 9 : 0;
        fins_ = CellSet();
        CellSet finPeers{~std::uint64_t{0}, ~std::uint64_t{0}};
        for (int i = 0; i < rules_.size; ++i) {
            const CellSet fins = CellsAt(base_[i], positions_[base_[i]] & ~covers);
            fins_ = fins_ | fins;
            fins.ForEach([&finPeers, &geometry](Cell fin) { finPeers = finPeers & geometry.peerSet[fin]; });
        }
        eliminations_ = CellSet();
        int next = 0;
        for (unsigned rest = covers; rest != 0; rest &= rest - 1) {
            cover_[next] = static_cast<Unit>(firstCover + __builtin_ctz(rest));
            eliminations_ = eliminations_ | CellsAt(cover_[next], positions_[cover_[next]] & ~baseLines_);
            ++next;
        }
        eliminations_ = eliminations_ & finPeers;
    }

    // ---- With boxes: base cells as BaseCells, cover units as candidates.

    // Adds unit as base unit number depth unless it shares cells with the
    // others (too many, with fins) or, with fins, no cell may be its
    // elimination any more.
    bool AddBaseUnit(int depth, int candidate)
    {
        const Unit unit = baseCandidates_[candidate];
        const CellSet tries = allowedFins_ == 0 ? CellSet() : eliminationsLeft_[depth] & eliminationsAlone_[candidate];
        if (allowedFins_ != 0 && tries.Empty()) {
            return false;
        }
        Positions shared = 0;
        BaseCells endo = endoFins_[depth];
        for (int k = 0; k < depth; ++k) {
            shared |= units_.overlap[unit][base_[k]] & positions_[unit];
            endo |= static_cast<BaseCells>(units_.overlap[base_[k]][unit] & basePositions_[k]) << (9 * k);
        }
        const int endoCount = endoCount_[depth] + PositionCount(shared);
        if (allowedFins_ == 0 ? shared != 0 : endoCount > MAX_ENDO_FINS) {
            return false;
        }
        const Positions added = static_cast<Positions>(positions_[unit] & ~shared);
        if (allowedFins_ == 0 && !KeepsFewIndependentCells(depth, unit, added)) {
            return false;
        }
        base_[depth] = unit;
        basePositions_[depth] = added;
        const int shift = 9 * depth;
        baseCells_[depth + 1] = baseCells_[depth] | static_cast<BaseCells>(added) << shift;
        for (int i = 0; i < coverUniverseCount_; ++i) {
            const Unit cover = coverUniverse_[i];
            unitReach_[depth + 1][cover] =
                unitReach_[depth][cover] | static_cast<BaseCells>(units_.overlap[unit][cover] & added) << shift;
        }
        for (unsigned rest = added; rest != 0; rest &= rest - 1) {
            const int position = __builtin_ctz(rest);
            const Cell cell = units_.cells[unit][position];
            lineOfBaseCell_[shift + position] = CoverLineOf(cell);
            boxOfBaseCell_[shift + position] = BoxUnit(cell);
        }
        endoFins_[depth + 1] = endo;
        endoCount_[depth + 1] = endoCount;
        baseUnits_[depth + 1] = baseUnits_[depth] | 1U << unit;
        if (allowedFins_ == 0) {
            return true;
        }
        if (depth == 0) {
            eliminationsLeft_[1] = tries;
            return true;
        }
        eliminationsLeft_[depth + 1] = EliminationsLeft(depth + 1, tries);
        return !eliminationsLeft_[depth + 1].Empty();
    }

    // Without fins: base cells no cover unit holds two of need as many
    // covers. Gathers such cells greedily (no two in one cover line or box);
    // false when there are more than size.
    bool KeepsFewIndependentCells(int depth, Unit unit, Positions added)
    {
        unsigned lines = independentLines_[depth];
        unsigned boxes = independentBoxes_[depth];
        int count = independentCount_[depth];
        for (unsigned rest = added; rest != 0; rest &= rest - 1) {
            const Cell cell = units_.cells[unit][__builtin_ctz(rest)];
            const unsigned line = 1U << (rowsAsBase_ ? rating::ColumnOf(cell) : rating::RowOf(cell));
            const unsigned box = 1U << rating::BoxOf(cell);
            if ((lines & line) == 0 && (boxes & box) == 0) {
                lines |= line;
                boxes |= box;
                ++count;
            }
        }
        independentLines_[depth + 1] = lines;
        independentBoxes_[depth + 1] = boxes;
        independentCount_[depth + 1] = count;
        return count <= rules_.size;
    }

    // Of the first depth base units: the base cells cover unit u reaches, and those cell c sees.
    BaseCells ReachOf(Unit u, int depth) const { return unitReach_[depth][u]; }
    BaseCells SeenBy(Cell c, int depth) const
    {
        BaseCells cells = 0;
        for (int k = 0; k < depth; ++k) {
            cells |= static_cast<BaseCells>(units_.seen[c][base_[k]] & basePositions_[k]) << (9 * k);
        }
        return cells;
    }

    // The cell of a base cell.
    Cell CellOf(int baseCell) const { return units_.cells[base_[baseCell / 9]][baseCell % 9]; }
    // The cover line of a cell: its column when rows are the base lines, else its row.
    Unit CoverLineOf(Cell c) const { return rowsAsBase_ ? ColumnUnit(c) : RowUnit(c); }

    // Of the first depth base units: count covers may reach every base cell
    // of cells (a cover may be counted twice). A base cell lies in one cover
    // line and one box, so the first one left tells the choices.
    bool CoverableBy(BaseCells cells, int count, int depth) const
    {
        if (cells == 0) {
            return true;
        }
        if (count <= 0) {
            return false;
        }
        const int first = __builtin_ctz(cells);
        const Unit line = lineOfBaseCell_[first];
        const Unit box = boxOfBaseCell_[first];
        const std::uint32_t baseUnits = baseUnits_[depth];
        // A base unit covers nothing.
        const BaseCells byLine = (baseUnits >> line & 1U) != 0 ? cells : cells & ~unitReach_[depth][line];
        const BaseCells byBox = (baseUnits >> box & 1U) != 0 ? cells : cells & ~unitReach_[depth][box];
        if (count == 1) {
            return byLine == 0 || byBox == 0;
        }
        return (byLine != cells && CoverableBy(byLine, count - 1, depth)) ||
               (byBox != cells && CoverableBy(byBox, count - 1, depth));
    }

    // With fins: the cells of tries that may still be an elimination e of a
    // fish grown from the first depth base units. The fins, the endo fins
    // among them, see e, so the base cells e does not see take the covers:
    // e's unit and size - 1 more (e outside the base), or e's two units and
    // size - 2 more (e a cannibalistic elimination). Of a base still
    // growing, e may lie in a base unit still to come. A cell that fails for
    // a base fails for every base holding it: the search tries only the
    // cells left for the base one unit smaller and for the unit alone.
    CellSet EliminationsLeft(int depth, const CellSet& tries) const
    {
        const int size = rules_.size;
        const bool whole = depth == size;
        const BaseCells endo = endoFins_[depth];
        const BaseCells core = baseCells_[depth] & ~endo;
        const std::uint32_t baseUnits = baseUnits_[depth];
        CellSet left;
        tries.ForEach([&](Cell cell) {
            const BaseCells sees = SeenBy(cell, depth);
            // Of a whole base, an elimination sees a fin.
            if ((endo & ~sees) != 0 || (whole && sees == 0)) {
                return;
            }
            const Unit line = CoverLineOf(cell);
            const Unit box = BoxUnit(cell);
            const BaseCells need = core & ~sees;
            if ((baseUnits & (1U << RowUnit(cell) | 1U << ColumnUnit(cell) | 1U << box)) != 0) {
                // A cannibalistic elimination, in two covers.
                if ((baseUnits & (1U << line | 1U << box)) == 0 &&
                    CoverableBy(need & ~ReachOf(line, depth) & ~ReachOf(box, depth), size - 2, depth)) {
                    left.Add(cell);
                }
                return;
            }
            for (const Unit unit : {line, box}) {
                const BaseCells reach = ReachOf(unit, depth);
                // Of a whole base, e's unit is a cover candidate.
                if ((reach != 0 || !whole) && CoverableBy(need & ~reach, size - 1, depth)) {
                    left.Add(cell);
                    return;
                }
            }
        });
        return left;
    }

    // The cover candidates are the cover units holding base cells, not base
    // units themselves; each lists its cells outside the base (the cells it
    // may eliminate) with the base cells they see.
    bool SearchUnitCoversOfBase()
    {
        const int size = rules_.size;
        core_ = baseCells_[size] & ~endoFins_[size];
        if (allowedFins_ == 0 && !CoverableBy(core_, size, size)) {
            return false;
        }
        ListCoverCandidates();
        if (coverCandidateCount_ < size) {
            return false;
        }
        ListReaches();
        return SearchUnitCovers(0, 0);
    }

    // The cover candidates with their cells outside the base and, with
    // fins, the base cells each of those sees; with fins also the base
    // cells each base cell sees.
    void ListCoverCandidates()
    {
        const int size = rules_.size;
        coverCandidateCount_ = 0;
        targetCount_ = 0;
        for (int i = 0; i < coverUniverseCount_; ++i) {
            const Unit unit = coverUniverse_[i];
            const BaseCells reach = ReachOf(unit, size);
            if (reach == 0 || (baseUnits_[size] >> unit & 1U) != 0) {
                continue;
            }
            Positions outside = positions_[unit];
            for (int k = 0; k < size; ++k) {
                outside &= ~units_.overlap[unit][base_[k]];
            }
            coverCandidates_[coverCandidateCount_] = unit;
            reach_[coverCandidateCount_] = reach;
            firstTarget_[coverCandidateCount_] = targetCount_;
            for (unsigned rest = outside; rest != 0; rest &= rest - 1) {
                const Cell cell = units_.cells[unit][__builtin_ctz(rest)];
                targets_[targetCount_] = cell;
                targetSees_[targetCount_] = allowedFins_ == 0 ? ~BaseCells{0} : SeenBy(cell, size);
                ++targetCount_;
            }
            ++coverCandidateCount_;
        }
        firstTarget_[coverCandidateCount_] = targetCount_;
        for (BaseCells rest = allowedFins_ == 0 ? 0 : baseCells_[size]; rest != 0; rest &= rest - 1) {
            const int baseCell = __builtin_ctz(rest);
            baseCellSees_[baseCell] = SeenBy(CellOf(baseCell), size);
        }
    }

    // For each cover candidate i: the base cells candidates i..end reach,
    // and the most core cells m of them can reach, m = 0..size (an upper
    // bound: the sum of the m largest reaches).
    void ListReaches()
    {
        nurvo::fixed_size_array<MAX_FRANKEN_SIZE, int, 0> best;  // the largest reaches so far, descending
        for (int m = 0; m < MAX_FRANKEN_SIZE; ++m) {
            best[m] = 0;
        }
        suffixReach_[coverCandidateCount_] = 0;
        for (int m = 0; m <= rules_.size; ++m) {
            bestReach_[coverCandidateCount_][m] = 0;
        }
        for (int i = coverCandidateCount_ - 1; i >= 0; --i) {
            suffixReach_[i] = suffixReach_[i + 1] | reach_[i];
            int reach = BaseCellCount(reach_[i] & core_);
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

    // Some cell of candidates first..end sees every base cell of cells.
    bool SomeTargetSees(BaseCells cells, int first, int end) const
    {
        for (int t = firstTarget_[first]; t < firstTarget_[end]; ++t) {
            if ((cells & ~targetSees_[t]) == 0) {
                return true;
            }
        }
        return false;
    }

    // Chooses cover unit number depth from the candidates from..end.
    bool SearchUnitCovers(int depth, int from)
    {
        const int size = rules_.size;
        const int left = size - depth - 1;
        const BaseCells endo = endoFins_[size];
        for (int i = from; i < coverCandidateCount_ - left; ++i) {
            const BaseCells covered = covered_[depth] | reach_[i];
            const BaseCells uncovered = core_ & ~covered;
            if (endoCount_[size] + BaseCellCount(uncovered) - bestReach_[i + 1][left] > allowedFins_) {
                continue;
            }
            cover_[depth] = coverCandidates_[i];
            coverIndex_[depth] = i;
            covered_[depth + 1] = covered;
            coveredTwice_[depth + 1] = coveredTwice_[depth] | (covered_[depth] & reach_[i]);
            if (left == 0) {
                if (IsUnitFish(uncovered | endo)) {
                    return true;
                }
                continue;
            }
            // A cell of a chosen or later cover must see the fins no later cover can avoid.
            const BaseCells surelyFins = (uncovered & ~suffixReach_[i + 1]) | endo;
            if (surelyFins != 0 &&
                (allowedFins_ == 0 || !SeenByChosenOrLater(surelyFins, covered | suffixReach_[i + 1], depth, i))) {
                continue;
            }
            if (SearchUnitCovers(depth + 1, i + 1)) {
                return true;
            }
        }
        return false;
    }

    // Some cell outside the base of the covers chosen up to depth, the last
    // of them candidate last, or of a later candidate, or some base cell of
    // reachable (a cannibalistic elimination), sees every base cell of cells.
    bool SeenByChosenOrLater(BaseCells cells, BaseCells reachable, int depth, int last) const
    {
        for (BaseCells rest = reachable & ~cells; rest != 0; rest &= rest - 1) {
            if ((cells & ~baseCellSees_[__builtin_ctz(rest)]) == 0) {
                return true;
            }
        }
        for (int k = 0; k <= depth; ++k) {
            if (SomeTargetSees(cells, coverIndex_[k], coverIndex_[k] + 1)) {
                return true;
            }
        }
        return SomeTargetSees(cells, last + 1, coverCandidateCount_);
    }

    // The chosen covers with fins make a fish of the rules that eliminates
    // something: a cell of a cover outside the base, or a base cell in two
    // covers (cannibalistic), that sees every fin.
    bool IsUnitFish(BaseCells fins)
    {
        const int finCount = BaseCellCount(fins);
        if (allowedFins_ == 0 ? finCount != 0 : finCount == 0 || finCount > allowedFins_) {
            return false;
        }
        const int size = rules_.size;
        const BaseCells cannibals = coveredTwice_[size] & baseCells_[size] & ~fins;
        bool eliminates = false;
        for (int k = 0; k < size && !eliminates; ++k) {
            eliminates = SomeTargetSees(fins, coverIndex_[k], coverIndex_[k] + 1);
        }
        for (BaseCells rest = cannibals; rest != 0 && !eliminates; rest &= rest - 1) {
            eliminates = (fins & ~baseCellSees_[__builtin_ctz(rest)]) == 0;
        }
        if (!eliminates) {
            return false;
        }
        fins_ = CellSet();
        for (BaseCells rest = fins; rest != 0; rest &= rest - 1) {
            fins_.Add(CellOf(__builtin_ctz(rest)));
        }
        eliminations_ = CellSet();
        for (int k = 0; k < size; ++k) {
            for (int t = firstTarget_[coverIndex_[k]]; t < firstTarget_[coverIndex_[k] + 1]; ++t) {
                if ((fins & ~targetSees_[t]) == 0) {
                    eliminations_.Add(targets_[t]);
                }
            }
        }
        for (BaseCells rest = cannibals; rest != 0; rest &= rest - 1) {
            if ((fins & ~baseCellSees_[__builtin_ctz(rest)]) == 0) {
                eliminations_.Add(CellOf(__builtin_ctz(rest)));
            }
        }
        return true;
    }

    // ---- The fish found.

    bool IsSashimi() const
    {
        for (int i = 0; i < rules_.size; ++i) {
            if (CellsAt(base_[i], positions_[base_[i]]).Minus(fins_).Count() <= 1) {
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
        CellSet base;
        for (int i = 0; i < rules_.size; ++i) {
            base = base | CellsAt(base_[i], positions_[base_[i]]);
        }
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
            text += (fins_.Count() == 1 ? " with fin " : " with fins ") + players::CellsText(fins_);
        }
        eliminations_.ForEach([&step, this](Cell c) { step.eliminations.push_back({c, digit_}); });
        step.text = text + " => " + EliminationsText(step.eliminations);
    }

    const Board& board_;
    const FishRules& rules_;
    const Cancellation& cancel_;
    const UnitGeometry& units_;
    const int allowedFins_;
    // The digit and its positions in each unit.
    Digit digit_ = 0;
    nurvo::fixed_size_array<UNIT_COUNT, Positions, 0> positions_;
    bool rowsAsBase_ = true;
    nurvo::fixed_size_array<MAX_CANDIDATES, Unit, 0> baseCandidates_;
    int baseCandidateCount_ = 0;
    nurvo::fixed_size_array<MAX_CANDIDATES, Unit, 0> coverUniverse_;
    int coverUniverseCount_ = 0;
    nurvo::fixed_size_array<MAX_SIZE, Unit, 0> base_;
    nurvo::fixed_size_array<MAX_SIZE, Unit, 0> cover_;

    // Lines only, index k: the cover lines the first k base lines meet; the base lines by index.
    nurvo::fixed_size_array<MAX_SIZE + 1, unsigned, 0> met_;
    unsigned baseLines_ = 0;

    // With boxes, index k of the base: the positions base unit k adds; for
    // the first k base units, their cells, the endo fins and their number.
    nurvo::fixed_size_array<MAX_SIZE, Positions, 0> basePositions_;
    nurvo::fixed_size_array<MAX_SIZE + 1, BaseCells, 0> baseCells_;
    nurvo::fixed_size_array<MAX_SIZE + 1, BaseCells, 0> endoFins_;
    nurvo::fixed_size_array<MAX_SIZE + 1, int, 0> endoCount_;
    // For the first k base units: the base cells each cover unit reaches;
    // the cover line and box of each base cell.
    nurvo::fixed_size_array<MAX_SIZE + 1, nurvo::fixed_size_array<UNIT_COUNT, BaseCells, 0>, 0> unitReach_;
    nurvo::fixed_size_array<9 * MAX_FRANKEN_SIZE, Unit, 0> lineOfBaseCell_;
    nurvo::fixed_size_array<9 * MAX_FRANKEN_SIZE, Unit, 0> boxOfBaseCell_;
    // For the first k base units: the units by bit.
    nurvo::fixed_size_array<MAX_SIZE + 1, std::uint32_t, 0> baseUnits_;
    // Without fins, for the first k base units: the cover lines and boxes of
    // the independent base cells gathered, their number.
    nurvo::fixed_size_array<MAX_SIZE + 1, unsigned, 0> independentLines_;
    nurvo::fixed_size_array<MAX_SIZE + 1, unsigned, 0> independentBoxes_;
    nurvo::fixed_size_array<MAX_SIZE + 1, int, 0> independentCount_;
    // With fins, for the first k base units: the cells that may still be an
    // elimination; for each base candidate alone, the same.
    nurvo::fixed_size_array<MAX_SIZE + 1, CellSet, 0> eliminationsLeft_;
    nurvo::fixed_size_array<MAX_CANDIDATES, CellSet, 0> eliminationsAlone_;
    // The base cells but the endo fins; the base cells each base cell sees.
    BaseCells core_ = 0;
    nurvo::fixed_size_array<9 * MAX_FRANKEN_SIZE, BaseCells, 0> baseCellSees_;
    // The cover candidates of the base: the base cells each reaches; the
    // cells they may eliminate (targets first..next candidate's first) with
    // the base cells each sees; for candidate i the base cells candidates
    // i..end reach and the most core cells m of them reach at best.
    nurvo::fixed_size_array<MAX_CANDIDATES, Unit, 0> coverCandidates_;
    int coverCandidateCount_ = 0;
    nurvo::fixed_size_array<MAX_CANDIDATES, BaseCells, 0> reach_;
    nurvo::fixed_size_array<MAX_CANDIDATES + 1, int, 0> firstTarget_;
    nurvo::fixed_size_array<MAX_CANDIDATES * 9, Cell, 0> targets_;
    nurvo::fixed_size_array<MAX_CANDIDATES * 9, BaseCells, 0> targetSees_;
    int targetCount_ = 0;
    nurvo::fixed_size_array<MAX_CANDIDATES + 1, BaseCells, 0> suffixReach_;
    nurvo::fixed_size_array<MAX_CANDIDATES + 1, nurvo::fixed_size_array<MAX_SIZE + 1, int, 0>, 0> bestReach_;
    // Index k of the covers: the candidate chosen as cover k; for the first k
    // covers, the base cells they reach, those two of them reach.
    nurvo::fixed_size_array<MAX_SIZE, int, 0> coverIndex_;
    nurvo::fixed_size_array<MAX_SIZE + 1, BaseCells, 0> covered_;
    nurvo::fixed_size_array<MAX_SIZE + 1, BaseCells, 0> coveredTwice_;

    // The fish found.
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
