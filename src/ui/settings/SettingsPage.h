#pragma once

#include "platform/EnumTable.h"

#include <array>
#include <optional>
#include <string_view>

// The six pages of the settings window: the one vocabulary by which the rest of the
// application asks for a page. Pure and usable on any thread; header-only so the shell's
// panel can name a page without linking the settings window.
enum class SettingsPage {
    sounds,
    mix,
    create,
    behaviour,
    look,
    about,
};

namespace SettingsPages {

struct Row
{
    SettingsPage value;
    std::string_view raw;
    std::string_view title;
    std::string_view symbol;
    std::string_view group;
    int tintIndex;
    std::string_view subtitle;
};

inline constexpr std::array<Row, 6> kRows{{
    {SettingsPage::sounds, "sounds", "Sound", "speaker.wave.2", "Sound", 0, "Pick a switch and tune it."},
    {SettingsPage::mix, "mix", "Mix", "slider.horizontal.3", "Sound", 2, "Give any part of the board its own sound."},
    {SettingsPage::create, "create", "Create", "waveform", "Sound", 1, "Design a switch of your own."},
    {SettingsPage::behaviour, "behaviour", "Behaviour", "gearshape", "App", 3,
     "How Sonvyl lives on your computer, and when it keeps quiet."},
    {SettingsPage::look, "look", "Look", "paintpalette", "App", 5, "Theme, and the on-screen keys."},
    {SettingsPage::about, "about", "About", "info.circle", "App", 4, ""},
}};
static_assert(EnumTable::inDeclarationOrder(kRows));

inline constexpr const Row& row(SettingsPage page)
{
    return kRows[static_cast<size_t>(page)];
}

// Exact and case-sensitive: "sound" (the stored default) and "Mix" name no page.
inline constexpr std::optional<SettingsPage> fromRawValue(std::string_view text)
{
    return EnumTable::fromRaw(kRows, text);
}

inline constexpr std::string_view rawValue(SettingsPage page)
{
    return row(page).raw;
}

} // namespace SettingsPages
