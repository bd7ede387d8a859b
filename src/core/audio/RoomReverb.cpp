#include "core/audio/RoomReverb.h"

#include <algorithm>
#include <cmath>

namespace {
// Classic Schroeder-Moorer tunings in samples at 44.1 kHz, scaled to the actual rate; the right
// channel is spread by 23 samples so that the room is wide.
constexpr uint32_t kCombTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr uint32_t kAllpassTuning[4] = {556, 441, 341, 225};
constexpr uint32_t kStereoSpread = 23;
// A feedback of 0.76 over combs of 25-37 ms gives the 0.6-0.8 s decay of a medium room.
constexpr float kFeedback = 0.76f;
constexpr float kDamp = 0.35f;
constexpr float kAllpassFeedback = 0.5f;
constexpr float kInputGain = 0.015f;
constexpr float kWetScale = 3.0f;

inline float flushed(float v)
{
    return std::fabs(v) < 1e-20f ? 0.0f : v;
}

// The render thread runs with denormals flushed to zero on x86; elsewhere the decaying tails
// are flushed by hand, sample by sample.
inline float tail(float v)
{
#if defined(__SSE__)
    return v;
#else
    return flushed(v);
#endif
}
} // namespace

RoomReverb::RoomReverb(float sampleRate)
{
    const double scale = double(sampleRate) / 44100.0;
    uint32_t offset = 0;
    for (int c = 0; c < 2; ++c) {
        const uint32_t spread = c == 0 ? 0 : kStereoSpread;
        for (int i = 0; i < kCombs; ++i) {
            const uint32_t len = uint32_t(std::lround((kCombTuning[i] + spread) * scale));
            m_combs[c][i] = {offset, len, 0, 0.0f};
            offset += len;
        }
        for (int i = 0; i < kAllpasses; ++i) {
            const uint32_t len = uint32_t(std::lround((kAllpassTuning[i] + spread) * scale));
            m_allpasses[c][i] = {offset, len, 0, 0.0f};
            offset += len;
        }
    }
    m_memory.assign(offset, 0.0f);
}

void RoomReverb::reset()
{
    std::fill(m_memory.begin(), m_memory.end(), 0.0f);
    for (int c = 0; c < 2; ++c) {
        for (auto& l : m_combs[c])
            l.index = 0, l.store = 0.0f;
        for (auto& l : m_allpasses[c])
            l.index = 0;
    }
}

void RoomReverb::process(float* io, uint32_t frames, float wetPercent)
{
    const float wet = std::isfinite(wetPercent) ? std::clamp(wetPercent, 0.0f, 100.0f) / 100.0f : 0.0f;
    if (wet <= 0.0f) {
        m_active = false;
        return;
    }
    if (!m_active) {
        reset();
        m_active = true;
    }
    const float dry = 1.0f - wet;
    float* mem = m_memory.data();
    float check = 0.0f;
    for (uint32_t n = 0; n < frames; ++n) {
        const float input = (io[2 * n] + io[2 * n + 1]) * kInputGain;
        for (int c = 0; c < 2; ++c) {
            float out = 0.0f;
            for (auto& l : m_combs[c]) {
                float* buf = mem + l.offset;
                const float y = buf[l.index];
                l.store = tail(y * (1.0f - kDamp) + l.store * kDamp);
                buf[l.index] = input + l.store * kFeedback;
                if (++l.index >= l.length)
                    l.index = 0;
                out += y;
            }
            for (auto& l : m_allpasses[c]) {
                float* buf = mem + l.offset;
                const float b = buf[l.index];
                buf[l.index] = tail(out + b * kAllpassFeedback);
                out = b - out;
                if (++l.index >= l.length)
                    l.index = 0;
            }
            io[2 * n + c] = io[2 * n + c] * dry + out * kWetScale * wet;
            check += out;
        }
    }
    // A NaN or inf that got in would ring in the combs for ever: start the room again.
    if (!std::isfinite(check)) {
        reset();
        return;
    }
    for (int c = 0; c < 2; ++c)
        for (auto& l : m_combs[c])
            l.store = flushed(l.store);
}
