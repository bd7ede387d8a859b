#pragma once

#include <cmath>

// One kit's adjustments: playback-rate factor, volume, largest random pitch deviation per
// stroke and factor on the key's stereo position.
struct PackTuning
{
    float pitch = 1.0f;
    float gain = 1.0f;
    float variation = 0.04f;
    float panWidth = 1.0f;

    static constexpr PackTuning neutral() { return {}; }

    bool isFinite() const
    {
        return std::isfinite(pitch) && std::isfinite(gain) && std::isfinite(variation) && std::isfinite(panWidth);
    }

    friend bool operator==(const PackTuning&, const PackTuning&) = default;
};
