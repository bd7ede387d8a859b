#pragma once

#include "platform/MainQueue.h"
#include "support/doubles/FakeClock.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

// Nothing runs until the test says so; timers fire when the fake clock reaches them.
class ManualMainQueue final : public MainQueue
{
public:
    explicit ManualMainQueue(FakeClock* clock = nullptr) : m_clock(clock) {}

    using MainQueue::async;
    using MainQueue::asyncAfter;

    void async(std::function<void()> block) override;
    void asyncAfter(double seconds, std::function<void()> block) override;

    // Runs the blocks that are due (and those they enqueue) until none is left.
    int runPending();
    // Moves the fake clock forward, running every timer in due order on the way.
    void advance(double seconds);
    size_t pendingTimers() const;
    double now() const override;

private:
    FakeClock* m_clock;
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_ready;
    std::multimap<double, std::function<void()>> m_timers;
    double m_ownTime = 0;
};
