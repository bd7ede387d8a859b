#pragma once

// The device questions the sleep check asks. Each answers false when the hardware cannot be read,
// so a failing probe never puts the sound to sleep. Called on the main thread.
class SleepProbes
{
public:
    virtual ~SleepProbes() = default;
    virtual bool isMicrophoneInUse() = 0;
    virtual bool isCameraInUse() = 0;
    virtual bool defaultOutputIsBluetooth() = 0;
    virtual bool defaultOutputIsBuiltIn() = 0;
};
