#include "core/model/MouseSoundOption.h"

namespace {
constexpr std::string_view kMatchKeyboard = "match-keyboard";
constexpr std::string_view kSynthPrefix = "synth-";
} // namespace

std::string MouseSoundOption::id() const
{
    switch (m_kind) {
    case Kind::synth:
        return std::string(kSynthPrefix) + std::string(rawValue(m_profile));
    case Kind::kit:
        return m_kitId;
    case Kind::matchKeyboard:
        return std::string(kMatchKeyboard);
    }
    return m_kitId;
}

MouseSoundOption MouseSoundOption::parse(std::string_view id)
{
    if (id == kMatchKeyboard)
        return matchKeyboard();
    if (id.starts_with(kSynthPrefix)) {
        if (auto profile = fromRawValue<MouseProfile>(id.substr(kSynthPrefix.size())))
            return synth(*profile);
    }
    return kit(std::string(id));
}

std::array<MouseSoundOption, 4> MouseSoundOption::synthOptions()
{
    return {synth(MouseProfile::soft), synth(MouseProfile::crisp), synth(MouseProfile::deep),
            synth(MouseProfile::tick)};
}
