// DescriptorOutput: writes everything to a file; on a pipe nobody reads, gives
// up once the wake descriptor is readable instead of waiting for ever.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ostream>
#include <string>

#include "descriptor_output.h"

namespace {

using sudoku_tool::DescriptorOutput;

// The wake pipe holds a byte before anything is written, so the test covers a write to a file
// while a wake is already waiting.
TEST(DescriptorOutputTest, WritesEverythingToAFile)
{
    std::FILE* const file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    int wake[2];
    ASSERT_EQ(0, pipe(wake));
    ASSERT_EQ(1, write(wake[1], "x", 1)) << "a file is written whether or not a wake has come";
    std::string text;
    for (int k = 0; k < 20000; ++k) {
        text += std::to_string(k) + "\n";
    }
    {
        DescriptorOutput buffer(fileno(file), wake[0]);
        std::ostream out(&buffer);
        // Two pieces, ten characters and then the rest, must come out as one unbroken text.
        out << text.substr(0, 10) << text.substr(10) << std::flush;
        EXPECT_TRUE(out.good());
    }
    // The one spare byte lets fread return more than text.size() if anything extra was written.
    std::string written(text.size() + 1, '\0');
    std::rewind(file);
    EXPECT_EQ(text.size(), std::fread(&written[0], 1, written.size(), file));
    written.resize(text.size());
    EXPECT_EQ(text, written);
    std::fclose(file);
    close(wake[0]);
    close(wake[1]);
}

// The pipe takes four times its capacity while its read end stays open but unread, so the write
// can neither finish nor fail for want of a reader.
TEST(DescriptorOutputTest, GivesUpOnAFullPipeOnceWoken)
{
    int ends[2];
    int wake[2];
    ASSERT_EQ(0, pipe(ends));
    ASSERT_EQ(0, pipe(wake));
    ASSERT_EQ(1, write(wake[1], "x", 1));
    const int size = fcntl(ends[1], F_GETPIPE_SZ);
    ASSERT_GT(size, 0);
    DescriptorOutput buffer(ends[1], wake[0]);
    std::ostream out(&buffer);
    // Cleared first, so that the EINTR checked below was set by the write.
    errno = 0;
    out << std::string(static_cast<std::size_t>(size) * 4, 'a') << std::flush;
    EXPECT_TRUE(out.bad());
    EXPECT_EQ(EINTR, errno);
    for (const int descriptor : {ends[0], ends[1], wake[0], wake[1]}) {
        close(descriptor);
    }
}

}  // namespace
