#pragma once

#include "platform/MainQueue.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A queue off the main thread that also runs blocks after a delay: the stand-in for the
// system's global queue, where the kit-switch demo notes play.
class BackgroundQueue final : public MainQueue
{
public:
    explicit BackgroundQueue(std::string threadName);
    ~BackgroundQueue() override;

    void async(std::function<void()> block) override { asyncAfter(0, std::move(block)); }
    void asyncAfter(double seconds, std::function<void()> block) override;

    // Drops what is still waiting and joins the thread.
    void stop();

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::multimap<TimePoint, std::function<void()>> m_blocks;
    bool m_stopping = false;
    std::string m_threadName;
    std::thread m_thread;
};
