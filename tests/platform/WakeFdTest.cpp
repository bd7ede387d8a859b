#include "platform/WakeFd.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>

namespace {
bool readable(const WakeFd& wake)
{
    pollfd p{wake.fd(), POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}
} // namespace

TEST(WakeFd, SignalsWakeAPollUntilOneDrainClearsThemAll)
{
    WakeFd wake;
    ASSERT_TRUE(wake.isOpen());
    EXPECT_FALSE(readable(wake));
    wake.signal();
    wake.signal();
    wake.signal();
    EXPECT_TRUE(readable(wake));
    wake.drain();
    EXPECT_FALSE(readable(wake));
    // A loop that drains after a spurious wake-up must not block.
    wake.drain();
    wake.signal();
    EXPECT_TRUE(readable(wake));
}

TEST(WakeFd, DescriptorIsNotInheritedByChildProcesses)
{
    WakeFd wake;
    ASSERT_TRUE(wake.isOpen());
    EXPECT_TRUE(::fcntl(wake.fd(), F_GETFD) & FD_CLOEXEC);
}
