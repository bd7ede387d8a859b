#include "core/audio/ToneFilter.h"

#include <cmath>

ToneFilter::ToneFilter(float sampleRate) : m_sampleRate(sampleRate)
{
    setCutoff(11000.0f);
}

void ToneFilter::setCutoff(float hz)
{
    const float top = 0.45f * m_sampleRate;
    if (std::isnan(hz))
        return;
    hz = hz < 10.0f ? 10.0f : (hz > top ? top : hz);
    m_cutoff = hz;
    const double w0 = 2.0 * M_PI * double(hz) / double(m_sampleRate);
    const double alpha = std::sin(w0) / (2.0 * M_SQRT1_2);
    const double cosw = std::cos(w0);
    const double a0 = 1.0 + alpha;
    m_b0 = float((1.0 - cosw) / 2.0 / a0);
    m_b1 = float((1.0 - cosw) / a0);
    m_b2 = m_b0;
    m_a1 = float(-2.0 * cosw / a0);
    m_a2 = float((1.0 - alpha) / a0);
}

void ToneFilter::setBypassed(bool bypassed)
{
    if (m_bypassed && !bypassed)
        reset();
    m_bypassed = bypassed;
}

void ToneFilter::process(float* io, uint32_t frames)
{
    if (m_bypassed)
        return;
    for (int c = 0; c < 2; ++c) {
        float z1 = m_z1[c], z2 = m_z2[c];
        for (uint32_t n = 0; n < frames; ++n) {
            const float x = io[2 * n + c];
            const float y = m_b0 * x + z1;
            z1 = m_b1 * x - m_a1 * y + z2;
            z2 = m_b2 * x - m_a2 * y;
            io[2 * n + c] = y;
        }
        // Denormals in a decaying tail cost hundreds of cycles each; a NaN would stay forever.
        if (!std::isfinite(z1) || !std::isfinite(z2)) {
            z1 = z2 = 0.0f;
        } else {
            if (std::fabs(z1) < 1e-20f)
                z1 = 0.0f;
            if (std::fabs(z2) < 1e-20f)
                z2 = 0.0f;
        }
        m_z1[c] = z1;
        m_z2[c] = z2;
    }
}

void ToneFilter::reset()
{
    m_z1[0] = m_z1[1] = m_z2[0] = m_z2[1] = 0.0f;
}
