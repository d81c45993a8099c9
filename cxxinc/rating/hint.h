// One solving step as the rating scale counts it, and the set of candidates a
// step removes. A technique ("producer") finds the one hint the solving loop
// applies next:
//
//   bool FindSomething(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel);
//
// true with hint filled when it has one (a scanning producer: the first in its
// scan order; a sorting producer: the first after sorting and removing
// duplicates), false and hint untouched otherwise. Producers are pure: they
// never change the grid.
#ifndef RATING_HINT_H
#define RATING_HINT_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bounded-array"
#include "rating/grid.h"

namespace rating {

// A set of (cell, digit) candidates: bit (cell * 9 + digit - 1). A plain value.
class CandidateSet {
public:
    void Add(Cell c, Digit d) { Set(c * 9 + d - 1); }
    // Adds (c, d) for every digit d of digits.
    void AddDigits(Cell c, Digits digits)
    {
        for (unsigned rest = digits; rest != 0; rest &= rest - 1) {
            Add(c, static_cast<Digit>(__builtin_ctz(rest) + 1));
        }
    }
    bool Contains(Cell c, Digit d) const;
    bool Empty() const;
    int Count() const;
    bool operator==(const CandidateSet& other) const;
    bool operator!=(const CandidateSet& other) const { return !(*this == other); }

    // Calls visit(cell, digit) for every member, cells ascending, digits ascending.
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (int word = 0; word < WORDS; ++word) {
            std::uint64_t bits = words_[word];
            while (bits != 0) {
                const int bit = word * 64 + __builtin_ctzll(bits);
                visit(static_cast<Cell>(bit / 9), static_cast<Digit>(bit % 9 + 1));
                bits &= bits - 1;
            }
        }
    }

private:
    static constexpr int WORDS = 12;
    void Set(int bit) { words_[bit / 64] |= std::uint64_t{1} << (bit % 64); }
    nurvo::fixed_size_array<WORDS, std::uint64_t, 0> words_;
};

// A chain's node: a candidate and its state, on (the cell holds the digit) or off (it does not).
struct ChainNode {
    Cell cell = 0;
    Digit digit = 0;
    bool on = false;
};
enum class LinkKind : std::uint8_t { Strong, Weak };
// One branch of a chain: its nodes in order; links[i] joins nodes[i] and nodes[i + 1].
// A link into an "on" node is Strong, into an "off" node Weak. A plain value.
struct ChainBranch {
    std::vector<ChainNode> nodes;
    std::vector<LinkKind> links;
};
constexpr House NO_HOUSE = 0xFF;

// A hint as the producers return it: a plain value. Its pattern holds the
// candidates its reasoning uses, by technique:
//   hidden and naked single: the placed candidate;
//   direct pointing and claiming: the digit in the intersection's cells and in the target;
//   direct hidden pair and triplet: the set's digits in its cells and the target's candidate;
//   pointing and claiming: the digit in the intersection's cells;
//   naked subsets: every candidate of the set's cells; hidden subsets: the set's digits in its cells;
//   fish: the digit in the base lines; wings: every candidate of the pivot and both pincers;
//   unique loops: the pair's digits in the loop's cells, plus the extra digit in the extra cells
//     (type 2) or the naked or hidden set's candidates (type 3);
//   BUG: every candidate of the BUG cells, plus the naked set's candidates (type 3); the rest of
//     the grid, bivalue by the pattern's definition, is not listed;
//   aligned exclusions: every candidate of the aligned cells and of the excluders that restrict them;
//   chains, cycles and forcing chains: the candidate of every node the conclusion derives from
//     (for dynamic chains also the nodes a derivation needs besides the path its text writes).
struct Hint {
    // The technique's name as the rating scale names it ("Hidden Single",
    // "XY-Wing", "Forcing Chain", "Dynamic Forcing Chains (+)", ...).
    std::string technique;
    // The difficulty, computed in doubles as the scale computes it (ties matter).
    double difficulty = 0.0;
    // A placement: digit goes to cell. Otherwise digit is 0.
    Cell cell = 0;
    Digit digit = 0;
    // A direct hint applies only its placement, not its removals.
    bool direct = false;
    // The candidates the hint removes (for a placement, also shown for a direct one).
    CandidateSet removals;
    // The step in words after the technique's name: cells as rRcC, chains
    // node by node (filled for the hint a producer returns).
    std::string text;
    // The candidates the hint's reasoning uses (see above).
    CandidateSet pattern;
    // A hidden single's house (boxes 0-8, rows 9-17, columns 18-26); NO_HOUSE otherwise.
    House house = NO_HOUSE;
    // Chains, cycles and forcing chains: one branch for a plain chain or cycle; a forcing chain one per
    // assumption or per branch exactly as its text separates them with "; ". Empty for other techniques.
    // Each branch holds the nodes its text writes, in order. Where a node follows from several
    // (dynamic and nested chains), the branch reaches it through its first parent, as the text
    // does; the other parents are in pattern only.
    std::vector<ChainBranch> chain;

    bool Places() const { return digit != 0; }

    // A hint that only removes candidates: technique removes removals, resting on pattern; text as above.
    static Hint Elimination(std::string technique, double difficulty, const CandidateSet& removals,
                            const CandidateSet& pattern, std::string text)
    {
        Hint hint;
        hint.technique = std::move(technique);
        hint.difficulty = difficulty;
        hint.removals = removals;
        hint.pattern = pattern;
        hint.text = std::move(text);
        return hint;
    }
};

// "r3c5": a cell as row and column, 1-based.
std::string CellName(Cell c);
// "box 2", "row 3", "column 5" (1-based).
std::string HouseName(House h);
// "{3,7}".
std::string DigitsText(Digits digits);
// "r2c4 r2c7": the cells of a set, ascending.
std::string CellsText(const CellSet& cells);
// "3 from r1c7 r1c8, 7 from r1c8": removals grouped by digit, digits ascending.
std::string RemovalsText(const CandidateSet& removals);

}  // namespace rating

#endif
