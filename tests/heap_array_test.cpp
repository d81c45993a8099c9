// Heap arrays: runtime_fixed_size_array and allocating_array_base, set up by exactly one init.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "bounded-array"
#include "test_support.h"

namespace {

using test_support::ConstraintMessage;
using test_support::GET_SIZE_ERROR;
using test_support::INDEX_OUT_OF_RANGE;
using test_support::INITIALIZED_REPEATEDLY;
using test_support::SIZE_NEGATIVE;
using test_support::USED_BEFORE_INITIALIZED;

// A heap array whose protected iterator init is opened for testing.
template <typename ElementType>
class OpenHeapArray final : public nurvo::allocating_array_base<ElementType> {
public:
    using nurvo::allocating_array_base<ElementType>::init;
};

typedef nurvo::runtime_fixed_size_array<char> Text;

// The used elements of a character heap array as a string.
std::string Characters(const nurvo::array_base<char>& array)
{
    // begin and end raise on an array that has not been set up, so call this only after an init.
    // Building from both ends needs no terminator, and an array of size 0 gives an empty string.
    return std::string(array.begin(), array.end());
}

// An element that counts the assignments made to it.
struct CountedElement {
    // Shared by all elements of this type, so a test has to reset it before it counts.
    static int assignments;

    // Declared because the copy constructor below would otherwise suppress it. Copy construction
    // is left uncounted; only assignment adds to the total.
    CountedElement() = default;
    CountedElement(const CountedElement&) = default;
    ~CountedElement() = default;
    CountedElement& operator=(const CountedElement&)
    {
        ++assignments;
        return *this;
    }
};

int CountedElement::assignments = 0;

// ---- empty state ----

TEST(HeapArrayTest, EmptyArrayAnswersSizeButRefusesEverythingElse)
{
    // Before init only the size and the data pointer can be asked for: the size is 0 and the
    // pointer null. Everything in the table below raises instead.
    Text empty(nurvo::initialized_in_init());
    EXPECT_EQ(empty.size(), 0);
    EXPECT_EQ(empty.size(1), 0);
    EXPECT_EQ(empty.data(), nullptr);

    // For the two views it is the construction itself that raises, so a view of an array that has
    // not been set up cannot exist to be used later.
    const std::pair<const char*, std::function<void()>> refused[] = {
        {"begin", [&] { empty.begin(); }},
        {"end", [&] { empty.end(); }},
        {"first", [&] { empty.first(); }},
        {"first(1)", [&] { empty.first(1); }},
        {"last", [&] { empty.last(); }},
        {"allocated_size", [&] { empty.allocated_size(); }},
        {"size_of", [&] { empty.size_of(); }},
        {"operator[]", [&] { empty[0]; }},
        {"fill", [&] { empty.fill('x'); }},
        {"modifiable view", [&] { nurvo::array_reference<char> view(empty); }},
        {"constant view", [&] { nurvo::array_reference<const char> view(empty); }},
    };
    for (const auto& operation : refused) {
        SCOPED_TRACE(operation.first);
        EXPECT_EQ(ConstraintMessage(operation.second), USED_BEFORE_INITIALIZED);
    }
    EXPECT_EQ(empty.data(), nullptr);
}

TEST(HeapArrayTest, DimensionsOtherThanOneRaiseGetSizeError)
{
    Text text(nurvo::initialized_in_init());
    // The dimension is checked before the state: first(2) raises the size error even here, while
    // first(1) on such an array raises the one for use before init.
    EXPECT_EQ(ConstraintMessage([&] { text.size(2); }), GET_SIZE_ERROR);
    EXPECT_EQ(ConstraintMessage([&] { text.first(2); }), GET_SIZE_ERROR);

    text.init("abc", 4);
    EXPECT_EQ(text.size(1), 3);
    EXPECT_EQ(text.first(1), 4);
    // Dimensions count from 1 and there is just one, so 0 is refused as well, even once the array
    // is set up.
    EXPECT_EQ(ConstraintMessage([&] { text.size(0); }), GET_SIZE_ERROR);
    EXPECT_EQ(ConstraintMessage([&] { text.first(0); }), GET_SIZE_ERROR);
}

// ---- init by value ----

struct ValueInitCase {
    int size;
    unsigned char value;
    int lowerBound;  // accepted and not applied: the first index is always 0
};

TEST(HeapArrayTest, ValueInitFillsFromIndexZero)
{
    // The lower bounds 1 and -5 would shift the indices if they were applied. Size 0 is accepted:
    // the last index is then -1, and index 0 is already out of range.
    const ValueInitCase cases[] = {{1, 0, 1}, {4, 7, 0}, {3, 255, -5}, {0, 9, 1}};
    for (const ValueInitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size << " lower bound " << c.lowerBound);
        nurvo::runtime_fixed_size_array<unsigned char> array(nurvo::initialized_in_init());
        array.init(c.size, c.value, c.lowerBound);
        EXPECT_EQ(array.size(), c.size);
        EXPECT_EQ(array.allocated_size(), c.size);
        // The elements are one byte each, so the byte count and the element count are the same
        // number here.
        EXPECT_EQ(array.size_of(), c.size);
        EXPECT_EQ(array.first(), 0);
        EXPECT_EQ(array.last(), c.size - 1);
        for (int i = 0; i < c.size; ++i) {
            EXPECT_EQ(array[i], c.value) << i;
        }
        EXPECT_EQ(ConstraintMessage([&] { array[c.size]; }), INDEX_OUT_OF_RANGE);
        EXPECT_EQ(ConstraintMessage([&] { array[-1]; }), INDEX_OUT_OF_RANGE);
    }
}

