#include "core/audio/SpscQueue.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>

TEST(SpscQueue, KeepsOrderAcrossThreadsAndRefusesWhenFull)
{
    SpscQueue<int, 4> small;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(small.push(int(i)));
    EXPECT_FALSE(small.push(99));
    int v = -1;
    ASSERT_TRUE(small.pop(v));
    EXPECT_EQ(v, 0);

    SpscQueue<std::unique_ptr<int>, 64> queue;
    constexpr int kCount = 200000;
    std::thread producer([&] {
        for (int i = 0; i < kCount;) {
            auto p = std::make_unique<int>(i);
            if (queue.push(std::move(p)))
                ++i;
        }
    });
    int expected = 0;
    std::unique_ptr<int> out;
    while (expected < kCount) {
        if (queue.pop(out)) {
            ASSERT_EQ(*out, expected);
            ++expected;
        }
    }
    producer.join();
    EXPECT_FALSE(queue.pop(out));
}
