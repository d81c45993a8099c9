// What the tests that drive a real browser share: finding a program on PATH,
// and a fixture that needs its programs and a scratch directory.
#ifndef SUDOKU_TESTS_BROWSER_SUPPORT_H
#define SUDOKU_TESTS_BROWSER_SUPPORT_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace browser_support {

// The path of the program name on PATH, or "" when there is none.
inline std::string OnPath(const std::string& name)
{
    const char* const path = std::getenv("PATH");
    std::string directories = path == nullptr ? "" : path;
    std::size_t start = 0;
    while (start <= directories.size()) {
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        std::string candidate = directories.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return "";
}

// A test of Base (::testing::Test or a TestWithParam) that is skipped unless
// every one of its programs is on PATH (it fails instead when
// SUDOKU_REQUIRE_BROWSER is 1), with a scratch directory of its own that its
// end removes.
template <typename Base>
class BrowserTest : public Base {
protected:
    BrowserTest(std::vector<const char*> programs, std::string prefix)
        : _programs(std::move(programs)), _prefix(std::move(prefix))
    {
    }

    void SetUp() override
    {
        for (const char* program : _programs) {
            if (OnPath(program).empty()) {
                const char* const required = std::getenv("SUDOKU_REQUIRE_BROWSER");
                if (required != nullptr && std::string(required) == "1") {
                    FAIL() << program << " is not on PATH, and SUDOKU_REQUIRE_BROWSER is 1";
                }
                GTEST_SKIP() << program << " is not on PATH";
            }
        }
        std::string pattern = testing::TempDir() + _prefix + "-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(&pattern[0])) << std::strerror(errno);
        _directory = pattern;
    }

    void TearDown() override
    {
        if (!_directory.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(_directory, ignored);
        }
    }

    std::string _directory;

private:
    const std::vector<const char*> _programs;
    const std::string _prefix;
};

}  // namespace browser_support

#endif
