// The handling of SIGINT and SIGTERM: the first sets the flag, says which
// signal came and wakes the wake descriptor; a second has its default action.
// Each case runs in a child of its own (a death test), so that the handlers
// never stay in the test program.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "interruption.h"

namespace {

using sudoku_tool::ExitStatus;
using sudoku_tool::Interruption;

// Exits 0 when the first signal was taken as it should, then raises it again.
void TakeTheFirstThenDie(int signal, ExitStatus status)
{
    if (!Interruption::Install() || Interruption::Flag() || Interruption::Status() != ExitStatus::Success) {
        std::_Exit(2);
    }
    raise(signal);
    pollfd wake{Interruption::WakeDescriptor(), POLLIN, 0};
    const bool woken = poll(&wake, 1, 0) == 1;
    if (!Interruption::Flag() || Interruption::Status() != status || !woken) {
        std::_Exit(3);
    }
    raise(signal);
    std::_Exit(4);
}

TEST(InterruptionDeathTest, SecondSigintHasItsDefaultAction)
{
    EXPECT_EXIT(TakeTheFirstThenDie(SIGINT, ExitStatus::Interrupted), ::testing::KilledBySignal(SIGINT), "");
}

TEST(InterruptionDeathTest, SecondSigtermHasItsDefaultAction)
{
    EXPECT_EXIT(TakeTheFirstThenDie(SIGTERM, ExitStatus::Terminated), ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
