#pragma once

#include "core/model/KitTunings.h"
#include "core/model/MixLibrary.h"
#include "core/model/Preferences.h"
#include "core/model/TypingStats.h"

class MainQueue;
class UserDefaults;

// The owner of the settings file's four parts: the user's settings, the lifetime typing
// statistics, the kit tunings and the sound mixes. Creating it loads them, in that order.
class SettingsStore
{
public:
    SettingsStore(UserDefaults& defaults, MainQueue& mainQueue);
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    Preferences& preferences() { return m_preferences; }
    const Preferences& preferences() const { return m_preferences; }
    TypingStats& typingStats() { return m_typingStats; }
    const TypingStats& typingStats() const { return m_typingStats; }
    KitTunings& kitTunings() { return m_kitTunings; }
    const KitTunings& kitTunings() const { return m_kitTunings; }
    MixLibrary& mixLibrary() { return m_mixLibrary; }
    const MixLibrary& mixLibrary() const { return m_mixLibrary; }

private:
    Preferences m_preferences;
    TypingStats m_typingStats;
    KitTunings m_kitTunings;
    MixLibrary m_mixLibrary;
};
