#pragma once

#include "core/engine/SleepProbes.h"

// Test double: answers what the test set and counts the questions asked.
class ScriptedSleepProbes final : public SleepProbes
{
public:
    bool isMicrophoneInUse() override { return ++microphoneCalls, microphone; }
    bool isCameraInUse() override { return ++cameraCalls, camera; }
    bool defaultOutputIsBluetooth() override { return ++bluetoothCalls, bluetooth; }
    bool defaultOutputIsBuiltIn() override { return ++builtInCalls, builtIn; }

    int calls() const { return microphoneCalls + cameraCalls + bluetoothCalls + builtInCalls; }

    bool microphone = false;
    bool camera = false;
    bool bluetooth = false;
    bool builtIn = false;
    int microphoneCalls = 0;
    int cameraCalls = 0;
    int bluetoothCalls = 0;
    int builtInCalls = 0;
};
