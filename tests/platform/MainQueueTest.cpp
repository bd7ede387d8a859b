#include "platform/Clock.h"
#include "platform/MainQueue.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ManualMainQueue, TimersFireInDueOrderAsTheClockAdvances)
{
    FakeClock clock(0);
    ManualMainQueue queue(&clock);
    std::vector<int> fired;
    queue.asyncAfter(10, [&] { fired.push_back(10); });
    queue.asyncAfter(2, [&] { fired.push_back(2); });
    queue.async([&] { fired.push_back(0); });
    queue.advance(5);
    EXPECT_EQ(fired, (std::vector<int>{0, 2}));
    EXPECT_DOUBLE_EQ(clock.now(), 5);
    queue.advance(5);
    EXPECT_EQ(fired, (std::vector<int>{0, 2, 10}));
}
