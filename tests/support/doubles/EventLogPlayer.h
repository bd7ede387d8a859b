#pragma once

#include "core/audio/SamplePlayer.h"

#include <mutex>
#include <string>
#include <vector>

// One log of what reached the player, loads and plays together, so a test sees their order.
class EventLogPlayer final : public SamplePlayer
{
public:
    void playSample(const std::string& kitId, const std::string& fileName, float, float, float) override
    {
        add("play " + kitId + "/" + fileName);
    }
    void playMouseSample(const std::string& fileName, float, float, float) override { add("mouse " + fileName); }
    void playBuffer(PcmBufferPtr, float, float, float) override { add("buffer"); }
    void playPreview(PcmBufferPtr, float) override { add("preview"); }
    void loadSampleSets(const std::vector<SampleSet>& sets) override
    {
        std::string line = "load";
        for (const SampleSet& set : sets)
            line += " " + set.id;
        add(line);
    }
    void loadMouseSamples(const std::string&, const std::vector<std::string>&) override { add("load mouse"); }

    std::vector<std::string> events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    std::vector<std::string> plays() const
    {
        std::vector<std::string> out;
        for (const std::string& e : events()) {
            if (e.rfind("play ", 0) == 0)
                out.push_back(e.substr(5));
        }
        return out;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_events.clear();
    }

private:
    void add(std::string line)
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(line));
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};
