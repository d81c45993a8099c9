// The sets of forms that dedupe keeps.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dedupe_writers.h"
#include "test_boards.h"

namespace {

using sudoku_tool::DigestSet;
using sudoku_tool::FormCounts;
using test_boards::BoardText;

TEST(ToolDedupeTest, DigestSetTakesEachDigestOnceThroughEveryGrowth)
{
    DigestSet set;
    const auto digestOf = [](std::uint64_t k) {
        Canon::Digest digest;
        digest.high = k;
        // Many digests share their low half, the slot they start from.
        digest.low = k / 7;
        return digest;
    };
    // Distinct high halves make all 5000 digests differ, while low halves repeat in runs of seven:
    // k = 0 to 6 all have 0. Comparing low halves alone would refuse k = 1.
    for (std::uint64_t k = 0; k < 5000; ++k) {
        ASSERT_TRUE(set.Insert(digestOf(k))) << k;
    }
    for (std::uint64_t k = 0; k < 5000; ++k) {
        ASSERT_FALSE(set.Insert(digestOf(k))) << k;
    }
    // k = 0 gives the digest with both halves zero. Size leaves it out, hence 4999 for 5000
    // insertions, yet Insert still has to remember it.
    EXPECT_EQ(set.Size(), 4999U) << "the all-zero digest is kept aside";
    EXPECT_FALSE(set.Insert(Canon::Digest()));
}

TEST(ToolDedupeTest, FormCountsGiveBackEveryFormWithItsCountInOrder)
{
    // Forms with every cell value in every position of a packed group, and
    // forms of one given each.
    std::vector<Sudoku::Board> forms;
    // Over the ten shifts each cell takes every value from 0, a blank, to 9. Most of these boards
    // break the rules, so forms must be stored as they are.
    for (int shift = 0; shift < 10; ++shift) {
        Sudoku::Board form;
        for (int cell = 0; cell < 81; ++cell) {
            form[cell / 9 + 1][cell % 9 + 1] = static_cast<unsigned char>((cell + shift) % 10);
        }
        forms.push_back(form);
    }
    for (int cell = 0; cell < 81; cell += 4) {
        Sudoku::Board form;
        form[cell / 9 + 1][cell % 9 + 1] = static_cast<unsigned char>(cell % 9 + 1);
        forms.push_back(form);
    }
    FormCounts counts;
    for (std::size_t k = 0; k < forms.size(); ++k) {
        // Adds form k one, two or three times, by k % 3 + 1.
        for (std::size_t repeat = 0; repeat <= k % 3; ++repeat) {
            counts.Add(forms[k]);
        }
    }
    // Added again after all the others, forms[0] must raise its old count to 2 and keep its first
    // place, not start a new entry.
    counts.Add(forms[0]);
    std::vector<std::pair<std::uint64_t, std::string>> seen;
    counts.ForEach(
        [&seen](std::uint64_t count, const Sudoku::Board& form) { seen.emplace_back(count, BoardText(form)); });
    ASSERT_EQ(seen.size(), forms.size());
    for (std::size_t k = 0; k < forms.size(); ++k) {
        EXPECT_EQ(seen[k].second, BoardText(forms[k])) << k;
        EXPECT_EQ(seen[k].first, k % 3 + 1 + (k == 0 ? 1 : 0)) << k;
    }
}

}  // namespace
