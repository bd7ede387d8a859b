#pragma once

#include "core/audio/PcmBuffer.h"

#include <cstdint>

// One of the player's voices: reads a 48 kHz mono buffer at a variable rate (a fractional read
// position, 4-point Hermite interpolation, an exact copy at rate 1) and adds it to a stereo mix
// with fixed left and right gains. Render-thread only; it never frees its buffer: the reference
// is swapped out and handed back to the audio queue by the caller.
class Voice
{
public:
    // The rate range of a varispeed unit: a rate of 0 would hold the voice on one sample forever.
    static constexpr float kMinRate = 0.25f;
    static constexpr float kMaxRate = 4.0f;

    // Starts `buffer` from its first frame; the previous buffer reference comes back in `buffer`
    // so that the caller can retire it. Rate and gains must be finite.
    void start(PcmBufferPtr& buffer, float rate, float gainLeft, float gainRight);

    // Adds `frames` stereo frames to `mix` (interleaved) and advances; nothing when idle.
    void render(float* mix, uint32_t frames);

    bool isPlaying() const { return m_playing; }

private:
    // Fill m_scratch with up to `frames` mono frames and advance; the count made.
    uint32_t copy(uint32_t frames);
    uint32_t interpolate(uint32_t frames);

    PcmBufferPtr m_buffer;
    const float* m_data = nullptr;
    uint32_t m_frames = 0;
    // Read position and step in 32.32 fixed point: whole frames above, the fraction below.
    uint64_t m_position = 0;
    uint64_t m_step = uint64_t(1) << 32;
    float m_gainLeft = 0.0f;
    float m_gainRight = 0.0f;
    bool m_playing = false;
    float m_scratch[256];
};
