#include "core/audio/PulseAudioDeviceManager.h"

#include <algorithm>
#include <cctype>

namespace {

using Clock = std::chrono::steady_clock;

// One deadline for every round trip a question needs.
class Deadline
{
public:
    Deadline() : m_end(Clock::now() + PulseContext::kRoundTripTimeout) {}
    std::chrono::milliseconds left() const
    {
        return std::max(std::chrono::milliseconds(0),
                        std::chrono::duration_cast<std::chrono::milliseconds>(m_end - Clock::now()));
    }

private:
    Clock::time_point m_end;
};

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string property(const PulseAudioDeviceManager::SinkTraits& sink, const std::string& key)
{
    const auto it = sink.properties.find(key);
    return it == sink.properties.end() ? std::string() : lower(it->second);
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

std::optional<std::string> defaultName(PulseContext& pulse, AudioDeviceManager::Default which, const Deadline& deadline)
{
    struct Result
    {
        AudioDeviceManager::Default which;
        std::optional<std::string> name;
    } result{which, std::nullopt};
    auto callback = [](pa_context*, const pa_server_info* info, void* userdata) {
        auto* r = static_cast<Result*>(userdata);
        const char* name = !info                                             ? nullptr
                           : r->which == AudioDeviceManager::Default::Output ? info->default_sink_name
                                                                             : info->default_source_name;
        if (name && *name)
            r->name = name;
    };
    if (!pulse.finish(pa_context_get_server_info(pulse.context(), callback, &result), deadline.left()))
        return std::nullopt;
    return result.name;
}

} // namespace

PulseAudioDeviceManager::PulseAudioDeviceManager(std::shared_ptr<PulseContext> pulse,
                                                 std::shared_ptr<CameraProbe> camera)
    : m_pulse(std::move(pulse)), m_camera(std::move(camera))
{}

std::vector<AudioDeviceManager::Device> PulseAudioDeviceManager::outputDevices() const
{
    PulseContext::Lock lock(*m_pulse);
    if (!m_pulse->awaitReadyLocked())
        return {};
    std::vector<Device> devices;
    auto callback = [](pa_context*, const pa_sink_info* info, int eol, void* userdata) {
        if (eol > 0 || !info || !info->name || !*info->name || !info->description || !*info->description)
            return;
        static_cast<std::vector<Device>*>(userdata)->push_back({info->index, info->name, info->description});
    };
    if (!m_pulse->finish(pa_context_get_sink_info_list(m_pulse->context(), callback, &devices)))
        return {};
    return devices;
}

std::optional<uint32_t> PulseAudioDeviceManager::defaultDeviceID(Default which) const
{
    PulseContext::Lock lock(*m_pulse);
    if (!m_pulse->awaitReadyLocked())
        return std::nullopt;
    const Deadline deadline;
    const auto name = defaultName(*m_pulse, which, deadline);
    if (!name)
        return std::nullopt;
    std::optional<uint32_t> id;
    pa_operation* op = nullptr;
    if (which == Default::Output) {
        auto callback = [](pa_context*, const pa_sink_info* info, int eol, void* userdata) {
            if (eol <= 0 && info && info->index != PA_INVALID_INDEX)
                *static_cast<std::optional<uint32_t>*>(userdata) = info->index;
        };
        op = pa_context_get_sink_info_by_name(m_pulse->context(), name->c_str(), callback, &id);
    } else {
        auto callback = [](pa_context*, const pa_source_info* info, int eol, void* userdata) {
            if (eol <= 0 && info && info->index != PA_INVALID_INDEX)
                *static_cast<std::optional<uint32_t>*>(userdata) = info->index;
        };
        op = pa_context_get_source_info_by_name(m_pulse->context(), name->c_str(), callback, &id);
    }
    if (!m_pulse->finish(op, deadline.left()))
        return std::nullopt;
    return id;
}

std::optional<uint32_t> PulseAudioDeviceManager::deviceID(const std::string& uid) const
{
    for (const Device& device : outputDevices()) {
        if (device.uid == uid)
            return device.id;
    }
    return std::nullopt;
}

std::optional<PulseAudioDeviceManager::SinkTraits> PulseAudioDeviceManager::defaultSink() const
{
    PulseContext::Lock lock(*m_pulse);
    if (!m_pulse->awaitReadyLocked())
        return std::nullopt;
    const Deadline deadline;
    const auto name = defaultName(*m_pulse, Default::Output, deadline);
    if (!name)
        return std::nullopt;
    std::optional<SinkTraits> traits;
    auto callback = [](pa_context*, const pa_sink_info* info, int eol, void* userdata) {
        if (eol > 0 || !info)
            return;
        SinkTraits sink;
        sink.name = info->name ? info->name : "";
        if (info->active_port && info->active_port->name)
            sink.activePort = info->active_port->name;
        void* state = nullptr;
        while (const char* key = pa_proplist_iterate(info->proplist, &state)) {
            if (const char* value = pa_proplist_gets(info->proplist, key))
                sink.properties[key] = value;
        }
        *static_cast<std::optional<SinkTraits>*>(userdata) = std::move(sink);
    };
    if (!m_pulse->finish(pa_context_get_sink_info_by_name(m_pulse->context(), name->c_str(), callback, &traits),
                         deadline.left()))
        return std::nullopt;
    return traits;
}

bool PulseAudioDeviceManager::isBluetooth(const SinkTraits& sink)
{
    return property(sink, "device.bus") == "bluetooth" || startsWith(property(sink, "device.api"), "bluez") ||
           startsWith(lower(sink.name), "bluez_");
}

bool PulseAudioDeviceManager::isBuiltIn(const SinkTraits& sink)
{
    if (isBluetooth(sink) || property(sink, "device.api") != "alsa")
        return false;
    const std::string bus = property(sink, "device.bus");
    if (bus != "pci" && bus != "platform" && property(sink, "device.form_factor") != "internal")
        return false;
    const std::string digital = lower(sink.activePort) + " " + property(sink, "device.profile.name") + " " +
                                lower(sink.name) + " " + property(sink, "alsa.name");
    for (const char* word : {"hdmi", "displayport", "iec958", "spdif"}) {
        if (digital.find(word) != std::string::npos)
            return false;
    }
    return true;
}

bool PulseAudioDeviceManager::defaultOutputIsBuiltIn() const
{
    const auto sink = defaultSink();
    return sink && isBuiltIn(*sink);
}

bool PulseAudioDeviceManager::defaultOutputIsBluetooth() const
{
    const auto sink = defaultSink();
    return sink && isBluetooth(*sink);
}

bool PulseAudioDeviceManager::isMicrophoneInUse() const
{
    PulseContext::Lock lock(*m_pulse);
    if (!m_pulse->awaitReadyLocked())
        return false;
    const Deadline deadline;
    const auto name = defaultName(*m_pulse, Default::Input, deadline);
    if (!name)
        return false;
    bool running = false;
    auto callback = [](pa_context*, const pa_source_info* info, int eol, void* userdata) {
        if (eol <= 0 && info)
            *static_cast<bool*>(userdata) = info->state == PA_SOURCE_RUNNING;
    };
    if (!m_pulse->finish(pa_context_get_source_info_by_name(m_pulse->context(), name->c_str(), callback, &running),
                         deadline.left()))
        return false;
    return running;
}

bool PulseAudioDeviceManager::isCameraInUse() const
{
    return m_camera && m_camera->isCameraInUse();
}
