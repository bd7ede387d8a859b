#include "platform/MainQueue.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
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

TEST(QtMainQueue, RunsACallPostedFromAnotherThreadOnTheMainThreadUnlessItsContextDiedFirst)
{
    auto kept = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    std::thread::id ranOn;
    bool goneRan = false;
    std::thread poster([&] {
        QtMainQueue::shared().async(kept.get(), [&] { ranOn = std::this_thread::get_id(); });
        QtMainQueue::shared().async(gone.get(), [&] { goneRan = true; });
    });
    poster.join();
    gone.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(goneRan);
}

TEST(ManualMainQueue, DropsATimerWhoseContextDiedBeforeItFired)
{
    ManualMainQueue queue;
    auto kept = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    std::vector<int> fired;
    queue.asyncAfter(kept.get(), 1, [&] { fired.push_back(1); });
    queue.asyncAfter(gone.get(), 1, [&] { fired.push_back(2); });
    gone.reset();
    queue.advance(1);
    EXPECT_EQ(fired, (std::vector<int>{1}));
}

#include "platform/BackgroundQueue.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

TEST(BackgroundQueue, RunsDelayedBlocksInDueOrderOffTheCallingThread)
{
    BackgroundQueue queue("sonvyl-test");
    std::mutex m;
    std::vector<int> fired;
    std::atomic<bool> otherThread{true};
    auto self = std::this_thread::get_id();
    queue.asyncAfter(0.05, [&] {
        std::lock_guard l(m);
        fired.push_back(2);
    });
    queue.async([&] {
        otherThread = std::this_thread::get_id() != self;
        std::lock_guard l(m);
        fired.push_back(1);
    });
    for (int i = 0; i < 200; ++i) {
        {
            std::lock_guard l(m);
            if (fired.size() == 2)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::lock_guard l(m);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    EXPECT_TRUE(otherThread);
}
