#pragma once

// The few numbers a synthesised switch click is made from.
struct SynthParams
{
    // Frequency of the switch body's tone, in hertz.
    float bodyHz = 0.0f;
    // Loudness of the initial noise burst (and of the clicky tick).
    float click = 0.0f;
    // Decay time constant of the body in milliseconds; the sound lasts four of them.
    float decayMs = 0.0f;
    // Cut-off of the final one-pole low-pass, in hertz.
    float toneHz = 0.0f;
    // Adds a short high tick at the start.
    bool clicky = false;

    friend bool operator==(const SynthParams&, const SynthParams&) = default;
};
