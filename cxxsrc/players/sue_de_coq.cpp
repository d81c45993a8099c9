#include "players/sue_de_coq.h"

#include <string>

#include "bounded-array"
#include "players/notation.h"
#include "players/uniqueness_subsets.h"
#include "rating/hint.h"
#include "rating/scan.h"

namespace players {

namespace {

// Up to nine cells of one unit, in unit order.
struct UnitCellList {
    nurvo::fixed_size_array<9, Cell, 0> cells;
    int count = 0;

    void Add(Cell c) { cells[count++] = c; }
};

// The cells a walk of GrowSubsets has chosen from list.
CellSet Chosen(const UnitCellList& list, const SubsetPositions& positions, int size)
{
    CellSet chosen;
    for (int i = 0; i < size; ++i) {
        chosen.Add(list.cells[positions[i]]);
    }
    return chosen;
}

// The search for an intersection set C of a line and a box with its digits
// D, the line set L and the box set B that complete it. One object serves
// every C of a call (each Run starts afresh); it refers to the board it
// searches and the step it fills, which outlive it.
class SueDeCoqSearch {
public:
    SueDeCoqSearch(const Board& board, Step& step) : board_(board), step_(step) {}

    // The first (L, B) in search order for C that eliminates something.
    bool Run(Unit line, Unit box, const CellSet& intersection)
    {
        line_ = line;
        box_ = box;
        intersection_ = intersection;
        digits_ = 0;
        intersection.ForEach([this](Cell c) { digits_ = static_cast<Digits>(digits_ | board_.Candidates(c)); });
        const int cells = intersection_.Count();
        if (rating::CountBits(digits_) < cells + 2) {
            return false;
        }
        surplus_ = rating::CountBits(digits_) - cells;
        // The digits of D in each box cell outside C that has some: a box set
        // needs a cell whose digits of D the line set leaves alone.
        nurvo::fixed_size_array<9, Digits, 0> boxParts;
        int boxPartCount = 0;
        for (const Cell c : Board::UnitCells(box_)) {
            const Digits part = static_cast<Digits>(board_.Candidates(c) & digits_);
            if (board_.Value(c) == 0 && !intersection_.Contains(c) && part != 0) {
                boxParts[boxPartCount++] = part;
            }
        }
        UnitCellList lineCells;
        for (const Cell c : Board::UnitCells(line_)) {
            if (board_.Value(c) == 0 && !intersection_.Contains(c)) {
                lineCells.Add(c);
            }
        }
        nurvo::fixed_size_array<10, Digits, 0> unions;
        return GrowSubsets(lineCells.count, [&](const SubsetPositions& positions, int size) {
            unions[size] =
                static_cast<Digits>(unions[size - 1] | board_.Candidates(lineCells.cells[positions[size - 1]]));
            const Digits lineDigits = unions[size];
            bool boxCellLeft = false;
            for (int i = 0; i < boxPartCount; ++i) {
                boxCellLeft = boxCellLeft || (boxParts[i] & lineDigits) == 0;
            }
            if (!boxCellLeft) {
                // Nor for any larger line set.
                return Growth::Prune;
            }
            const int outside = rating::CountBits(lineDigits & ~digits_);
            if ((lineDigits & digits_) == 0 || size <= outside || size - outside >= surplus_) {
                return Growth::Extend;
            }
            const CellSet lineSet = Chosen(lineCells, positions, size);
            return TryBoxSets(lineSet, lineDigits, surplus_ - (size - outside)) ? Growth::Stop : Growth::Extend;
        });
    }

private:
    // The box sets B for line set L whose cells less their digits outside D
    // number needed. B takes none of L's digits of D, so only the box's
    // blank cells outside C and L without them can be in it.
    bool TryBoxSets(const CellSet& lineSet, Digits lineDigits, int needed)
    {
        const Digits barred = static_cast<Digits>(lineDigits & digits_);
        UnitCellList boxCells;
        for (const Cell c : Board::UnitCells(box_)) {
            if (board_.Value(c) == 0 && !intersection_.Contains(c) && !lineSet.Contains(c) &&
                (board_.Candidates(c) & barred) == 0) {
                boxCells.Add(c);
            }
        }
        nurvo::fixed_size_array<10, Digits, 0> unions;
        return GrowSubsets(boxCells.count, [&](const SubsetPositions& positions, int size) {
            unions[size] =
                static_cast<Digits>(unions[size - 1] | board_.Candidates(boxCells.cells[positions[size - 1]]));
            const Digits boxDigits = unions[size];
            if ((boxDigits & digits_) == 0 || size - rating::CountBits(boxDigits & ~digits_) != needed) {
                return Growth::Extend;
            }
            const CellSet boxSet = Chosen(boxCells, positions, size);
            return Eliminate(lineSet, lineDigits, boxSet, boxDigits) ? Growth::Stop : Growth::Extend;
        });
    }

