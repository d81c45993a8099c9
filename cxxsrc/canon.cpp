// The canonical form by a breadth-first search over the rows of the form.
//
// A branch is a set of arrangements that agree on the rows placed so far: the
// puzzle or its transpose, the source rows placed (whole bands at a time), the
// order of the stacks (fixed from the start), and an ordered partition of the
// columns within the stacks whose cells hold columns that showed the same
// character in every placed row. Their order inside a cell is still open. The
// digits of the placed rows carry labels in order of first appearance.
//
// Placing the next row in a branch: for each source row it may take, each cell
// of the partition is written smallest first: its blanks, then its digits
// already labelled in increasing label, then the new digits (labelled as they
// come) in every order. That splits the cell, so the partition is refined. Of
// every branch and every row, only the children whose row is the smallest one
// written at this level go on to the next; a child is abandoned as soon as its
// row so far is larger than the smallest so far. Ties all go on, so automorphic
// puzzles keep every branch that may lead to the minimum.
#include "canon.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace {

template <int Size, typename Element>
using Array = nurvo::fixed_size_array<Size, Element, 0>;

constexpr int SIDE = 9;
constexpr int BAND_ROWS = 3;
constexpr int BANDS = 3;
constexpr int STACK_COLUMNS = 3;
constexpr int DIGIT_VALUES = 10;
constexpr int ORDERS_OF_THREE = 6;
constexpr char BLANK_MARK = '.';
// Bits 0, 3 and 6 start the stacks, bit 9 closes the last cell.
constexpr std::uint16_t STACK_STARTS = 1U | 1U << 3 | 1U << 6 | 1U << 9;

static_assert(BANDS * BAND_ROWS == SIDE && STACK_COLUMNS * BANDS == SIDE, "three bands of three rows");
static_assert(Canon::CELLS == SIDE * SIDE, "a form has a character per cell");

typedef Array<SIDE, char> RowText;

// Where the row written so far stands against the smallest row so far.
enum class Standing : std::uint8_t { Smaller, Equal };

struct Branch {
    // The puzzle as given (false) or transposed (true).
    bool transposed = false;
    // Bit b: band b of the source placed; bit r: row r of the current band placed.
    std::uint8_t bandsPlaced = 0;
    std::uint8_t rowsPlacedInBand = 0;
    // The source band whose rows are being placed.
    std::uint8_t currentBand = 0;
    // Bit p: position p starts a cell of the column partition (see STACK_STARTS).
    std::uint16_t cellStarts = STACK_STARTS;
    std::uint8_t labelsUsed = 0;
    // The source column at each position.
    Array<SIDE, std::uint8_t> columnAt;
    // The label of each source digit, 0 while it has not appeared.
    Array<DIGIT_VALUES, std::uint8_t> labelOf;
};

// What sets a branch apart from another, packed four bits a column and a
// label: equal keys, equal futures. The columns within a cell are sorted first
// (see DropRepeatedBranches).
typedef std::pair<std::uint64_t, std::uint64_t> BranchKey;

BranchKey KeyOf(const Branch& branch)
{
    std::uint64_t columns = 0;
    for (int position = 0; position < SIDE; ++position) {
        columns = columns << 4 | branch.columnAt[position];
    }
    std::uint64_t labels = 0;
    for (int digit = 1; digit < DIGIT_VALUES; ++digit) {
        labels = labels << 4 | branch.labelOf[digit];
    }
    const std::uint64_t placing =
        static_cast<std::uint64_t>(branch.transposed ? 1 : 0) | static_cast<std::uint64_t>(branch.bandsPlaced) << 1 |
        static_cast<std::uint64_t>(branch.rowsPlacedInBand) << 4 | static_cast<std::uint64_t>(branch.currentBand) << 7 |
        static_cast<std::uint64_t>(branch.cellStarts) << 9;
    return {columns << 20 | placing, labels};
}

// The position after the cell that starts at start.
int CellEnd(std::uint16_t cellStarts, int start)
{
    return start + 1 + __builtin_ctz(static_cast<unsigned>(cellStarts) >> (start + 1));
}

std::uint64_t Mix(std::uint64_t value)
{
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

}  // namespace

