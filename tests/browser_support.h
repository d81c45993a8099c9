// What the tests that drive a real browser share: finding a program on PATH.
// Functions of their arguments and the environment.
#ifndef SUDOKU_TESTS_BROWSER_SUPPORT_H
#define SUDOKU_TESTS_BROWSER_SUPPORT_H

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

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

}  // namespace browser_support

#endif
