#pragma once

#include <atomic>
#include <cstdint>

// The diagnostic output meter: the largest absolute sample of the left channel over windows of
// 2048 frames. A window whose peak exceeds 0.01, more than 0.5 s after the last reported one,
// is published for a logging thread to pick up; the render thread itself never logs.
class OutputMeter
{
public:
    static constexpr uint32_t kWindowFrames = 2048;
    static constexpr float kThreshold = 0.01f;
    static constexpr double kInterval = 0.5;

    // Render thread. `now` is in seconds on a monotonic clock, read once per call.
    void process(const float* interleavedStereo, uint32_t frames, double now);

    // Any other thread: the peak published since the last call, if any.
    bool takePeak(float& peak);

private:
    float m_windowPeak = 0.0f;
    uint32_t m_windowFill = 0;
    double m_lastReport = 0.0;
    std::atomic<float> m_published{0.0f};
    std::atomic<uint32_t> m_sequence{0};
    uint32_t m_seenSequence = 0;
};
