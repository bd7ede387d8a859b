#pragma once

#include "platform/Snapshot.h"

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <optional>
#include <string>

class UserDefaults;

// The user's 34 settings. Each is written the moment it is set, under a key equal to its
// property name, and announced by its own signal and then by `changed`; loading writes nothing
// and never emits `changed`. A new setting is its entry in Preference, its row in the table in
// Preferences.cpp and its property.
//
// Threads: setters run on the main thread; getters may be called from any thread, as every
// value is published whole.
class Preferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showMenuBarIcon READ showMenuBarIcon WRITE setShowMenuBarIcon NOTIFY showMenuBarIconChanged)
    Q_PROPERTY(bool menuIconDimDisabled READ menuIconDimDisabled WRITE setMenuIconDimDisabled NOTIFY
                   menuIconDimDisabledChanged)
    Q_PROPERTY(bool switchPreviewDisabled READ switchPreviewDisabled WRITE setSwitchPreviewDisabled NOTIFY
                   switchPreviewDisabledChanged)
    Q_PROPERTY(bool clickTogglesSound READ clickTogglesSound WRITE setClickTogglesSound NOTIFY clickTogglesSoundChanged)
    Q_PROPERTY(QString lastSettingsPage READ lastSettingsPage WRITE setLastSettingsPage NOTIFY lastSettingsPageChanged)
    Q_PROPERTY(bool hasSeenWelcome READ hasSeenWelcome WRITE setHasSeenWelcome NOTIFY hasSeenWelcomeChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(float volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(QString outputDeviceUID READ outputDeviceUID WRITE setOutputDeviceUID NOTIFY outputDeviceUIDChanged)
    Q_PROPERTY(QString selectedPackId READ selectedPackId WRITE setSelectedPackId NOTIFY selectedPackIdChanged)
    Q_PROPERTY(bool stereoPanning READ stereoPanning WRITE setStereoPanning NOTIFY stereoPanningChanged)
    Q_PROPERTY(bool spatialAudio READ spatialAudio WRITE setSpatialAudio NOTIFY spatialAudioChanged)
    Q_PROPERTY(bool pitchVariation READ pitchVariation WRITE setPitchVariation NOTIFY pitchVariationChanged)
    Q_PROPERTY(bool ignoreRapidKeys READ ignoreRapidKeys WRITE setIgnoreRapidKeys NOTIFY ignoreRapidKeysChanged)
    Q_PROPERTY(bool modifierSoundsEnabled READ modifierSoundsEnabled WRITE setModifierSoundsEnabled NOTIFY
                   modifierSoundsEnabledChanged)
    Q_PROPERTY(
        bool keyUpSoundsEnabled READ keyUpSoundsEnabled WRITE setKeyUpSoundsEnabled NOTIFY keyUpSoundsEnabledChanged)
    Q_PROPERTY(float tonePitch READ tonePitch WRITE setTonePitch NOTIFY tonePitchChanged)
    Q_PROPERTY(float toneBrightness READ toneBrightness WRITE setToneBrightness NOTIFY toneBrightnessChanged)
    Q_PROPERTY(float effectsVolume READ effectsVolume WRITE setEffectsVolume NOTIFY effectsVolumeChanged)
    Q_PROPERTY(bool mouseClickSounds READ mouseClickSounds WRITE setMouseClickSounds NOTIFY mouseClickSoundsChanged)
    Q_PROPERTY(QString mouseSoundId READ mouseSoundId WRITE setMouseSoundId NOTIFY mouseSoundIdChanged)
    Q_PROPERTY(bool dingOnReturn READ dingOnReturn WRITE setDingOnReturn NOTIFY dingOnReturnChanged)
    Q_PROPERTY(bool sleepEnabled READ sleepEnabled WRITE setSleepEnabled NOTIFY sleepEnabledChanged)
    Q_PROPERTY(float sleepVolume READ sleepVolume WRITE setSleepVolume NOTIFY sleepVolumeChanged)
    Q_PROPERTY(bool sleepTriggerMicrophone READ sleepTriggerMicrophone WRITE setSleepTriggerMicrophone NOTIFY
                   sleepTriggerMicrophoneChanged)
    Q_PROPERTY(
        bool sleepTriggerCamera READ sleepTriggerCamera WRITE setSleepTriggerCamera NOTIFY sleepTriggerCameraChanged)
    Q_PROPERTY(bool sleepTriggerHeadphones READ sleepTriggerHeadphones WRITE setSleepTriggerHeadphones NOTIFY
                   sleepTriggerHeadphonesChanged)
    Q_PROPERTY(bool sleepTriggerSpeakers READ sleepTriggerSpeakers WRITE setSleepTriggerSpeakers NOTIFY
                   sleepTriggerSpeakersChanged)
    Q_PROPERTY(bool visualizerEnabled READ visualizerEnabled WRITE setVisualizerEnabled NOTIFY visualizerEnabledChanged)
    Q_PROPERTY(bool visualizerShortcutsOnly READ visualizerShortcutsOnly WRITE setVisualizerShortcutsOnly NOTIFY
                   visualizerShortcutsOnlyChanged)
    Q_PROPERTY(QString visualizerSize READ visualizerSize WRITE setVisualizerSize NOTIFY visualizerSizeChanged)
    Q_PROPERTY(
        QString visualizerPosition READ visualizerPosition WRITE setVisualizerPosition NOTIFY visualizerPositionChanged)
    Q_PROPERTY(bool notificationsEnabled READ notificationsEnabled WRITE setNotificationsEnabled NOTIFY
                   notificationsEnabledChanged)
    Q_PROPERTY(bool statsEnabled READ statsEnabled WRITE setStatsEnabled NOTIFY statsEnabledChanged)

public:
    // Table order, which is the load order.
    enum Preference : int {
        kShowMenuBarIcon,
        kMenuIconDimDisabled,
        kSwitchPreviewDisabled,
        kClickTogglesSound,
        kLastSettingsPage,
        kHasSeenWelcome,
        kIsEnabled,
        kVolume,
        kOutputDeviceUID,
        kSelectedPackId,
        kStereoPanning,
        kSpatialAudio,
        kPitchVariation,
        kIgnoreRapidKeys,
        kModifierSoundsEnabled,
        kKeyUpSoundsEnabled,
        kTonePitch,
        kToneBrightness,
        kEffectsVolume,
        kMouseClickSounds,
        kMouseSoundId,
        kDingOnReturn,
        kSleepEnabled,
        kSleepVolume,
        kSleepTriggerMicrophone,
        kSleepTriggerCamera,
        kSleepTriggerHeadphones,
        kSleepTriggerSpeakers,
        kVisualizerEnabled,
        kVisualizerShortcutsOnly,
        kVisualizerSize,
        kVisualizerPosition,
        kNotificationsEnabled,
        kStatsEnabled,
        kPreferenceCount
    };

    Preferences(UserDefaults& defaults, QObject* parent = nullptr);
    ~Preferences() override;

    // Optional texts (outputDeviceUID, selectedPackId) read as a null QString when none;
    // setting a null or empty text means none and removes the key.
    static std::optional<std::string> optionalUtf8(const QString& text)
    {
        return text.isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString());
    }
    bool showMenuBarIcon() const { return flag(kShowMenuBarIcon); }
    void setShowMenuBarIcon(bool value) { setFlag(kShowMenuBarIcon, value); }
    bool menuIconDimDisabled() const { return flag(kMenuIconDimDisabled); }
    void setMenuIconDimDisabled(bool value) { setFlag(kMenuIconDimDisabled, value); }
    bool switchPreviewDisabled() const { return flag(kSwitchPreviewDisabled); }
    void setSwitchPreviewDisabled(bool value) { setFlag(kSwitchPreviewDisabled, value); }
    bool clickTogglesSound() const { return flag(kClickTogglesSound); }
    void setClickTogglesSound(bool value) { setFlag(kClickTogglesSound, value); }
    QString lastSettingsPage() const { return text(kLastSettingsPage); }
    void setLastSettingsPage(const QString& value) { setText(kLastSettingsPage, value); }
    bool hasSeenWelcome() const { return flag(kHasSeenWelcome); }
    void setHasSeenWelcome(bool value) { setFlag(kHasSeenWelcome, value); }
    bool isEnabled() const { return flag(kIsEnabled); }
    void setIsEnabled(bool value) { setFlag(kIsEnabled, value); }
    float volume() const { return number(kVolume); }
    // Clamped to 0 ... 1: every road from the views writes through here.
    void setVolume(float value);
    QString outputDeviceUID() const { return text(kOutputDeviceUID); }
    void setOutputDeviceUID(const QString& value) { setText(kOutputDeviceUID, value); }
    QString selectedPackId() const { return text(kSelectedPackId); }
    void setSelectedPackId(const QString& value) { setText(kSelectedPackId, value); }
    bool stereoPanning() const { return flag(kStereoPanning); }
    void setStereoPanning(bool value) { setFlag(kStereoPanning, value); }
    bool spatialAudio() const { return flag(kSpatialAudio); }
    void setSpatialAudio(bool value) { setFlag(kSpatialAudio, value); }
    bool pitchVariation() const { return flag(kPitchVariation); }
    void setPitchVariation(bool value) { setFlag(kPitchVariation, value); }
    bool ignoreRapidKeys() const { return flag(kIgnoreRapidKeys); }
    void setIgnoreRapidKeys(bool value) { setFlag(kIgnoreRapidKeys, value); }
    bool modifierSoundsEnabled() const { return flag(kModifierSoundsEnabled); }
    void setModifierSoundsEnabled(bool value) { setFlag(kModifierSoundsEnabled, value); }
    bool keyUpSoundsEnabled() const { return flag(kKeyUpSoundsEnabled); }
    void setKeyUpSoundsEnabled(bool value) { setFlag(kKeyUpSoundsEnabled, value); }
    float tonePitch() const { return number(kTonePitch); }
    void setTonePitch(float value) { setNumber(kTonePitch, value); }
    float toneBrightness() const { return number(kToneBrightness); }
    void setToneBrightness(float value) { setNumber(kToneBrightness, value); }
    float effectsVolume() const { return number(kEffectsVolume); }
    void setEffectsVolume(float value) { setNumber(kEffectsVolume, value); }
    bool mouseClickSounds() const { return flag(kMouseClickSounds); }
    void setMouseClickSounds(bool value) { setFlag(kMouseClickSounds, value); }
    QString mouseSoundId() const { return text(kMouseSoundId); }
    void setMouseSoundId(const QString& value) { setText(kMouseSoundId, value); }
    bool dingOnReturn() const { return flag(kDingOnReturn); }
    void setDingOnReturn(bool value) { setFlag(kDingOnReturn, value); }
    bool sleepEnabled() const { return flag(kSleepEnabled); }
    void setSleepEnabled(bool value) { setFlag(kSleepEnabled, value); }
    float sleepVolume() const { return number(kSleepVolume); }
    void setSleepVolume(float value) { setNumber(kSleepVolume, value); }
    bool sleepTriggerMicrophone() const { return flag(kSleepTriggerMicrophone); }
    void setSleepTriggerMicrophone(bool value) { setFlag(kSleepTriggerMicrophone, value); }
    bool sleepTriggerCamera() const { return flag(kSleepTriggerCamera); }
    void setSleepTriggerCamera(bool value) { setFlag(kSleepTriggerCamera, value); }
    bool sleepTriggerHeadphones() const { return flag(kSleepTriggerHeadphones); }
    void setSleepTriggerHeadphones(bool value) { setFlag(kSleepTriggerHeadphones, value); }
    bool sleepTriggerSpeakers() const { return flag(kSleepTriggerSpeakers); }
    void setSleepTriggerSpeakers(bool value) { setFlag(kSleepTriggerSpeakers, value); }
    bool visualizerEnabled() const { return flag(kVisualizerEnabled); }
    void setVisualizerEnabled(bool value) { setFlag(kVisualizerEnabled, value); }
    bool visualizerShortcutsOnly() const { return flag(kVisualizerShortcutsOnly); }
    void setVisualizerShortcutsOnly(bool value) { setFlag(kVisualizerShortcutsOnly, value); }
    QString visualizerSize() const { return text(kVisualizerSize); }
    void setVisualizerSize(const QString& value) { setText(kVisualizerSize, value); }
    QString visualizerPosition() const { return text(kVisualizerPosition); }
    void setVisualizerPosition(const QString& value) { setText(kVisualizerPosition, value); }
    bool notificationsEnabled() const { return flag(kNotificationsEnabled); }
    void setNotificationsEnabled(bool value) { setFlag(kNotificationsEnabled, value); }
    bool statsEnabled() const { return flag(kStatsEnabled); }
    void setStatsEnabled(bool value) { setFlag(kStatsEnabled, value); }

signals:
    void showMenuBarIconChanged();
    void menuIconDimDisabledChanged();
    void switchPreviewDisabledChanged();
    void clickTogglesSoundChanged();
    void lastSettingsPageChanged();
    void hasSeenWelcomeChanged();
    void isEnabledChanged();
    void volumeChanged();
    void outputDeviceUIDChanged();
    void selectedPackIdChanged();
    void stereoPanningChanged();
    void spatialAudioChanged();
    void pitchVariationChanged();
    void ignoreRapidKeysChanged();
    void modifierSoundsEnabledChanged();
    void keyUpSoundsEnabledChanged();
    void tonePitchChanged();
    void toneBrightnessChanged();
    void effectsVolumeChanged();
    void mouseClickSoundsChanged();
    void mouseSoundIdChanged();
    void dingOnReturnChanged();
    void sleepEnabledChanged();
    void sleepVolumeChanged();
    void sleepTriggerMicrophoneChanged();
    void sleepTriggerCameraChanged();
    void sleepTriggerHeadphonesChanged();
    void sleepTriggerSpeakersChanged();
    void visualizerEnabledChanged();
    void visualizerShortcutsOnlyChanged();
    void visualizerSizeChanged();
    void visualizerPositionChanged();
    void notificationsEnabledChanged();
    void statsEnabledChanged();
    // After any setting's own signal, once per write (never while loading).
    void changed();

private:
    using Texts = std::array<QString, kPreferenceCount>;

    bool flag(Preference p) const { return m_numbers[p].load(std::memory_order_acquire) != 0.0f; }
    float number(Preference p) const { return m_numbers[p].load(std::memory_order_acquire); }
    QString text(Preference p) const { return m_texts.load()->at(p); }
    void setFlag(Preference p, bool value);
    void setNumber(Preference p, float value);
    void setText(Preference p, const QString& value);
    // Announces the new value and, once loaded, writes it (none removes the key).
    void stored(Preference p, const std::optional<QJsonValue>& value);
    void load();

    UserDefaults& m_defaults;
    bool m_isLoading = true;
    // Bool settings hold 0 or 1.
    std::array<std::atomic<float>, kPreferenceCount> m_numbers;
    Snapshot<Texts> m_texts;
};
