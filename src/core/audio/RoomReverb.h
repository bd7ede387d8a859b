#pragma once

#include <cstdint>
#include <vector>

// The global room reverb: an algorithmic medium room (eight damped feedback combs and four
// all-passes per channel, a decay of about 0.7 s) mixed with the dry signal by a wet percent.
// All memory is taken at construction; process() never allocates.
class RoomReverb
{
public:
    explicit RoomReverb(float sampleRate = 48000.0f);

    // `wetPercent` 0 … 100 (clamped; non-finite counts as 0). At 0 the signal passes untouched
    // and the room is not computed; it starts clean the next time it is turned up.
    void process(float* interleavedStereo, uint32_t frames, float wetPercent);
    void reset();

private:
    struct Line
    {
        uint32_t offset;
        uint32_t length;
        uint32_t index;
        float store;
    };
    static constexpr int kCombs = 8;
    static constexpr int kAllpasses = 4;

    std::vector<float> m_memory;
    Line m_combs[2][kCombs];
    Line m_allpasses[2][kAllpasses];
    bool m_active = false;
};