class Canon::Search {
public:
    std::string FormOf(const Sudoku::Board& puzzle)
    {
        for (int row = 0; row < SIDE; ++row) {
            for (int column = 0; column < SIDE; ++column) {
                const std::uint8_t value = puzzle[row + 1][column + 1];
                views_[0][SIDE * row + column] = value;
                views_[1][SIDE * column + row] = value;
            }
        }
        StartBranches();
        std::string form;
        form.reserve(CELLS);
        for (int level = 0; level < SIDE; ++level) {
            nextBranches_.clear();
            haveBest_ = false;
            for (const Branch& branch : branches_) {
                PlaceEveryRow(branch, level % BAND_ROWS == 0);
            }
            form.append(best_.begin(), best_.end());
            std::swap(branches_, nextBranches_);
            // The first row's branches differ in their view, row or columns:
            // none repeats another (a complete grid makes 23,328 of them).
            if (level > 0) {
                DropRepeatedBranches();
            }
        }
        return form;
    }

private:
    // Both views, every stack order, each stack one cell.
    void StartBranches()
    {
        branches_.clear();
        Array<BANDS, std::uint8_t> stacks;
        for (int stack = 0; stack < BANDS; ++stack) {
            stacks[stack] = static_cast<std::uint8_t>(stack);
        }
        for (int order = 0; order < ORDERS_OF_THREE; ++order) {
            Branch branch;
            for (int slot = 0; slot < BANDS; ++slot) {
                for (int column = 0; column < STACK_COLUMNS; ++column) {
                    branch.columnAt[STACK_COLUMNS * slot + column] =
                        static_cast<std::uint8_t>(STACK_COLUMNS * stacks[slot] + column);
                }
            }
            branches_.push_back(branch);
            branch.transposed = true;
            branches_.push_back(branch);
            std::next_permutation(stacks.begin(), stacks.end());
        }
    }

    // Branches reached twice (rows placed in another order, columns of a cell
    // met in another order) have one future: one is kept.
    void DropRepeatedBranches()
    {
        if (branches_.size() < 2) {
            return;
        }
        // An open-addressed table of keys, at most half full; a key's first
        // word is never 0 (the columns are a permutation), so {0, 0} is free.
        std::size_t capacity = 4;
        while (capacity < 2 * branches_.size()) {
            capacity *= 2;
        }
        seen_.assign(capacity, BranchKey(0, 0));
        nextBranches_.clear();
        for (Branch& branch : branches_) {
            for (int start = 0, end = 0; start < SIDE; start = end) {
                end = CellEnd(branch.cellStarts, start);
                if (end - start > 1) {
                    std::sort(branch.columnAt.begin() + start, branch.columnAt.begin() + end);
                }
            }
            const BranchKey key = KeyOf(branch);
            std::size_t slot = Mix(key.first ^ Mix(key.second)) & (capacity - 1);
            while (seen_[slot].first != 0 && seen_[slot] != key) {
                slot = (slot + 1) & (capacity - 1);
            }
            if (seen_[slot].first == 0) {
                seen_[slot] = key;
                nextBranches_.push_back(branch);
            }
        }
        std::swap(branches_, nextBranches_);
    }

    // Every source row the branch may place next: any row of an unplaced band
    // when a band starts, else an unplaced row of the current band.
    void PlaceEveryRow(const Branch& branch, bool bandStarts)
    {
        for (int band = 0; band < BANDS; ++band) {
            const bool available = bandStarts ? (branch.bandsPlaced & 1U << band) == 0 : band == branch.currentBand;
            if (!available) {
                continue;
            }
            for (int row = 0; row < BAND_ROWS; ++row) {
                if (!bandStarts && (branch.rowsPlacedInBand & 1U << row) != 0) {
                    continue;
                }
                Branch child = branch;
                if (bandStarts) {
                    child.bandsPlaced = static_cast<std::uint8_t>(child.bandsPlaced | 1U << band);
                    child.currentBand = static_cast<std::uint8_t>(band);
                    child.rowsPlacedInBand = 0;
                }
                child.rowsPlacedInBand = static_cast<std::uint8_t>(child.rowsPlacedInBand | 1U << row);
                rowBase_ = SIDE * (BAND_ROWS * band + row);
                WriteCells(child, 0, haveBest_ ? Standing::Equal : Standing::Smaller);
            }
        }
    }

    std::uint8_t ValueAt(const Branch& branch, int column) const
    {
        return views_[branch.transposed ? 1 : 0][rowBase_ + column];
    }

    // Writes the next character at position; false when the row is then
    // larger than the smallest so far.
    bool Write(char character, int position, Standing& standing)
    {
        row_[position] = character;
        if (standing == Standing::Equal) {
            if (character > best_[position]) {
                return false;
            }
            if (character < best_[position]) {
                standing = Standing::Smaller;
            }
        }
        return true;
    }

