// Each technique of the rating scale on a puzzle whose rated path needs it:
// the step at which it is applied, its difficulty and its words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rating/rater.h"
#include "test_boards.h"

namespace {

struct TechniqueCase {
    const char* name;
    const char* puzzle;
    int step;              // 1-based
    const char* expected;  // difficulty, technique: text
};

std::ostream& operator<<(std::ostream& out, const TechniqueCase& c)
{
    return out << c.name;
}

class RatingTechniqueTest : public testing::TestWithParam<TechniqueCase> {};

TEST_P(RatingTechniqueTest, AppliedAtItsStepWithItsDifficulty)
{
    const TechniqueCase& c = GetParam();
    std::vector<std::string> steps;
    rating::RatePuzzle(
        test_boards::BoardFromText(c.puzzle), [&steps](const rating::CandidateGrid&, const rating::Hint& hint) {
            steps.push_back(rating::FormatDifficulty(hint.difficulty) + " " + hint.technique + ": " + hint.text);
        });
    ASSERT_GE(static_cast<int>(steps.size()), c.step);
    EXPECT_EQ(c.expected, steps[c.step - 1]);
}

const TechniqueCase TECHNIQUES[] = {
    {"FullHouse", "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", 13,
     "1.0 Hidden Single: r1c2 = 1 (row 1)"},
    {"HiddenSingleInBox", "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", 1,
     "1.2 Hidden Single: r6c2 = 4 (box 4)"},
    {"HiddenSingleInLine", "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", 9,
     "1.5 Hidden Single: r1c3 = 7 (row 1)"},
    {"DirectPointing", ".98.1....2......6.............3.2.5..84.........6.........4.8.93..5...........1..", 4,
     "1.7 Direct Pointing: 8 in box 5 column 5 leaves r8c6 = 8 (box 8)"},
    {"DirectHiddenPair", "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", 18,
     "2.0 Direct Hidden Pair: {2,6} in r5c6 r6c6 (box 5) leaves r4c6 = 7"},
    {"NakedSingle", "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", 6,
     "2.3 Naked Single: r1c6 = 9"},
    {"DirectHiddenTriplet", "1.....3.8.7.4..............2.3.1...........958.........5.6...7.....8.2...4.......", 14,
     "2.5 Direct Hidden Triplet: {1,2,3} in r3c4 r5c4 r9c4 (column 4) leaves r4c4 = 8"},
    {"Pointing", "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", 4,
     "2.6 Pointing: 2 in box 5 column 6 removes r1c6 r2c6 r3c6"},
    {"Claiming", ".524.........7.1..............8.2...3.....6...9.5.....1.6.3...........897........", 16,
     "2.8 Claiming: 9 in column 5 box 5 removes r5c4 r5c6"},
    {"NakedPair", "48.3............71.2.......7.5....6....2..8.............1.76...3.....4......5....", 28,
     "3.0 Naked Pair: {5,7} in r6c4 r6c7 (row 6) removes 5 from r6c6 r6c9, 7 from r6c6 r6c9"},
    {"XWing", ".8...4.5....7..3............1..85...6.....2......4....3.26............417........", 32,
     "3.2 X-Wing: 9 in rows 2,5 columns 2,6 removes r3c2 r3c6 r6c2 r8c2"},
    {"HiddenPair", "48.3............71.2.......7.5....6....2..8.............1.76...3.....4......5....", 26,
     "3.4 Hidden Pair: {2,8} in r6c1 r6c3 (box 4) removes 3 from r6c3, 4 from r6c3, 6 from r6c1, 9 from r6c1 r6c3"},
    {"NakedTriplet", "....14....3....2...7..........9...3.6.1.............8.2.....1.4....5.6.....7.8...", 12,
     "3.6 Naked Triplet: {3,6,9} in r7c4 r7c5 r7c6 (box 8) removes 3 from r8c4 r8c6, 6 from r9c5, 9 from r8c6 "
     "r9c5"},
    {"Swordfish", "..8.9.1...6.5...2......6....3.1.7.5.........9..4...3...5....2...7...3.8.2..7....4", 6,
     "3.8 Swordfish: 7 in columns 3,5,7 rows 2,3,5 removes r2c1 r2c9 r3c1 r3c8 r3c9 r5c1 r5c8"},
    {"HiddenTriplet", "..84...3....3.....9....157479...8........7..514.....2...9.6...2.5....4......9..56", 8,
     "4.0 Hidden Triplet: {1,4,7} in r2c3 r8c3 r9c3 (column 3) removes 2 from r2c3 r8c3 r9c3, 3 from r8c3 r9c3, 6 "
     "from r2c3 r8c3"},
    {"XYWing", "48.3............71.2.......7.5....6....2..8.............1.76...3.....4......5....", 34,
     "4.2 XY-Wing: pivot r7c1 {5,8} wings r8c3 {8,9} r2c1 {5,9} removes 9 from r2c3 r9c1"},
    {"XYZWing", "....14....3....2...7..........9...3.6.1.............8.2.....1.4....5.6.....7.8...", 30,
     "4.4 XYZ-Wing: pivot r9c1 {4,5,9} wings r8c2 {4,9} r1c1 {5,9} removes 9 from r8c1"},
    {"UniqueRectangleType1", "..5...987.4..5...1..7......2...48....9.1.....6..2.....3..6..2.......9.7.......5..", 9,
     "4.5 Unique Rectangle type 1: r2c1 r3c1 r3c4 r2c4 on {8,9} removes 8 from r3c4, 9 from r3c4"},
    {"UniqueRectangleType2", "1.....7.9.4...72..8.........7..1..6.3.......5.6..4..2.........8..53...7.7.2....46", 22,
     "4.5 Unique Rectangle type 2: r5c3 r4c3 r4c7 r5c7 on {4,8} removes 9 from r4c4 r4c6"},
    {"UniqueRectangleType3Hidden", "3.6.7...........518.........1.4.5...7.....6.....2......2.....4.....8.3.....5.....",
     27,
     "4.5 Unique Rectangle type 3: r1c4 r1c6 r5c6 r5c4 on {1,8} hidden set {1,8} in box 5 removes 3 from r5c5, 9 "
     "from r5c5"},
    {"UniqueRectangleType3Naked", "..............1..2..3....4......5.3..6........7..28......4........93.8...25.....7",
     27,
     "4.8 Unique Rectangle type 3: r8c1 r8c3 r2c3 r2c1 on {6,7} naked set {4,5,8,9} in box 1 removes 8 from r1c1 "
     "r1c3 r3c1, 9 from r1c1 r1c3"},
    {"UniqueRectangleType4", "6..3.2....5.....1..........7.26............543.........8.15........4.2........7..", 18,
     "4.5 Unique Rectangle type 4: r8c9 r9c9 r9c1 r8c1 on {1,5} removes 1 from r8c1 r9c1"},
    {"UniqueLoopOfSix", "..4..28193..6792....2...6..6..7...5..9....3..........1.....456....3.....2.1......", 33,
     "4.6 Unique Loop type 1: r3c8 r3c9 r7c9 r7c2 r9c2 r9c8 on {3,7} removes 3 from r9c8, 7 from r9c8"},
    {"UniqueLoopOfTen", "........1.....2.34..5.6........78....1......2.4.....1....4.......8...5..9.7......", 43,
     "5.0 Unique Loop type 1: r2c2 r3c2 r3c9 r7c9 r7c8 r5c8 r5c1 r6c1 r6c7 r2c7 on {7,8} removes 7 from r7c9, 8 "
     "from r7c9"},
    {"NakedQuad", ".................1..2.34..........2..5.....346..1........62.7.....8...5..74......", 34,
     "5.0 Naked Quad: {2,3,4,5} in r1c1 r1c4 r1c7 r1c9 (row 1) removes 3 from r1c2, 5 from r1c3"},
    {"Jellyfish", "................12..3.45................567..18......9.....35...2.......91.2.....", 48,
     "5.2 Jellyfish: 7 in columns 1,2,6,9 rows 2,3,7,8 removes r2c4 r3c8"},
    {"BugType1", ".8...4.5....7..3............1..85...6.....2......4....3.26............417........", 61,
     "5.6 Bivalue Universal Grave type 1: r3c3 {7} removes 3 from r3c3, 6 from r3c3"},
    {"BugType2", "................12....34..5.....63....2........78........1....7.6....4..43.2.....", 47,
     "5.7 Bivalue Universal Grave type 2: r2c5 {9} r3c7 {9} removes 9 from r2c7 r3c4"},
    {"BugType3", "..............1..2..3....45..........56.4....7.....12......8......63.7..24.......", 48,
     "5.8 Bivalue Universal Grave type 3: r1c2 {8} r1c3 {9} r1c7 {8} naked set {8,9} in row 1 removes 8 from r1c9"},
    {"BugType4", "................12..3.45........65...1.......62.3........2...6...5...4...7...8...", 45,
     "5.7 Bivalue Universal Grave type 4: r6c7 {8} r6c9 {7} in box 6 removes 7 from r6c7, 8 from r6c9"},
    {"AlignedPairExclusion", ".................1..2..3.4......25...1......67..........5...38...8.6.....4.17....", 37,
     "6.2 Aligned Pair Exclusion: r1c8 r2c8 (excluders r2c7 r3c9 r6c8 r8c8) removes 9 from r1c8"},
    {"AlignedTripletExclusion", ".237....68...6.59.9.....7......4.97.3.7.96..2.........5..47.........2....8.......", 17,
     "7.5 Aligned Triplet Exclusion: r4c2 r5c2 r6c2 (excluders r3c2 r4c1 r6c1) removes 1 from r6c2, 4 from r6c2, 5 "
     "from r6c2"},
};

INSTANTIATE_TEST_SUITE_P(Techniques, RatingTechniqueTest, testing::ValuesIn(TECHNIQUES),
                         [](const testing::TestParamInfo<TechniqueCase>& info) { return info.param.name; });

}  // namespace
