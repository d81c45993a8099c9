// A test fixture with a directory of its own for the files its tests write,
// made before the suite's first test and removed after its last. Each suite
// derives from it with itself as Suite, so suites never share a directory.
#ifndef SUDOKU_TESTS_SCRATCH_DIRECTORY_H
#define SUDOKU_TESTS_SCRATCH_DIRECTORY_H

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

template <typename Suite>
class ScratchDirectoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-tool-test-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(&pattern[0])) << std::strerror(errno);
        directory = pattern;
    }

    static void TearDownTestSuite()
    {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    // Writes text to the file name of the directory; returns its path.
    static std::string FileWith(const std::string& name, const std::string& text)
    {
        std::string path = directory + "/" + name;
        std::ofstream file(path, std::ios::binary);
        file << text;
        EXPECT_TRUE(file.good()) << "cannot write " << path;
        return path;
    }

    static std::string directory;
};

template <typename Suite>
std::string ScratchDirectoryTest<Suite>::directory;

#endif
