#pragma once

#include "core/model/MouseProfile.h"

#include <array>
#include <string>
#include <string_view>

// The mouse sound the setting "mouseSoundId" names: a synthesised click, a recorded mouse kit,
// or the current keyboard kit.
class MouseSoundOption
{
public:
    enum class Kind { synth, kit, matchKeyboard };

    static MouseSoundOption synth(MouseProfile profile) { return MouseSoundOption(Kind::synth, profile, {}); }
    static MouseSoundOption kit(std::string kitId) { return MouseSoundOption(Kind::kit, {}, std::move(kitId)); }
    static MouseSoundOption matchKeyboard() { return MouseSoundOption(Kind::matchKeyboard, {}, {}); }

    Kind kind() const { return m_kind; }
    // Meaningful for `synth` only.
    MouseProfile profile() const { return m_profile; }
    // Meaningful for `kit` only.
    const std::string& kitId() const { return m_kitId; }

    // "synth-<profile>", the kit id itself, or "match-keyboard".
    std::string id() const;
    // Never fails: anything that is neither "match-keyboard" nor "synth-<profile>" is a kit id.
    static MouseSoundOption parse(std::string_view id);
    // soft, crisp, deep, tick.
    static std::array<MouseSoundOption, 4> synthOptions();

    friend bool operator==(const MouseSoundOption&, const MouseSoundOption&) = default;

private:
    MouseSoundOption(Kind kind, MouseProfile profile, std::string kitId)
        : m_kind(kind), m_profile(profile), m_kitId(std::move(kitId))
    {}

    // Payloads of the other cases stay at their defaults so that equality compares like cases only.
    Kind m_kind;
    MouseProfile m_profile;
    std::string m_kitId;
};
