// fixed_size_array, the runtime's value array, and the nurvo::assign fill functions.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "bounded-array"
#include "test_boards.h"
#include "test_support.h"

namespace {

using test_support::ConstraintMessage;
using test_support::INDEX_OUT_OF_RANGE;
using test_support::SIZE_MISMATCH;
using test_support::USED_BEFORE_INITIALIZED;

// The template arguments are element count, element type and lowest index, so a Row is indexed 1
// to 9 and a State 0 to 623.
typedef nurvo::fixed_size_array<9, unsigned char, 1> Row;
typedef nurvo::fixed_size_array<9, Row, 1> Board;
typedef nurvo::fixed_size_array<9, Board, 1> Matrix;
typedef nurvo::fixed_size_array<9, bool, 1> Flags;
typedef nurvo::fixed_size_array<624, unsigned int, 0> State;
// Two elements starting at INT_MAX - 1 end exactly at INT_MAX. Adding the count to the lower bound
// gives INT_MAX + 1, which an int cannot hold, so this type catches bounds arithmetic that steps
// past the end.
typedef nurvo::fixed_size_array<2, int, INT_MAX - 1> TopArray;  // last index INT_MAX

// A fixed array holds its elements inline and nothing else, at any nesting and lower bound.
static_assert(sizeof(Row) == 9, "a row is its nine bytes");
static_assert(sizeof(Board) == 81, "nested rows add nothing");
static_assert(sizeof(Matrix) == 729, "nested boards add nothing");
static_assert(sizeof(Flags) == 9 * sizeof(bool), "flags are their nine bools");
static_assert(sizeof(State) == 624 * sizeof(unsigned int), "the state is its 624 words");
static_assert(sizeof(TopArray) == 2 * sizeof(int), "the lower bound is not stored");
static_assert(!std::is_polymorphic<Board>::value, "no table of virtual functions");
// Giving the array a hand-written copy constructor, assignment or destructor would break this
// line, since none of those is trivial.
static_assert(std::is_trivially_copyable<Board>::value, "copied as plain bytes");

// A Row holding 1..9.
Row CountingRow()
{
    // Each element equals its index, so a board filled with this row reads as its column numbers,
    // and no element is zero by default.
    Row row;
    for (int i = 1; i <= 9; ++i) {
        row[i] = static_cast<unsigned char>(i);
    }
    return row;
}

// Default-constructs an Array over storage first filled with 0xA5 bytes, so that an
// element the constructor leaves alone does not read as zero by chance.
template <typename Array>
class OverDirtyStorage {
public:
    // The empty parentheses matter: for a class without a user-provided default constructor the
    // language zeroes the object first, while a user-provided one runs directly on the 0xA5 bytes,
    // and an element it skips reads as 0xA5.
    OverDirtyStorage() : _storage(sizeof(Array), 0xA5), _array(new (_storage.data()) Array()) {}
    const Array& operator*() const { return *_array; }

private:
    // Must stay declared before _array. Members are initialised in declaration order, and the
    // array is built inside this buffer.
    std::vector<unsigned char> _storage;
    const Array* _array;
};

// A Row whose protected assign is opened for testing.
class OpenRow : public Row {
public:
    using Row::assign;
};

// ---- construction, layout, dimensions ----

TEST(FixedSizeArrayTest, DefaultConstructionIsZeroThroughout)
{
    const OverDirtyStorage<Matrix> matrix;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            for (int digit = 1; digit <= 9; ++digit) {
                // ASSERT ends the test at the first wrong cell, where EXPECT could report up to
                // 729 failures.
                ASSERT_EQ((*matrix)[row][column][digit], 0) << row << "," << column << "," << digit;
            }
        }
    }
    const OverDirtyStorage<Flags> flags;
    for (int i = 1; i <= 9; ++i) {
        EXPECT_FALSE((*flags)[i]) << i;
    }
    const OverDirtyStorage<State> state;
    for (int i = 0; i <= 623; ++i) {
        ASSERT_EQ((*state)[i], 0u) << i;
    }
}

