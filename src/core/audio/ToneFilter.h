#pragma once

#include <cstdint>

// The global tone: a second-order Butterworth low-pass (RBJ biquad, Q = 1/sqrt 2) over the
// stereo mix, with a bypass. Render-thread only; the coefficients are recomputed in place when
// the cut-off changes, so nothing allocates.
class ToneFilter
{
public:
    explicit ToneFilter(float sampleRate = 48000.0f);

    // The cut-off is clamped into 10 Hz … 0.45 × the sample rate; a NaN changes nothing.
    void setCutoff(float hz);
    float cutoff() const { return m_cutoff; }

    // Switching the filter back on starts from a clean state, not from a stale tail.
    void setBypassed(bool bypassed);

    void process(float* interleavedStereo, uint32_t frames);
    void reset();

private:
    float m_sampleRate;
    float m_cutoff = 0.0f;
    bool m_bypassed = true;
    float m_b0 = 1.0f, m_b1 = 0.0f, m_b2 = 0.0f, m_a1 = 0.0f, m_a2 = 0.0f;
    // Transposed direct form II state, per channel.
    float m_z1[2] = {0.0f, 0.0f};
    float m_z2[2] = {0.0f, 0.0f};
};
