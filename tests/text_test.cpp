// Boolean images and the concatenation of character views.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "bounded-array"
#include "std"
#include "test_support.h"

namespace {

using test_support::ConstraintMessage;
using test_support::INDEX_OUT_OF_RANGE;
using test_support::INITIALIZED_REPEATEDLY;

// Checks the character arrays that bool_image returns and the strings that operator+ builds from
// two character views. The image tests cover bounds, contents, the refusal of a second init, and a
// view that points at the image's own characters. The concatenation tests wrap strings, fixed
// arrays and images in this view type and compare the joined std::string. A view shares its
// source's storage, so the tests keep every source in a named variable or case table while its
// view is in use.
typedef nurvo::array_reference<const char> CharView;

// ---- bool_image ----

struct ImageCase {
    bool value;
    std::string word;
};

TEST(BoolImageTest, IsTheUpperCaseWordSizedExactly)
{
    const ImageCase cases[] = {{true, "TRUE"}, {false, "FALSE"}};
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.word);
        const nurvo::size_t length = static_cast<nurvo::size_t>(c.word.size());
        const nurvo::runtime_fixed_size_array<char> image = nurvo::bool_image(c.value);
        EXPECT_EQ(image.size(), length);
        EXPECT_EQ(image.allocated_size(), length);
        EXPECT_EQ(image.first(), 0);
        // The word fills the image with no room for a terminator: "TRUE" has size 4 and indices 0
        // to 3.
        EXPECT_EQ(image.last(), length - 1);
        for (nurvo::size_t i = 0; i < length; ++i) {
            EXPECT_EQ(image[i], c.word[static_cast<std::size_t>(i)]) << i;
        }
        // These two probes sit just outside the range on either side; for "TRUE" they are 4 and
        // -1.
        EXPECT_EQ(ConstraintMessage([&] { image[length]; }), INDEX_OUT_OF_RANGE);
        EXPECT_EQ(ConstraintMessage([&] { image[-1]; }), INDEX_OUT_OF_RANGE);
    }
}

TEST(BoolImageTest, IsAlreadyInitialised)
{
    nurvo::runtime_fixed_size_array<char> image = nurvo::bool_image(true);
    EXPECT_EQ(ConstraintMessage([&] { image.init("FALSE", 0); }), INITIALIZED_REPEATEDLY);
    // The refused init must also leave the old characters in place, so the contents are read again
    // after the exception.
    EXPECT_EQ(std::string(image.begin(), image.end()), "TRUE");
}

TEST(BoolImageTest, ViewOfTheImageSharesItsTriple)
{
    const nurvo::runtime_fixed_size_array<char> image = nurvo::bool_image(false);
    const CharView view(image);
    EXPECT_EQ(view.size(), image.size());
    // Equal pointers, not just equal text, show that the view made no copy.
    EXPECT_EQ(view.data(), image.data());
    EXPECT_EQ(view.first(), image.first());
}

// ---- operator+ ----

struct ConcatenationCase {
    const char* name;
    std::string left;
    std::string right;
    std::string expected;
};

TEST(CharViewConcatenationTest, JoinsLeftThenRightByteForByte)
{
    // Strings with zero characters are built with an explicit length, since std::string("a\0b")
    // would stop at the first zero and hold only "a".
    const ConcatenationCase cases[] = {
        {"both empty", "", "", ""},
        {"empty right", "abc", "", "abc"},
        {"empty left", "", "xyz", "xyz"},
        {"both filled", "ab", "cd", "abcd"},
        {"zero characters inside", std::string("a\0b", 3), std::string("\0", 1), std::string("a\0b\0", 4)},
        {"zero character alone on the left", std::string("\0", 1), "", std::string("\0", 1)},
        {"label and verdict", "B2 Satisfies Rules: ", "FALSE", "B2 Satisfies Rules: FALSE"},
    };
    for (const ConcatenationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string joined = CharView(c.left) + CharView(c.right);
        EXPECT_EQ(joined, c.expected);
        // The size is checked against the inputs as well, so a join that stopped at a zero
        // character could not pass.
        EXPECT_EQ(joined.size(), c.left.size() + c.right.size());
    }
}

TEST(CharViewConcatenationTest, LowerBoundsPlayNoPart)
{
    // The third argument is the lower bound: 1, 0 and -4 here. A join that indexed every view from
    // 0 would go wrong on the first and last.
    nurvo::fixed_size_array<3, char, 1> oneBased;
    nurvo::fixed_size_array<3, char, 0> zeroBased;
    nurvo::fixed_size_array<2, char, -4> tail;
    // No terminator in any of the three.
    const char XYZ[] = {'x', 'y', 'z'};
    const char MARKS[] = {'!', '?'};
    oneBased.assign(std::begin(XYZ), std::end(XYZ));
    zeroBased.assign(std::begin(XYZ), std::end(XYZ));
    tail.assign(std::begin(MARKS), std::end(MARKS));
    EXPECT_EQ(CharView(oneBased) + CharView(tail), "xyz!?");
    EXPECT_EQ(CharView(zeroBased) + CharView(tail), "xyz!?");
    EXPECT_EQ(CharView(tail) + CharView(oneBased), "!?xyz");
}

TEST(CharViewConcatenationTest, LabelJoinedWithTheImageOfTrue)
{
    const nurvo::runtime_fixed_size_array<char> image = nurvo::bool_image(true);
    const std::string label = "B1 Satisfies Rules: ";
    const std::string line = CharView(label) + CharView(image);
    EXPECT_EQ(line, "B1 Satisfies Rules: TRUE");
    // The label has 20 characters, its trailing space included, and "TRUE" adds 4.
    EXPECT_EQ(line.size(), 24u);
}

}  // namespace
