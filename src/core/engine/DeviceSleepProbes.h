#pragma once

#include "core/engine/SleepProbes.h"

class AudioDeviceManager;

// The sleep check's questions answered by the machine's audio and camera hardware.
class DeviceSleepProbes final : public SleepProbes
{
public:
    explicit DeviceSleepProbes(const AudioDeviceManager& devices) : m_devices(devices) {}

    bool isMicrophoneInUse() override;
    bool isCameraInUse() override;
    bool defaultOutputIsBluetooth() override;
    bool defaultOutputIsBuiltIn() override;

private:
    const AudioDeviceManager& m_devices;
};
