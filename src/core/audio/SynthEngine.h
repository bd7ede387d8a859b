#pragma once

#include "core/audio/PcmBuffer.h"
#include "core/audio/SynthParams.h"
#include "core/model/MouseProfile.h"

#include <QString>
#include <cstdint>
#include <vector>

// Switch sounds without recordings: 48 kHz mono 32-bit float sample lists, the same samples
// for the same parameters and seed on every run. Pure functions, any thread.
namespace SynthEngine {
using MouseProfile = ::MouseProfile;

inline constexpr uint32_t kSampleRate = 48000;

// One key click, the key-up sound when `release` is set. A decay that gives no samples
// (zero, negative, not a number, or longer than a minute of sound) gives an empty list.
std::vector<float> render(const SynthParams& params, uint64_t seed, bool release);

// The typewriter bell on Return: 0.55 s, not normalised.
std::vector<float> ding();

// A 48 kHz mono buffer holding exactly these samples; nothing for an empty list.
PcmBufferPtr makeBuffer(const std::vector<float>& samples);

// One 16-bit PCM 48 kHz mono WAV file. An empty list is an error, not a silent skip.
bool writeWAV(const std::vector<float>& samples, const QString& path, QString* error);
} // namespace SynthEngine
