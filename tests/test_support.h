// Helpers shared by the test suites: the runtime's exception texts,
// comparisons that report where they differ, and text split into lines.
#ifndef SUDOKU_TESTS_TEST_SUPPORT_H
#define SUDOKU_TESTS_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bounded-array"
#include "sudoku.h"

namespace test_support {

const char* const SIZE_NEGATIVE = "array_constraint_exception: size negative";
const char* const SIZE_MISMATCH = "array_constraint_exception: size mismatch";
const char* const INDEX_OUT_OF_RANGE = "array_constraint_exception: index out of range";
const char* const USED_BEFORE_INITIALIZED = "array_constraint_exception: array used before initialized";
const char* const INITIALIZED_REPEATEDLY = "array_constraint_exception: array initialized repeatedly";
const char* const GET_SIZE_ERROR = "array_constraint_exception: get_size_error";

// The what() text of the array_constraint_exception that action raises, or "" when it returns.
template <typename Action>
std::string ConstraintMessage(Action&& action)
{
    try {
        action();
    } catch (const nurvo::array_constraint_exception& e) {
        return e.what();
    }
    return "";
}

template <typename Action>
testing::AssertionResult RaisesIndexOutOfRange(Action&& action)
{
    const std::string message = ConstraintMessage(action);
    if (message == INDEX_OUT_OF_RANGE) {
        return testing::AssertionSuccess();
    }
    if (message.empty()) {
        return testing::AssertionFailure() << "raised nothing";
    }
    return testing::AssertionFailure() << "raised \"" << message << "\"";
}

inline testing::AssertionResult SameBoard(const Sudoku::Board& expected, const Sudoku::Board& actual)
{
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            if (expected[row][column] != actual[row][column]) {
                return testing::AssertionFailure()
                       << "cell (" << row << ", " << column << ") is " << int(actual[row][column]) << ", expected "
                       << int(expected[row][column]);
            }
        }
    }
    return testing::AssertionSuccess();
}

// The lines of text, without their "\n"; a last line without "\n" is kept as it is.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace test_support

#endif
