#include "core/engine/KeyVoicing.h"

#include "core/engine/BoundedRandom.h"

#include <cmath>

namespace {

// Comparisons written so that NaN takes `fallback` instead of slipping through both tests.
float clampOr(float x, float lo, float hi, float fallback)
{
    if (std::isnan(x))
        return fallback;
    if (!(x > lo))
        return lo;
    if (x > hi)
        return hi;
    return x;
}

} // namespace

float KeyVoicing::jitterFromDraw(float variation, uint32_t r)
{
    if (r >= kJitterSteps)
        return 1.0f + variation;
    const float fraction = static_cast<float>(r) / static_cast<float>(kJitterSteps);
    const float u = 2.0f * variation * fraction - variation;
    return 1.0f + u;
}

float KeyVoicing::drawJitter(bool pitchVariation, float variation, RandomSource& source)
{
    // An infinite or enormous variation (2 × variation not finite) would only give NaN.
    if (!pitchVariation || !(variation > 0.0f) || !std::isfinite(2.0f * variation))
        return 1.0f;
    return jitterFromDraw(variation, randomBelow(kJitterSteps + 1, source));
}

float KeyVoicing::keyRate(float jitter, float pitch, float tonePitch)
{
    return clampOr(jitter * (pitch * tonePitch), kMinRate, kMaxRate, 1.0f);
}

float KeyVoicing::keyPan(float keyPosition, float panWidth, bool stereoPanning, bool spatialAudio)
{
    const float width = stereoPanning ? panWidth * (spatialAudio ? kSpatialWidth : 1.0f) : 0.0f;
    return clampOr(width * keyPosition, -kMaxKeyPan, kMaxKeyPan, 0.0f);
}

float KeyVoicing::previewPan(float keyPosition, float panWidth, bool stereoPanning)
{
    return clampOr(keyPosition * (stereoPanning ? panWidth : 0.0f), -1.0f, 1.0f, 0.0f);
}

float KeyVoicing::volume(float gain)
{
    return clampOr(gain, 0.0f, 1.5f, 1.0f);
}
