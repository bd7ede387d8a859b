#include "core/audio/OutputMeter.h"

#include <cmath>

void OutputMeter::process(const float* io, uint32_t frames, double now)
{
    for (uint32_t n = 0; n < frames; ++n) {
        const float a = std::fabs(io[2 * n]);
        if (a > m_windowPeak)
            m_windowPeak = a;
        if (++m_windowFill < kWindowFrames)
            continue;
        if (m_windowPeak > kThreshold && now - m_lastReport > kInterval) {
            m_lastReport = now;
            m_published.store(m_windowPeak, std::memory_order_relaxed);
            // Release pairs with the acquire in takePeak so that the peak is seen with its number.
            m_sequence.fetch_add(1, std::memory_order_release);
        }
        m_windowPeak = 0.0f;
        m_windowFill = 0;
    }
}

bool OutputMeter::takePeak(float& peak)
{
    const uint32_t sequence = m_sequence.load(std::memory_order_acquire);
    if (sequence == m_seenSequence)
        return false;
    m_seenSequence = sequence;
    peak = m_published.load(std::memory_order_relaxed);
    return true;
}