TEST(HeapArrayTest, ValueInitWithNegativeSizeAllocatesAndWritesNothing)
{
    CountedElement::assignments = 0;
    nurvo::runtime_fixed_size_array<CountedElement> array(nurvo::initialized_in_init());
    // A negative size raises nothing and gives an array of size 0, but it still uses up the one
    // init: first() answers, and the next init is refused.
    array.init(-3, CountedElement(), 0);
    EXPECT_EQ(CountedElement::assignments, 0);
    EXPECT_EQ(array.data(), nullptr);
    EXPECT_EQ(array.size(), 0);
    EXPECT_EQ(array.allocated_size(), 0);
    EXPECT_EQ(array.first(), 0);
    EXPECT_EQ(array.last(), -1);
    EXPECT_EQ(ConstraintMessage([&] { array[0]; }), INDEX_OUT_OF_RANGE);
    EXPECT_EQ(ConstraintMessage([&] { array.init(1, CountedElement(), 0); }), INITIALIZED_REPEATEDLY);

    // Shows that the counter works, with one assignment for each of three elements, so the 0 above
    // does mean that nothing was written.
    nurvo::runtime_fixed_size_array<CountedElement> filled(nurvo::initialized_in_init());
    filled.init(3, CountedElement(), 0);
    EXPECT_EQ(CountedElement::assignments, 3);
}

// ---- init from text and from a range ----

struct TextInitCase {
    const char* text;
    int lowerBound;
};

TEST(HeapArrayTest, TextInitHoldsTheCharactersWithoutTerminator)
{
    // Here the lower bound is applied: "abc" at 5 is indexed 5 to 7, so 8 and 4 are refused. The
    // empty text at 3 has last index 2, one below its first, and both are out of range.
    const TextInitCase cases[] = {{"TRUE", 0}, {"FALSE", 0}, {"abc", 5}, {"x", -2}, {"", 3}};
    for (const TextInitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" lower bound " << c.lowerBound);
        const int length = static_cast<int>(std::string(c.text).size());
        Text text(nurvo::initialized_in_init());
        text.init(c.text, c.lowerBound);
        EXPECT_EQ(text.size(), length);
        EXPECT_EQ(text.allocated_size(), length);
        EXPECT_EQ(text.first(), c.lowerBound);
        EXPECT_EQ(text.last(), c.lowerBound + length - 1);
        EXPECT_EQ(Characters(text), c.text);
        for (int i = 0; i < length; ++i) {
            EXPECT_EQ(text[c.lowerBound + i], c.text[i]) << i;
        }
        EXPECT_EQ(ConstraintMessage([&] { text[c.lowerBound + length]; }), INDEX_OUT_OF_RANGE);
        EXPECT_EQ(ConstraintMessage([&] { text[c.lowerBound - 1]; }), INDEX_OUT_OF_RANGE);
    }
}

