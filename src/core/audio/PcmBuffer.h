#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Interleaved 32-bit float samples. The player's own format is 48 kHz mono.
struct PcmBuffer
{
    std::vector<float> samples;
    uint32_t sampleRate = 48000;
    uint16_t channels = 1;

    uint32_t frames() const { return channels ? uint32_t(samples.size() / channels) : 0; }
};

using PcmBufferPtr = std::shared_ptr<const PcmBuffer>;
