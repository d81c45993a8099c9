// The runtime's exceptions, target constants and do-nothing hooks.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <limits>
#include <string>
#include <type_traits>

#include "std"

// Holds the runtime's exceptions, constants and hooks to fixed types, values and texts. The type
// checks run while compiling, so a changed alias or base class stops the build before a test runs.
// The exception tests build objects from tables of texts and compare what() directly, through a
// copy, through a base reference and inside a handler. The hooks are only called, and the
// constants are compared with literal numbers.
static_assert(std::is_same<int64, long>::value);
static_assert(!std::is_base_of<std::exception, nurvo::NamedException>::value);
static_assert(std::is_base_of<nurvo::NamedException, nurvo::RuntimeException>::value);
// decltype of a bare name gives its declared type, so both the type and the const are compared.
static_assert(std::is_same<decltype(nurvo::parameter_offset), const nurvo::size_t>::value);
// delay_until takes any arguments, of any number and type, and gives nothing back.
static_assert(std::is_void<decltype(nurvo::delay_until())>::value);
static_assert(std::is_void<decltype(nurvo::delay_until(std::chrono::system_clock::now()))>::value);
static_assert(std::is_void<decltype(nurvo::delay_until(3600.0, "text", 7))>::value);
static_assert(std::is_void<decltype(calendar::INIT())>::value);

namespace {

// Both texts are std::string so that constructedWith can carry zero characters; name labels the
// row when a check fails.
struct TextCase {
    const char* name;
    std::string constructedWith;
    std::string expectedWhat;
};

}  // namespace

TEST(NamedExceptionTest, ReportsItsTextUpToAZeroCharacter)
{
    // The length arguments keep the characters after the zero: without the 6, std::string would
    // stop at it and hold just FGE.
    const TextCase CASES[] = {
        {"plain", "ATOI", "ATOI"},
        {"empty", "", ""},
        {"with spaces", "array used before initialized", "array used before initialized"},
        {"zero inside", std::string("FGE\0TS", 6), "FGE"},
        {"zero first", std::string("\0ATOI", 5), ""},
    };
    for (const TextCase& textCase : CASES) {
        SCOPED_TRACE(textCase.name);
        const nurvo::NamedException exception(textCase.constructedWith);
        EXPECT_EQ(std::string(exception.what()), textCase.expectedWhat);
        // The copy is checked too because a thrown object may be copied on its way to a handler.
        const nurvo::NamedException copy(exception);
        EXPECT_EQ(std::string(copy.what()), textCase.expectedWhat);
    }
}

TEST(RuntimeExceptionTest, ReportsNamedExceptionWhateverItWasBuiltWith)
{
    const TextCase CASES[] = {
        {"binding name", "ATOI", "NamedException"},
        {"empty", "", "NamedException"},
        {"other text", "FILE_EXISTS", "NamedException"},
        {"zero inside", std::string("A\0B", 3), "NamedException"},
    };
    for (const TextCase& textCase : CASES) {
        SCOPED_TRACE(textCase.name);
        const nurvo::RuntimeException exception(textCase.constructedWith);
        EXPECT_EQ(std::string(exception.what()), textCase.expectedWhat);
        // Handlers for the base type see the object through such a reference, so the text must be
        // the same there.
        const nurvo::NamedException& base = exception;
        EXPECT_EQ(std::string(base.what()), textCase.expectedWhat);
    }
}

TEST(RuntimeExceptionTest, NamedExceptionHandlerCatchesItStdExceptionHandlerDoesNot)
{
    std::string caughtBy = "nothing";
    try {
        // Handlers are tried from the top, so the one for std::exception would win if the type
        // derived from it.
        throw nurvo::RuntimeException(std::string("ATOI"));
    } catch (const std::exception& e) {
        caughtBy = std::string("std::exception: ") + e.what();
    } catch (const nurvo::NamedException& e) {
        caughtBy = std::string("nurvo::NamedException: ") + e.what();
    }
    EXPECT_EQ(caughtBy, "nurvo::NamedException: NamedException");
}

// Unlike the operations this system does not provide, the hooks raise nothing: they return.
TEST(RuntimeHooksTest, DelayUntilAndCalendarInitReturnWithoutRaising)
{
    EXPECT_NO_THROW(nurvo::delay_until());
    // A hook that really waited would hold the test here for a day.
    EXPECT_NO_THROW(nurvo::delay_until(std::chrono::system_clock::now() + std::chrono::hours(24)));
    EXPECT_NO_THROW(nurvo::delay_until(3600.0, "text", 7));
    EXPECT_NO_THROW(calendar::INIT());
}

TEST(TargetSystemTest, Constants)
{
    // long long has room for each integer constant in the table, so one comparison serves them
    // all.
    struct IntConstant {
        const char* name;
        long long value;
        long long expected;
    };
    const IntConstant CONSTANTS[] = {
        {"minInt", target_system::minInt, -2147483648LL},
        {"maxInt", target_system::maxInt, 2147483647LL},
        {"no_ast_handler", target_system::no_ast_handler, 0},
        {"STORAGE_UNIT", target_system::STORAGE_UNIT, 8},
        {"WORD_SIZE", target_system::WORD_SIZE, 32},
        {"maxDigits", target_system::maxDigits, 15},
        {"nurvo::parameter_offset", nurvo::parameter_offset, 1},
        {"nurvo::missing_offset", nurvo::missing_offset, 1},
        {"nurvo::missing_size", nurvo::missing_size, 0},
        {"scalar_limits<int>::image_width", nurvo::scalar_limits<int>::image_width, 11},
        {"scalar_limits<unsigned int>::image_width", nurvo::scalar_limits<unsigned int>::image_width, 11},
    };
    for (const IntConstant& constant : CONSTANTS) {
        SCOPED_TRACE(constant.name);
        EXPECT_EQ(constant.value, constant.expected);
    }
    // Pointers do not fit the table's long long fields and are compared on their own.
    EXPECT_EQ(target_system::addressZero, nullptr);
    EXPECT_EQ(target_system::nullAddress, nullptr);
    EXPECT_EQ(target_system::NULL_ADDRESS, nullptr);
}
