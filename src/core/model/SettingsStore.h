#pragma once

#include "core/model/MixJson.h"
#include "core/model/PackTuning.h"
#include "core/model/SoundMix.h"
#include "platform/Snapshot.h"

#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MainQueue;
class NotificationCenter;
class UserDefaults;

// Every user setting, the lifetime typing statistics, the sound mixes and the kit tunings.
// Every change of a setting is written at once and announced with "sonvylSettingsChanged";
// the counters live in memory and are written by a deferred flush.
//
// Threads: everything that changes the store runs on the main thread. Bool and Float getters,
// text getters, activeMixSnapshot, voice and tuning may be called from any thread; they read
// values published whole. Everything else is main thread only.
class SettingsStore : public QObject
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
    Q_PROPERTY(qint64 keystrokeCount READ keystrokeCount WRITE setKeystrokeCount NOTIFY keystrokeCountChanged)
    Q_PROPERTY(qint64 dingCount READ dingCount WRITE setDingCount NOTIFY dingCountChanged)
    Q_PROPERTY(qint64 clickCount READ clickCount WRITE setClickCount NOTIFY clickCountChanged)
    Q_PROPERTY(double bestWPM READ bestWPM WRITE setBestWPM NOTIFY bestWPMChanged)
    Q_PROPERTY(qint64 productiveKeys READ productiveKeys WRITE setProductiveKeys NOTIFY productiveKeysChanged)
    Q_PROPERTY(qint64 corrections READ corrections WRITE setCorrections NOTIFY correctionsChanged)
    Q_PROPERTY(double typingSeconds READ typingSeconds WRITE setTypingSeconds NOTIFY typingSecondsChanged)
    Q_PROPERTY(double averageWPM READ averageWPM NOTIFY statisticsChanged)
    Q_PROPERTY(double accuracy READ accuracy NOTIFY statisticsChanged)