struct DimensionsCase {
    const char* type;
    // The first three numbers are what the array reported and the last three are what the table
    // states, so a failure shows both.
    nurvo::size_t first;
    nurvo::size_t last;
    nurvo::size_t size;
    nurvo::size_t expectedFirst;
    nurvo::size_t expectedLast;
    nurvo::size_t expectedSize;
};

template <typename Array>
DimensionsCase Dimensions(const char* type, nurvo::size_t first, nurvo::size_t last, nurvo::size_t size)
{
    // A const array, so the three accessors must also be callable on one.
    const Array array;
    return {type, array.first(), array.last(), array.size(), first, last, size};
}

TEST(FixedSizeArrayTest, DimensionsComeFromTheType)
{
    // The two extreme types pin down the order of the arithmetic. In int, first + size overflows
    // for TopArray (INT_MAX - 1 + 2), and first - 1 overflows for INT_MIN. The form first + (size
    // - 1) fits both: INT_MAX - 1 + 1 and INT_MIN + 0.
    const DimensionsCase cases[] = {
        Dimensions<Row>("Row", 1, 9, 9),
        Dimensions<Board>("Board", 1, 9, 9),
        Dimensions<State>("State", 0, 623, 624),
        Dimensions<nurvo::fixed_size_array<3, int, -1>>("<3, int, -1>", -1, 1, 3),
        Dimensions<nurvo::fixed_size_array<1, int, INT_MIN>>("<1, int, INT_MIN>", INT_MIN, INT_MIN, 1),
        Dimensions<TopArray>("<2, int, INT_MAX - 1>", INT_MAX - 1, INT_MAX, 2),
    };
    for (const DimensionsCase& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.first, c.expectedFirst);
        EXPECT_EQ(c.last, c.expectedLast);
        EXPECT_EQ(c.size, c.expectedSize);
    }
}

TEST(FixedSizeArrayTest, DataBeginAndEndSpanTheStorage)
{
    Row row;
    const Row& constRow = row;
    EXPECT_EQ(constRow.begin(), constRow.data());
    EXPECT_EQ(constRow.end(), constRow.data() + 9);
    // An element's offset is its index less the lower bound, so index 1 sits at offset 0 and index
    // 9 at offset 8.
    EXPECT_EQ(&row[1], row.data());
    EXPECT_EQ(&row[9], row.data() + 8);
    // The raw pointer counts from 0, so offset 8 is the element that row[9] reads next.
    constRow.data()[8] = 3;  // modifiable storage even through a const array
    EXPECT_EQ(row[9], 3);
}

// ---- indexing ----

struct AccessCase {
    const char* name;
    std::function<void()> access;
    const char* expected;  // "" when the access is allowed
};

TEST(FixedSizeArrayTest, IndicesOutsideTheTypesRangeRaise)
{
    Board board;
    const Board& constBoard = board;
    State state;
    TopArray top;
    // The lambdas only capture the arrays; an access runs when ConstraintMessage calls it. Both
    // levels of a board check their own index: board[0] is refused by the outer array, board[5][0]
    // by the row inside it. In 32-bit arithmetic, INT_MIN less the lower bound INT_MAX - 1 wraps
    // round to 2, just past the valid offsets 0 and 1, so top[INT_MIN] is the tightest case for a
    // check made on a wrapped offset.
    const AccessCase cases[] = {
        {"board[1][1]", [&] { board[1][1]; }, ""},
        {"board[9][9]", [&] { board[9][9]; }, ""},
        {"board[0]", [&] { board[0]; }, INDEX_OUT_OF_RANGE},
        {"board[10]", [&] { board[10]; }, INDEX_OUT_OF_RANGE},
        {"board[5][0]", [&] { board[5][0]; }, INDEX_OUT_OF_RANGE},
        {"board[5][10]", [&] { board[5][10]; }, INDEX_OUT_OF_RANGE},
        {"const board[9][9]", [&] { constBoard[9][9]; }, ""},
        {"const board[10]", [&] { constBoard[10]; }, INDEX_OUT_OF_RANGE},
        {"const board[1][0]", [&] { constBoard[1][0]; }, INDEX_OUT_OF_RANGE},
        {"state[0]", [&] { state[0]; }, ""},
        {"state[623]", [&] { state[623]; }, ""},
        {"state[624]", [&] { state[624]; }, INDEX_OUT_OF_RANGE},
        {"state[-1]", [&] { state[-1]; }, INDEX_OUT_OF_RANGE},
        {"state[INT_MIN]", [&] { state[INT_MIN]; }, INDEX_OUT_OF_RANGE},
        {"top[INT_MAX]", [&] { top[INT_MAX]; }, ""},
        {"top[INT_MIN]", [&] { top[INT_MIN]; }, INDEX_OUT_OF_RANGE},
    };
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConstraintMessage(c.access), c.expected);
    }
    // The highest index an int can hold still maps to the second element, offset 1.
    EXPECT_EQ(&top[INT_MAX], top.data() + 1);
}

