#pragma once

#include "core/model/SettingsStore.h"

#include <QObject>

class AudioPlayer;
class KitSelection;
class SoundEngine;
class SoundpackStore;
class TypingMonitor;

// The long-lived services the settings window hands to its pages, so that a page never reaches
// for the delegate. Built once, when the settings window is first made, after launch (the
// engine exists by then); every reference outlives it.
class StudioContext final : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("core/model/SettingsStore.h")
    Q_MOC_INCLUDE("core/engine/TypingMonitor.h")
    Q_PROPERTY(Preferences* settings READ preferences CONSTANT)
    Q_PROPERTY(TypingMonitor* typing READ typingObject CONSTANT)

public:
    StudioContext(SettingsStore& settings, SoundpackStore& packStore, SoundEngine& soundEngine,
                  KitSelection& kitSelection, AudioPlayer& audioPlayer, TypingMonitor& typing,
                  QObject* parent = nullptr)
        : QObject(parent), m_settings(settings), m_packStore(packStore), m_soundEngine(soundEngine),
          m_kitSelection(kitSelection), m_audioPlayer(audioPlayer), m_typing(typing)
    {}

    SettingsStore& settings() const { return m_settings; }
    SoundpackStore& packStore() const { return m_packStore; }
    SoundEngine& soundEngine() const { return m_soundEngine; }
    KitSelection& kitSelection() const { return m_kitSelection; }
    AudioPlayer& audioPlayer() const { return m_audioPlayer; }
    TypingMonitor& typing() const { return m_typing; }

private:
    SettingsStore* settingsObject() const { return &m_settings; }
    Preferences* preferences() const { return &m_settings.preferences(); }
    TypingMonitor* typingObject() const { return &m_typing; }

    SettingsStore& m_settings;
    SoundpackStore& m_packStore;
    SoundEngine& m_soundEngine;
    KitSelection& m_kitSelection;
    AudioPlayer& m_audioPlayer;
    TypingMonitor& m_typing;
};
