// The shared layer of the bounded-array runtime: checks and exception, dimension
// queries, size/data/first triples, views, and the array_base assign/fill/last.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "bounded-array"
#include "test_support.h"

namespace {

using test_support::ConstraintMessage;
using test_support::GET_SIZE_ERROR;
using test_support::INDEX_OUT_OF_RANGE;
using test_support::INITIALIZED_REPEATEDLY;
using test_support::SIZE_MISMATCH;
using test_support::SIZE_NEGATIVE;
using test_support::USED_BEFORE_INITIALIZED;

// A plain size/data/first triple with its protected members opened for testing.
template <typename ElementType>
class OpenTriple final : public nurvo::size_data_array_base<ElementType> {
    typedef nurvo::size_data_array_base<ElementType> base;

public:
    OpenTriple(nurvo::size_t sizeArg, ElementType* dataArg, nurvo::size_t firstArg) : base(sizeArg, dataArg, firstArg)
    {
    }

    using base::reset;
    using base::reset_first;
    using nurvo::array_base<ElementType>::assign;
};

typedef nurvo::fixed_size_array<9, unsigned char, 1> Row;
typedef nurvo::fixed_size_array<9, Row, 1> Board;

static_assert(!std::is_copy_constructible<nurvo::array_base<int>>::value, "array_base is not copyable");
static_assert(!std::is_copy_assignable<nurvo::array_base<int>>::value, "array_base is not assignable");
static_assert(std::is_copy_assignable<nurvo::array_reference<int>>::value, "a modifiable view can be re-pointed");
static_assert(!std::is_copy_assignable<nurvo::array_reference<const int>>::value,
              "a constant view cannot be re-pointed");

// ---- exception ----

TEST(ArrayConstraintExceptionTest, WhatIsPrefixFollowedByMessage)
{
    const nurvo::array_constraint_exception e("size mismatch");
    EXPECT_STREQ(e.what(), SIZE_MISMATCH);
    EXPECT_STREQ(nurvo::array_constraint_exception().what(), "array_constraint_exception: ");

    const std::exception& asStandard = e;
    EXPECT_STREQ(asStandard.what(), SIZE_MISMATCH);
}

TEST(ArrayConstraintExceptionTest, CopyOwnsItsText)
{
    auto original = std::make_unique<nurvo::array_constraint_exception>("index out of range");
    const nurvo::array_constraint_exception copy(*original);
    original.reset();
    EXPECT_STREQ(copy.what(), INDEX_OUT_OF_RANGE);
}

// ---- checks ----

struct CheckCase {
    const char* name;
    std::function<void()> check;
    const char* expected;  // "" when the check returns normally
};

TEST(ArrayCheckTest, EachCheckRaisesExactlyOnItsViolation)
{
    namespace check = nurvo::array_check;
    const CheckCase cases[] = {
        {"size_non_negative(0)", [] { check::size_non_negative(0); }, ""},
        {"size_non_negative(INT_MAX)", [] { check::size_non_negative(INT_MAX); }, ""},
        {"size_non_negative(-1)", [] { check::size_non_negative(-1); }, SIZE_NEGATIVE},
        {"size_non_negative(INT_MIN)", [] { check::size_non_negative(INT_MIN); }, SIZE_NEGATIVE},
        {"sizes_match(9, 9)", [] { check::sizes_match(9, 9); }, ""},
        {"sizes_match(9, 8)", [] { check::sizes_match(9, 8); }, SIZE_MISMATCH},
        {"sizes_match(0, -1)", [] { check::sizes_match(0, -1); }, SIZE_MISMATCH},
        {"index(0, 9)", [] { check::index(0, 9); }, ""},
        {"index(8, 9)", [] { check::index(8, 9); }, ""},
        {"index(9, 9)", [] { check::index(9, 9); }, INDEX_OUT_OF_RANGE},
        {"index(-1, 9)", [] { check::index(-1, 9); }, INDEX_OUT_OF_RANGE},
        {"index(0, 0)", [] { check::index(0, 0); }, INDEX_OUT_OF_RANGE},
        {"index(INT_MIN, INT_MAX)", [] { check::index(INT_MIN, INT_MAX); }, INDEX_OUT_OF_RANGE},
        {"initialized(true)", [] { check::initialized(true); }, ""},
        {"initialized(false)", [] { check::initialized(false); }, USED_BEFORE_INITIALIZED},
        {"not_initialized(false)", [] { check::not_initialized(false); }, ""},
        {"not_initialized(true)", [] { check::not_initialized(true); }, INITIALIZED_REPEATEDLY},
        {"get_size_error()", [] { nurvo::array_internal::get_size_error(); }, GET_SIZE_ERROR},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConstraintMessage(c.check), c.expected);
    }
}

