// The C library bindings and the system parameters.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <type_traits>

#include "CStreams.h"
#include "Crtl.h"
#include "Parameters.h"
#include "System-decl.h"
#include "std"

static_assert(std::is_same<TargetSystem::Address, unsigned int>::value, "addresses are unsigned int");
static_assert(sizeof(TargetSystem::Address) * 8 == 32, "addresses are 32 bits wide");
static_assert(std::is_same<Crtl::Chars, TargetSystem::Address>::value);
static_assert(std::is_same<Crtl::Files, TargetSystem::Address>::value);
static_assert(std::is_same<Crtl::Long_x_, int>::value);
static_assert(std::is_same<Crtl::OffT, int64>::value);
static_assert(std::is_same<Crtl::SizeT, unsigned int>::value);
static_assert(std::is_same<CStreams::Files, Crtl::Files>::value);
static_assert(std::is_same<CStreams::Long_x_, Crtl::Long_x_>::value);
static_assert(std::is_same<Parameters::Ratio, int>::value);

namespace {

// Addresses that would fault if a binding really passed them to the C library.
const TargetSystem::Address WILD = 0xDEADBEEFu;
const TargetSystem::Address OTHER_WILD = 0x00000010u;

struct Binding {
    const char* name;
    void (*call)();
};

const Binding BINDINGS[] = {
    {"Crtl::Atoi", [] { Crtl::Atoi(WILD); }},
    {"Crtl::Clearerr", [] { Crtl::Clearerr(WILD); }},
    {"Crtl::Fclose", [] { Crtl::Fclose(WILD); }},
    {"Crtl::Fdopen", [] { Crtl::Fdopen(1, WILD); }},
    {"Crtl::Fflush", [] { Crtl::Fflush(WILD); }},
    {"Crtl::Fgetc", [] { Crtl::Fgetc(WILD); }},
    {"Crtl::Fgets", [] { Crtl::Fgets(WILD, 80, OTHER_WILD); }},
    {"Crtl::Fopen", [] { Crtl::Fopen(WILD, OTHER_WILD); }},
    {"Crtl::Fputc", [] { Crtl::Fputc('x', WILD); }},
    {"Crtl::Fputs", [] { Crtl::Fputs(WILD, OTHER_WILD); }},
    {"Crtl::Free", [] { Crtl::Free(WILD); }},
    {"Crtl::Free of address 0", [] { Crtl::Free(0); }},
    {"Crtl::Freopen", [] { Crtl::Freopen(WILD, OTHER_WILD, WILD); }},
    {"Crtl::Fseek", [] { Crtl::Fseek(WILD, -5, CStreams::SeekEnd); }},
    {"Crtl::Ftell", [] { Crtl::Ftell(WILD); }},
    {"Crtl::Getenv", [] { Crtl::Getenv(std::string("HOME")); }},
    {"Crtl::Isatty", [] { Crtl::Isatty(0); }},
    {"Crtl::Lseek", [] { Crtl::Lseek(-1, 4096, CStreams::SeekSet); }},
    {"Crtl::Malloc", [] { Crtl::Malloc(64); }},
    {"Crtl::Malloc of size 0", [] { Crtl::Malloc(0); }},
    {"Crtl::Memcpy", [] { Crtl::Memcpy(WILD, OTHER_WILD, 1024); }},
    {"Crtl::Memmove", [] { Crtl::Memmove(WILD, OTHER_WILD, 1024); }},
    {"Crtl::Mktemp", [] { Crtl::Mktemp(WILD); }},
    {"Crtl::Read", [] { Crtl::Read(0, WILD, 100); }},
    {"Crtl::Realloc", [] { Crtl::Realloc(WILD, 100); }},
    {"Crtl::Rewind", [] { Crtl::Rewind(WILD); }},
    {"Crtl::Setvbuf", [] { Crtl::Setvbuf(WILD, OTHER_WILD, CStreams::Ionbf, 512); }},
    {"Crtl::Tmpnam", [] { Crtl::Tmpnam(WILD); }},
    {"Crtl::Tmpfile", [] { Crtl::Tmpfile(); }},
    {"Crtl::Ungetc", [] { Crtl::Ungetc('x', WILD); }},
    {"Crtl::Unlink", [] { Crtl::Unlink(WILD); }},
    {"Crtl::Write", [] { Crtl::Write(1, WILD, 100); }},
    {"CStreams::Stdin", [] { CStreams::Stdin(); }},
    {"CStreams::Stdout", [] { CStreams::Stdout(); }},
    {"CStreams::Stderr", [] { CStreams::Stderr(); }},
    {"CStreams::Clearerr", [] { CStreams::Clearerr(WILD); }},
    {"CStreams::Fclose", [] { CStreams::Fclose(CStreams::NULL_STREAM); }},
    {"CStreams::Fdopen", [] { CStreams::Fdopen(2, WILD); }},
    {"CStreams::Feof", [] { CStreams::Feof(WILD); }},
    {"CStreams::Ferror", [] { CStreams::Ferror(WILD); }},
    {"CStreams::Fflush", [] { CStreams::Fflush(WILD); }},
    {"CStreams::Fgetc", [] { CStreams::Fgetc(WILD); }},
    {"CStreams::Fgets", [] { CStreams::Fgets(WILD, -1, OTHER_WILD); }},
    {"CStreams::Fileno", [] { CStreams::Fileno(WILD); }},
    {"CStreams::Fopen", [] { CStreams::Fopen(WILD, OTHER_WILD); }},
    {"CStreams::Fputc", [] { CStreams::Fputc(CStreams::Eof, WILD); }},
    {"CStreams::Fputs", [] { CStreams::Fputs(WILD, OTHER_WILD); }},
    {"CStreams::Freopen", [] { CStreams::Freopen(WILD, OTHER_WILD, CStreams::NULL_STREAM); }},
    {"CStreams::Fseek", [] { CStreams::Fseek(WILD, 10, CStreams::SeekCur); }},
    {"CStreams::Ftell", [] { CStreams::Ftell(WILD); }},
    {"CStreams::Isatty", [] { CStreams::Isatty(1); }},
    {"CStreams::Mktemp", [] { CStreams::Mktemp(WILD); }},
    {"CStreams::Rewind", [] { CStreams::Rewind(WILD); }},
    {"CStreams::Tmpnam", [] { CStreams::Tmpnam(WILD); }},
    {"CStreams::Tmpfile", [] { CStreams::Tmpfile(); }},
    {"CStreams::Ungetc", [] { CStreams::Ungetc('x', WILD); }},
    {"CStreams::Unlink", [] { CStreams::Unlink(WILD); }},
    {"CStreams::FileExists", [] { CStreams::FileExists(WILD); }},
    {"CStreams::IsRegularFile", [] { CStreams::IsRegularFile(0); }},
    {"CStreams::SetBinaryMode", [] { CStreams::SetBinaryMode(1); }},
    {"CStreams::SetTextMode", [] { CStreams::SetTextMode(1); }},
    {"CStreams::FullName", [] { CStreams::FullName(WILD, OTHER_WILD); }},
};

// Which handler caught the call's exception, and its text. The std::exception
// handler comes first, so it wins for anything derived from std::exception.
std::string Outcome(void (*call)())
{
    try {
        call();
    } catch (const std::exception& e) {
        return std::string("std::exception: ") + e.what();
    } catch (const nurvo::RuntimeException& e) {
        return std::string("nurvo::RuntimeException: ") + e.what();
    } catch (...) {
        return "other exception";
    }
    return "returned";
}

}  // namespace

