#include "core/audio/Voice.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int kFractionBits = 32;
constexpr uint64_t kOne = uint64_t(1) << kFractionBits;
constexpr float kFractionScale = 1.0f / float(kOne);
constexpr uint32_t kChunk = 256;

inline float hermite(float xm1, float x0, float x1, float x2, float t)
{
    const float c1 = 0.5f * (x1 - xm1);
    const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}
} // namespace

void Voice::start(PcmBufferPtr& buffer, float rate, float gainLeft, float gainRight)
{
    std::swap(m_buffer, buffer);
    m_data = m_buffer ? m_buffer->samples.data() : nullptr;
    m_frames = m_buffer ? m_buffer->frames() : 0;
    m_position = 0;
    const float clamped = rate < kMinRate ? kMinRate : (rate > kMaxRate ? kMaxRate : rate);
    m_step = uint64_t(double(clamped) * double(kOne) + 0.5);
    m_gainLeft = gainLeft;
    m_gainRight = gainRight;
    m_playing = m_data != nullptr && m_frames > 0;
}

void Voice::render(float* mix, uint32_t frames)
{
    while (m_playing && frames > 0) {
        const uint32_t chunk = std::min(frames, kChunk);
        const uint32_t made = m_step == kOne ? copy(chunk) : interpolate(chunk);
        // The mono voice goes to both sides with its pan gains; this loop vectorises.
        const float gl = m_gainLeft, gr = m_gainRight;
        for (uint32_t n = 0; n < made; ++n) {
            mix[2 * n] += m_scratch[n] * gl;
            mix[2 * n + 1] += m_scratch[n] * gr;
        }
        mix += 2 * chunk;
        frames -= chunk;
        if ((m_position >> kFractionBits) >= m_frames)
            m_playing = false;
    }
}

uint32_t Voice::copy(uint32_t frames)
{
    // Rate 1 starts on whole frames and stays there: copy without interpolating.
    const uint64_t i = m_position >> kFractionBits;
    const uint32_t n = uint32_t(std::min<uint64_t>(frames, m_frames - i));
    std::copy(m_data + i, m_data + i + n, m_scratch);
    m_position += uint64_t(n) << kFractionBits;
    return n;
}

uint32_t Voice::interpolate(uint32_t frames)
{
    const float* data = m_data;
    const int64_t last = int64_t(m_frames) - 1;
    auto at = [data, last](int64_t k) { return (k < 0 || k > last) ? 0.0f : data[k]; };
    // All four neighbours lie inside the buffer from frame 1 to last - 2: no checks there.
    const uint64_t safeBegin = kOne;
    const uint64_t safeEnd = last >= 3 ? uint64_t(last - 2) << kFractionBits : 0;
    const uint64_t end = uint64_t(m_frames) << kFractionBits;
    uint64_t pos = m_position;
    uint32_t n = 0;
    while (n < frames && pos < end) {
        if (pos >= safeBegin && pos < safeEnd) {
            for (; n < frames && pos < safeEnd; ++n, pos += m_step) {
                const float* p = data + (pos >> kFractionBits);
                m_scratch[n] = hermite(p[-1], p[0], p[1], p[2], float(uint32_t(pos)) * kFractionScale);
            }
            continue;
        }
        const int64_t i = int64_t(pos >> kFractionBits);
        m_scratch[n] = hermite(at(i - 1), data[i], at(i + 1), at(i + 2), float(uint32_t(pos)) * kFractionScale);
        ++n;
        pos += m_step;
    }
    m_position = pos;
    return n;
}
