// Fuzz target: sequences of operations on the runtime's arrays — fixed arrays
// (also nested, and with a negative lower bound), views of fixed arrays and of
// strings, a size/data/first triple whose protected reset is opened here, heap
// arrays of bytes and of characters, the fill functions and the checks
// themselves — with indices, sizes and lower bounds in and out of range.
//
// Every operation is predicted from a plain model first: either it must
// succeed, and then its effect is checked on the raw storage, or it must raise
// nurvo::array_constraint_exception with exactly the predicted message and
// leave every array (elements, size, lower bound, storage, state) as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bounded-array"

namespace {

// These texts are compared exactly with what the exceptions say, after PREFIX is put in front, so
// a reworded message in the runtime has to be reworded here too.
const char* const INDEX = "index out of range";
const char* const MISMATCH = "size mismatch";
const char* const NEGATIVE = "size negative";
const char* const NOT_INITIALIZED = "array used before initialized";
const char* const INITIALIZED_TWICE = "array initialized repeatedly";
const char* const DIMENSION = "get_size_error";
const std::string PREFIX = "array_constraint_exception: ";

// Aborts instead of throwing, so that the fuzzer records a crash and no handler, such as the one
// in Run, can swallow the failure.
[[noreturn]] void Fail(const char* operation, const std::string& what)
{
    std::fprintf(stderr, "array_ops_fuzzer: %s: %s\n", operation, what.c_str());
    std::abort();
}

// The text stays a plain pointer until the condition fails, so the checks inside loops build no
// string when they pass.
void Require(bool condition, const char* operation, const char* what)
{
    if (!condition) {
        Fail(operation, what);
    }
}

// Whether index lies in [first, first + size), computed without overflow.
bool InRange(int index, std::int64_t first, std::int64_t size)
{
    // Widening comes before the subtraction: index INT_MIN with first = 1 gives -2147483649, which
    // an int could not hold and which is correctly out of range.
    const std::int64_t position = static_cast<std::int64_t>(index) - first;
    return position >= 0 && position < size;
}

// A heap array answers first() once it is initialised.
template <typename ElementType>
bool IsInitialized(const nurvo::array_base<ElementType>& heap)
{
    // Being refused by first() is the sign of an uninitialised array. Size and data would not do,
    // since an initialised array may also be empty.
    try {
        heap.first();
        return true;
    } catch (const nurvo::array_constraint_exception&) {
        return false;
    }
}

// A size/data/first triple over storage owned by this target.
class Triple : public nurvo::size_data_array_base<int> {
public:
    Triple(nurvo::size_t sizeArg, int* dataArg, nurvo::size_t firstArg)
        : size_data_array_base(sizeArg, dataArg, firstArg)
    {
    }

    using size_data_array_base::reset;
};

typedef nurvo::fixed_size_array<9, unsigned char, 1> Row;
typedef nurvo::fixed_size_array<9, Row, 1> Board;
typedef nurvo::runtime_fixed_size_array<unsigned char> Bytes;
typedef nurvo::runtime_fixed_size_array<char> Chars;

// Upper limit for the sizes given to the triple, so that it never describes more than
// tripleStorage holds. Elements between its current size and this limit act as guards in the fill
// operation.
const int TRIPLE_CAPACITY = 12;

// The arrays live through all steps of one input, so an operation meets whatever state the earlier
// ones left. The triple starts as nine elements counted from 1, and both heap arrays start
// uninitialised. The triple points into tripleStorage of its own World, so a World is passed by
// reference.
struct World {
    Row row;
    nurvo::fixed_size_array<4, int, -2> shifted;
    Board board;
    int tripleStorage[TRIPLE_CAPACITY] = {};
    Triple triple{9, tripleStorage, 1};
    std::string text = "bounded";
    std::unique_ptr<Bytes> bytes = std::make_unique<Bytes>(nurvo::initialized_in_init());
    std::unique_ptr<Chars> chars = std::make_unique<Chars>(nurvo::initialized_in_init());

