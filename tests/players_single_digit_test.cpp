// The players' scale's skyscraper, 2-string kite and empty rectangle: on
// states of the reference's paths where it takes the step (its eliminations
// in their order), and on pencil marks that show a shape the rule leaves out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/ladder.h"
#include "players/single_digit.h"
#include "players_single_digit_boards.h"

namespace {

using single_digit_boards::FromOnes;
using single_digit_boards::FromPath;

// One row of the table: a finder, the board it runs on, and the step it must give. There is no
// separate flag for success, because whether eliminations is empty says it.
struct Case {
    const char* name;
    // Held as a value so that rows for three different finders share one loop and one call.
    players::Finder find;
    players::Board board;
    // Empty when the finder must find nothing.
    std::string eliminations;
    // Compared only when a step is found; in a row that expects nothing it has no effect.
    players::Kind kind;
};

std::vector<Case> Cases()
{
    using players::Kind;
    // Three digit 1 rows, traced. Skyscraper: r1c1 and r5c1 share column 1, so one is false and
    // r1c5 or r5c6 is true; r2c6 sees the former in box 2 and the latter in column 6. Kite: r1c2
    // and r3c1 share box 1, so r1c6 or r8c1 is true, and r8c6 sees both. Empty rectangle: a 1 in
    // r5c1 would clear r2c1 and r5c5, force r1c5, and so clear r1c2 and r1c3, leaving box 1 no
    // place for it.
    return {
        {"SkyscraperOnColumns", players::FindSkyscraper,
         FromPath("..7564.3.453....61.2631.5475386..174..487...927914...6..1.3.4.5.42.516.33.54.671.",
                  "r2c7<>2 r5c6<>2"),
         "r2c7<>8", Kind::Skyscraper},
        {"SkyscraperOnRows", players::FindSkyscraper,
         FromPath("8..7....4.5....6............3.97...8....43..5....2.936..62.7...2...6...7.71..8362",
                  "r2c4<>8 r3c4<>8 r4c1<>4 r4c3<>4 r5c1<>7 r5c3<>7"),
         "r2c1<>3 r3c1<>3 r8c3<>3", Kind::Skyscraper},
        {"SkyscraperOnColumnsWithTwoEliminations", players::FindSkyscraper,
         FromPath(".27.5..3...59.......4.27...74...2.8..5...17.....7.59....827..5.43.568...57.41.86.",
                  "r1c4<>6 r2c5<>4 r2c6<>3 r3c4<>6 r5c1<>3 r5c1<>6 r5c3<>2 r6c1<>3 r6c1<>6 r6c2<>6 r6c3<>2"),
         "r7c9<>9 r8c3<>9", Kind::Skyscraper},
        // Rows come first for every digit: 9 on rows before 2 on columns.
        {"SkyscraperOnRowsBeforeColumns", players::FindSkyscraper,
         FromPath("..8.16..3.1.8.576.5..2.4189692387415875142936...659827..45.837......1.9.....23...",
                  "r1c1<>2 r1c1<>4 r2c1<>3 r2c1<>9 r8c2<>2 r8c2<>3 r8c2<>6 r9c2<>6"),
         "r2c5<>9 r9c4<>9", Kind::Skyscraper},
        {"SkyscraperFromOnes", players::FindSkyscraper,
         FromOnes({"1...1....", ".....1...", "1........", ".........", "1....1...", ".........", ".........",
                   ".........", "........."}),
         "r2c6<>1", Kind::Skyscraper},
        // Both ends aligned: an X-Wing, not a skyscraper.
        {"NoSkyscraperOnAnXWing", players::FindSkyscraper,
         FromOnes({"1...1....", ".........", "1........", ".........", "1...1....", ".........", ".........",
                   ".........", "........."}),
         "", Kind::Skyscraper},
        {"TwoStringKite", players::FindTwoStringKite,
         FromPath("428.7.395759283146631...8279.3.28.6.5623..78.8.4....32.85..267..97..5.18.468.7.53", ""), "r5c5<>9",
         Kind::TwoStringKite},
        {"TwoStringKiteAfterAnother", players::FindTwoStringKite,
         FromPath("178.2..54365.8..2.429.....8936...8.52478.5.365813..24.6.2..7.83794.385.28.3....9.", "r2c4<>1"),
         "r3c5<>7", Kind::TwoStringKite},
        {"TwoStringKiteFromOnes", players::FindTwoStringKite,
         FromOnes({".1...1...", ".........", "1........", ".........", ".........", ".........", ".........",
                   "1....1...", "........."}),
         "r8c6<>1", Kind::TwoStringKite},
        // The row pair and the column pair share r1c1: the cell "seeing both
        // other ends" would be r1c5, an end itself.
        {"NoKiteOnASharedCell", players::FindTwoStringKite,
         FromOnes({"1...1....", ".........", "1........", ".........", ".........", ".........", ".........",
                   ".........", "........."}),
         "", Kind::TwoStringKite},
        {"EmptyRectangleWithAColumnPair", players::FindEmptyRectangle,
         FromPath("9.74...5......1..9.4395......4869...89.....3...1....985.8...9..472398165.69..5..2",
                  "r1c7<>8 r2c7<>6 r2c7<>8 r2c8<>8 r5c9<>1 r6c1<>3 r6c2<>3"),
         "r5c5<>4", Kind::EmptyRectangle},
        {"EmptyRectangleWithARowPair", players::FindEmptyRectangle,
         FromPath("......7....71.9...68..7......1.9.8..8.......4.4.....2...8.1.6..5..2....3...9.3.5.",
                  "r1c8<>1 r1c9<>1"),
         "r1c9<>8", Kind::EmptyRectangle},
        {"EmptyRectangleFromOnes", players::FindEmptyRectangle,
         FromOnes({".11.1....", "1........", ".........", ".........", "1...1....", ".........", ".........",
                   ".........", "........."}),
         "r5c1<>1", Kind::EmptyRectangle},
        // The box holds only r1c2 and r2c1, one in each arm.
        {"NoEmptyRectangleOfTwoCells", players::FindEmptyRectangle,
         FromOnes({".1..1....", "1........", ".........", ".........", "1...1....", ".........", ".........",
                   ".........", "........."}),
         "", Kind::EmptyRectangle},
    };
}

TEST(PlayersSingleDigitTest, FindsTheReferencesStep)
{
    for (const Case& c : Cases()) {
        // The loop variable does not appear in a failure message, so the trace tells which row
        // failed.
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that nothing an earlier row found can reach this comparison.
        players::Step step;
        const bool found = c.find(c.board, step, Cancellation());
        // Fatal, so a wrong result here ends the test and the rows after it do not run.
        ASSERT_EQ(!c.eliminations.empty(), found);
        if (found) {
            EXPECT_EQ(c.kind, step.kind);
            // Compared as text, so the same eliminations in another order fail too.
            EXPECT_EQ(c.eliminations, single_digit_boards::Eliminations(step));
        }
    }
}

TEST(PlayersSingleDigitTest, WritesThePatternAndItsEliminations)
{
    const players::Board board =
        FromPath(".9.4213.72378..94141.79362..4..7213.7.3.142...213.87.43741895621...3.479.6..47813", "");
    players::Step step;
    // The text and pattern checks below need a step that was found, hence the fatal form.
    ASSERT_TRUE(players::FindSkyscraper(board, step, Cancellation()));
    // r1c1 and r1c8 share row 1, so one is false and 8 is in r4c1 or r5c8. r4c9 sees these by row
    // 4 and box 6, r5c2 by box 4 and row 5.
    EXPECT_EQ("8 in r4c1,r5c8 (connected by r1c1,r1c8) => r4c9,r5c2<>8", step.text);
    for (const char* cell : {"r1c1", "r1c8", "r4c1", "r5c8"}) {
        // Turns a name into the row-by-row index from 0: r5c8 gives 4 * 9 + 7 = 43.
        const rating::Cell c = static_cast<rating::Cell>((cell[1] - '1') * 9 + cell[3] - '1');
        EXPECT_TRUE(step.pattern.Contains(c, 8)) << cell;
    }
    // With the four candidates found above, this count rules out extras such as the eliminated
    // ones.
    EXPECT_EQ(4, step.pattern.Count());
}

}  // namespace
