#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The few questions the rest of the program asks about the machine's audio and camera hardware.
// Every answer is read fresh when asked, from any thread; a failure is "no", none or empty.
// `PulseAudioDeviceManager` is the real one, `FakeAudioDeviceManager` the test double.
class AudioDeviceManager
{
public:
    // One output device. On Linux: id = sink index (0 is a valid id), uid = sink name (what the
    // settings keep), name = sink description.
    struct Device
    {
        uint32_t id = 0;
        std::string uid;
        std::string name;

        friend bool operator==(const Device&, const Device&) = default;
    };

    enum class Default { Output, Input };

    virtual ~AudioDeviceManager() = default;

    // In the server's order; devices without a name or description are left out.
    virtual std::vector<Device> outputDevices() const = 0;
    virtual std::optional<uint32_t> defaultDeviceID(Default which) const = 0;
    virtual std::optional<uint32_t> deviceID(const std::string& uid) const = 0;

    virtual bool defaultOutputIsBuiltIn() const = 0;
    virtual bool defaultOutputIsBluetooth() const = 0;
    virtual bool isMicrophoneInUse() const = 0;
    virtual bool isCameraInUse() const = 0;
};