    // Everything an operation could change, as one string.
    std::string Snapshot() const
    {
        // For the triple and the heap arrays the size, address and lower bound are recorded beside
        // the elements, so a reallocation shows even when the contents are equal. For the fixed
        // arrays sizeof gives the byte count, which relies on their holding nothing but elements.
        std::string s;
        Append(s, row.data(), sizeof row);
        Append(s, shifted.data(), sizeof shifted);
        Append(s, board.data(), sizeof board);
        Append(s, tripleStorage, sizeof tripleStorage);
        AppendTriple(s, triple.size(), triple.data(), triple.first());
        Append(s, text.data(), text.size());
        AppendHeap(s, *bytes);
        AppendHeap(s, *chars);
        return s;
    }

private:
    static void Append(std::string& s, const void* p, std::size_t n) { s.append(static_cast<const char*>(p), n); }

    // Records the address itself, not what it points to; callers append the elements separately.
    // The template lets data be a pointer to any element type.
    template <typename Pointer>
    static void AppendTriple(std::string& s, int size, Pointer data, int first)
    {
        Append(s, &size, sizeof size);
        Append(s, &data, sizeof data);
        Append(s, &first, sizeof first);
    }

    template <typename Heap>
    static void AppendHeap(std::string& s, const Heap& heap)
    {
        // first() raises on an uninitialised array, so 0 is recorded in its place. The flag keeps
        // that state distinct from an initialised array whose lower bound is 0.
        const bool initialized = IsInitialized(heap);
        Append(s, &initialized, sizeof initialized);
        AppendTriple(s, heap.size(), heap.data(), initialized ? heap.first() : 0);
        // An array without storage has no elements to append, and its null address has already
        // been recorded.
        if (heap.data() != nullptr) {
            Append(s, heap.data(), static_cast<std::size_t>(heap.size()) * sizeof *heap.data());
        }
    }
};

// Runs op, which must raise exactly expected (nullptr: nothing). When it
// raises, every array must be as it was. Returns whether op completed.
template <typename Operation>
bool Run(const World& world, const char* name, const char* expected, Operation op)
{
    // Taken before the try block, so that it shows the state just ahead of the operation. Whatever
    // a caller prepares beforehand, such as guard values, counts as part of that state.
    const std::string before = world.Snapshot();
    try {
        // Just the runtime's constraint exception is caught below. Any other type leaves Run and
        // ends the fuzzing run as an uncaught exception.
        op();
    } catch (const nurvo::array_constraint_exception& e) {
        const std::string text = e.what();
        if (expected == nullptr) {
            Fail(name, "raised \"" + text + "\"");
        }
        if (text != PREFIX + expected) {
            Fail(name, "raised \"" + text + "\" instead of \"" + PREFIX + expected + "\"");
        }
        // A refused operation must have no partial effect: a bulk assignment of the wrong length,
        // for instance, may not copy some elements before it raises.
        if (world.Snapshot() != before) {
            Fail(name, "changed an array although it raised");
        }
        // The refusal was the predicted one. Returning false makes callers skip their checks of
        // the effect, which would not hold.
        return false;
    }
    // Reached when op completed. An error that was predicted but not raised is as much a failure
    // as an unexpected one.
    if (expected != nullptr) {
        Fail(name, std::string("did not raise \"") + expected + "\"");
    }
    return true;
}

// Turns a prediction into the form Run takes: nullptr for success, otherwise the message that must
// be raised.
const char* Expect(bool valid, const char* message)
{
    return valid ? nullptr : message;
}

// Reads the fuzz input as a program: a number selects an operation, the following draws supply its
// arguments, and the world carries the state on to the next step.
class Driver {
public:
    Driver(const std::uint8_t* data, std::size_t size) : _input(data, size) {}

