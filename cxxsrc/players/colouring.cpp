/*
 * Finds eliminations for one digit by giving two alternating colours to the cells its conjugate
 * pairs join. For each digit from 1 to 9 both searches check for cancellation, let Build make the
 * clusters afresh, and then compare colours through the cells they see. Simple colouring judges
 * one cluster at a time, multi-colouring an ordered pair of clusters. The first cluster or pair
 * that yields an elimination goes through Fill into the step and ends the search, so the order of
 * digits, clusters and rules decides which step is reported.
 */
#include "players/colouring.h"

#include "bounded-array"
#include "players/notation.h"
#include "players/single_digit_cells.h"

namespace players {

using namespace single_digit;

namespace {

// One cluster of a digit: the cells its conjugate pairs join, in two colours
// (a: the colour of its lowest cell), and the cells each colour sees.
struct Cluster {
    CellSet a;
    CellSet b;
    CellSet seesA;
    CellSet seesB;
};

// Every cluster of one digit, numbered by their lowest cells. A plain value.
struct Clusters {
    // Each cluster holds two cells at least.
    static constexpr int MAX = rating::CELL_COUNT / 2;
    // Only the first count entries belong to the current digit; later ones may be left over from
    // an earlier digit.
    nurvo::fixed_size_array<MAX, Cluster, 0> list;
    int count = 0;
};

Cell Lowest(const CellSet& cells)
{
    // The set must not be empty, because counting the trailing zeros of 0 is undefined. Cell 70 is
    // bit 6 of high, and 64 + 6 gives it back.
    return static_cast<Cell>(cells.low != 0 ? __builtin_ctzll(cells.low) : 64 + __builtin_ctzll(cells.high));
}

CellSet Single(Cell c)
{
    CellSet set;
    set.Add(c);
    return set;
}

// The other cell of the digit in unit u when u is a conjugate pair of it; c itself otherwise.
Cell Partner(const DigitPlaces& places, Unit u, Cell c)
{
    if (!places.Conjugate(u)) {
        return c;
    }
    const unsigned positions = places.positions[u];
    const Cell first = CellAt(u, positions);
    // Clearing the lowest set bit leaves the second position of the pair: 36 (positions 2 and 5) &
    // 35 = 32 (position 5).
    return first != c ? first : CellAt(u, positions & (positions - 1));
}

// Flood-fills the graph whose edges are the conjugate pairs. Each round of the outer loop takes
// the lowest cell still uncoloured and colours everything it reaches, which is why clusters come
// out ordered by their lowest cells.
void Build(const DigitPlaces& places, Clusters& clusters)
{
    CellSet uncoloured;
    for (int u = 0; u < UNIT_COUNT; ++u) {
        const Unit unit = static_cast<Unit>(u);
        if (places.Conjugate(unit)) {
            uncoloured.Add(CellAt(unit, places.positions[u]));
            uncoloured.Add(CellAt(unit, places.positions[u] & (places.positions[u] - 1)));
        }
    }
    clusters.count = 0;
    while (!uncoloured.Empty()) {
        Cluster& cluster = clusters.list[clusters.count++];
        // The list is reused from digit to digit, so the old colours must go before cells are
        // added.
        cluster = Cluster();
        // A cell leaves uncoloured before it is pushed, so it is pushed once at most and the stack
        // cannot outgrow the board.
        nurvo::fixed_size_array<rating::CELL_COUNT, Cell, 0> pending;
        int top = 0;
        const Cell start = Lowest(uncoloured);
        uncoloured = uncoloured.Minus(Single(start));
        cluster.a.Add(start);
        pending[top++] = start;
        while (top > 0) {
            const Cell c = pending[--top];
            const bool inA = cluster.a.Contains(c);
            for (const Unit u : {RowUnit(c), ColumnUnit(c), BoxUnit(c)}) {
                const Cell partner = Partner(places, u, c);
                // A partner already coloured is left as it is, even if it has the same colour as
                // c. Such an odd loop then shows up as two cells of one colour that see each
                // other, which FindSimpleColors tests for.
                if (partner != c && uncoloured.Contains(partner)) {
                    uncoloured = uncoloured.Minus(Single(partner));
                    (inA ? cluster.b : cluster.a).Add(partner);
                    pending[top++] = partner;
                }
            }
        }
        cluster.seesA = SeenByAny(cluster.a);
        cluster.seesB = SeenByAny(cluster.b);
    }
}

bool Meet(const CellSet& one, const CellSet& other)
{
    return !(one & other).Empty();
}

std::string ColoursText(const Cluster& cluster)
{
    return "(" + players::CellsText(cluster.a) + " / " + players::CellsText(cluster.b) + ")";
}

void Fill(Kind kind, Digit d, const CellSet& pattern, std::vector<Candidate>& eliminations, const std::string& colours,
          Step& step)
{
    step = Step();
    step.kind = kind;
    step.values.push_back(d);
    pattern.ForEach([&](Cell c) {
        step.cells.push_back(c);
        step.pattern.Add(c, d);
    });
    // The swap leaves the caller's vector empty, and the text below must therefore read the
    // eliminations from step.
    step.eliminations.swap(eliminations);
    step.text = std::to_string(d) + " " + colours + " => " + EliminationsText(step.eliminations);
}

}  // namespace

bool FindSimpleColors(const Board& board, Step& step, const Cancellation& cancel)
{
    Clusters clusters;
    std::vector<Candidate> eliminations;
    for (Digit d = 1; d <= 9; ++d) {
        cancel.Check();
        const DigitPlaces places = DigitPlaces::Of(board, d);
        const CellSet& cells = places.cells;
        Build(places, clusters);
        for (int i = 0; i < clusters.count; ++i) {
            const Cluster& cluster = clusters.list[i];
            Kind kind = Kind::SimpleColorsWrap;
            // A colour is true or false as a whole. Two of its cells that see each other cannot
            // both hold the digit, so the whole colour goes.
            if (Meet(cluster.seesA, cluster.a)) {
                AddEliminations(cluster.a, d, eliminations);
            }
            if (Meet(cluster.seesB, cluster.b)) {
                AddEliminations(cluster.b, d, eliminations);
            }
            if (eliminations.empty()) {
                kind = Kind::SimpleColorsTrap;
                // One of the two colours is true, so a cell that sees both cannot hold the digit.
                // The cluster's own cells do not qualify here: one that sees its own colour is the
                // wrap case above.
                AddEliminations(cells & cluster.seesA & cluster.seesB, d, eliminations);
            }
            if (!eliminations.empty()) {
                Fill(kind, d, cluster.a | cluster.b, eliminations, ColoursText(cluster), step);
                return true;
            }
        }
    }
    return false;
}

bool FindMultiColors(const Board& board, Step& step, const Cancellation& cancel)
{
    Clusters clusters;
    std::vector<Candidate> eliminations;
    for (Digit d = 1; d <= 9; ++d) {
        cancel.Check();
        const DigitPlaces places = DigitPlaces::Of(board, d);
        const CellSet& cells = places.cells;
        Build(places, clusters);
        for (int i = 0; i < clusters.count; ++i) {
            const Cluster& one = clusters.list[i];
            // Both orders of a pair are tried because the first rule is one-sided: it removes only
            // colours of one. A MultiColors1 step found for (0, 1) still comes before a
            // MultiColors2 step for (1, 0).
            for (int j = 0; j < clusters.count; ++j) {
                if (j == i) {
                    continue;
                }
                const Cluster& other = clusters.list[j];
                // A colour of one that sees both colours of other is false.
                Kind kind = Kind::MultiColors2;
                // Whichever colour of other is true, a cell of one.a sees it.
                if (Meet(one.seesA, other.a) && Meet(one.seesA, other.b)) {
                    AddEliminations(one.a, d, eliminations);
                }
                if (Meet(one.seesB, other.a) && Meet(one.seesB, other.b)) {
                    AddEliminations(one.b, d, eliminations);
                }
                // Two colours that see each other are not both true: one of the
                // other two is, so a cell seeing both of those is false.
                if (eliminations.empty()) {
                    kind = Kind::MultiColors1;
                    // The cells to remove must see the opposite colours: if one.a meets other.a,
                    // then one.b or other.b is true. Several of these four tests may add to the
                    // same step.
                    if (Meet(one.seesA, other.a)) {
                        AddEliminations(cells & one.seesB & other.seesB, d, eliminations);
                    }
                    if (Meet(one.seesA, other.b)) {
                        AddEliminations(cells & one.seesB & other.seesA, d, eliminations);
                    }
                    if (Meet(one.seesB, other.a)) {
                        AddEliminations(cells & one.seesA & other.seesB, d, eliminations);
                    }
                    if (Meet(one.seesB, other.b)) {
                        AddEliminations(cells & one.seesA & other.seesA, d, eliminations);
                    }
                }
                if (!eliminations.empty()) {
                    Fill(kind, d, one.a | one.b | other.a | other.b, eliminations,
                         ColoursText(one) + ", " + ColoursText(other), step);
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace players
