#pragma once

#include <atomic>

// Seconds on a monotonic clock that keeps counting through suspend (CLOCK_BOOTTIME), so that
// intervals never shrink when the wall clock is set back.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class SystemClock final : public Clock
{
public:
    double now() const override;
    static SystemClock& shared();
};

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