    void RunAll()
    {
        // Ends for any input, since Step begins by drawing its selector, which uses up at least
        // one byte. If the input runs out within a step, the remaining draws return the lowest
        // value of their range, so the step still completes.
        while (_input.remaining_bytes() > 0) {
            Step();
        }
    }

private:
    // Mostly near the valid ranges, sometimes anywhere in int.
    int Index() { return _input.ConsumeBool() ? _input.ConsumeIntegralInRange(-3, 12) : _input.ConsumeIntegral<int>(); }

    unsigned char Byte() { return _input.ConsumeIntegral<unsigned char>(); }

    std::vector<unsigned char> RandomBytes(std::size_t length)
    {
        // The vector has the requested length even if the input runs out; the elements after that
        // point are then 0.
        std::vector<unsigned char> bytes(length);
        for (unsigned char& b : bytes) {
            b = Byte();
        }
        return bytes;
    }

    void Step()
    {
        World& w = _world;
        // Values 0 to 20 have their own case and 21 goes to default. Renumbering cases, or
        // changing the order of the draws in one, gives saved inputs a different meaning.
        switch (_input.ConsumeIntegralInRange(0, 21)) {
            case 0: {
                const int i = Index();
                const unsigned char v = Byte();
                if (Run(w, "fixed_size_array::operator[] write", Expect(InRange(i, 1, 9), INDEX),
                        [&] { w.row[i] = v; })) {
                    // Read back through data(), so that an error in operator[] cannot hide itself.
                    // With lower bound 1, element i is at offset i - 1.
                    Require(w.row.data()[i - 1] == v, "fixed_size_array::operator[] write", "element not written");
                }
                break;
            }
            case 1: {
                const int i = Index();
                // The const reference selects the const overload of operator[], which the write
                // operation does not reach.
                const Row& constant = w.row;
                unsigned char read = 0;
                if (Run(w, "fixed_size_array::operator[] const", Expect(InRange(i, 1, 9), INDEX),
                        [&] { read = constant[i]; })) {
                    Require(read == w.row.data()[i - 1], "fixed_size_array::operator[] const", "wrong element");
                }
                break;
            }
            case 2: {
                const int i = Index();
                const int v = _input.ConsumeIntegral<int>();
                if (Run(w, "fixed_size_array<4, int, -2>::operator[]", Expect(InRange(i, -2, 4), INDEX),
                        [&] { w.shifted[i] = v; })) {
                    // The valid indexes are -2 to 1, so the offset is i + 2: index -2 is the first
                    // element and index 1 the last, at offset 3.
                    Require(w.shifted.data()[i + 2] == v, "fixed_size_array<4, int, -2>::operator[]",
                            "element not written");
                }
                break;
            }
            case 3: {
                const int i = Index();
                const int j = Index();
                const unsigned char v = Byte();
                // A bad row and a bad column raise the same message, so one prediction covers
                // either or both being out of range.
                if (Run(w, "board[row][column]", Expect(InRange(i, 1, 9) && InRange(j, 1, 9), INDEX),
                        [&] { w.board[i][j] = v; })) {
                    Require(w.board.data()[i - 1].data()[j - 1] == v, "board[row][column]", "cell not written");
                }
                break;
            }
            case 4: {
                const std::vector<unsigned char> source =
                    RandomBytes(_input.ConsumeIntegralInRange<std::size_t>(0, 12));
                // The lengths drawn lie on both sides of 9. Shorter and longer sources must both
                // be refused, neither padded nor cut.
                if (Run(w, "fixed_size_array::assign", Expect(source.size() == 9, MISMATCH),
                        [&] { w.row.assign(source.begin(), source.end()); })) {
                    Require(std::equal(source.begin(), source.end(), w.row.begin()), "fixed_size_array::assign",
                            "elements not copied");
                }
                break;
            }
            case 5: {
                const Bytes& heap = *w.bytes;
                // Initialisation comes first: an uninitialised array also has the wrong size, yet
                // it must raise the message about initialisation.
                const char* expected = !IsInitialized(heap) ? NOT_INITIALIZED : Expect(heap.size() == 9, MISMATCH);
                // Held by pointer because the constructor under test has to run inside op, where
                // it may raise, while the copy is needed afterwards.
                std::unique_ptr<Row> copy;
                if (Run(w, "fixed_size_array(const array_base&)", expected,
                        [&] { copy = std::make_unique<Row>(heap); })) {
                    Require(std::equal(heap.begin(), heap.end(), copy->begin()), "fixed_size_array(const array_base&)",
                            "not a copy");
                    const unsigned char old = heap.data()[0];
                    (*copy)[1] = static_cast<unsigned char>(old + 1);
                    // Changing the copy must leave the source alone. The value written differs
                    // from old even when old is 255, where the addition wraps to 0.
                    Require(heap.data()[0] == old, "fixed_size_array(const array_base&)", "copy shares storage");
                }
                break;
            }
            case 6: {
                const nurvo::array_reference<unsigned char> view(w.row);
                const int i = Index();
                const unsigned char v = Byte();
                // The view is const, yet its elements can be written: constness covers the view
                // and not the row it refers to.
                if (Run(w, "array_reference::operator[]", Expect(InRange(i, 1, 9), INDEX), [&] { view[i] = v; })) {
                    Require(w.row.data()[i - 1] == v, "array_reference::operator[]", "write did not reach the owner");
                }
                break;
            }
            case 7: {
                const nurvo::array_reference<unsigned char> view(w.row);
                const int dimension = Index();
                int size = 0;
                int first = 0;
                // The arrays have one dimension, numbered 1, so 0 and 2 are refused just like far
                // values.
                if (Run(w, "array_reference::size(int)", Expect(dimension == 1, DIMENSION),
                        [&] { size = view.size(dimension); })) {
                    Require(size == 9, "array_reference::size(int)", "wrong size");
                }
                if (Run(w, "array_reference::first(int)", Expect(dimension == 1, DIMENSION),
                        [&] { first = view.first(dimension); })) {
                    Require(first == 1, "array_reference::first(int)", "wrong lower bound");
                }
                break;
            }
            case 8: {
                nurvo::array_reference<unsigned char> view(w.row);
                const std::vector<unsigned char> source = RandomBytes(12);
                const int from = _input.ConsumeIntegralInRange(0, 12);
                const int to = _input.ConsumeIntegralInRange(0, 12);
                const int length = to - from;
                // The sign is tested before the length is compared: from = 5 and to = 2 give -3,
                // which must raise the message for a negative size and not the one for a mismatch.
                // Success needs exactly nine elements, so from can be at most 3.
                const char* expected = length < 0 ? NEGATIVE : Expect(length == 9, MISMATCH);
                if (Run(w, "array_base::assign", expected,
                        [&] { view.assign(source.data() + from, source.data() + to); })) {
                    Require(std::equal(source.data() + from, source.data() + to, w.row.begin()), "array_base::assign",
                            "elements not copied");
                }
                break;
            }
            case 9: {
                const nurvo::array_reference<const char> view(w.text);
                const int i = Index();
                char read = 0;
                // A view of a string counts from 0, unlike the rows, so the seven characters of
                // the text have indexes 0 to 6.
                if (Run(w, "array_reference<const char>(string)::operator[]",
                        Expect(InRange(i, 0, static_cast<std::int64_t>(w.text.size())), INDEX),
                        [&] { read = view[i]; })) {
                    Require(read == w.text[static_cast<std::size_t>(i)],
                            "array_reference<const char>(string)::operator[]", "wrong character");
                }
                break;
            }
            case 10: {
                // Non-negative sizes stop at the capacity of the storage, because the triple takes
                // the size on trust. Negative ones range down to INT_MIN, since they must be
                // refused before they are used.
                const int size = _input.ConsumeBool() ? _input.ConsumeIntegralInRange(-3, TRIPLE_CAPACITY)
                                                      : _input.ConsumeIntegralInRange(INT_MIN, -1);
                const int first = Index();
                if (Run(w, "size_data_array_base::reset", Expect(size >= 0, NEGATIVE),
                        [&] { w.triple.reset(size, w.tripleStorage, first); })) {
                    Require(w.triple.size() == size && w.triple.first() == first && w.triple.data() == w.tripleStorage,
                            "size_data_array_base::reset", "fields not stored");
                }
                break;
            }
            case 11: {
                const int i = Index();
                const int v = _input.ConsumeIntegral<int>();
                const int first = w.triple.first();
                // After a reset the lower bound can be any int. With first = INT_MAX and size 9,
                // the one index that can be expressed is INT_MAX itself, at offset 0.
                if (Run(w, "size_data_array_base::operator[]", Expect(InRange(i, first, w.triple.size()), INDEX),
                        [&] { w.triple[i] = v; })) {
                    Require(w.tripleStorage[static_cast<std::int64_t>(i) - first] == v,
                            "size_data_array_base::operator[]", "element not written");
                }
                break;
            }
            case 12: {
                const int v = _input.ConsumeIntegral<int>();
                const int size = w.triple.size();
                for (int k = size; k < TRIPLE_CAPACITY; ++k) {
                    // The elements past the end get the complement of v, which differs from v in
                    // every bit, so a fill that runs too far is certain to show.
                    w.tripleStorage[k] = ~v;
                }
                // A last index outside int (past INT_MAX, or INT_MIN - 1 for an empty
                // array at INT_MIN) has no int last(); the fill functions, which count
                // up to last(), are not defined there.
                const std::int64_t last = static_cast<std::int64_t>(size) + w.triple.first() - 1;
                const bool lastIsAnInt = last >= INT_MIN && last <= INT_MAX;
                const nurvo::array_base<int>& base = w.triple;
                // When the last index is no int, the draw is skipped and the member fill is used,
                // so the free assign is never called in that state.
                if (lastIsAnInt && _input.ConsumeBool()) {
                    Run(w, "nurvo::assign(const array_base&, value)", nullptr, [&] { nurvo::assign(base, v); });
                } else {
                    Run(w, "array_base::fill", nullptr, [&] { w.triple.fill(v); });
                }
                for (int k = 0; k < TRIPLE_CAPACITY; ++k) {
                    Require(w.tripleStorage[k] == (k < size ? v : ~v), "fill", "not exactly the elements filled");
                }
                if (lastIsAnInt) {
                    // An empty array's last index is one below its first: size 0 with first = 1
                    // gives 0.
                    Require(w.triple.last() == last, "array_base::last", "wrong last index");
                }
                break;
            }
            case 13:
                // Puts the byte array back into its uninitialised state, so that a later init can
                // succeed again. Without this, one input could initialise it just once.
                w.bytes = std::make_unique<Bytes>(nurvo::initialized_in_init());
                Require(w.bytes->size() == 0 && w.bytes->data() == nullptr, "runtime_fixed_size_array()", "not empty");
                break;
            case 14: {
                const int size = _input.ConsumeIntegralInRange(-3, 40);
                const unsigned char v = Byte();
                const int lowerBound = Index();
                if (Run(w, "allocating_array_base::init(size, value, lower_bound)",
                        Expect(!IsInitialized(*w.bytes), INITIALIZED_TWICE),
                        [&] { w.bytes->init(size, v, lowerBound); })) {
                    const Bytes& heap = *w.bytes;
                    // A negative size gives an empty array here instead of raising, and first() is
                    // 0 whatever lower bound was passed: size -3 with lowerBound 5 must give size
                    // 0 and first 0.
                    Require(heap.size() == std::max(size, 0) && heap.first() == 0,
                            "allocating_array_base::init(size, value, lower_bound)", "wrong size or lower bound");
                    for (int k = 0; k < heap.size(); ++k) {
                        Require(heap.data()[k] == v, "allocating_array_base::init(size, value, lower_bound)",
                                "element not set");
                    }
                }
                break;
            }
            case 15:
                HeapAccess();
                break;
            case 16: {
                std::string source = _input.ConsumeRandomLengthString(24);
                // init receives a C string and would stop at the first null character. With "ab",
                // a null and "cd", it would see two characters while the model expected five, so
                // nulls are removed first.
                source.erase(std::remove(source.begin(), source.end(), '\0'), source.end());
                const int lowerBound = Index();
                // The driver never replaces w.chars, so an input can initialise it once at most,
                // and later attempts must raise.
                if (Run(w, "allocating_array_base::init(text, lowerBound)",
                        Expect(!IsInitialized(*w.chars), INITIALIZED_TWICE),
                        [&] { w.chars->init(source.c_str(), lowerBound); })) {
                    const Chars& heap = *w.chars;
                    // Unlike the byte array's init with a value, this one keeps the lower bound it
                    // is given. The size leaves out the terminating null.
                    Require(heap.size() == static_cast<int>(source.size()) && heap.first() == lowerBound &&
                                std::string(heap.data(), source.size()) == source,
                            "allocating_array_base::init(text, lowerBound)", "wrong contents");
                }
                break;
            }
            case 17: {
                const Chars& heap = *w.chars;
                const int i = Index();
                // The order matters twice: the message about initialisation takes precedence, and
                // heap.first() would itself raise here if it were called on an uninitialised
                // array.
                const char* expected =
                    !IsInitialized(heap) ? NOT_INITIALIZED : Expect(InRange(i, heap.first(), heap.size()), INDEX);
                char read = 0;
                if (Run(w, "runtime_fixed_size_array<char>::operator[]", expected, [&] { read = heap[i]; })) {
                    Require(read == heap.data()[static_cast<std::int64_t>(i) - heap.first()],
                            "runtime_fixed_size_array<char>::operator[]", "wrong character");
                }
                break;
            }
            case 18:
                Checks();
                break;
            case 19: {
                const int v = _input.ConsumeIntegral<int>();
                switch (_input.ConsumeIntegralInRange(0, 2)) {
                    case 0:
                        Run(w, "nurvo::assign(fixed_size_array<unsigned char>&, int)", nullptr,
                            [&] { nurvo::assign(w.row, v); });
                        for (int k = 0; k < 9; ++k) {
                            // The conversion keeps the value modulo 256, so assigning 300 must
                            // store 44.
                            Require(w.row.data()[k] == static_cast<unsigned char>(v), "nurvo::assign",
                                    "not the low 8 bits");
                        }
                        break;
                    case 1:
                        Run(w, "nurvo::assign(fixed_size_array<int>&, int)", nullptr,
                            [&] { nurvo::assign(w.shifted, v); });
                        for (int k = 0; k < 4; ++k) {
                            Require(w.shifted.data()[k] == v, "nurvo::assign", "element not set");
                        }
                        break;
                    default: {
                        const unsigned char b = static_cast<unsigned char>(v);
                        // Taking the array as its base class selects the overload for array_base,
                        // which must refuse an uninitialised array, something a fixed array cannot
                        // be.
                        const nurvo::array_base<unsigned char>& heap = *w.bytes;
                        if (Run(w, "nurvo::assign(const array_base<unsigned char>&, value)",
                                Expect(IsInitialized(heap), NOT_INITIALIZED), [&] { nurvo::assign(heap, b); })) {
                            for (int k = 0; k < heap.size(); ++k) {
                                Require(heap.data()[k] == b, "nurvo::assign(array_base)", "element not set");
                            }
                        }
                        break;
                    }
                }
                break;
            }
            case 20: {
                const Bytes& heap = *w.bytes;
                // Copying must work in either state and carry the state over. It is done outside
                // Run because no exception is expected, and one would end the fuzzing run.
                const Bytes copy(heap);
                Require(IsInitialized(copy) == IsInitialized(heap), "runtime_fixed_size_array(copy)",
                        "initialisation not copied");
                if (IsInitialized(heap)) {
                    Require(copy.size() == heap.size() && copy.first() == heap.first() &&
                                std::equal(heap.begin(), heap.end(), copy.begin()),
                            "runtime_fixed_size_array(copy)", "not a copy");
                    // Two empty arrays may have equal addresses, for instance both null, so
                    // separate storage is required just when there are elements.
                    Require(heap.size() == 0 || copy.data() != heap.data(), "runtime_fixed_size_array(copy)",
                            "copy shares storage");
                }
                break;
            }
            default: {
                // Starts as a prefix of the row, so that equality comes up often; unrelated bytes
                // would almost never match all nine elements.
                const std::basic_string<unsigned char> other(w.row.begin(),
                                                             w.row.begin() + _input.ConsumeIntegralInRange(0, 9));
                const bool flip = _input.ConsumeBool() && !other.empty();
                std::basic_string<unsigned char> compared = other;
                if (flip) {
                    // The sum wraps from 255 to 0, so the changed element always differs from the
                    // row's first one.
                    compared[0] = static_cast<unsigned char>(compared[0] + 1);
                }
                const nurvo::array_reference<const unsigned char> view(compared);
                bool equal = false;
                Run(w, "fixed_size_array::operator==", nullptr, [&] { equal = w.row == view; });
                // Equality needs all nine elements and no change. A shorter sequence must compare
                // as unequal and not raise, even where its elements match the start of the row.
                Require(equal == (compared.size() == 9 && !flip), "fixed_size_array::operator==", "wrong verdict");
                Require((w.row != view) == !equal, "fixed_size_array::operator!=", "not the negation");
                break;
            }
        }
    }

