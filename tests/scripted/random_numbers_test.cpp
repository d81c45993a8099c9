// RandomNumbers over a scripted rand, srand and time.
#include <gtest/gtest.h>

#include <vector>

#include "../test_boards.h"
#include "RandomNumbers.h"
#include "scripted_libc.h"
#include "sudoku.h"
#include "sudoku_test.h"

namespace {

// The script, clock and counters are globals of the whole executable. Resetting before each test
// gives it a known start, and resetting afterwards keeps its script or fixed time out of the tests
// that follow.
class RandomNumbersTest : public ::testing::Test {
protected:
    void SetUp() override { scripted::ResetLibc(); }
    void TearDown() override { scripted::ResetLibc(); }
};

// One value for rand to return and the quotient expected from Random.
struct DrawCase {
    int randValue;
    double expected;
};

// The divisor is the largest rand value, so the range is closed at both ends. The two middle cases
// lie on either side of one half: 1073741823 / 2147483647 is just below 0.5 and 1073741824 /
// 2147483647 just above.
TEST_F(RandomNumbersTest, RandomDividesOneRandValueBy2147483647)
{
    const DrawCase CASES[] = {
        {0, 0.0},
        {1, 4.656612875245797e-10},
        {1073741823, 0.49999999976716936},
        {1073741824, 0.5000000002328306},
        {2147483646, 0.9999999995343387},
        {scripted::RAND_LIMIT, 1.0},
    };
    const RandomNumbers::Generator gen;
    for (const DrawCase& c : CASES) {
        SCOPED_TRACE(c.randValue);
        // Sets the call count back to zero, so the check for exactly one rand call covers this
        // case's draw alone.
        scripted::ResetLibc();
        scripted::ScriptRand({c.randValue});
        const double r = RandomNumbers::Random(gen);
        EXPECT_DOUBLE_EQ(c.expected, r);
        EXPECT_GE(r, 0.0);
        EXPECT_LE(r, 1.0);
        EXPECT_EQ(1, scripted::RandCalls());
    }
}

// Compares with EXPECT_EQ, not within a few units of rounding, since 0 and 1 must come out
// exactly. The third draw, one below the largest, must stay under 1.0; a quotient rounded to float
// would reach it.
TEST_F(RandomNumbersTest, RandomReachesBothEndsExactly)
{
    const RandomNumbers::Generator gen;
    scripted::ScriptRand({0, scripted::RAND_LIMIT, 2147483646});
    EXPECT_EQ(0.0, RandomNumbers::Random(gen));
    EXPECT_EQ(1.0, RandomNumbers::Random(gen));
    EXPECT_LT(RandomNumbers::Random(gen), 1.0);
}

// Three different generators, the engine's own among them, take turns and receive the scripted
// values in script order. A sequence kept per generator would break that order or the total of
// four calls.
TEST_F(RandomNumbersTest, AllGeneratorsDrawFromOneSequence)
{
    const RandomNumbers::Generator first;
    const RandomNumbers::Generator second;
    scripted::ScriptRand({0, scripted::RAND_LIMIT, 1073741824, 0});
    EXPECT_EQ(0.0, RandomNumbers::Random(first));
    EXPECT_EQ(1.0, RandomNumbers::Random(second));
    EXPECT_DOUBLE_EQ(0.5000000002328306, RandomNumbers::Random(Sudoku::ran.gen));
    EXPECT_EQ(0.0, RandomNumbers::Random(first));
    EXPECT_EQ(4, scripted::RandCalls());
}

// The second and third resets happen at the same fixed time and must both be recorded, so a reset
// is not skipped when the time has not moved. The zero rand count shows that seeding discards no
// first draws.
TEST_F(RandomNumbersTest, ResetSeedsWithTheCurrentTimeAndDrawsNothing)
{
    const RandomNumbers::Generator gen;
    scripted::FixTime(1700000000);
    RandomNumbers::Reset(gen);
    scripted::FixTime(1700000001);
    RandomNumbers::Reset(gen);
    RandomNumbers::Reset(gen);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ((std::vector<unsigned int>{1700000000u, 1700000001u, 1700000001u}), scripted::SrandSeeds());
    EXPECT_EQ(0, scripted::RandCalls());
}

TEST_F(RandomNumbersTest, EngineInitResetsItsGenerator)
{
    scripted::FixTime(1234567890);
    Sudoku::INIT();
    EXPECT_EQ(std::vector<unsigned int>{1234567890u}, scripted::SrandSeeds());
    EXPECT_EQ(0, scripted::RandCalls());
}

// Runs completion, generation and the engine's own test routine without INIT and expects no srand
// call at all. The capture is there because SudokuTest may print; it ends with the block, before
// the check.
TEST_F(RandomNumbersTest, OnlyInitSeeds)
{
    Sudoku::Board b = test_boards::BoardFromText(test_boards::SAMPLE);
    bool unableToFinish = true;
    {
        const test_boards::CoutCapture capture;
        Sudoku::FinishBoard(b, unableToFinish);
        Sudoku::InitBoard(b);
        SudokuTest();
    }
    EXPECT_TRUE(scripted::SrandSeeds().empty());
}

// Puts recognisable values in the fields, at both ends of the word array and in the pointer, then
// resets and draws. s[1] was never set and must still be 0, so a seeding that filled the words
// would show here.
TEST_F(RandomNumbersTest, DrawsAndResetsLeaveTheGeneratorAlone)
{
    RandomNumbers::Generator gen;
    gen.writable = RandomNumbers::WritableAccess(&gen);
    gen.s[0] = 1;
    gen.s[623] = 0xFFFFFFFFu;
    gen.i = 17;
    scripted::FixTime(42);
    RandomNumbers::Reset(gen);
    RandomNumbers::Random(gen);
    EXPECT_EQ(&gen, gen.writable.__self);
    EXPECT_EQ(1u, gen.s[0]);
    EXPECT_EQ(0u, gen.s[1]);
    EXPECT_EQ(0xFFFFFFFFu, gen.s[623]);
    EXPECT_EQ(17, gen.i);
}

// Covers the limits of the array as well as its contents: 624 words, indexed from 0 to 623. The
// loop uses ASSERT so that one wrong word ends the test at once and its index is printed.
TEST(RandomNumbersLayoutTest, ConstantsAndFreshGenerator)
{
    // Read as values: the class constants have no definition outside the class to bind a reference to.
    EXPECT_EQ(624, static_cast<int>(RandomNumbers::N));
    EXPECT_EQ(6864, static_cast<int>(RandomNumbers::MAX_IMAGE_WIDTH));
    const RandomNumbers::Generator gen;
    EXPECT_EQ(nullptr, gen.writable.__self);
    EXPECT_EQ(624, gen.s.size());
    EXPECT_EQ(0, gen.s.first());
    EXPECT_EQ(623, gen.s.last());
    for (int k = 0; k <= 623; ++k) {
        ASSERT_EQ(0u, gen.s[k]) << "word " << k;
    }
    EXPECT_EQ(0, gen.i);
    EXPECT_EQ(nullptr, RandomNumbers::WritableAccess().__self);
}

// The engine's generator is shared by the whole executable, so this holds after other tests have
// used the engine only because drawing and resetting leave its fields alone.
TEST(RandomNumbersLayoutTest, EngineGeneratorStartsWithIZero)
{
    EXPECT_EQ(0, Sudoku::ran.gen.i);
    EXPECT_TRUE(Sudoku::ran.gen == RandomNumbers::Generator());
}

// Equal pointers in separate objects must compare as equal, including two null ones. Null against
// bound is tried in both orders.
TEST(WritableAccessTest, UnequalExactlyWhenThePointersDiffer)
{
    RandomNumbers::Generator one;
    RandomNumbers::Generator other;
    const RandomNumbers::WritableAccess unbound;
    const RandomNumbers::WritableAccess toOne(&one);
    const RandomNumbers::WritableAccess toOther(&other);
    EXPECT_FALSE(unbound != RandomNumbers::WritableAccess());
    EXPECT_FALSE(toOne != RandomNumbers::WritableAccess(&one));
    EXPECT_TRUE(toOne != toOther);
    EXPECT_TRUE(unbound != toOne);
    EXPECT_TRUE(toOne != unbound);
}

// One way to alter a pair of fresh generators, and whether the two should still be equal
// afterwards.
struct GeneratorChange {
    const char* name;
    void (*apply)(RandomNumbers::Generator& changed, RandomNumbers::Generator& other);
    bool staysEqual;
};

// A target that both generators of a pair can point to. It stands at namespace scope because the
// lambdas in the table become plain function pointers and so cannot capture a local.
RandomNumbers::Generator boundTarget;

const GeneratorChange GENERATOR_CHANGES[] = {
    {"nothing", [](RandomNumbers::Generator&, RandomNumbers::Generator&) {}, true},
    {"same i in both",
     [](RandomNumbers::Generator& changed, RandomNumbers::Generator& other) {
         changed.i = 5;
         other.i = 5;
     },
     true},
    {"both bound to one generator",
     [](RandomNumbers::Generator& changed, RandomNumbers::Generator& other) {
         changed.writable = RandomNumbers::WritableAccess(&boundTarget);
         other.writable = RandomNumbers::WritableAccess(&boundTarget);
     },
     true},
    {"same word changed in both",
     [](RandomNumbers::Generator& changed, RandomNumbers::Generator& other) {
         changed.s[300] = 9;
         other.s[300] = 9;
     },
     true},
    {"i differs", [](RandomNumbers::Generator& changed, RandomNumbers::Generator&) { changed.i = 1; }, false},
    {"writable bound",
     [](RandomNumbers::Generator& changed, RandomNumbers::Generator&) {
         changed.writable = RandomNumbers::WritableAccess(&boundTarget);
     },
     false},
    {"bound to different generators",
     [](RandomNumbers::Generator& changed, RandomNumbers::Generator& other) {
         // Each generator points to itself, so both are bound and all else is equal, yet the
         // pointers differ.
         changed.writable = RandomNumbers::WritableAccess(&changed);
         other.writable = RandomNumbers::WritableAccess(&other);
     },
     false},
    {"first word", [](RandomNumbers::Generator& changed, RandomNumbers::Generator&) { changed.s[0] = 1; }, false},
    {"middle word", [](RandomNumbers::Generator& changed, RandomNumbers::Generator&) { changed.s[311] = 7; }, false},
    {"last word", [](RandomNumbers::Generator& changed, RandomNumbers::Generator&) { changed.s[623] = 0x80000000u; },
     false},
    {"writable and i differ, words equal",
     [](RandomNumbers::Generator& changed, RandomNumbers::Generator&) {
         // Two fields differ at once while the words agree, so a comparison that looked at the
         // words alone would fail here.
         changed.writable = RandomNumbers::WritableAccess(&changed);
         changed.i = 3;
     },
     false},
};

// Each change is checked through == and != with the operands both ways round, so the two operators
// must be opposites and neither may depend on the order.
TEST(GeneratorComparisonTest, EqualExactlyWhenAllFieldsAgree)
{
    for (const GeneratorChange& change : GENERATOR_CHANGES) {
        SCOPED_TRACE(change.name);
        RandomNumbers::Generator changed;
        RandomNumbers::Generator other;
        change.apply(changed, other);
        EXPECT_EQ(change.staysEqual, changed == other);
        EXPECT_EQ(change.staysEqual, other == changed);
        EXPECT_EQ(!change.staysEqual, changed != other);
        EXPECT_EQ(!change.staysEqual, other != changed);
    }
}

}  // namespace
