#include "core/audio/SeededGenerator.h"

uint32_t SeededGenerator::next()
{
    m_state = m_state * 0x5851f42d4c957f2dULL + 0x14057b7ef767814fULL;
    return uint32_t(m_state);
}

uint32_t SeededGenerator::nextBelow(uint32_t bound)
{
    uint64_t m = uint64_t(next()) * bound;
    if (uint32_t(m) < bound) {
        const uint32_t threshold = uint32_t(-bound) % bound;
        while (uint32_t(m) < threshold)
            m = uint64_t(next()) * bound;
    }
    return uint32_t(m >> 32);
}

float SeededGenerator::nextFloat(float a, float b)
{
    constexpr uint32_t kSteps = 1u << 24;
    const uint32_t k = nextBelow(kSteps + 1);
    if (k == kSteps)
        return b;
    return float(k) * 0x1p-24f * (b - a) + a;
}
