#include "core/audio/Voice.h"

#include <cmath>
#include <utility>

void Voice::start(PcmBufferPtr& buffer, float rate, float gainLeft, float gainRight)
{
    std::swap(m_buffer, buffer);
    m_data = m_buffer ? m_buffer->samples.data() : nullptr;
    m_frames = m_buffer ? m_buffer->frames() : 0;
    m_position = 0.0;
    m_step = double(rate < kMinRate ? kMinRate : (rate > kMaxRate ? kMaxRate : rate));
    m_gainLeft = gainLeft;
    m_gainRight = gainRight;
    m_playing = m_data != nullptr && m_frames > 0;
}

void Voice::render(float* mix, uint32_t frames)
{
    if (!m_playing)
        return;
    const float* data = m_data;
    const int64_t last = int64_t(m_frames) - 1;
    if (m_step == 1.0) {
        // Rate 1 starts on whole frames and stays there: copy without interpolating.
        int64_t i = int64_t(m_position);
        uint32_t n = 0;
        for (; n < frames && i <= last; ++n, ++i) {
            const float s = data[i];
            mix[2 * n] += s * m_gainLeft;
            mix[2 * n + 1] += s * m_gainRight;
        }
        m_position = double(i);
    } else {
        auto at = [data, last](int64_t k) { return (k < 0 || k > last) ? 0.0f : data[k]; };
        double pos = m_position;
        for (uint32_t n = 0; n < frames && pos <= double(last); ++n, pos += m_step) {
            const int64_t i = int64_t(pos);
            const float t = float(pos - double(i));
            const float xm1 = at(i - 1), x0 = data[i], x1 = at(i + 1), x2 = at(i + 2);
            const float c1 = 0.5f * (x1 - xm1);
            const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
            const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
            const float s = ((c3 * t + c2) * t + c1) * t + x0;
            mix[2 * n] += s * m_gainLeft;
            mix[2 * n + 1] += s * m_gainRight;
        }
        m_position = pos;
    }
    if (m_position > double(last))
        m_playing = false;
}
