#include "core/model/Preferences.h"

#include "core/model/MixJson.h"
#include "core/model/StoredValue.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace {
using P = Preferences;
enum class Kind { Bool, Float, Text, OptionalText };

struct Row
{
    P::Preference id;
    const char* key;
    Kind kind;
    // Bool and Float rows; a Bool's is 0 or 1.
    float number;
    // Text rows.
    const char* text;
    void (P::*changed)();
};

// Indexed by Preference.
constexpr Row kRows[] = {
    {P::kShowMenuBarIcon, "showMenuBarIcon", Kind::Bool, 1.0f, nullptr, &P::showMenuBarIconChanged},
    {P::kMenuIconDimDisabled, "menuIconDimDisabled", Kind::Bool, 0.0f, nullptr, &P::menuIconDimDisabledChanged},
    {P::kSwitchPreviewDisabled, "switchPreviewDisabled", Kind::Bool, 0.0f, nullptr, &P::switchPreviewDisabledChanged},
    {P::kClickTogglesSound, "clickTogglesSound", Kind::Bool, 0.0f, nullptr, &P::clickTogglesSoundChanged},
    {P::kLastSettingsPage, "lastSettingsPage", Kind::Text, 0.0f, "sound", &P::lastSettingsPageChanged},
    {P::kHasSeenWelcome, "hasSeenWelcome", Kind::Bool, 0.0f, nullptr, &P::hasSeenWelcomeChanged},
    {P::kIsEnabled, "isEnabled", Kind::Bool, 1.0f, nullptr, &P::isEnabledChanged},
    {P::kVolume, "volume", Kind::Float, 0.6f, nullptr, &P::volumeChanged},
    {P::kOutputDeviceUID, "outputDeviceUID", Kind::OptionalText, 0.0f, nullptr, &P::outputDeviceUIDChanged},
    {P::kSelectedPackId, "selectedPackId", Kind::OptionalText, 0.0f, nullptr, &P::selectedPackIdChanged},
    {P::kStereoPanning, "stereoPanning", Kind::Bool, 1.0f, nullptr, &P::stereoPanningChanged},
    {P::kSpatialAudio, "spatialAudio", Kind::Bool, 0.0f, nullptr, &P::spatialAudioChanged},
    {P::kPitchVariation, "pitchVariation", Kind::Bool, 1.0f, nullptr, &P::pitchVariationChanged},
    {P::kIgnoreRapidKeys, "ignoreRapidKeys", Kind::Bool, 0.0f, nullptr, &P::ignoreRapidKeysChanged},
    {P::kModifierSoundsEnabled, "modifierSoundsEnabled", Kind::Bool, 1.0f, nullptr, &P::modifierSoundsEnabledChanged},
    {P::kKeyUpSoundsEnabled, "keyUpSoundsEnabled", Kind::Bool, 1.0f, nullptr, &P::keyUpSoundsEnabledChanged},
    {P::kTonePitch, "tonePitch", Kind::Float, 1.0f, nullptr, &P::tonePitchChanged},
    {P::kToneBrightness, "toneBrightness", Kind::Float, 1.0f, nullptr, &P::toneBrightnessChanged},
    {P::kEffectsVolume, "effectsVolume", Kind::Float, 1.0f, nullptr, &P::effectsVolumeChanged},
    {P::kMouseClickSounds, "mouseClickSounds", Kind::Bool, 0.0f, nullptr, &P::mouseClickSoundsChanged},
    {P::kMouseSoundId, "mouseSoundId", Kind::Text, 0.0f, "synth-soft", &P::mouseSoundIdChanged},
    {P::kDingOnReturn, "dingOnReturn", Kind::Bool, 0.0f, nullptr, &P::dingOnReturnChanged},
    {P::kSleepEnabled, "sleepEnabled", Kind::Bool, 0.0f, nullptr, &P::sleepEnabledChanged},
    {P::kSleepVolume, "sleepVolume", Kind::Float, 0.0f, nullptr, &P::sleepVolumeChanged},
    {P::kSleepTriggerMicrophone, "sleepTriggerMicrophone", Kind::Bool, 0.0f, nullptr,
     &P::sleepTriggerMicrophoneChanged},
    {P::kSleepTriggerCamera, "sleepTriggerCamera", Kind::Bool, 0.0f, nullptr, &P::sleepTriggerCameraChanged},
    {P::kSleepTriggerHeadphones, "sleepTriggerHeadphones", Kind::Bool, 0.0f, nullptr,
     &P::sleepTriggerHeadphonesChanged},
    {P::kSleepTriggerSpeakers, "sleepTriggerSpeakers", Kind::Bool, 0.0f, nullptr, &P::sleepTriggerSpeakersChanged},
    {P::kVisualizerEnabled, "visualizerEnabled", Kind::Bool, 0.0f, nullptr, &P::visualizerEnabledChanged},
    {P::kVisualizerShortcutsOnly, "visualizerShortcutsOnly", Kind::Bool, 0.0f, nullptr,
     &P::visualizerShortcutsOnlyChanged},
    {P::kVisualizerSize, "visualizerSize", Kind::Text, 0.0f, "medium", &P::visualizerSizeChanged},
    {P::kVisualizerPosition, "visualizerPosition", Kind::Text, 0.0f, "bottomCenter", &P::visualizerPositionChanged},
    {P::kNotificationsEnabled, "notificationsEnabled", Kind::Bool, 0.0f, nullptr, &P::notificationsEnabledChanged},
    {P::kStatsEnabled, "statsEnabled", Kind::Bool, 1.0f, nullptr, &P::statsEnabledChanged},
};
static_assert(std::size(kRows) == P::kPreferenceCount);
static_assert([] {
    for (int i = 0; i < P::kPreferenceCount; ++i) {
        if (kRows[i].id != i)
            return false;
    }
    return true;
}());
} // namespace