    // Box part, then line part; fills the step when anything goes.
    bool Eliminate(const CellSet& lineSet, Digits lineDigits, const CellSet& boxSet, Digits boxDigits)
    {
        const Digits common = static_cast<Digits>(lineDigits & boxDigits);
        const Digits fromBox = static_cast<Digits>(((digits_ | boxDigits) & ~lineDigits) | common);
        const Digits fromLine = static_cast<Digits>(((digits_ | lineDigits) & ~boxDigits) | common);
        std::vector<Candidate> eliminations;
        rating::CandidateSet listed;
        const auto eliminate = [&](Unit unit, const CellSet& set, Digits digits) {
            for (const Cell c : Board::UnitCells(unit)) {
                if (board_.Value(c) != 0 || set.Contains(c) || intersection_.Contains(c)) {
                    continue;
                }
                for (Digits rest = static_cast<Digits>(board_.Candidates(c) & digits); rest != 0; rest &= rest - 1) {
                    const Digit d = static_cast<Digit>(__builtin_ctz(rest) + 1);
                    if (!listed.Contains(c, d)) {
                        listed.Add(c, d);
                        eliminations.push_back({c, d});
                    }
                }
            }
        };
        // The box part leaves out B and C only: a cell of L in the box is not spared.
        eliminate(box_, boxSet, fromBox);
        eliminate(line_, lineSet, fromLine);
        if (eliminations.empty()) {
            return false;
        }
        Fill(lineSet, lineDigits, boxSet, boxDigits, std::move(eliminations));
        return true;
    }

    void Fill(const CellSet& lineSet, Digits lineDigits, const CellSet& boxSet, Digits boxDigits,
              std::vector<Candidate> eliminations)
    {
        Step step;
        step.kind = Kind::SueDeCoq;
        step.eliminations = std::move(eliminations);
        for (Digits rest = digits_; rest != 0; rest &= rest - 1) {
            step.values.push_back(static_cast<Digit>(__builtin_ctz(rest) + 1));
        }
        (intersection_ | lineSet | boxSet).ForEach([&](Cell c) {
            step.cells.push_back(c);
            step.pattern.AddDigits(c, board_.Candidates(c));
        });
        step.text = players::CellsText(intersection_) + " " + rating::DigitsText(digits_) + " with " +
                    players::CellsText(lineSet) + " " + rating::DigitsText(lineDigits) + " and " +
                    players::CellsText(boxSet) + " " + rating::DigitsText(boxDigits) + " => " +
                    EliminationsText(step.eliminations);
        step_ = std::move(step);
    }

    const Board& board_;
    Step& step_;
    Unit line_ = 0;
    Unit box_ = 0;
    CellSet intersection_;
    Digits digits_ = 0;
    int surplus_ = 0;
};

// The sets C of the intersection's blank cells: each pair, followed by the
// triples that extend it.
bool SearchIntersection(const Board& board, Unit line, Unit box, SueDeCoqSearch& search)
{
    UnitCellList blanks;
    for (const Cell c : Board::UnitCells(line)) {
        if (board.Value(c) == 0 && BoxUnit(c) == box) {
            blanks.Add(c);
        }
    }
    for (int i = 0; i < blanks.count; ++i) {
        for (int j = i + 1; j < blanks.count; ++j) {
            CellSet pair;
            pair.Add(blanks.cells[i]);
            pair.Add(blanks.cells[j]);
            if (search.Run(line, box, pair)) {
                return true;
            }
            for (int k = j + 1; k < blanks.count; ++k) {
                CellSet triple = pair;
                triple.Add(blanks.cells[k]);
                if (search.Run(line, box, triple)) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

bool FindSueDeCoq(const Board& board, Step& step, const Cancellation& cancel)
{
    SueDeCoqSearch search(board, step);
    for (int u = 0; u < 18; ++u) {
        cancel.Check();
        for (int box = 0; box < 9; ++box) {
            if (SearchIntersection(board, static_cast<Unit>(u), static_cast<Unit>(18 + box), search)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace players
