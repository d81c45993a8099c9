// The reasoning every hint carries: its pattern, a hidden single's house and a
// chain's branches, checked against the grid the hint was found on, the
// solution and the hint's own text, along rated paths through every producer.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rating/chains.h"
#include "rating/rater.h"
#include "rating_cases.h"
#include "test_boards.h"

namespace {

using rating::CandidateGrid;
using rating::Cell;
using rating::ChainBranch;
using rating::ChainNode;
using rating::Digit;
using rating::Hint;
using rating::LinkKind;

// The producers (rater order) whose hints are chains: static chains and
// cycles, then Nishio to deep nested forcing chains.
bool ChainProducer(int producer)
{
    // These are positions in the rater's order, so adding or moving a producer shifts them.
    // Producer 21 lies between the two groups, and its hints must carry an empty chain.
    return producer == 20 || producer >= 22;
}

bool IsCycle(const Hint& hint)
{
    // Cycles are recognised by name, and "Generalized X-Wing" is listed apart because it lacks the
    // word "Cycle". A new cycle named without that word would be checked as an ordinary chain.
    return hint.technique.find("Cycle") != std::string::npos || hint.technique == "Generalized X-Wing";
}

std::string NodeText(const ChainNode& node)
{
    return rating::CellName(node.cell) + (node.on ? "=" : "<>") + std::to_string(node.digit);
}

// The pieces of text between separators.
std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    // The result has at least one piece: text without the separator comes back whole, and text
    // ending in it yields an empty last piece. The separator must not be empty, or start would
    // never advance.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The hint's conclusion as chain texts write it: "r1c2=3", or its removals "r1c2<>3, r4c5<>6".
std::string ConclusionText(const Hint& hint)
{
    // Removals are joined by ", " here, and both forms go through NodeText, so the result can be
    // compared letter by letter with the part of a chain text after " => ".
    if (hint.Places()) {
        return NodeText(ChainNode{hint.cell, hint.digit, true});
    }
    std::string text;
    hint.removals.ForEach([&](Cell c, Digit d) { text += (text.empty() ? "" : ", ") + NodeText({c, d, false}); });
    return text;
}

// Takes the text apart from the outside in: " => " parts the branches from the conclusion, "; "
// parts the branches, " -> " the nodes. Each level is then compared with hint.chain. The ASSERT
// checks guard the indexing that follows them and return from this function only, so a caller
// carries on after a failure.
void ExpectChainMatchesText(const CandidateGrid& grid, const Hint& hint)
{
    ASSERT_FALSE(hint.chain.empty());
    const std::vector<std::string> sides = Split(hint.text, " => ");
    ASSERT_EQ(sides.size(), 2U) << hint.text;
    const std::vector<std::string> branches = Split(sides[0], "; ");
    ASSERT_EQ(branches.size(), hint.chain.size()) << hint.text;
    for (std::size_t b = 0; b < branches.size(); ++b) {
        const ChainBranch& branch = hint.chain[b];
        ASSERT_FALSE(branch.nodes.empty());
        // A link joins two neighbouring nodes, so four nodes have three links.
        EXPECT_EQ(branch.links.size(), branch.nodes.size() - 1);
        std::vector<std::string> nodes;
        for (std::size_t i = 0; i < branch.nodes.size(); ++i) {
            const ChainNode& node = branch.nodes[i];
            nodes.push_back(NodeText(node));
            // This holds for "off" nodes as well: a chain may only speak of candidates still
            // present on the grid, so the grid must be the one from before the hint was applied.
            EXPECT_TRUE(grid.Has(node.cell, node.digit)) << NodeText(node) << " in " << hint.text;
            EXPECT_TRUE(hint.pattern.Contains(node.cell, node.digit)) << NodeText(node) << " in " << hint.text;
            // The length check above does not stop the function, so the index is guarded here
            // against a links vector that is too short.
            if (i > 0 && i - 1 < branch.links.size()) {
                // Link i - 1 leads into node i. Switching a candidate off takes a weak link, since
                // two of them cannot both be true; switching one on takes a strong link, since one
                // of them must be.
                EXPECT_EQ(branch.links[i - 1], node.on ? LinkKind::Strong : LinkKind::Weak) << hint.text;
            }
        }
        // Comparing whole vectors catches a missing, an extra or a misplaced node.
        EXPECT_EQ(Split(branches[b], " -> "), nodes);
    }
    if (IsCycle(hint)) {
        ASSERT_EQ(hint.chain.size(), 1U);
        // A cycle is stored as one branch that repeats its first node at the end, and unlike the
        // other chains it may remove several candidates at once.
        const std::vector<ChainNode>& loop = hint.chain[0].nodes;
        EXPECT_EQ(NodeText(loop.front()), NodeText(loop.back()));
        EXPECT_EQ(sides[1], ConclusionText(hint));
    } else if (hint.Places()) {
        EXPECT_EQ(sides[1], ConclusionText(hint));
    } else {
        // A chain concluding "off" removes that one candidate.
        EXPECT_EQ(hint.removals.Count(), 1) << hint.text;
        EXPECT_EQ(sides[1], ConclusionText(hint));
    }
}

// The hint's pattern, removals, placement, house and chain against the grid it was found on and the solution.
void ExpectReasoning(const CandidateGrid& grid, bool chain, const Hint& hint, const Sudoku::Board& solution)
{
    // Names the hint in each failure below, including those raised inside ExpectChainMatchesText.
    SCOPED_TRACE(hint.technique + ": " + hint.text);
    // Converts a cell counted from 0 into the board's row and column counted from 1.
    const auto solved = [&solution](Cell c) { return solution[rating::RowOf(c) + 1][rating::ColumnOf(c) + 1]; };
    EXPECT_FALSE(hint.pattern.Empty());
    // The unary plus promotes the digit to int, so that it prints as a number even if Digit is a
    // character type.
    hint.pattern.ForEach([&](Cell c, Digit d) { EXPECT_TRUE(grid.Has(c, d)) << rating::CellName(c) << " " << +d; });
    hint.removals.ForEach([&](Cell c, Digit d) {
        // A removal must take away something that is there; a hint that removed only absent
        // candidates would leave the solving loop in place.
        EXPECT_TRUE(grid.Has(c, d)) << rating::CellName(c) << " " << +d;
        EXPECT_NE(solved(c), d) << rating::CellName(c);
    });
    if (hint.Places()) {
        EXPECT_TRUE(grid.Has(hint.cell, hint.digit));
        EXPECT_EQ(solved(hint.cell), hint.digit);
    }
    if (hint.technique == "Hidden Single") {
        ASSERT_NE(hint.house, rating::NO_HOUSE);
        EXPECT_TRUE(rating::Geometry::Get().houseSet[hint.house].Contains(hint.cell));
        // x & (x - 1) clears the lowest set bit, so zero means at most one position is left:
        // 0b10000 & 0b01111 is 0, but 0b10100 & 0b10011 leaves 0b10000. Together with the check
        // that the grid has the placed candidate, this makes the cell the digit's only place in
        // the house.
        EXPECT_EQ(grid.Positions(hint.house, hint.digit) & (grid.Positions(hint.house, hint.digit) - 1U), 0U);
        // The text must end with the house name in brackets, because the comparison runs from the
        // first "(" to the end.
        EXPECT_EQ(hint.text.substr(hint.text.find('(')), "(" + rating::HouseName(hint.house) + ")");
    } else {
        // Techniques other than the hidden single must leave the house unset. As callers reuse one
        // Hint, a house left over from an earlier step would show up here.
        EXPECT_EQ(hint.house, rating::NO_HOUSE);
    }
    if (chain) {
        ExpectChainMatchesText(grid, hint);
    } else {
        // Likewise catches a chain left over from an earlier hint in the same object.
        EXPECT_TRUE(hint.chain.empty());
    }
}

// Solves grid by the rater's loop, checking every hint; returns the techniques met.
std::set<std::string> SolveChecking(CandidateGrid grid)
{
    // The grid is a copy, so the caller's stays as it was, and the solution is worked out before
    // any hint changes the copy.
    const Sudoku::Board solution = rating_cases::SolutionOf(grid);
    std::set<std::string> met;
    Hint hint;
    while (!grid.Full()) {
        const int producer = rating::FindNextHintProducer(grid, hint);
        // A negative number means that no producer found a hint. The loop has to end here, as the
        // grid would never fill. ADD_FAILURE is used because the ASSERT macros cannot return from
        // a function with a result.
        if (producer < 0) {
            ADD_FAILURE() << "stuck";
            break;
        }
        // Must come before ApplyHint: afterwards the removed candidates are gone from the grid and
        // the checks for their presence would fail.
        ExpectReasoning(grid, ChainProducer(producer), hint, solution);
        met.insert(hint.technique);
        rating::ApplyHint(grid, hint);
    }
    return met;
}

TEST(RatingHintReasoningTest, EveryHintOfTheTechniquePuzzlesRestsOnItsGrid)
{
    std::set<std::string> puzzles;
    std::set<std::string> met;
    for (const rating_cases::TechniqueCase& c : rating_cases::TECHNIQUES) {
        // Several technique cases can share a puzzle; insert reports true only for the first, so
        // each puzzle is solved once.
        if (puzzles.insert(c.puzzle).second) {
            SCOPED_TRACE(c.name);
            const std::set<std::string> techniques = SolveChecking(CandidateGrid(test_boards::BoardFromText(c.puzzle)));
            met.insert(techniques.begin(), techniques.end());
        }
    }
    // Every family up to the exclusions, and the static chains and cycles and
    // forcing chains some of these paths go on to.
    for (const char* technique : {"Hidden Single",
                                  "Direct Pointing",
                                  "Direct Hidden Pair",
                                  "Naked Single",
                                  "Direct Hidden Triplet",
                                  "Pointing",
                                  "Claiming",
                                  "Naked Pair",
                                  "X-Wing",
                                  "Hidden Triplet",
                                  "Swordfish",
                                  "XY-Wing",
                                  "XYZ-Wing",
                                  "Unique Rectangle type 2",
                                  "Unique Rectangle type 3",
                                  "Unique Loop type 1",
                                  "Naked Quad",
                                  "Jellyfish",
                                  "Bivalue Universal Grave type 3",
                                  "Bivalue Universal Grave type 4",
                                  "Aligned Pair Exclusion",
                                  "Aligned Triplet Exclusion",
                                  "Bidirectional Cycle",
                                  "Bidirectional Y-Cycle",
                                  "Turbot Fish",
                                  "Forcing Chain",
                                  "Region Forcing Chains",
                                  "Dynamic Contradiction Forcing Chains"}) {
        // A failure here means that none of the puzzles led through this technique any more, so
        // its reasoning went unchecked, even if every hint that was met is right.
        EXPECT_EQ(met.count(technique), 1U) << technique;
    }
}

TEST(RatingHintReasoningTest, EachFamilyRestsOnTheCandidatesOfItsPattern)
{
    // The hint at the step of the technique case named, its pattern as rRcC#D.
    const struct {
        const char* name;
        // "r2c2#9" stands for candidate 9 of r2c2. The entries must be listed by cell and then by
        // digit, the order in which ForEach visits them. The X-Wing row shows the idea: digit 9 at
        // the four corners of rows 2 and 5 with columns 2 and 6.
        const char* pattern;
    } table[] = {
        {"HiddenSingleInBox", "r6c2#4"},
        {"DirectPointing", "r4c5#8 r6c5#8 r8c6#8"},
        {"DirectHiddenPair", "r4c6#7 r5c6#2 r5c6#6 r6c6#2 r6c6#6"},
        {"Pointing", "r5c6#2 r6c6#2"},
        {"NakedPair", "r6c4#5 r6c4#7 r6c7#5 r6c7#7"},
        {"XWing", "r2c2#9 r2c6#9 r5c2#9 r5c6#9"},
        {"HiddenPair", "r6c1#2 r6c1#8 r6c3#2 r6c3#8"},
        {"XYWing", "r2c1#5 r2c1#9 r7c1#5 r7c1#8 r8c3#8 r8c3#9"},
        {"UniqueRectangleType2", "r4c3#4 r4c3#8 r4c3#9 r4c7#4 r4c7#8 r4c7#9 r5c3#4 r5c3#8 r5c7#4 r5c7#8"},
        {"BugType3", "r1c2#2 r1c2#7 r1c2#8 r1c3#2 r1c3#5 r1c3#9 r1c5#8 r1c5#9 r1c7#3 r1c7#8 r1c7#9"},
        // r2c7 is no excluder that restricts the pair: it has a candidate neither base cell has.
        {"AlignedPairExclusion",
         "r1c8#2 r1c8#3 r1c8#5 r1c8#6 r1c8#9 r2c8#2 r2c8#3 r2c8#5 r2c8#9 r3c9#5 r3c9#9 r6c8#3 r6c8#9 r8c8#2 r8c8#9"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        const rating_cases::TechniqueCase* found = nullptr;
        for (const rating_cases::TechniqueCase& c : rating_cases::TECHNIQUES) {
            // Converting to std::string compares the characters, not the pointers. The loop does
            // not stop at a match, so if a name occurred twice the last case would be used.
            found = std::string(c.name) == row.name ? &c : found;
        }
        ASSERT_NE(found, nullptr);
        int step = 0;
        std::string pattern;
        rating::RatePuzzle(test_boards::BoardFromText(found->puzzle), [&](const CandidateGrid&, const Hint& hint) {
            // Steps count from 1, and the counter rises with every hint, also those that are
            // passed over. If the path ended before found->step, pattern would stay empty and the
            // comparison below would fail.
            if (++step == found->step) {
                hint.pattern.ForEach([&](Cell c, Digit d) {
                    pattern += (pattern.empty() ? "" : " ") + rating::CellName(c) + "#" + std::to_string(d);
                });
            }
        });
        EXPECT_EQ(pattern, row.pattern);
    }
}

TEST(RatingHintReasoningTest, EveryChainHintRestsOnItsGridAndWritesItsBranches)
{
    // Each kind of chain, on the grid where it is the next hint; the static to
    // dynamic (+) grids then solved to the end.
    for (const rating_cases::ChainCase& c : rating_cases::CHAIN_CASES) {
        SCOPED_TRACE(c.technique);
        const CandidateGrid grid = rating_cases::GridOf(c.grid);
        Hint hint;
        ASSERT_TRUE(rating_cases::Find(c.producer, grid, hint));
        // Stops at a different technique, since the checks that follow would then describe another
        // hint than the case names.
        ASSERT_EQ(hint.technique, c.technique);
        ExpectReasoning(grid, true, hint, rating_cases::SolutionOf(grid));
        if (c.producer != rating_cases::Producer::Nested) {
            // The check above used the producer named by the case; this starts again from the same
            // grid and lets the rater choose each hint.
            SolveChecking(grid);
        }
    }
    const CandidateGrid grid = rating_cases::GridOf(rating_cases::CHAIN_CASES[9].grid);
    Hint hint;
    // Called directly, because the rater takes hints from its producers in order and this grid
    // already yields a plain dynamic chain.
    ASSERT_TRUE(rating::FindDeepNestedChains(grid, hint));
    ExpectReasoning(grid, true, hint, rating_cases::SolutionOf(grid));
}

TEST(RatingHintReasoningTest, AForcingChainHasABranchPerAssumption)
{
    // A cell forcing chain on a cell of three candidates, a contradiction's two ends.
    Hint hint;
    ASSERT_TRUE(rating::FindMultipleChains(rating_cases::GridOf(rating_cases::CHAIN_CASES[7].grid), hint));
    // One branch for each candidate of the cell. One of the three must be true and all lead to
    // r8c5<>3, so the removal holds whichever it is.
    ASSERT_EQ(hint.chain.size(), 3U);
    for (const ChainBranch& branch : hint.chain) {
        // The branches must start in the same cell; branches from different cells would not cover
        // all cases of any one of them.
        EXPECT_EQ(branch.nodes.front().cell, hint.chain[0].nodes.front().cell);
        EXPECT_TRUE(branch.nodes.front().on);
        EXPECT_EQ(NodeText(branch.nodes.back()), "r8c5<>3");
    }
    ASSERT_TRUE(rating::FindNishioChains(rating_cases::GridOf(rating_cases::CHAIN_CASES[6].grid), hint));
    // The hint still held three branches from the search before, so a count of two also shows that
    // the chain was replaced and not extended.
    ASSERT_EQ(hint.chain.size(), 2U);
    // The two ends state opposite things about candidate 1 of r3c1, which is the contradiction
    // that refutes the shared assumption.
    EXPECT_EQ(NodeText(hint.chain[0].nodes.back()), "r3c1=1");
    EXPECT_EQ(NodeText(hint.chain[1].nodes.back()), "r3c1<>1");
}

}  // namespace
