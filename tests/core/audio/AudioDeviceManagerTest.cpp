#include "MonitorRecorder.h"
#include "PrivatePulseServer.h"
#include "core/audio/PulseAudioDeviceManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;
using Device = AudioDeviceManager::Device;

class AudioDeviceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivatePulseServer::available())
            GTEST_SKIP() << "pulseaudio is not installed";
        ASSERT_TRUE(server.isUp());
        manager.emplace(std::make_shared<PulseContext>(server.server()));
    }

    PrivatePulseServer server{{{"sv_a", "Alpha"}, {"sv_b", "Beta"}}};
    std::optional<PulseAudioDeviceManager> manager;
};

TEST_F(AudioDeviceManagerTest, ListsOutputsInServerOrderAndFindsDefaultAndIds)
{
    const auto devices = manager->outputDevices();
    ASSERT_EQ(devices.size(), 2u);
    // The first sink has index 0, which is a valid id.
    EXPECT_EQ(devices[0], (Device{0, "sv_a", "Alpha"}));
    EXPECT_EQ(devices[1].uid, "sv_b");
    EXPECT_EQ(devices[1].name, "Beta");

    EXPECT_EQ(manager->defaultDeviceID(AudioDeviceManager::Default::Output), std::optional<uint32_t>(0));
    EXPECT_TRUE(manager->defaultDeviceID(AudioDeviceManager::Default::Input).has_value());
    EXPECT_EQ(manager->deviceID("sv_b"), std::optional<uint32_t>(devices[1].id));
    EXPECT_EQ(manager->deviceID("sv_a"), std::optional<uint32_t>(0));
    EXPECT_EQ(manager->deviceID("SV_B"), std::nullopt);
    EXPECT_EQ(manager->deviceID(""), std::nullopt);

    // Null sinks are neither built in nor Bluetooth.
    EXPECT_FALSE(manager->defaultOutputIsBuiltIn());
    EXPECT_FALSE(manager->defaultOutputIsBluetooth());
}

TEST_F(AudioDeviceManagerTest, MicrophoneProbeFollowsARecordingOfTheDefaultInput)
{
    EXPECT_FALSE(manager->isMicrophoneInUse());
    {
        MonitorRecorder recorder(server.server(), "sv_a.monitor");
        EXPECT_TRUE(eventually([&] { return manager->isMicrophoneInUse(); }));
    }
    EXPECT_TRUE(eventually([&] { return !manager->isMicrophoneInUse(); }));
    // A recording of another source is not the default input in use.
    MonitorRecorder other(server.server(), "sv_b.monitor");
    ASSERT_TRUE(eventually([&] { return other.isRecording(); }));
    EXPECT_FALSE(manager->isMicrophoneInUse());
}

TEST_F(AudioDeviceManagerTest, EveryAnswerIsNoWhenTheServerIsGone)
{
    ASSERT_EQ(manager->outputDevices().size(), 2u);
    server.kill();
    EXPECT_TRUE(eventually([&] { return manager->outputDevices().empty(); }));
    EXPECT_EQ(manager->defaultDeviceID(AudioDeviceManager::Default::Output), std::nullopt);
    EXPECT_EQ(manager->defaultDeviceID(AudioDeviceManager::Default::Input), std::nullopt);
    EXPECT_EQ(manager->deviceID("sv_a"), std::nullopt);
    EXPECT_FALSE(manager->isMicrophoneInUse());
    EXPECT_FALSE(manager->defaultOutputIsBuiltIn());

    // A manager whose server never existed does the same.
    PulseAudioDeviceManager nowhere(std::make_shared<PulseContext>("unix:/nonexistent/sonvyl/native"));
    EXPECT_TRUE(nowhere.outputDevices().empty());
    EXPECT_EQ(nowhere.defaultDeviceID(AudioDeviceManager::Default::Output), std::nullopt);
    EXPECT_FALSE(nowhere.isMicrophoneInUse());

    // And answers again once the server is back.
    ASSERT_TRUE(server.start());
    EXPECT_TRUE(eventually([&] { return manager->outputDevices().size() == 2; }));
}

TEST(SinkClassificationTest, TellsBuiltInAndBluetoothFromTheSinkProperties)
{
    using Traits = PulseAudioDeviceManager::SinkTraits;
    struct Case
    {
        const char* what;
        Traits sink;
        bool builtIn;
        bool bluetooth;
    };
    const Case cases[] = {
        {"laptop speakers",
         {"alsa_output.pci-0000_00_1f.3.analog-stereo",
          "analog-output-speaker",
          {{"device.api", "alsa"}, {"device.bus", "pci"}, {"device.profile.name", "analog-stereo"}}},
         true,
         false},
        {"SoC codec",
         {"alsa_output.platform-sound.HiFi__hw_sofrt5682__sink",
          "[Out] Speaker",
          {{"device.api", "alsa"}, {"device.bus", "platform"}}},
         true,
         false},
        {"internal form factor on another bus",
         {"alsa_output.x", "", {{"device.api", "alsa"}, {"device.form_factor", "internal"}}},
         true,
         false},
        {"HDMI port of the built-in card",
         {"alsa_output.pci-0000_00_1f.3.hdmi-stereo",
          "hdmi-output-0",
          {{"device.api", "alsa"}, {"device.bus", "pci"}, {"device.profile.name", "hdmi-stereo"}}},
         false,
         false},
        {"DisplayPort on PipeWire",
         {"alsa_output.pci-0000_00_1f.3.pro-output-3",
          "[Out] HDMI3",
          {{"device.api", "alsa"}, {"device.bus", "pci"}, {"alsa.name", "DisplayPort 3"}}},
         false,
         false},
        {"S/PDIF",
         {"alsa_output.pci-0000_00_1b.0.iec958-stereo",
          "iec958-stereo-output",
          {{"device.api", "alsa"}, {"device.bus", "pci"}}},
         false,
         false},
        {"USB headset",
         {"alsa_output.usb-Logitech_Headset-00.analog-stereo",
          "analog-output",
          {{"device.api", "alsa"}, {"device.bus", "usb"}}},
         false,
         false},
        {"Bluetooth on PulseAudio",
         {"bluez_sink.00_11_22_33_44_55.a2dp_sink",
          "headset-output",
          {{"device.api", "bluez"}, {"device.bus", "bluetooth"}}},
         false,
         true},
        {"Bluetooth on PipeWire", {"bluez_output.00_11_22_33_44_55.1", "", {{"device.api", "bluez5"}}}, false, true},
        {"Bluetooth by name only", {"bluez_output.00_11_22_33_44_55.a2dp-sink", "", {}}, false, true},
        {"null sink", {"sv_a", "", {{"device.class", "abstract"}}}, false, false},
        {"network sink", {"tunnel.host.sink", "", {{"device.api", "native"}}}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PulseAudioDeviceManager::isBuiltIn(c.sink), c.builtIn) << c.what;
        EXPECT_EQ(PulseAudioDeviceManager::isBluetooth(c.sink), c.bluetooth) << c.what;
    }
}

} // namespace
