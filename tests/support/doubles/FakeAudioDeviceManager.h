#pragma once

#include "core/audio/AudioDeviceManager.h"

#include <atomic>
#include <mutex>

// Scripted answers for tests; every field may be changed while other threads ask.
class FakeAudioDeviceManager final : public AudioDeviceManager
{
public:
    void setDevices(std::vector<Device> devices, std::optional<uint32_t> defaultOutput = std::nullopt,
                    std::optional<uint32_t> defaultInput = std::nullopt)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_devices = std::move(devices);
        m_defaultOutput = defaultOutput;
        m_defaultInput = defaultInput;
    }

    std::vector<Device> outputDevices() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_devices;
    }
    std::optional<uint32_t> defaultDeviceID(Default which) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return which == Default::Output ? m_defaultOutput : m_defaultInput;
    }
    std::optional<uint32_t> deviceID(const std::string& uid) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Device& device : m_devices) {
            if (device.uid == uid)
                return device.id;
        }
        return std::nullopt;
    }

    bool defaultOutputIsBuiltIn() const override { return builtIn.load(); }
    bool defaultOutputIsBluetooth() const override { return bluetooth.load(); }
    bool isMicrophoneInUse() const override { return microphone.load(); }
    bool isCameraInUse() const override { return camera.load(); }

    std::atomic<bool> builtIn{false};
    std::atomic<bool> bluetooth{false};
    std::atomic<bool> microphone{false};
    std::atomic<bool> camera{false};

private:
    mutable std::mutex m_mutex;
    std::vector<Device> m_devices;
    std::optional<uint32_t> m_defaultOutput;
    std::optional<uint32_t> m_defaultInput;
};