public:
    enum BoolSetting : int {
        kShowMenuBarIcon,
        kMenuIconDimDisabled,
        kSwitchPreviewDisabled,
        kClickTogglesSound,
        kHasSeenWelcome,
        kIsEnabled,
        kStereoPanning,
        kSpatialAudio,
        kPitchVariation,
        kIgnoreRapidKeys,
        kModifierSoundsEnabled,
        kKeyUpSoundsEnabled,
        kMouseClickSounds,
        kDingOnReturn,
        kSleepEnabled,
        kSleepTriggerMicrophone,
        kSleepTriggerCamera,
        kSleepTriggerHeadphones,
        kSleepTriggerSpeakers,
        kVisualizerEnabled,
        kVisualizerShortcutsOnly,
        kNotificationsEnabled,
        kStatsEnabled,
        kBoolSettingCount
    };
    enum FloatSetting : int { kVolume, kTonePitch, kToneBrightness, kEffectsVolume, kSleepVolume, kFloatSettingCount };
    enum TextSetting : int {
        kLastSettingsPage,
        kOutputDeviceUID,
        kSelectedPackId,
        kMouseSoundId,
        kVisualizerSize,
        kVisualizerPosition,
        kTextSettingCount
    };

    SettingsStore(UserDefaults& defaults, NotificationCenter& notifications, MainQueue& mainQueue,
                  QObject* parent = nullptr);
    ~SettingsStore() override;

    // Optional texts (outputDeviceUID, selectedPackId) read as a null QString when none;
    // setting a null or empty text means none and removes the key.
    bool showMenuBarIcon() const { return boolValue(kShowMenuBarIcon); }
    void setShowMenuBarIcon(bool value) { setBool(kShowMenuBarIcon, value); }
    bool menuIconDimDisabled() const { return boolValue(kMenuIconDimDisabled); }
    void setMenuIconDimDisabled(bool value) { setBool(kMenuIconDimDisabled, value); }
    bool switchPreviewDisabled() const { return boolValue(kSwitchPreviewDisabled); }
    void setSwitchPreviewDisabled(bool value) { setBool(kSwitchPreviewDisabled, value); }
    bool clickTogglesSound() const { return boolValue(kClickTogglesSound); }
    void setClickTogglesSound(bool value) { setBool(kClickTogglesSound, value); }
    QString lastSettingsPage() const { return textValue(kLastSettingsPage); }
    void setLastSettingsPage(const QString& value) { setText(kLastSettingsPage, value); }
    bool hasSeenWelcome() const { return boolValue(kHasSeenWelcome); }
    void setHasSeenWelcome(bool value) { setBool(kHasSeenWelcome, value); }
    bool isEnabled() const { return boolValue(kIsEnabled); }
    void setIsEnabled(bool value) { setBool(kIsEnabled, value); }
    float volume() const { return floatValue(kVolume); }
    void setVolume(float value) { setFloat(kVolume, value); }
    QString outputDeviceUID() const { return textValue(kOutputDeviceUID); }
    void setOutputDeviceUID(const QString& value) { setText(kOutputDeviceUID, value); }
    QString selectedPackId() const { return textValue(kSelectedPackId); }
    void setSelectedPackId(const QString& value) { setText(kSelectedPackId, value); }
    bool stereoPanning() const { return boolValue(kStereoPanning); }
    void setStereoPanning(bool value) { setBool(kStereoPanning, value); }
    bool spatialAudio() const { return boolValue(kSpatialAudio); }
    void setSpatialAudio(bool value) { setBool(kSpatialAudio, value); }
    bool pitchVariation() const { return boolValue(kPitchVariation); }
    void setPitchVariation(bool value) { setBool(kPitchVariation, value); }
    bool ignoreRapidKeys() const { return boolValue(kIgnoreRapidKeys); }
    void setIgnoreRapidKeys(bool value) { setBool(kIgnoreRapidKeys, value); }
    bool modifierSoundsEnabled() const { return boolValue(kModifierSoundsEnabled); }
    void setModifierSoundsEnabled(bool value) { setBool(kModifierSoundsEnabled, value); }
    bool keyUpSoundsEnabled() const { return boolValue(kKeyUpSoundsEnabled); }
    void setKeyUpSoundsEnabled(bool value) { setBool(kKeyUpSoundsEnabled, value); }
    float tonePitch() const { return floatValue(kTonePitch); }
    void setTonePitch(float value) { setFloat(kTonePitch, value); }
    float toneBrightness() const { return floatValue(kToneBrightness); }
    void setToneBrightness(float value) { setFloat(kToneBrightness, value); }
    float effectsVolume() const { return floatValue(kEffectsVolume); }
    void setEffectsVolume(float value) { setFloat(kEffectsVolume, value); }
    bool mouseClickSounds() const { return boolValue(kMouseClickSounds); }
    void setMouseClickSounds(bool value) { setBool(kMouseClickSounds, value); }
    QString mouseSoundId() const { return textValue(kMouseSoundId); }
    void setMouseSoundId(const QString& value) { setText(kMouseSoundId, value); }
    bool dingOnReturn() const { return boolValue(kDingOnReturn); }
    void setDingOnReturn(bool value) { setBool(kDingOnReturn, value); }
    bool sleepEnabled() const { return boolValue(kSleepEnabled); }
    void setSleepEnabled(bool value) { setBool(kSleepEnabled, value); }
    float sleepVolume() const { return floatValue(kSleepVolume); }
    void setSleepVolume(float value) { setFloat(kSleepVolume, value); }
    bool sleepTriggerMicrophone() const { return boolValue(kSleepTriggerMicrophone); }
    void setSleepTriggerMicrophone(bool value) { setBool(kSleepTriggerMicrophone, value); }
    bool sleepTriggerCamera() const { return boolValue(kSleepTriggerCamera); }
    void setSleepTriggerCamera(bool value) { setBool(kSleepTriggerCamera, value); }
    bool sleepTriggerHeadphones() const { return boolValue(kSleepTriggerHeadphones); }
    void setSleepTriggerHeadphones(bool value) { setBool(kSleepTriggerHeadphones, value); }
    bool sleepTriggerSpeakers() const { return boolValue(kSleepTriggerSpeakers); }
    void setSleepTriggerSpeakers(bool value) { setBool(kSleepTriggerSpeakers, value); }
    bool visualizerEnabled() const { return boolValue(kVisualizerEnabled); }
    void setVisualizerEnabled(bool value) { setBool(kVisualizerEnabled, value); }
    bool visualizerShortcutsOnly() const { return boolValue(kVisualizerShortcutsOnly); }
    void setVisualizerShortcutsOnly(bool value) { setBool(kVisualizerShortcutsOnly, value); }
    QString visualizerSize() const { return textValue(kVisualizerSize); }
    void setVisualizerSize(const QString& value) { setText(kVisualizerSize, value); }
    QString visualizerPosition() const { return textValue(kVisualizerPosition); }
    void setVisualizerPosition(const QString& value) { setText(kVisualizerPosition, value); }
    bool notificationsEnabled() const { return boolValue(kNotificationsEnabled); }
    void setNotificationsEnabled(bool value) { setBool(kNotificationsEnabled, value); }
    bool statsEnabled() const { return boolValue(kStatsEnabled); }
    void setStatsEnabled(bool value) { setBool(kStatsEnabled, value); }

    // Counters: plain setters change memory and notify, without writing or posting. A count
    // at the 64-bit limit stays there.
    static qint64 plusOne(qint64 count) { return count == std::numeric_limits<qint64>::max() ? count : count + 1; }
    qint64 keystrokeCount() const { return m_keystrokeCount; }
    void setKeystrokeCount(qint64 value);
    qint64 dingCount() const { return m_dingCount; }
    void setDingCount(qint64 value);
    qint64 clickCount() const { return m_clickCount; }
    void setClickCount(qint64 value);
    double bestWPM() const { return m_bestWPM; }
    void setBestWPM(double value);
    qint64 productiveKeys() const { return m_productiveKeys; }
    void setProductiveKeys(qint64 value);
    qint64 corrections() const { return m_corrections; }
    void setCorrections(qint64 value);
    double typingSeconds() const { return m_typingSeconds; }
    void setTypingSeconds(double value);

    void flushStats();
    void scheduleStatsFlush();
    void incrementProductiveKeys();
    void incrementCorrections();
    void recordWPM(double value);
    void resetStats();
    double averageWPM() const;
    double accuracy() const;

    // Mixes (main thread).
    const std::vector<SoundMix>& mixes() const { return m_mixes; }
    const std::optional<std::string>& activeMixId() const { return m_activeMixId; }
    std::optional<SoundMix> activeMix() const;
    SoundMix createMix(const QString& name);
    void updateMix(const SoundMix& mix);
    void deleteMix(std::string_view id);
    void setActiveMix(const std::optional<std::string>& id);
    void setVoice(const std::optional<MixVoice>& voice, std::string_view groupRawValue, std::string_view mixId);
    void saveMixes();

    // Any thread, no allocation: the active mix as published at its last change (null when
    // none; look voices up with SoundMix::voice), and a kit's tuning (neutral when none is stored).
    std::shared_ptr<const SoundMix> activeMixSnapshot() const;
    // Any thread; a copy of the active mix's voice for a group, so it may allocate.
    std::optional<MixVoice> voice(std::string_view groupRawValue) const;
    PackTuning tuning(std::string_view kitId) const;
    std::shared_ptr<const TuningMap> tuningsSnapshot() const { return m_tunings.load(); }
    // A tuning with a number that is not finite is refused: it could neither be stored nor played.
    void setTuning(const PackTuning& tuning, std::string_view kitId);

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
    void keystrokeCountChanged();
    void dingCountChanged();
    void clickCountChanged();
    void bestWPMChanged();
    void productiveKeysChanged();
    void correctionsChanged();
    void typingSecondsChanged();
    void statisticsChanged();
    void mixesChanged();
    void activeMixIdChanged();

