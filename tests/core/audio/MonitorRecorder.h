#pragma once

#include "core/audio/PulseContext.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Records a sink's monitor (48 kHz stereo float) into memory, on a connection of its own.
class MonitorRecorder
{
public:
    MonitorRecorder(const std::string& server, const std::string& source);
    ~MonitorRecorder();

    bool isRecording() const; // the stream is up and data has arrived
    void clear();
    std::vector<float> samples() const; // interleaved stereo
    size_t frames() const;

private:
    static void readCallback(pa_stream* stream, size_t bytes, void* self);

    PulseContext m_pulse;
    pa_stream* m_stream = nullptr;
    mutable std::mutex m_mutex;
    std::vector<float> m_samples;
    bool m_gotData = false;
};

// Analysis of one channel of interleaved stereo samples from frame `from` for `count` frames.
double rmsOf(const std::vector<float>& stereo, size_t from, size_t count, int channel = 0);
double frequencyOf(const std::vector<float>& stereo, size_t from, size_t count, int channel = 0);
// The first frame whose level passes `threshold`, or stereo.size() / 2 when none does.
size_t firstSoundFrame(const std::vector<float>& stereo, float threshold = 0.05f);