TEST(ArrayCheckTest, InitialisationChecksReturnTrueWhenTheyPass)
{
    EXPECT_TRUE(nurvo::array_check::initialized(true));
    EXPECT_TRUE(nurvo::array_check::not_initialized(false));
}

// ---- dimension queries ----

TEST(DimensionQueryTest, DimensionOneIsTheArrayItself)
{
    int storage[3] = {1, 2, 3};
    const OpenTriple<int> triple(3, storage, 4);
    EXPECT_EQ(triple.size(1), 3);
    EXPECT_EQ(triple.first(1), 4);
    EXPECT_EQ(nurvo::array_internal::get_size(triple, 1), 3);
    EXPECT_EQ(nurvo::array_internal::get_first(triple, 1), 4);
}

TEST(DimensionQueryTest, EveryOtherDimensionRaisesGetSizeError)
{
    int storage[3] = {1, 2, 3};
    const OpenTriple<int> triple(3, storage, 4);
    for (const int dimension : {0, 2, -1, INT_MAX}) {
        SCOPED_TRACE(dimension);
        EXPECT_EQ(ConstraintMessage([&] { triple.size(dimension); }), GET_SIZE_ERROR);
        EXPECT_EQ(ConstraintMessage([&] { triple.first(dimension); }), GET_SIZE_ERROR);
        EXPECT_EQ(ConstraintMessage([&] { nurvo::array_internal::get_size(triple, dimension); }), GET_SIZE_ERROR);
        EXPECT_EQ(ConstraintMessage([&] { nurvo::array_internal::get_first(triple, dimension); }), GET_SIZE_ERROR);
    }
}

// ---- size_data_array_base ----

class SizeDataArrayBaseTest : public ::testing::Test {
protected:
    int storage[5] = {10, 20, 30, 40, 50};
    int other[2] = {-1, -2};
};

TEST_F(SizeDataArrayBaseTest, AnswersTheInterfaceFromItsTriple)
{
    const OpenTriple<int> triple(5, storage, -2);
    EXPECT_EQ(triple.data(), storage);
    EXPECT_EQ(triple.begin(), storage);
    EXPECT_EQ(triple.end(), storage + 5);
    EXPECT_EQ(triple.size(), 5);
    EXPECT_EQ(triple.first(), -2);
    EXPECT_EQ(triple.last(), 2);
    EXPECT_EQ(triple.allocated_size(), 5);
    EXPECT_EQ(triple.size_of(), 5 * static_cast<nurvo::size_t>(sizeof(int)));
    EXPECT_EQ(&triple[-2], storage);
    EXPECT_EQ(&triple[2], storage + 4);
}

TEST_F(SizeDataArrayBaseTest, ConstArrayStillYieldsModifiableElements)
{
    const OpenTriple<int> triple(5, storage, 1);
    triple[3] = 99;
    EXPECT_EQ(storage[2], 99);
}

struct IndexCase {
    nurvo::size_t first;
    nurvo::size_t size;
    int index;
    bool valid;
};

TEST_F(SizeDataArrayBaseTest, IndexIsTestedAgainstLowerBoundAndSize)
{
    const IndexCase cases[] = {
        {1, 5, 1, true},
        {1, 5, 5, true},
        {1, 5, 0, false},
        {1, 5, 6, false},
        {1, 5, INT_MIN, false},
        {0, 0, 0, false},
        {-3, 5, -3, true},
        {-3, 5, 1, true},
        {-3, 5, 2, false},
        {INT_MAX, 1, INT_MAX, true},
        {INT_MIN, 1, INT_MIN, true},
        {INT_MIN, 1, INT_MAX, false},
        // INT_MIN + 1 - INT_MAX wraps to 2 in 32 bits: the position must not be computed in int.
        {INT_MAX, 3, INT_MIN + 1, false},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first " << c.first << " size " << c.size << " index " << c.index);
        const OpenTriple<int> triple(c.size, storage, c.first);
        if (c.valid) {
            EXPECT_EQ(&triple[c.index], storage + (static_cast<long long>(c.index) - c.first));
        } else {
            EXPECT_EQ(ConstraintMessage([&] { triple[c.index]; }), INDEX_OUT_OF_RANGE);
        }
    }
}