TEST(BindingsTest, EveryOperationRaisesRuntimeExceptionNamedException)
{
    for (const Binding& binding : BINDINGS) {
        SCOPED_TRACE(binding.name);
        EXPECT_EQ(Outcome(binding.call), "nurvo::RuntimeException: NamedException");
    }
}

TEST(BindingsTest, NullStreamNullAddressAndMaxPathLenAreZero)
{
    EXPECT_EQ(CStreams::NULL_STREAM, 0u);
    EXPECT_EQ(TargetSystem::NullAddress, 0u);
    EXPECT_EQ(CStreams::maxPathLen, 0);
}

TEST(ParametersTest, Constants)
{
    struct Flag {
        const char* name;
        bool value;
        bool expected;
    };
    const Flag FLAGS[] = {
        {"STACK_GROWS_DOWN", Parameters::STACK_GROWS_DOWN, true},
        {"GARBAGE_COLLECTED", Parameters::GARBAGE_COLLECTED, false},
        {"SINGLE_LOCK", Parameters::SINGLE_LOCK, false},
        {"NO_ABORT", Parameters::NO_ABORT, false},
        {"DYNAMIC_PRIORITY_SUPPORT", Parameters::DYNAMIC_PRIORITY_SUPPORT, true},
        {"RUNTIME_TRACES", Parameters::RUNTIME_TRACES, false},
    };
    for (const Flag& flag : FLAGS) {
        SCOPED_TRACE(flag.name);
        EXPECT_EQ(flag.value, flag.expected);
    }
    EXPECT_EQ(Parameters::DYNAMIC, -1);
    EXPECT_EQ(Parameters::SEC_STACK_RATIO, -1);
}

// Nothing else in this process calls Parameters::INIT, so the first check sees
// the value from program start.
TEST(ParametersTest, SecStackDynamicIsFalseUntilInitSetsIt)
{
    EXPECT_FALSE(Parameters::secStackDynamic);
    Parameters::INIT();
    EXPECT_TRUE(Parameters::secStackDynamic);
    Parameters::INIT();
    EXPECT_TRUE(Parameters::secStackDynamic);
    // Leave the start value for a repeated run.
    Parameters::secStackDynamic = false;
}
