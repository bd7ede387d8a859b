#include "platform/SerialQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

TEST(SerialQueue, RunsBlocksInOrderAndSyncWaits)
{
    SerialQueue queue("app.morvane.sonvyl.test", "sonvyl-test");
    std::vector<int> order;
    for (int i = 0; i < 100; ++i)
        queue.async([&order, i] { order.push_back(i); });
    ASSERT_TRUE(queue.sync([&order] { order.push_back(100); }));
    ASSERT_EQ(order.size(), 101u);
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(order[size_t(i)], i);
}

TEST(SerialQueue, SyncFromItsOwnThreadIsRefusedInsteadOfDeadlocking)
{
    SerialQueue queue("app.morvane.sonvyl.test", "sonvyl-test");
    bool inner = true;
    queue.sync([&] { inner = queue.sync([] {}); });
    EXPECT_FALSE(inner);
}

TEST(SerialQueue, StopRunsWhatIsQueuedThenRefusesMore)
{
    std::atomic<int> ran{0};
    SerialQueue queue("app.morvane.sonvyl.test", "sonvyl-test");
    for (int i = 0; i < 10; ++i)
        queue.async([&ran] { ran++; });
    queue.stop();
    EXPECT_EQ(ran.load(), 10);
    EXPECT_FALSE(queue.sync([&ran] { ran++; }));
    EXPECT_EQ(ran.load(), 10);
}