TEST_F(SizeDataArrayBaseTest, ConstructionWithNegativeSizeRaises)
{
    EXPECT_EQ(ConstraintMessage([&] { OpenTriple<int> triple(-1, storage, 0); }), SIZE_NEGATIVE);
    EXPECT_EQ(ConstraintMessage([&] { OpenTriple<int> triple(INT_MIN, storage, 0); }), SIZE_NEGATIVE);
}

TEST_F(SizeDataArrayBaseTest, ResetReplacesTheWholeTriple)
{
    OpenTriple<int> triple(5, storage, 1);
    triple.reset(2, other, 7);
    EXPECT_EQ(triple.size(), 2);
    EXPECT_EQ(triple.data(), other);
    EXPECT_EQ(triple.first(), 7);
    EXPECT_EQ(triple[8], -2);
    EXPECT_EQ(ConstraintMessage([&] { triple[9]; }), INDEX_OUT_OF_RANGE);
}

TEST_F(SizeDataArrayBaseTest, FailedResetLeavesTheTripleAsItWas)
{
    OpenTriple<int> triple(5, storage, 1);
    EXPECT_EQ(ConstraintMessage([&] { triple.reset(-1, other, 7); }), SIZE_NEGATIVE);
    EXPECT_EQ(triple.size(), 5);
    EXPECT_EQ(triple.data(), storage);
    EXPECT_EQ(triple.first(), 1);
}

TEST_F(SizeDataArrayBaseTest, ResetFirstMovesOnlyTheLowerBound)
{
    OpenTriple<int> triple(5, storage, 1);
    triple.reset_first(-10);
    EXPECT_EQ(triple.first(), -10);
    EXPECT_EQ(triple.last(), -6);
    EXPECT_EQ(triple.size(), 5);
    EXPECT_EQ(triple.data(), storage);
    EXPECT_EQ(triple[-10], 10);
}

// ---- array_base: last, fill, assign ----

TEST_F(SizeDataArrayBaseTest, LastOfAnEmptyArrayIsOneBeforeFirst)
{
    const OpenTriple<int> empty(0, storage, 1);
    EXPECT_EQ(empty.last(), 0);
    const OpenTriple<int> extreme(1, storage, INT_MAX);
    EXPECT_EQ(extreme.last(), INT_MAX);
}

TEST_F(SizeDataArrayBaseTest, FillSetsExactlyTheArraysElements)
{
    OpenTriple<int> middle(3, storage + 1, 1);
    middle.fill(7);
    const int expected[5] = {10, 7, 7, 7, 50};
    EXPECT_TRUE(std::equal(storage, storage + 5, expected));

    OpenTriple<int> empty(0, storage, 1);
    empty.fill(0);
    EXPECT_TRUE(std::equal(storage, storage + 5, expected));
}

TEST_F(SizeDataArrayBaseTest, AssignCopiesARangeOfEqualLength)
{
    OpenTriple<int> triple(5, storage, 1);
    const int source[5] = {5, 4, 3, 2, 1};
    triple.assign(source, source + 5);
    EXPECT_TRUE(std::equal(storage, storage + 5, source));

    OpenTriple<int> empty(0, storage, 1);
    EXPECT_EQ(ConstraintMessage([&] { empty.assign(other, other); }), "");
    EXPECT_TRUE(std::equal(storage, storage + 5, source));
}

TEST_F(SizeDataArrayBaseTest, AssignOfAnotherLengthRaisesAndCopiesNothing)
{
    OpenTriple<int> triple(5, storage, 1);
    const int source[6] = {-1, -1, -1, -1, -1, -1};
    const int unchanged[5] = {10, 20, 30, 40, 50};
    for (const int length : {0, 4, 6}) {
        SCOPED_TRACE(length);
        EXPECT_EQ(ConstraintMessage([&] { triple.assign(source, source + length); }), SIZE_MISMATCH);
        EXPECT_TRUE(std::equal(storage, storage + 5, unchanged));
    }
}

TEST_F(SizeDataArrayBaseTest, AssignOfANegativeSizeRaisesSizeNegative)
{
    OpenTriple<int> triple(5, storage, 1);
    const int source[2] = {-1, -1};
    EXPECT_EQ(ConstraintMessage([&] { triple.assign(-2, source + 2, source); }), SIZE_NEGATIVE);
    EXPECT_EQ(storage[0], 10);
}

