#include "platform/Clock.h"

#include <ctime>

double SystemClock::now() const
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

SystemClock& SystemClock::shared()
{
    static SystemClock clock;
    return clock;
}