// ---- copies ----

void OverwriteCell(Board board)
{
    // The parameter is taken by value, so this write lands in the callee's own copy. With a
    // reference parameter the check of passed[5][5] in the next test would fail.
    board[5][5] = 0;
}

TEST(FixedSizeArrayTest, CopiesAreIndependent)
{
    // Each cell holds 10 * row + column, so a wrong value also tells which cell it came from: 11
    // is row 1, column 1.
    const Board original = test_boards::CellNamedBoard();

    Board copy(original);
    copy[1][1] = 0;
    EXPECT_EQ(original[1][1], 11);

    Board assigned;
    // Assignment to an existing array is a separate path from copy construction. The neighbouring
    // cell 98, checked below, shows that the contents did arrive and not just that the later write
    // stayed local.
    assigned = original;
    assigned[9][9] = 0;
    EXPECT_EQ(original[9][9], 99);
    EXPECT_EQ(assigned[9][8], 98);

    Board passed = test_boards::CellNamedBoard();
    OverwriteCell(passed);
    EXPECT_EQ(passed[5][5], 55);
}

TEST(FixedSizeArrayTest, ConstructionFromAViewIsAnIndependentCopy)
{
    Board original = test_boards::CellNamedBoard();
    // The view refers to the board's own rows, so a copy that kept the view's pointer would share
    // storage with the original. The writes in both directions at the end would expose that.
    const nurvo::array_reference<Row> view(original);
    Board copy(view);
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            ASSERT_EQ(copy[row][column], 10 * row + column) << row << "," << column;
        }
    }
    // Independence is checked both ways: first a write to the copy, then a write to the original.
    copy[3][4] = 0;
    EXPECT_EQ(original[3][4], 34);
    original[4][3] = 0;
    EXPECT_EQ(copy[4][3], 43);
}

TEST(FixedSizeArrayTest, ConstructionFromAnArrayOfAnotherSizeRaises)
{
    // One element more and one fewer than a Row. A view carries its length at run time, so the
    // mismatch is raised then: a longer source is not cut short, and a shorter one is not padded.
    nurvo::fixed_size_array<10, unsigned char, 1> longer;
    nurvo::fixed_size_array<8, unsigned char, 1> shorter;
    const nurvo::array_reference<unsigned char> longerView(longer);
    const nurvo::array_reference<unsigned char> shorterView(shorter);
    EXPECT_EQ(ConstraintMessage([&] { Row row(longerView); }), SIZE_MISMATCH);
    EXPECT_EQ(ConstraintMessage([&] { Row row(shorterView); }), SIZE_MISMATCH);
}

TEST(FixedSizeArrayTest, ConstructionFromAHeapArray)
{
    // Built with this tag the array has no elements until init is called, and copying from it
    // before then is refused.
    nurvo::runtime_fixed_size_array<char> text(nurvo::initialized_in_init());
    EXPECT_EQ(ConstraintMessage([&] { nurvo::fixed_size_array<3, char, 0> copy(text); }), USED_BEFORE_INITIALIZED);

    // The source is indexed 5 to 7 and the copy 0 to 2. Only the lengths have to agree; the three
    // characters are stored without a terminator, so they fit an array of 3.
    text.init("abc", 5);
    const nurvo::fixed_size_array<3, char, 0> copy(text);
    EXPECT_EQ(std::string(copy.data(), 3), "abc");
    EXPECT_NE(copy.data(), text.data());
}