TEST(ArrayBaseAssignDeathTest, SizeDisagreeingWithRangeFailsTheAssertion)
{
    int storage[3] = {};
    OpenTriple<int> triple(3, storage, 1);
    const int source[3] = {1, 2, 3};
    EXPECT_DEATH(triple.assign(3, source, source + 2), "sizeArg == ::std::distance\\( beginArg, endArg \\)");
}

// ---- views ----

TEST(ArrayReferenceTest, ModifiableViewOfAConstFixedArrayWritesThrough)
{
    Row row;
    const Row& constRow = row;
    nurvo::array_reference<unsigned char> view(constRow);
    EXPECT_EQ(view.size(), 9);
    EXPECT_EQ(view.first(), 1);
    EXPECT_EQ(view.data(), row.data());
    view[9] = 7;
    EXPECT_EQ(row[9], 7);
    EXPECT_EQ(ConstraintMessage([&] { view[10]; }), INDEX_OUT_OF_RANGE);
    EXPECT_EQ(ConstraintMessage([&] { view[0]; }), INDEX_OUT_OF_RANGE);
}

TEST(ArrayReferenceTest, ViewsMadeOneFromTheOtherShareElements)
{
    Board board;
    const nurvo::array_reference<Row> view(board);
    const nurvo::array_reference<Row> copy(view);  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.size(), 9);
    EXPECT_EQ(copy.first(), 1);
    EXPECT_EQ(copy.data(), view.data());
    copy[9][9] = 4;
    EXPECT_EQ(view[9][9], 4);
    EXPECT_EQ(board[9][9], 4);
}

TEST(ArrayReferenceTest, DestroyingAViewLeavesTheOwnerAlone)
{
    Row row;
    {
        const nurvo::array_reference<unsigned char> view(row);
        view[2] = 5;
    }
    EXPECT_EQ(row[2], 5);
    EXPECT_EQ(row[1], 0);
}

TEST(ArrayReferenceTest, CopyAssignmentRepointsAModifiableView)
{
    Row a;
    nurvo::fixed_size_array<3, unsigned char, -1> b;
    nurvo::array_reference<unsigned char> view(a);
    view = nurvo::array_reference<unsigned char>(b);
    EXPECT_EQ(view.data(), b.data());
    EXPECT_EQ(view.size(), 3);
    EXPECT_EQ(view.first(), -1);
    view[-1] = 8;
    EXPECT_EQ(b[-1], 8);
    EXPECT_EQ(a[1], 0);
}

TEST(ArrayReferenceTest, ConstViewOfAStringStartsAtZero)
{
    const std::string text = "abc";
    const nurvo::array_reference<const char> view(text);
    EXPECT_EQ(view.size(), 3);
    EXPECT_EQ(view.first(), 0);
    EXPECT_EQ(view.last(), 2);
    EXPECT_EQ(view.data(), text.data());
    EXPECT_EQ(view[2], 'c');
    EXPECT_EQ(ConstraintMessage([&] { view[3]; }), INDEX_OUT_OF_RANGE);
    EXPECT_EQ(ConstraintMessage([&] { view[-1]; }), INDEX_OUT_OF_RANGE);

    const std::string empty;
    const nurvo::array_reference<const char> emptyView(empty);
    EXPECT_EQ(emptyView.size(), 0);
    EXPECT_EQ(emptyView.last(), -1);
    EXPECT_EQ(ConstraintMessage([&] { emptyView[0]; }), INDEX_OUT_OF_RANGE);
}

TEST(ArrayReferenceTest, ConstViewsOfFixedArraysAndOfModifiableViews)
{
    Row row;
    row[4] = 3;
    const nurvo::array_reference<const unsigned char> ofFixed(row);
    EXPECT_EQ(ofFixed.size(), 9);
    EXPECT_EQ(ofFixed.first(), 1);
    EXPECT_EQ(ofFixed.data(), row.data());

    const nurvo::array_reference<unsigned char> modifiable(row);
    const nurvo::array_reference<const unsigned char> ofView(modifiable);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const nurvo::array_reference<const unsigned char> copy(ofView);
    EXPECT_EQ(copy.size(), 9);
    EXPECT_EQ(copy.first(), 1);
    EXPECT_EQ(copy.data(), row.data());
    modifiable[4] = 6;
    EXPECT_EQ(copy[4], 6);
}

}  // namespace
