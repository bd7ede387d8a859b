#pragma once

#include <functional>

// The main thread's queue: blocks run there on a later turn of the event loop.
// Callable from any thread.
class MainQueue
{
public:
    virtual ~MainQueue() = default;
    virtual void async(std::function<void()> block) = 0;
    virtual void asyncAfter(double seconds, std::function<void()> block) = 0;
    // Seconds on the clock the queue's timers run by.
    virtual double now() const;
};

// The real one: queued calls and single-shot timers on the QCoreApplication's thread.
class QtMainQueue final : public MainQueue
{
public:
    void async(std::function<void()> block) override;
    void asyncAfter(double seconds, std::function<void()> block) override;
    static QtMainQueue& shared();
};
