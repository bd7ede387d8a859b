#pragma once

#include <cstdint>

class RandomSource;

// The arithmetic that turns a kit's tuning and the voicing settings into one stroke's rate,
// pan and volume, all in 32-bit floats. Every result is finite: a NaN from a tuning or a
// setting falls back to the neutral value (rate 1, pan 0, volume 1) before it can reach
// the player.
struct KeyVoicing
{
    static constexpr float kMinRate = 0.5f;
    static constexpr float kMaxRate = 2.0f;
    static constexpr float kMaxKeyPan = 0.9f;
    static constexpr float kSpatialWidth = 1.25f;
    static constexpr uint32_t kJitterSteps = 1u << 24;

    // 1 + u for a draw r in 0 ... 2^24, u spread evenly over [-variation, +variation]; the top
    // draw gives +variation exactly.
    static float jitterFromDraw(float variation, uint32_t r);
    // Draws the stroke's jitter: 1 (without a draw) unless variation is on and the tuning's
    // variation is positive with 2 × variation finite.
    static float drawJitter(bool pitchVariation, float variation, RandomSource& source);

    // jitter × (pitch × tonePitch), held to 0.5 ... 2.0.
    static float keyRate(float jitter, float pitch, float tonePitch);
    // The key's stereo position times the width, held to ±0.9; spatial audio widens by 1.25.
    static float keyPan(float keyPosition, float panWidth, bool stereoPanning, bool spatialAudio);
    // The Studio's preview: no spatial factor and no ±0.9 limit, only the player's ±1.
    static float previewPan(float keyPosition, float panWidth, bool stereoPanning);
    // The player's own range 0 ... 1.5.
    static float volume(float gain);
};