TEST(HeapArrayTest, IteratorInitCopiesTheRangeIntoItsOwnStorage)
{
    int source[3] = {4, 5, 6};
    OpenHeapArray<int> array;
    // Three elements from lower bound -1 take the indices -1, 0 and 1.
    array.init(3, source, source + 3, -1);
    // The source is changed after the init, so an array that merely pointed at it would read 0 at
    // index -1.
    source[0] = 0;
    EXPECT_EQ(array.size(), 3);
    EXPECT_EQ(array.first(), -1);
    EXPECT_EQ(array.last(), 1);
    EXPECT_EQ(array[-1], 4);
    EXPECT_EQ(array[1], 6);
    EXPECT_NE(array.data(), source);
}

TEST(HeapArrayTest, IteratorInitWithNegativeSizeRaisesAndLeavesTheArrayEmpty)
{
    const int source[2] = {1, 2};
    OpenHeapArray<int> array;
    // The range runs backwards, so its distance is -2 and agrees with the stated size. That
    // satisfies the assertion on the two, leaving the negative size as the only thing to refuse.
    EXPECT_EQ(ConstraintMessage([&] { array.init(-2, source + 2, source, 0); }), SIZE_NEGATIVE);
    EXPECT_EQ(array.size(), 0);
    EXPECT_EQ(array.data(), nullptr);
    // Unlike the value form, a refused iterator init leaves the array not set up, so the proper
    // init that follows is accepted.
    EXPECT_EQ(ConstraintMessage([&] { array.first(); }), USED_BEFORE_INITIALIZED);

    array.init(2, source, source + 2, 0);
    EXPECT_EQ(array[1], 2);
}

TEST(HeapArrayInitDeathTest, SizeDisagreeingWithRangeFailsTheAssertion)
{
    const int source[3] = {1, 2, 3};
    OpenHeapArray<int> array;
    // The size 3 is valid in itself but the range holds two elements, which ends the process
    // through the assertion and needs a death test.
    EXPECT_DEATH(array.init(3, source, source + 2, 0), "sizeArg == ::std::distance\\( beginArg, endArg \\)");
}

// ---- a second init ----

struct InitStep {
    const char* name;
    // Takes the array as an argument, so the same step can be run on a fresh array for each
    // pairing.
    std::function<void(OpenHeapArray<char>&)> init;
};

TEST(HeapArrayTest, SecondInitRaisesAndLeavesTheArrayAsItWas)
{
    // Static, so the lambdas below can use it without capturing it.
    static const char range[] = "range";
    // Four first steps and four second ones make sixteen pairings. The negative size belongs in
    // both lists: it counts as an init when it comes first, and is refused like the others when it
    // comes second, although it would write nothing.
    const InitStep firstInits[] = {
        {"value init", [](OpenHeapArray<char>& a) { a.init(3, 'q', 9); }},
        {"text init", [](OpenHeapArray<char>& a) { a.init("abcd", 2); }},
        {"iterator init", [](OpenHeapArray<char>& a) { a.init(2, range, range + 2, -7); }},
        {"value init, negative size", [](OpenHeapArray<char>& a) { a.init(-1, 'q', 0); }},
    };
    const InitStep secondInits[] = {
        {"value init", [](OpenHeapArray<char>& a) { a.init(5, 'z', 0); }},
        {"value init, negative size", [](OpenHeapArray<char>& a) { a.init(-1, 'z', 0); }},
        {"text init", [](OpenHeapArray<char>& a) { a.init("other", 1); }},
        {"iterator init", [](OpenHeapArray<char>& a) { a.init(5, range, range + 5, 1); }},
    };
    for (const InitStep& firstInit : firstInits) {
        for (const InitStep& secondInit : secondInits) {
            SCOPED_TRACE(::testing::Message() << firstInit.name << " then " << secondInit.name);
            OpenHeapArray<char> array;
            firstInit.init(array);
            // The state is recorded before the refused init. The unchanged pointer shows that no
            // new storage was taken, and the characters are copied out because a view would change
            // along with the array.
            const nurvo::size_t size = array.size();
            const char* const data = array.data();
            const int first = array.first();
            const std::string characters = Characters(array);

            EXPECT_EQ(ConstraintMessage([&] { secondInit.init(array); }), INITIALIZED_REPEATEDLY);
            EXPECT_EQ(array.size(), size);
            EXPECT_EQ(array.allocated_size(), size);
            EXPECT_EQ(array.data(), data);
            EXPECT_EQ(array.first(), first);
            EXPECT_EQ(Characters(array), characters);
        }
    }
}

