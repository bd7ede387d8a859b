#include "core/engine/BoundedRandom.h"

uint64_t randomIndex(uint64_t n, RandomSource& source)
{
    unsigned __int128 m = static_cast<unsigned __int128>(source.next64()) * n;
    auto low = static_cast<uint64_t>(m);
    if (low < n) {
        // (2^64 - n) mod n, written in 64-bit arithmetic.
        const uint64_t threshold = (0 - n) % n;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(source.next64()) * n;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<uint64_t>(m >> 64);
}

uint32_t randomBelow(uint32_t n, RandomSource& source)
{
    uint64_t m = uint64_t(static_cast<uint32_t>(source.next64())) * n;
    auto low = static_cast<uint32_t>(m);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = uint64_t(static_cast<uint32_t>(source.next64())) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}