    // The operations of a heap array of bytes, in whatever state it is.
    void HeapAccess()
    {
        World& w = _world;
        const Bytes& heap = *w.bytes;
        const bool initialized = IsInitialized(heap);
        // Most operations below share this prediction: they succeed on an initialised array, an
        // empty one included, and otherwise raise the same message.
        const char* unlessInitialized = Expect(initialized, NOT_INITIALIZED);
        // Drawn before the operation is chosen, so it uses up input even for the operations that
        // ignore it.
        const int i = Index();
        switch (_input.ConsumeIntegralInRange(0, 9)) {
            case 0:
                Run(w, "begin", unlessInitialized, [&] { (void)heap.begin(); });
                break;
            case 1:
                Run(w, "end", unlessInitialized, [&] { (void)heap.end(); });
                break;
            case 2:
                Run(w, "first", unlessInitialized, [&] { (void)heap.first(); });
                break;
            case 3:
                Run(w, "allocated_size", unlessInitialized, [&] { (void)heap.allocated_size(); });
                break;
            case 4:
                Run(w, "size_of", unlessInitialized, [&] { (void)heap.size_of(); });
                break;
            case 5:
                Run(w, "last", unlessInitialized, [&] { (void)heap.last(); });
                break;
            case 6: {
                const unsigned char v = Byte();
                if (Run(w, "fill", unlessInitialized, [&] { w.bytes->fill(v); })) {
                    for (int k = 0; k < heap.size(); ++k) {
                        Require(heap.data()[k] == v, "fill", "element not set");
                    }
                }
                break;
            }
            case 7: {
                // The range starts at 0 because the byte array is initialised through the init
                // whose lower bound is always 0. The state is tested first, so an uninitialised
                // array never reports a bad index.
                const char* expected = initialized ? Expect(InRange(i, 0, heap.size()), INDEX) : NOT_INITIALIZED;
                const unsigned char v = Byte();
                if (Run(w, "runtime_fixed_size_array::operator[]", expected, [&] { heap[i] = v; })) {
                    Require(heap.data()[i] == v, "runtime_fixed_size_array::operator[]", "element not written");
                }
                break;
            }
            case 8:
                // The refusal must come when the view is made, not at its first use, so
                // constructing it is the whole operation.
                Run(w, "array_reference(const array_base&)", unlessInitialized,
                    [&] { const nurvo::array_reference<unsigned char> view(heap); });
                break;
            default: {
                // size(1) asks the used size, which needs no initialisation.
                int size = -1;
                if (Run(w, "size(int)", Expect(i == 1, DIMENSION), [&] { size = heap.size(i); })) {
                    Require(size == heap.size(), "size(int)", "not size()");
                }
                // The dimension is checked before the state: dimension 2 of an uninitialised array
                // must raise the dimension message.
                const char* expected = i != 1 ? DIMENSION : unlessInitialized;
                Run(w, "first(int)", expected, [&] { (void)heap.first(i); });
                break;
            }
        }
    }

