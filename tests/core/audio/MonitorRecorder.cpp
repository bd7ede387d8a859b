#include "MonitorRecorder.h"

#include <cmath>

MonitorRecorder::MonitorRecorder(const std::string& server, const std::string& source)
    : m_pulse(server, "Sonvyl test recorder")
{
    m_pulse.waitUntilReady(std::chrono::seconds(5));
    PulseContext::Lock lock(m_pulse);
    if (!m_pulse.isReady())
        return;
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, 48000, 2};
    m_stream = pa_stream_new(m_pulse.context(), "monitor", &spec, nullptr);
    pa_stream_set_read_callback(m_stream, &MonitorRecorder::readCallback, this);
    pa_buffer_attr attr{uint32_t(-1), uint32_t(-1), uint32_t(-1), uint32_t(-1),
                        uint32_t(pa_usec_to_bytes(2000, &spec))};
    pa_stream_connect_record(m_stream, source.c_str(), &attr, PA_STREAM_ADJUST_LATENCY);
}

MonitorRecorder::~MonitorRecorder()
{
    PulseContext::Lock lock(m_pulse);
    if (m_stream) {
        pa_stream_set_read_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }
}

void MonitorRecorder::readCallback(pa_stream* stream, size_t, void* self)
{
    auto* me = static_cast<MonitorRecorder*>(self);
    const void* data = nullptr;
    size_t bytes = 0;
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
        std::lock_guard<std::mutex> lock(me->m_mutex);
        const auto* samples = static_cast<const float*>(data);
        if (data)
            me->m_samples.insert(me->m_samples.end(), samples, samples + bytes / sizeof(float));
        else
            me->m_samples.insert(me->m_samples.end(), bytes / sizeof(float), 0.0f);
        me->m_gotData = true;
        pa_stream_drop(stream);
    }
}

bool MonitorRecorder::isRecording() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_gotData;
}

void MonitorRecorder::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_samples.clear();
}

std::vector<float> MonitorRecorder::samples() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_samples;
}

size_t MonitorRecorder::frames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_samples.size() / 2;
}

double rmsOf(const std::vector<float>& stereo, size_t from, size_t count, int channel)
{
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < from + count && 2 * i + 1 < stereo.size(); ++i, ++n)
        sum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

double frequencyOf(const std::vector<float>& stereo, size_t from, size_t count, int channel)
{
    size_t crossings = 0;
    size_t n = 0;
    for (size_t i = from + 1; i < from + count && 2 * i + 1 < stereo.size(); ++i, ++n) {
        if ((stereo[2 * (i - 1) + channel] < 0) != (stereo[2 * i + channel] < 0))
            ++crossings;
    }
    return n ? crossings / 2.0 * 48000.0 / double(n) : 0.0;
}

size_t firstSoundFrame(const std::vector<float>& stereo, float threshold)
{
    for (size_t i = 0; 2 * i < stereo.size(); ++i) {
        if (std::fabs(stereo[2 * i]) >= threshold)
            return i;
    }
    return stereo.size() / 2;
}
