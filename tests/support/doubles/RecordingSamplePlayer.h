#pragma once

#include "core/audio/SamplePlayer.h"

#include <mutex>

// Test double: records every call in order, plays nothing.
class RecordingSamplePlayer final : public SamplePlayer
{
public:
    struct Play
    {
        enum Kind { Sample, Mouse, Buffer, Preview } kind;
        std::string kitId;
        std::string fileName;
        PcmBufferPtr buffer;
        float rate;
        float pan;
        float volume;
    };
    struct MouseLoad
    {
        std::string directory;
        std::vector<std::string> files;
    };

    void playSample(const std::string& kitId, const std::string& fileName, float rate, float pan, float volume) override
    {
        std::lock_guard lock(m_mutex);
        m_plays.push_back({Play::Sample, kitId, fileName, nullptr, rate, pan, volume});
    }
    void playMouseSample(const std::string& fileName, float rate, float pan, float volume) override
    {
        std::lock_guard lock(m_mutex);
        m_plays.push_back({Play::Mouse, {}, fileName, nullptr, rate, pan, volume});
    }
    void playBuffer(PcmBufferPtr buffer, float rate, float pan, float volume) override
    {
        std::lock_guard lock(m_mutex);
        m_plays.push_back({Play::Buffer, {}, {}, std::move(buffer), rate, pan, volume});
    }
    void playPreview(PcmBufferPtr buffer, float rate) override
    {
        std::lock_guard lock(m_mutex);
        m_plays.push_back({Play::Preview, {}, {}, std::move(buffer), rate, 0.0f, 1.0f});
    }
    void loadSampleSets(const std::vector<SampleSet>& sets) override
    {
        std::lock_guard lock(m_mutex);
        m_sampleLoads.push_back(sets);
    }
    void loadMouseSamples(const std::string& directory, const std::vector<std::string>& files) override
    {
        std::lock_guard lock(m_mutex);
        m_mouseLoads.push_back({directory, files});
    }

    std::vector<Play> plays() const
    {
        std::lock_guard lock(m_mutex);
        return m_plays;
    }
    std::vector<std::vector<SampleSet>> sampleLoads() const
    {
        std::lock_guard lock(m_mutex);
        return m_sampleLoads;
    }
    std::vector<MouseLoad> mouseLoads() const
    {
        std::lock_guard lock(m_mutex);
        return m_mouseLoads;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_plays.clear();
        m_sampleLoads.clear();
        m_mouseLoads.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Play> m_plays;
    std::vector<std::vector<SampleSet>> m_sampleLoads;
    std::vector<MouseLoad> m_mouseLoads;
};