    // The checks called directly.
    void Checks()
    {
        const World& w = _world;
        const int a = Index();
        const int b = Index();
        switch (_input.ConsumeIntegralInRange(0, 5)) {
            case 0: {
                // The 64-bit draw reaches positions beyond int. Narrowed to int, 4294967296 would
                // become 0 and wrongly pass with a size of 1. A size of zero or less makes every
                // position invalid.
                const std::int64_t position = _input.ConsumeBool() ? a : _input.ConsumeIntegral<std::int64_t>();
                Run(w, "array_check::index", Expect(position >= 0 && position < b, INDEX),
                    [&] { nurvo::array_check::index(position, b); });
                break;
            }
            case 1:
                Run(w, "array_check::sizes_match", Expect(a == b, MISMATCH),
                    [&] { nurvo::array_check::sizes_match(a, b); });
                break;
            case 2:
                Run(w, "array_check::size_non_negative", Expect(a >= 0, NEGATIVE),
                    [&] { nurvo::array_check::size_non_negative(a); });
                break;
            case 3: {
                bool result = false;
                if (Run(w, "array_check::initialized", Expect(a > 0, NOT_INITIALIZED),
                        [&] { result = nurvo::array_check::initialized(a > 0); })) {
                    Require(result, "array_check::initialized", "did not return true");
                }
                break;
            }
            case 4: {
                bool result = false;
                // The argument says whether the array is already initialised, so true is the case
                // that raises, the reverse of the check above.
                if (Run(w, "array_check::not_initialized", Expect(a <= 0, INITIALIZED_TWICE),
                        [&] { result = nurvo::array_check::not_initialized(a > 0); })) {
                    Require(result, "array_check::not_initialized", "did not return true");
                }
                break;
            }
            default: {
                // A triple built with a negative size leaves no object behind.
                int storage[1] = {};
                // Capped at 1 because the storage holds a single int, while negative values pass
                // through unchanged to test the refusal.
                const int size = std::min(a, 1);
                Run(w, "size_data_array_base(size, data, first)", Expect(size >= 0, NEGATIVE), [&] {
                    const Triple triple(size, storage, b);
                    // Checked inside op because the triple exists only there. Fail aborts, so a
                    // failed check cannot be mistaken for the exception Run is waiting for.
                    Require(triple.size() == size && triple.data() == storage && triple.first() == b,
                            "size_data_array_base(size, data, first)", "fields not stored");
                });
                break;
            }
        }
    }

    // The provider reads the caller's buffer without copying it, so data must stay valid as long
    // as the driver does.
    FuzzedDataProvider _input;
    World _world;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A new driver for each input keeps state from leaking between inputs, so a failure can be
    // reproduced from its input alone.
    Driver driver(data, size);
    driver.RunAll();
    return 0;
}
