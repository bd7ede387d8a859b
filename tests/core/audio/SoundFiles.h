#pragma once

#include <cmath>
#include <sndfile.h>
#include <string>
#include <vector>

// Fixture sound files written with libsndfile for the audio tests.
namespace SoundFiles {
// Writes interleaved `samples` to `path`; false when libsndfile refuses.
inline bool write(const std::string& path, int rate, int channels, const std::vector<float>& samples,
                  int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t frames = sf_count_t(samples.size() / size_t(channels));
    const bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    sf_close(file);
    return ok;
}

inline std::vector<float> constant(size_t frames, float value)
{
    return std::vector<float>(frames, value);
}

inline std::vector<float> sine(size_t frames, int rate, double hz, float amplitude)
{
    std::vector<float> out(frames);
    for (size_t i = 0; i < frames; ++i)
        out[i] = amplitude * float(std::sin(2.0 * M_PI * hz * double(i) / rate));
    return out;
}

// The first frame whose magnitude exceeds `threshold` in channel `channel` of interleaved audio.
inline size_t onset(const std::vector<float>& samples, int channels = 1, float threshold = 0.05f, int channel = 0)
{
    for (size_t i = size_t(channel); i < samples.size(); i += size_t(channels))
        if (std::fabs(samples[i]) > threshold)
            return i / size_t(channels);
    return samples.size();
}
} // namespace SoundFiles
