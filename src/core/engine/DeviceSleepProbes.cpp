#include "core/engine/DeviceSleepProbes.h"

#include "core/audio/AudioDeviceManager.h"

bool DeviceSleepProbes::isMicrophoneInUse()
{
    return m_devices.isMicrophoneInUse();
}

bool DeviceSleepProbes::isCameraInUse()
{
    return m_devices.isCameraInUse();
}

bool DeviceSleepProbes::defaultOutputIsBluetooth()
{
    return m_devices.defaultOutputIsBluetooth();
}

bool DeviceSleepProbes::defaultOutputIsBuiltIn()
{
    return m_devices.defaultOutputIsBuiltIn();
}