Preferences::Preferences(UserDefaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    Texts texts;
    for (const Row& row : kRows) {
        m_numbers[row.id].store(row.number, std::memory_order_relaxed);
        if (row.text)
            texts[row.id] = QString::fromUtf8(row.text);
    }
    m_texts.store(std::move(texts));
    load();
}

Preferences::~Preferences() = default;

void Preferences::load()
{
    m_isLoading = true;
    for (const Row& row : kRows) {
        const std::optional<QJsonValue> stored = m_defaults.value(QString::fromLatin1(row.key));
        switch (row.kind) {
        case Kind::Bool:
            setFlag(row.id, stored && stored->isBool() ? stored->toBool() : row.number != 0.0f);
            break;
        case Kind::Float: {
            // A number beyond float range reads as not a float at all, so no infinity gets in.
            std::optional<float> f = stored ? MixJson::floatFrom(*stored) : std::nullopt;
            setNumber(row.id, f.value_or(row.number));
            break;
        }
        case Kind::Text:
            setText(row.id, StoredValue::text(stored).value_or(QString::fromUtf8(row.text)));
            break;
        case Kind::OptionalText:
            setText(row.id, StoredValue::text(stored).value_or(QString()));
            break;
        }
    }
    m_isLoading = false;
}

void Preferences::stored(Preference p, const std::optional<QJsonValue>& value)
{
    void (Preferences::*const changedSignal)() = kRows[p].changed;
    if (changedSignal)
        emit(this->*changedSignal)();
    if (m_isLoading)
        return;
    const QString key = QString::fromLatin1(kRows[p].key);
    if (value)
        m_defaults.setValue(key, *value);
    else
        m_defaults.remove(key);
    emit changed();
}

void Preferences::setFlag(Preference p, bool value)
{
    m_numbers[p].store(value ? 1.0f : 0.0f, std::memory_order_release);
    stored(p, QJsonValue(value));
}

void Preferences::setNumber(Preference p, float value)
{
    if (!std::isfinite(value)) {
        qCWarning(lcSettings, "ignoring %s: not a finite number", kRows[p].key);
        return;
    }
    m_numbers[p].store(value, std::memory_order_release);
    stored(p, MixJson::floatValue(value));
}

void Preferences::setText(Preference p, const QString& value)
{
    const bool none = kRows[p].kind == Kind::OptionalText && value.isEmpty();
    Texts texts = *m_texts.load();
    texts[p] = none ? QString() : value;
    m_texts.store(std::move(texts));
    stored(p, none ? std::nullopt : std::optional<QJsonValue>(QJsonValue(value)));
}

void Preferences::setVolume(float value)
{
    // A value that is not finite is refused, as for every Float setting.
    setNumber(kVolume, std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : value);
}
