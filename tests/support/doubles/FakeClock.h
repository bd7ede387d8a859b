#pragma once

#include "platform/Clock.h"

#include <atomic>

// A clock that moves only when a test moves it.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(double start = 1000.0) : m_now(start) {}
    double now() const override { return m_now.load(std::memory_order_acquire); }
    void set(double t) { m_now.store(t, std::memory_order_release); }
    void advance(double seconds) { set(now() + seconds); }

private:
    std::atomic<double> m_now;
};