    // Writes the cells from the one at start on; standing is that of the row
    // before start.
    void WriteCells(Branch& child, int start, Standing standing)
    {
        if (start == SIDE) {
            Offer(child, standing);
            return;
        }
        const int end = CellEnd(child.cellStarts, start);
        Array<STACK_COLUMNS, std::uint8_t> blanks;
        Array<STACK_COLUMNS, std::uint8_t> labelled;
        Array<STACK_COLUMNS, std::uint8_t> fresh;
        int blankCount = 0;
        int labelledCount = 0;
        int freshCount = 0;
        for (int position = start; position < end; ++position) {
            const std::uint8_t column = child.columnAt[position];
            const std::uint8_t value = ValueAt(child, column);
            if (value == 0) {
                blanks[blankCount++] = column;
            } else if (child.labelOf[value] != 0) {
                labelled[labelledCount++] = column;
            } else {
                fresh[freshCount++] = column;
            }
        }
        const auto labelAt = [&](std::uint8_t column) { return child.labelOf[ValueAt(child, column)]; };
        std::sort(labelled.begin(), labelled.begin() + labelledCount,
                  [&](std::uint8_t a, std::uint8_t b) { return labelAt(a) < labelAt(b); });

        int position = start;
        for (int k = 0; k < blankCount; ++k, ++position) {
            child.columnAt[position] = blanks[k];
            if (!Write(BLANK_MARK, position, standing)) {
                return;
            }
        }
        for (int k = 0; k < labelledCount; ++k, ++position) {
            const std::uint8_t label = labelAt(labelled[k]);
            if (k == 0 || label != labelAt(labelled[k - 1])) {
                child.cellStarts = static_cast<std::uint16_t>(child.cellStarts | 1U << position);
            }
            child.columnAt[position] = labelled[k];
            if (!Write(static_cast<char>('0' + label), position, standing)) {
                return;
            }
        }
        if (freshCount == 0) {
            WriteCells(child, end, standing);
            return;
        }
        const int freshStart = position;
        const unsigned bestVersionBefore = bestVersion_;
        Array<STACK_COLUMNS, std::uint8_t> order;
        for (int k = 0; k < freshCount; ++k) {
            order[k] = static_cast<std::uint8_t>(k);
        }
        do {
            // A smaller row found since came from this cell's common part: the
            // row so far now equals it.
            Standing freshStanding = bestVersion_ == bestVersionBefore ? standing : Standing::Equal;
            Branch grandchild = child;
            bool larger = false;
            for (int k = 0; k < freshCount && !larger; ++k) {
                const int at = freshStart + k;
                const std::uint8_t column = fresh[order[k]];
                const std::uint8_t value = ValueAt(grandchild, column);
                if (grandchild.labelOf[value] == 0) {
                    grandchild.labelOf[value] = ++grandchild.labelsUsed;
                }
                grandchild.cellStarts = static_cast<std::uint16_t>(grandchild.cellStarts | 1U << at);
                grandchild.columnAt[at] = column;
                larger = !Write(static_cast<char>('0' + grandchild.labelOf[value]), at, freshStanding);
            }
            if (!larger) {
                WriteCells(grandchild, end, freshStanding);
            }
        } while (std::next_permutation(order.begin(), order.begin() + freshCount));
    }

    // A complete row: kept with the others when it equals the smallest row,
    // kept alone when it is smaller.
    void Offer(const Branch& child, Standing standing)
    {
        if (!haveBest_ || standing == Standing::Smaller) {
            best_ = row_;
            haveBest_ = true;
            ++bestVersion_;
            nextBranches_.clear();
        }
        nextBranches_.push_back(child);
    }

    // The puzzle as given and transposed, cells row-major.
    Array<2, Array<Canon::CELLS, std::uint8_t>> views_;
    std::vector<Branch> branches_;
    std::vector<Branch> nextBranches_;
    std::vector<BranchKey> seen_;
    // The first cell of the source row being placed.
    int rowBase_ = 0;
    // The row being written and the smallest row written at this level.
    RowText row_;
    RowText best_;
    bool haveBest_ = false;
    // Changes whenever best_ becomes smaller.
    unsigned bestVersion_ = 0;
};

Canon::Canon() : search_(new Search) {}
Canon::~Canon() = default;
Canon::Canon(Canon&&) noexcept = default;
Canon& Canon::operator=(Canon&&) noexcept = default;

std::string Canon::FormOf(const Sudoku::Board& puzzle)
{
    return search_->FormOf(puzzle);
}

Canon::Digest Canon::DigestOf(const std::string& form)
{
    assert(form.size() == static_cast<std::size_t>(CELLS));
    // Two lanes of eight-byte words, each word mixed in by a bijective
    // finaliser; the lanes start apart and take the words differently.
    std::uint64_t first = 0x9E3779B97F4A7C15ULL;
    std::uint64_t second = 0xC2B2AE3D27D4EB4FULL;
    for (std::size_t offset = 0; offset < form.size(); offset += 8) {
        std::uint64_t word = 0;
        for (std::size_t k = offset; k < std::min(offset + 8, form.size()); ++k) {
            word |= static_cast<std::uint64_t>(static_cast<unsigned char>(form[k])) << (8 * (k - offset));
        }
        first = Mix(first ^ word);
        second = Mix(second + word + (first >> 17));
    }
    Digest digest;
    digest.high = Mix(first ^ form.size());
    digest.low = Mix(second ^ digest.high);
    return digest;
}
