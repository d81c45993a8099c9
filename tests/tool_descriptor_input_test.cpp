// The stream buffer sudoku-tool reads its inputs through: bytes in order,
// whether more are at hand, the end a wake descriptor brings, read errors.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <string>
#include <system_error>

#include "descriptor_input.h"

namespace {

using sudoku_tool::DescriptorInput;
typedef std::char_traits<char> Traits;

// Two pipes: one for the data, one to wake the reader. Closes its ends.
class DescriptorInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, pipe2(_data, O_CLOEXEC));
        ASSERT_EQ(0, pipe2(_wake, O_CLOEXEC));
    }

    void TearDown() override
    {
        for (const int descriptor : {_data[0], _data[1], _wake[0], _wake[1]}) {
            if (descriptor >= 0) {
                close(descriptor);
            }
        }
    }

    void Send(int descriptor, const std::string& bytes)
    {
        ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(descriptor, bytes.data(), bytes.size()));
    }

    int _data[2] = {-1, -1};
    int _wake[2] = {-1, -1};
};

TEST_F(DescriptorInputTest, ReadsWhatIsAtHandAndSaysWhenNothingIs)
{
    DescriptorInput buffer(_data[0], _wake[0]);
    EXPECT_EQ(0, buffer.in_avail()) << "nothing sent yet";
    Send(_data[1], "ab");
    EXPECT_GT(buffer.in_avail(), 0);
    EXPECT_EQ('a', buffer.sbumpc());
    EXPECT_EQ('b', buffer.sbumpc());
    EXPECT_EQ(0, buffer.in_avail());
    close(_data[1]);
    _data[1] = -1;
    EXPECT_GT(buffer.in_avail(), 0) << "the end is at hand";
    EXPECT_TRUE(Traits::eq_int_type(Traits::eof(), buffer.sbumpc()));
}

// A read that would wait for input ends as at the end of the input once the
// wake descriptor is readable, and keeps ending so.
TEST_F(DescriptorInputTest, WakeDescriptorEndsAWaitingRead)
{
    DescriptorInput buffer(_data[0], _wake[0]);
    Send(_wake[1], "x");
    EXPECT_TRUE(Traits::eq_int_type(Traits::eof(), buffer.sbumpc()));
    Send(_data[1], "a");
    EXPECT_TRUE(Traits::eq_int_type(Traits::eof(), buffer.sbumpc()));
}

TEST(DescriptorInputErrorTest, ReadErrorRaisesWithItsErrno)
{
    const int directory = open("/", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(directory, 0) << std::strerror(errno);
    DescriptorInput buffer(directory, -1);
    std::string what;
    try {
        buffer.sbumpc();
    } catch (const std::system_error& error) {
        what = error.code().message();
    }
    close(directory);
    EXPECT_EQ(std::strerror(EISDIR), what);
}

}  // namespace
