#include "core/model/SettingsStore.h"

SettingsStore::SettingsStore(UserDefaults& defaults, MainQueue& mainQueue)
    : m_preferences(defaults), m_typingStats(defaults, m_preferences, mainQueue), m_kitTunings(defaults),
      m_mixLibrary(defaults)
{}

SettingsStore::~SettingsStore() = default;