// ---- fill and assign ----

TEST(FixedSizeArrayTest, FillSetsEveryElement)
{
    Board board;
    // The element of a Board is a whole Row, so one fill writes nine rows and every cell ends up
    // holding its column number.
    board.fill(CountingRow());
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            ASSERT_EQ(board[row][column], column) << row << "," << column;
        }
    }
}

TEST(FixedSizeArrayTest, AssignCopiesARangeOfExactlySizeElements)
{
    const unsigned char source[9] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    Row row;
    // The values fall as the index rises, so a reversed or shifted copy shows: index i receives
    // source[i - 1], which is 10 - i, giving 9 at index 1 and 1 at index 9.
    row.assign(source, source + 9);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(row[i], 10 - i) << i;
    }
}

TEST(FixedSizeArrayTest, AssignOfAnotherLengthRaisesAndCopiesNothing)
{
    // Ten elements, so that the longest range tried below still lies inside the source. All are 1,
    // so a copied element differs from the counting row at every index from 2 on.
    const unsigned char source[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const Row before = CountingRow();
    Row row = before;
    // An empty range, one element short and one too many. The same row is used throughout, so it
    // has to come through each refusal unchanged.
    for (const int length : {0, 8, 10}) {
        SCOPED_TRACE(length);
        EXPECT_EQ(ConstraintMessage([&] { row.assign(source, source + length); }), SIZE_MISMATCH);
        EXPECT_TRUE(row == before);
    }
    OpenRow open;
    // The range does hold nine elements here. The stated count of 8 is refused because it differs
    // from the 9 in the type.
    EXPECT_EQ(ConstraintMessage([&] { open.assign(8, source, source + 9); }), SIZE_MISMATCH);
}

// Googletest runs suites whose names end in DeathTest before the others, which is why this one has
// a suite of its own.
TEST(FixedSizeArrayAssignDeathTest, SizeDisagreeingWithRangeFailsTheAssertion)
{
    const unsigned char source[9] = {};
    OpenRow row;
    // The stated size 9 matches the type, so the raised check passes and the disagreement with the
    // eight-element range reaches the assertion, which ends the process. The expected text is a
    // regular expression, hence the escaped parentheses; it also ties the test to the assertion's
    // exact wording.
    EXPECT_DEATH(row.assign(9, source, source + 8), "Size == ::std::distance\\( beginArg, endArg \\)");
}

// ---- equality ----

struct EqualityCase {
    const char* name;
    // A view of const elements lets arrays of different lengths and lower bounds share one table.
    // It does not own them, so they must outlive the cases.
    nurvo::array_reference<const unsigned char> other;
    bool equal;
};

TEST(FixedSizeArrayTest, EqualityComparesLengthAndElementsNotLowerBounds)
{
    const Row row = CountingRow();
    Row lastDiffers = CountingRow();
    lastDiffers[9] = 0;
    nurvo::fixed_size_array<9, unsigned char, -4> otherBound;
    nurvo::fixed_size_array<10, unsigned char, 1> longer;
    nurvo::fixed_size_array<8, unsigned char, 1> shorter;
    // All three arrays get the same run 1, 2, 3 and so on, each up to its own length. Writing
    // through data() avoids their differing indices: otherBound runs from -4 to 4.
    for (int i = 0; i < 10; ++i) {
        if (i < 9) {
            otherBound.data()[i] = static_cast<unsigned char>(i + 1);
        }
        if (i < 8) {
            shorter.data()[i] = static_cast<unsigned char>(i + 1);
        }
        longer.data()[i] = static_cast<unsigned char>(i + 1);
    }
    const EqualityCase cases[] = {
        {"itself", row, true},
        {"same elements, lower bound -4", otherBound, true},
        {"last element differs", lastDiffers, false},
        {"longer, starts with the same elements", longer, false},
        {"shorter, matches the start", shorter, false},
    };
    for (const EqualityCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both operators are checked for every case, so one cannot drift from the other unnoticed.
        EXPECT_EQ(row == c.other, c.equal);
        EXPECT_EQ(row != c.other, !c.equal);
    }
}

TEST(FixedSizeArrayTest, BoardsCompareCellByCell)
{
    Board board = test_boards::CellNamedBoard();
    const Board copy = board;
    EXPECT_TRUE(board == copy);
    EXPECT_TRUE(board == nurvo::array_reference<Row>(board));
    // The very last cell is changed, so a comparison that stops early would still call the boards
    // equal.
    board[9][9] = 0;
    EXPECT_FALSE(board == copy);
    EXPECT_TRUE(board != copy);
}

// ---- fill functions ----

struct ByteFillCase {
    int value;
    unsigned char stored;
};

TEST(FillFunctionTest, ByteFormStoresTheLowEightBits)
{
    // The value arrives as an int and only its lowest byte is kept: 256 becomes 0, 300 is 256 + 44
    // and becomes 44, and -1 has all bits set and becomes 255.
    const ByteFillCase cases[] = {{0, 0}, {9, 9}, {255, 255}, {256, 0}, {300, 44}, {-1, 255}};
    for (const ByteFillCase& c : cases) {
        SCOPED_TRACE(c.value);
        Row row = CountingRow();
        nurvo::assign(row, c.value);
        for (int i = 1; i <= 9; ++i) {
            EXPECT_EQ(row[i], c.stored) << i;
        }
    }
}

TEST(FillFunctionTest, ElementFormSetsEveryElement)
{
    Flags flags;
    nurvo::assign(flags, true);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_TRUE(flags[i]) << i;
    }

    Board board;
    nurvo::assign(board, CountingRow());
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            ASSERT_EQ(board[row][column], column) << row << "," << column;
        }
    }

    TopArray top;
    // The fill has to reach index INT_MAX and stop. A loop counting an int index one step further
    // would overflow.
    nurvo::assign(top, 6);
    EXPECT_EQ(top[INT_MAX - 1], 6);
    EXPECT_EQ(top[INT_MAX], 6);
}