// ---- views and copies ----

TEST(HeapArrayTest, ViewsShareTheArraysStorage)
{
    Text text(nurvo::initialized_in_init());
    text.init("abc", 1);
    // The view takes over the lower bound as well as the storage, so index 3 is the third
    // character in the array and in both views.
    const nurvo::array_reference<const char> constView(text);
    EXPECT_EQ(constView.size(), 3);
    EXPECT_EQ(constView.data(), text.data());
    EXPECT_EQ(constView.first(), 1);

    const nurvo::array_reference<char> view(text);
    // Written through one view and then read through the array and the other view, which was made
    // earlier.
    view[3] = 'z';
    EXPECT_EQ(text[3], 'z');
    EXPECT_EQ(constView[3], 'z');
}

TEST(HeapArrayTest, CopyOfAnInitialisedArrayOwnsItsOwnStorage)
{
    // Held by pointer so that the original can be destroyed while the copy lives on.
    auto original = std::make_unique<Text>(nurvo::initialized_in_init());
    original->init("abc", 3);
    const Text copy(*original);
    EXPECT_NE(copy.data(), original->data());
    EXPECT_EQ(copy.size(), 3);
    EXPECT_EQ(copy.first(), 3);
    EXPECT_EQ(Characters(copy), "abc");

    // The copy is const, yet its elements can be written. The change must not reach the original.
    copy[3] = 'x';
    EXPECT_EQ((*original)[3], 'a');
    // With the original gone, the copy can only read its characters from storage of its own.
    original.reset();
    EXPECT_EQ(Characters(copy), "xbc");
    EXPECT_EQ(ConstraintMessage([&] { copy[6]; }), INDEX_OUT_OF_RANGE);
}

TEST(HeapArrayTest, CopyOfAnEmptyInitialisedArrayIsInitialised)
{
    Text original(nurvo::initialized_in_init());
    // Set up, but with no elements. The copy has to carry over that it was set up, not just the
    // size of 0, so a further init on it is refused.
    original.init(-1, 'x', 0);
    Text copy(original);
    EXPECT_EQ(copy.size(), 0);
    EXPECT_EQ(copy.first(), 0);
    EXPECT_EQ(ConstraintMessage([&] { copy.init("a", 0); }), INITIALIZED_REPEATEDLY);
}

TEST(HeapArrayTest, CopyOfAnUninitialisedArrayIsUninitialised)
{
    Text original(nurvo::initialized_in_init());
    // Copying an array that has not been set up is allowed, and the copy can still have its own
    // init.
    Text copy(original);
    EXPECT_EQ(copy.size(), 0);
    EXPECT_EQ(copy.data(), nullptr);
    EXPECT_EQ(ConstraintMessage([&] { copy.first(); }), USED_BEFORE_INITIALIZED);

    copy.init("ab", 0);
    EXPECT_EQ(Characters(copy), "ab");
    // Setting up the copy leaves the original as it was, so it still refuses use and then accepts
    // an init of its own.
    EXPECT_EQ(ConstraintMessage([&] { original.first(); }), USED_BEFORE_INITIALIZED);
    original.init("cd", 0);
    EXPECT_EQ(Characters(original), "cd");
    EXPECT_EQ(Characters(copy), "ab");
}

}  // namespace

TEST(HeapArrayTest, FillingAnEmptyArrayAtTheLeastLowerBoundWritesNothingAndDoesNotRaise)
{
    nurvo::runtime_fixed_size_array<char> text(nurvo::initialized_in_init());
    // With no elements the last index would be INT_MIN - 1, which an int cannot hold. The fill
    // must therefore handle size 0 without working out that index.
    text.init("", INT_MIN);
    EXPECT_NO_THROW(nurvo::assign(text, 'x'));
    EXPECT_EQ(0, text.size());
}
