#pragma once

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