private:
    struct TextSettings
    {
        std::array<QString, kTextSettingCount> values;
    };

    bool boolValue(BoolSetting s) const { return m_bools[s].load(std::memory_order_acquire); }
    float floatValue(FloatSetting s) const { return m_floats[s].load(std::memory_order_acquire); }
    QString textValue(TextSetting s) const { return m_text.load()->values[s]; }
    void setBool(BoolSetting s, bool value);
    void setFloat(FloatSetting s, float value);
    void setText(TextSetting s, const QString& value);

    void load();
    void publishMixes();
    void settingChanged(int tableIndex);
    void armStatsFlush(double seconds);

    UserDefaults& m_defaults;
    NotificationCenter& m_notifications;
    MainQueue& m_mainQueue;
    bool m_isLoading = true;

    std::array<std::atomic<bool>, kBoolSettingCount> m_bools;
    std::array<std::atomic<float>, kFloatSettingCount> m_floats;
    Snapshot<TextSettings> m_text;

    qint64 m_keystrokeCount = 0;
    qint64 m_dingCount = 0;
    qint64 m_clickCount = 0;
    double m_bestWPM = 0;
    qint64 m_productiveKeys = 0;
    qint64 m_corrections = 0;
    double m_typingSeconds = 0;

    std::vector<SoundMix> m_mixes;
    // Stored entries that could not be read: written back as they were, after the others.
    QJsonArray m_unreadableMixes;
    QJsonObject m_unreadableTunings;
    std::optional<std::string> m_activeMixId;
    Snapshot<std::optional<SoundMix>> m_activeMix;
    Snapshot<TuningMap> m_tunings;

    // One pending timer however fast keys are counted: it re-arms itself until the last
    // change is 10 s old.
    double m_statsFlushDue = 0;
    bool m_statsFlushArmed = false;
};