TEST(FillFunctionTest, ViewFormBlanksABoardThroughAView)
{
    Board board = test_boards::CellNamedBoard();
    Row blankRow = CountingRow();
    // The row starts as 1 to 9, so its zeros come from this call and not from construction.
    nurvo::assign(blankRow, 0);
    const nurvo::array_reference<Row> view(board);
    // The view is const but its elements are not, so filling through it changes the board itself.
    nurvo::assign(view, blankRow);
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            ASSERT_EQ(board[row][column], 0) << row << "," << column;
        }
    }
}

TEST(FillFunctionTest, PlainFormsConvertTheValue)
{
    nurvo::fixed_size_array<3, float, 1> floats;
    // The value's type may differ from the element's. The double 0.1 is rounded to the nearest
    // float, and below, -1 converted to unsigned int wraps to UINT_MAX.
    nurvo::assign(nurvo::array_reference<float>(floats), 0.1);
    nurvo::fixed_size_array<3, unsigned int, 0> words;
    nurvo::assign(nurvo::array_reference<unsigned int>(words), -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(floats.data()[i], 0.1f) << i;
        EXPECT_EQ(words.data()[i], UINT_MAX) << i;
    }
}

TEST(FillFunctionTest, ViewFormObeysTheHeapArraysChecks)
{
    nurvo::runtime_fixed_size_array<char> text(nurvo::initialized_in_init());
    EXPECT_EQ(ConstraintMessage([&] { nurvo::assign(text, 'x'); }), USED_BEFORE_INITIALIZED);

    text.init("abc", 1);
    nurvo::assign(text, 'x');
    EXPECT_EQ(std::string(text.data(), 3), "xxx");

    nurvo::runtime_fixed_size_array<char> empty(nurvo::initialized_in_init());
    // An array set up with no characters differs from one not yet set up: filling it writes
    // nothing and raises nothing.
    empty.init("", 1);
    EXPECT_EQ(ConstraintMessage([&] { nurvo::assign(empty, 'x'); }), "");
}

}  // namespace
