#pragma once

#include "core/audio/AudioDeviceManager.h"
#include "core/audio/CameraProbe.h"
#include "core/audio/PulseContext.h"

#include <map>
#include <memory>

// Device answers from the sound server's introspection on the shared connection: one or two
// round trips per question, each bounded, so a hung server means "no" rather than a hang.
// Transport types do not exist there; the sink's properties stand in (see isBuiltIn and
// isBluetooth). Must not be called from the sound server loop thread.
class PulseAudioDeviceManager final : public AudioDeviceManager
{
public:
    explicit PulseAudioDeviceManager(std::shared_ptr<PulseContext> pulse = PulseContext::shared(),
                                     std::shared_ptr<CameraProbe> camera = std::make_shared<CameraProbe>());

    std::vector<Device> outputDevices() const override;
    std::optional<uint32_t> defaultDeviceID(Default which) const override;
    std::optional<uint32_t> deviceID(const std::string& uid) const override;
    bool defaultOutputIsBuiltIn() const override;
    bool defaultOutputIsBluetooth() const override;
    bool isMicrophoneInUse() const override;
    bool isCameraInUse() const override;

    // What a sink tells about its hardware: its name, its properties, its active port.
    struct SinkTraits
    {
        std::string name;
        std::string activePort;
        std::map<std::string, std::string> properties;
    };
    // Bluetooth: device.bus "bluetooth", a bluez device.api, or a bluez_ sink name.
    static bool isBluetooth(const SinkTraits& sink);
    // Built in: an ALSA card on the pci or platform bus (or an internal form factor) whose
    // port, profile or name is not HDMI, DisplayPort or S/PDIF.
    static bool isBuiltIn(const SinkTraits& sink);

private:
    std::optional<SinkTraits> defaultSink() const;

    std::shared_ptr<PulseContext> m_pulse;
    std::shared_ptr<CameraProbe> m_camera;
};
