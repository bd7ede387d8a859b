#include "platform/RandomSource.h"

#include <sys/random.h>

uint64_t SystemRandomSource::next64()
{
    uint64_t word = 0;
    // getrandom never returns short for 8 bytes once the pool is initialised; retry on EINTR.
    while (getrandom(&word, sizeof word, 0) != static_cast<ssize_t>(sizeof word)) {
    }
    return word;
}

SystemRandomSource& SystemRandomSource::shared()
{
    static SystemRandomSource source;
    return source;
}
