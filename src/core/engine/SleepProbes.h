#pragma once

// The device questions the sleep check asks. Each answers false when the hardware cannot be read,
// so a failing probe never puts the sound to sleep. Called on one thread at a time: the sleep
// monitor's worker in the program, the main thread where no worker is given.
class SleepProbes
{
public:
    virtual ~SleepProbes() = default;
    virtual bool isMicrophoneInUse() = 0;
    virtual bool isCameraInUse() = 0;
    virtual bool defaultOutputIsBluetooth() = 0;
    virtual bool defaultOutputIsBuiltIn() = 0;
};
