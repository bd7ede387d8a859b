#include "core/model/SettingsStore.h"

#include "core/model/Slug.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
enum class Kind { Bool, Float, Text, OptionalText };

struct Setting
{
    const char* key;
    Kind kind;
    int index;
    bool boolDefault;
    float floatDefault;
    const char* textDefault;
    void (SettingsStore::*changed)();
};

// Table order is the load order.
const Setting kSettings[] = {
    {"showMenuBarIcon", Kind::Bool, SettingsStore::kShowMenuBarIcon, true, 0.0f, nullptr,
     &SettingsStore::showMenuBarIconChanged},
    {"menuIconDimDisabled", Kind::Bool, SettingsStore::kMenuIconDimDisabled, false, 0.0f, nullptr,
     &SettingsStore::menuIconDimDisabledChanged},
    {"switchPreviewDisabled", Kind::Bool, SettingsStore::kSwitchPreviewDisabled, false, 0.0f, nullptr,
     &SettingsStore::switchPreviewDisabledChanged},
    {"clickTogglesSound", Kind::Bool, SettingsStore::kClickTogglesSound, false, 0.0f, nullptr,
     &SettingsStore::clickTogglesSoundChanged},
    {"lastSettingsPage", Kind::Text, SettingsStore::kLastSettingsPage, false, 0.0f, "sound",
     &SettingsStore::lastSettingsPageChanged},
    {"hasSeenWelcome", Kind::Bool, SettingsStore::kHasSeenWelcome, false, 0.0f, nullptr,
     &SettingsStore::hasSeenWelcomeChanged},
    {"isEnabled", Kind::Bool, SettingsStore::kIsEnabled, true, 0.0f, nullptr, &SettingsStore::isEnabledChanged},
    {"volume", Kind::Float, SettingsStore::kVolume, false, 0.6f, nullptr, &SettingsStore::volumeChanged},
    {"outputDeviceUID", Kind::OptionalText, SettingsStore::kOutputDeviceUID, false, 0.0f, nullptr,
     &SettingsStore::outputDeviceUIDChanged},
    {"selectedPackId", Kind::OptionalText, SettingsStore::kSelectedPackId, false, 0.0f, nullptr,
     &SettingsStore::selectedPackIdChanged},
    {"stereoPanning", Kind::Bool, SettingsStore::kStereoPanning, true, 0.0f, nullptr,
     &SettingsStore::stereoPanningChanged},
    {"spatialAudio", Kind::Bool, SettingsStore::kSpatialAudio, false, 0.0f, nullptr,
     &SettingsStore::spatialAudioChanged},
    {"pitchVariation", Kind::Bool, SettingsStore::kPitchVariation, true, 0.0f, nullptr,
     &SettingsStore::pitchVariationChanged},
    {"ignoreRapidKeys", Kind::Bool, SettingsStore::kIgnoreRapidKeys, false, 0.0f, nullptr,
     &SettingsStore::ignoreRapidKeysChanged},
    {"modifierSoundsEnabled", Kind::Bool, SettingsStore::kModifierSoundsEnabled, true, 0.0f, nullptr,
     &SettingsStore::modifierSoundsEnabledChanged},
    {"keyUpSoundsEnabled", Kind::Bool, SettingsStore::kKeyUpSoundsEnabled, true, 0.0f, nullptr,
     &SettingsStore::keyUpSoundsEnabledChanged},
    {"tonePitch", Kind::Float, SettingsStore::kTonePitch, false, 1.0f, nullptr, &SettingsStore::tonePitchChanged},
    {"toneBrightness", Kind::Float, SettingsStore::kToneBrightness, false, 1.0f, nullptr,
     &SettingsStore::toneBrightnessChanged},
    {"effectsVolume", Kind::Float, SettingsStore::kEffectsVolume, false, 1.0f, nullptr,
     &SettingsStore::effectsVolumeChanged},
    {"mouseClickSounds", Kind::Bool, SettingsStore::kMouseClickSounds, false, 0.0f, nullptr,
     &SettingsStore::mouseClickSoundsChanged},
    {"mouseSoundId", Kind::Text, SettingsStore::kMouseSoundId, false, 0.0f, "synth-soft",
     &SettingsStore::mouseSoundIdChanged},
    {"dingOnReturn", Kind::Bool, SettingsStore::kDingOnReturn, false, 0.0f, nullptr,
     &SettingsStore::dingOnReturnChanged},
    {"sleepEnabled", Kind::Bool, SettingsStore::kSleepEnabled, false, 0.0f, nullptr,
     &SettingsStore::sleepEnabledChanged},
    {"sleepVolume", Kind::Float, SettingsStore::kSleepVolume, false, 0.0f, nullptr, &SettingsStore::sleepVolumeChanged},
    {"sleepTriggerMicrophone", Kind::Bool, SettingsStore::kSleepTriggerMicrophone, false, 0.0f, nullptr,
     &SettingsStore::sleepTriggerMicrophoneChanged},
    {"sleepTriggerCamera", Kind::Bool, SettingsStore::kSleepTriggerCamera, false, 0.0f, nullptr,
     &SettingsStore::sleepTriggerCameraChanged},
    {"sleepTriggerHeadphones", Kind::Bool, SettingsStore::kSleepTriggerHeadphones, false, 0.0f, nullptr,
     &SettingsStore::sleepTriggerHeadphonesChanged},
    {"sleepTriggerSpeakers", Kind::Bool, SettingsStore::kSleepTriggerSpeakers, false, 0.0f, nullptr,
     &SettingsStore::sleepTriggerSpeakersChanged},
    {"visualizerEnabled", Kind::Bool, SettingsStore::kVisualizerEnabled, false, 0.0f, nullptr,
     &SettingsStore::visualizerEnabledChanged},
    {"visualizerShortcutsOnly", Kind::Bool, SettingsStore::kVisualizerShortcutsOnly, false, 0.0f, nullptr,
     &SettingsStore::visualizerShortcutsOnlyChanged},
    {"visualizerSize", Kind::Text, SettingsStore::kVisualizerSize, false, 0.0f, "medium",
     &SettingsStore::visualizerSizeChanged},
    {"visualizerPosition", Kind::Text, SettingsStore::kVisualizerPosition, false, 0.0f, "bottomCenter",
     &SettingsStore::visualizerPositionChanged},
    {"notificationsEnabled", Kind::Bool, SettingsStore::kNotificationsEnabled, false, 0.0f, nullptr,
     &SettingsStore::notificationsEnabledChanged},
    {"statsEnabled", Kind::Bool, SettingsStore::kStatsEnabled, true, 0.0f, nullptr,
     &SettingsStore::statsEnabledChanged},
};
constexpr int kSettingCount = int(std::size(kSettings));
static_assert(kSettingCount == 34);

constexpr double kStatsFlushDelay = 10.0;

const QString kPackTuningsKey = QStringLiteral("packTunings");
const QString kSoundMixesKey = QStringLiteral("soundMixes");
const QString kActiveMixIdKey = QStringLiteral("activeMixId");

// Row of the table for a setting of a kind, by its index within the kind.
int rowOf(Kind kind, int index)
{
    for (int row = 0; row < kSettingCount; ++row) {
        const Kind k = kSettings[row].kind == Kind::OptionalText ? Kind::Text : kSettings[row].kind;
        if (k == kind && kSettings[row].index == index)
            return row;
    }
    return -1;
}

// Like the user defaults' string reading: a string, or a number's text.
std::optional<QString> readText(const std::optional<QJsonValue>& v)
{
    if (!v)
        return std::nullopt;
    if (v->isString())
        return v->toString();
    if (v->isDouble())
        return v->toVariant().toString();
    return std::nullopt;
}

// Lenient, like the user defaults' number readings: a number, a numeric string or a boolean;
// anything else is 0.
double readNumber(const std::optional<QJsonValue>& v)
{
    double d = 0;
    if (!v)
        return 0;
    if (v->isDouble())
        d = v->toDouble();
    else if (v->isBool())
        d = v->toBool() ? 1 : 0;
    else if (v->isString())
        d = v->toString().trimmed().toDouble();
    return std::isfinite(d) ? d : 0;
}

qint64 readInteger(const std::optional<QJsonValue>& v)
{
    if (v && v->isDouble() && v->toInteger(std::numeric_limits<qint64>::min()) != std::numeric_limits<qint64>::min())
        return v->toInteger();
    if (v && v->isString()) {
        bool ok = false;
        const qint64 n = v->toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    const double d = readNumber(v);
    constexpr double kLimit = 9.2233720368547758e18;
    if (d >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (d <= -kLimit)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

bool isTrimmedSpace(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// Spaces and tabs only: a line break is part of the name.
QString trimSpaces(const QString& s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isTrimmedSpace(s[begin]))
        ++begin;
    while (end > begin && isTrimmedSpace(s[end - 1]))
        --end;
    return s.mid(begin, end - begin);
}
} // namespace

SettingsStore::SettingsStore(UserDefaults& defaults, NotificationCenter& notifications, MainQueue& mainQueue,
                             QObject* parent)
    : QObject(parent), m_defaults(defaults), m_notifications(notifications), m_mainQueue(mainQueue)
{
    TextSettings text;
    for (const Setting& s : kSettings) {
        switch (s.kind) {
        case Kind::Bool:
            m_bools[s.index].store(s.boolDefault, std::memory_order_relaxed);
            break;
        case Kind::Float:
            m_floats[s.index].store(s.floatDefault, std::memory_order_relaxed);
            break;
        case Kind::Text:
            text.values[s.index] = QString::fromUtf8(s.textDefault);
            break;
        case Kind::OptionalText:
            break;
        }
    }
    m_text.store(std::move(text));
    load();
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::load()
{
    m_isLoading = true;
    for (const Setting& s : kSettings) {
        const QString key = QString::fromLatin1(s.key);
        const std::optional<QJsonValue> stored = m_defaults.value(key);
        switch (s.kind) {
        case Kind::Bool:
            setBool(BoolSetting(s.index), stored && stored->isBool() ? stored->toBool() : s.boolDefault);
            break;
        case Kind::Float: {
            // A number beyond float range reads as not a float at all, so no infinity gets in.
            std::optional<float> f = stored ? MixJson::floatFrom(*stored) : std::nullopt;
            setFloat(FloatSetting(s.index), f.value_or(s.floatDefault));
            break;
        }
        case Kind::Text:
            setText(TextSetting(s.index), readText(stored).value_or(QString::fromUtf8(s.textDefault)));
            break;
        case Kind::OptionalText:
            setText(TextSetting(s.index), readText(stored).value_or(QString()));
            break;
        }
    }

    setKeystrokeCount(readInteger(m_defaults.value(QStringLiteral("keystrokeCount"))));
    setDingCount(readInteger(m_defaults.value(QStringLiteral("dingCount"))));
    setClickCount(readInteger(m_defaults.value(QStringLiteral("clickCount"))));
    setBestWPM(readNumber(m_defaults.value(QStringLiteral("bestWPM"))));
    setProductiveKeys(readInteger(m_defaults.value(QStringLiteral("productiveKeys"))));
    setCorrections(readInteger(m_defaults.value(QStringLiteral("corrections"))));
    setTypingSeconds(readNumber(m_defaults.value(QStringLiteral("typingSeconds"))));

    // An entry that cannot be read is left out and kept as it is stored: the next save writes it
    // back, so nothing the user made goes for one bad entry.
    if (auto stored = m_defaults.value(kPackTuningsKey)) {
        if (auto decoded = MixJson::decodeTunings(*stored)) {
            for (auto it = decoded->unreadable.begin(); it != decoded->unreadable.end(); ++it)
                qCWarning(lcSettings,
                          "packTunings: the tuning of kit \"%s\" cannot be read; skipped, and kept in "
                          "the settings file as it is",
                          qUtf8Printable(it.key()));
            m_tunings.store(std::move(decoded->tunings));
            m_unreadableTunings = std::move(decoded->unreadable);
        } else {
            qCWarning(lcSettings, "packTunings is not an object; no kit tunings loaded");
        }
    }
    if (auto stored = m_defaults.value(kSoundMixesKey)) {
        if (auto decoded = MixJson::decodeMixes(*stored)) {
            for (const auto& [index, value] : decoded->unreadable) {
                qCWarning(lcSettings,
                          "soundMixes: entry %lld cannot be read; skipped, and kept in the settings file "
                          "as it is",
                          static_cast<long long>(index + 1));
                m_unreadableMixes.append(value);
            }
            m_mixes = std::move(decoded->mixes);
        } else {
            qCWarning(lcSettings, "soundMixes is not a list; no mixes loaded");
        }
    }
    m_activeMixId.reset();
    if (auto id = readText(m_defaults.value(kActiveMixIdKey))) {
        const std::string utf8 = id->toStdString();
        if (std::any_of(m_mixes.begin(), m_mixes.end(), [&](const SoundMix& m) { return m.id == utf8; }))
            m_activeMixId = utf8;
    }
    publishMixes();
    m_isLoading = false;
}

void SettingsStore::settingChanged(int row)
{
    void (SettingsStore::*const changed)() = kSettings[row].changed;
    if (changed)
        emit(this->*changed)();
}

void SettingsStore::setBool(BoolSetting s, bool value)
{
    static const auto rows = [] {
        std::array<int, kBoolSettingCount> r{};
        for (int i = 0; i < kBoolSettingCount; ++i)
            r[i] = rowOf(Kind::Bool, i);
        return r;
    }();
    m_bools[s].store(value, std::memory_order_release);
    settingChanged(rows[s]);
    if (m_isLoading)
        return;
    m_defaults.setValue(QString::fromLatin1(kSettings[rows[s]].key), QJsonValue(value));
    m_notifications.post(kSettingsChangedNotification);
}

void SettingsStore::setFloat(FloatSetting s, float value)
{
    static const auto rows = [] {
        std::array<int, kFloatSettingCount> r{};
        for (int i = 0; i < kFloatSettingCount; ++i)
            r[i] = rowOf(Kind::Float, i);
        return r;
    }();
    if (!std::isfinite(value)) {
        qCWarning(lcSettings, "ignoring %s: not a finite number", kSettings[rows[s]].key);
        return;
    }
    m_floats[s].store(value, std::memory_order_release);
    settingChanged(rows[s]);
    if (m_isLoading)
        return;
    m_defaults.setValue(QString::fromLatin1(kSettings[rows[s]].key), MixJson::floatValue(value));
    m_notifications.post(kSettingsChangedNotification);
}

void SettingsStore::setText(TextSetting s, const QString& value)
{
    static const auto rows = [] {
        std::array<int, kTextSettingCount> r{};
        for (int i = 0; i < kTextSettingCount; ++i)
            r[i] = rowOf(Kind::Text, i);
        return r;
    }();
    const Setting& setting = kSettings[rows[s]];
    const bool optional = setting.kind == Kind::OptionalText;
    const bool none = optional && value.isEmpty();
    TextSettings text = *m_text.load();
    text.values[s] = none ? QString() : value;
    m_text.store(std::move(text));
    settingChanged(rows[s]);
    if (m_isLoading)
        return;
    const QString key = QString::fromLatin1(setting.key);
    if (none)
        m_defaults.remove(key);
    else
        m_defaults.setValue(key, QJsonValue(value));
    m_notifications.post(kSettingsChangedNotification);
}

void SettingsStore::setKeystrokeCount(qint64 value)
{
    m_keystrokeCount = value;
    emit keystrokeCountChanged();
    emit statisticsChanged();
}

void SettingsStore::setDingCount(qint64 value)
{
    m_dingCount = value;
    emit dingCountChanged();
    emit statisticsChanged();
}

void SettingsStore::setClickCount(qint64 value)
{
    m_clickCount = value;
    emit clickCountChanged();
    emit statisticsChanged();
}

void SettingsStore::setBestWPM(double value)
{
    m_bestWPM = value;
    emit bestWPMChanged();
    emit statisticsChanged();
}

void SettingsStore::setProductiveKeys(qint64 value)
{
    m_productiveKeys = value;
    emit productiveKeysChanged();
    emit statisticsChanged();
}

void SettingsStore::setCorrections(qint64 value)
{
    m_corrections = value;
    emit correctionsChanged();
    emit statisticsChanged();
}

void SettingsStore::setTypingSeconds(double value)
{
    m_typingSeconds = value;
    emit typingSecondsChanged();
    emit statisticsChanged();
}

void SettingsStore::flushStats()
{
    m_defaults.setValue(QStringLiteral("keystrokeCount"), QJsonValue(m_keystrokeCount));
    m_defaults.setValue(QStringLiteral("dingCount"), QJsonValue(m_dingCount));
    m_defaults.setValue(QStringLiteral("clickCount"), QJsonValue(m_clickCount));
    m_defaults.setValue(QStringLiteral("bestWPM"), QJsonValue(m_bestWPM));
    m_defaults.setValue(QStringLiteral("productiveKeys"), QJsonValue(m_productiveKeys));
    m_defaults.setValue(QStringLiteral("corrections"), QJsonValue(m_corrections));
    m_defaults.setValue(QStringLiteral("typingSeconds"), QJsonValue(m_typingSeconds));
}

void SettingsStore::scheduleStatsFlush()
{
    m_statsFlushDue = m_mainQueue.now() + kStatsFlushDelay;
    if (!m_statsFlushArmed)
        armStatsFlush(kStatsFlushDelay);
}

void SettingsStore::armStatsFlush(double seconds)
{
    m_statsFlushArmed = true;
    QPointer<SettingsStore> self(this);
    m_mainQueue.asyncAfter(seconds, [self] {
        if (!self)
            return;
        // Timers run to the millisecond.
        const double left = self->m_statsFlushDue - self->m_mainQueue.now();
        if (left > 0.0005) {
            self->armStatsFlush(left);
            return;
        }
        self->m_statsFlushArmed = false;
        self->flushStats();
    });
}

void SettingsStore::incrementProductiveKeys()
{
    if (!statsEnabled())
        return;
    setProductiveKeys(plusOne(m_productiveKeys));
    scheduleStatsFlush();
}

void SettingsStore::incrementCorrections()
{
    if (!statsEnabled())
        return;
    setCorrections(plusOne(m_corrections));
    scheduleStatsFlush();
}

void SettingsStore::recordWPM(double value)
{
    if (!statsEnabled() || !(m_bestWPM < value))
        return;
    setBestWPM(value);
    scheduleStatsFlush();
}

void SettingsStore::resetStats()
{
    setKeystrokeCount(0);
    setDingCount(0);
    setClickCount(0);
    setBestWPM(0);
    setProductiveKeys(0);
    setCorrections(0);
    setTypingSeconds(0);
    flushStats();
}

double SettingsStore::averageWPM() const
{
    if (!(m_typingSeconds > 5.0))
        return 0;
    return (double(m_productiveKeys) / 5.0) / (m_typingSeconds / 60.0);
}

double SettingsStore::accuracy() const
{
    // In double: two hand-edited counters near the 64-bit limit must not overflow their sum.
    const double total = double(m_productiveKeys) + double(m_corrections);
    if (!(total >= 1))
        return 1.0;
    return double(m_productiveKeys) / total;
}

std::optional<SoundMix> SettingsStore::activeMix() const
{
    if (!m_activeMixId)
        return std::nullopt;
    for (const SoundMix& mix : m_mixes) {
        if (mix.id == *m_activeMixId)
            return mix;
    }
    return std::nullopt;
}

SoundMix SettingsStore::createMix(const QString& name)
{
    QString trimmed = trimSpaces(name);
    if (trimmed.isEmpty())
        trimmed = QStringLiteral("Mix");
    QString slug = Slug::make(trimmed);
    const std::string base = slug.isEmpty() ? std::string("mix") : slug.toStdString();
    std::string candidate = base;
    // Ids of kept unreadable mixes are taken too: the mix may be mended by hand.
    auto taken = [this](const std::string& id) {
        const QString text = QString::fromStdString(id);
        return std::any_of(m_mixes.begin(), m_mixes.end(), [&](const SoundMix& m) { return m.id == id; }) ||
               std::any_of(m_unreadableMixes.begin(), m_unreadableMixes.end(),
                           [&](const QJsonValue& v) { return v[QStringLiteral("id")] == QJsonValue(text); });
    };
    for (int n = 2; taken(candidate); ++n)
        candidate = base + "-" + std::to_string(n);
    m_mixes.push_back(SoundMix{candidate, trimmed.toStdString(), {}});
    SoundMix created = m_mixes.back();
    m_activeMixId = candidate;
    saveMixes();
    return created;
}

void SettingsStore::updateMix(const SoundMix& mix)
{
    auto it = std::find_if(m_mixes.begin(), m_mixes.end(), [&](const SoundMix& m) { return m.id == mix.id; });
    if (it == m_mixes.end())
        return;
    *it = mix;
    saveMixes();
}

void SettingsStore::deleteMix(std::string_view id)
{
    std::erase_if(m_mixes, [&](const SoundMix& m) { return m.id == id; });
    if (m_activeMixId && *m_activeMixId == id)
        m_activeMixId.reset();
    saveMixes();
}

void SettingsStore::setActiveMix(const std::optional<std::string>& id)
{
    if (id && std::none_of(m_mixes.begin(), m_mixes.end(), [&](const SoundMix& m) { return m.id == *id; }))
        return;
    m_activeMixId = id;
    saveMixes();
}

void SettingsStore::setVoice(const std::optional<MixVoice>& voice, std::string_view groupRawValue,
                             std::string_view mixId)
{
    auto it = std::find_if(m_mixes.begin(), m_mixes.end(), [&](const SoundMix& m) { return m.id == mixId; });
    if (it == m_mixes.end())
        return;
    if (voice && !voice->isEmpty()) {
        it->assignments.insert_or_assign(std::string(groupRawValue), *voice);
    } else {
        auto entry = it->assignments.find(groupRawValue);
        if (entry != it->assignments.end())
            it->assignments.erase(entry);
    }
    saveMixes();
}

void SettingsStore::saveMixes()
{
    m_defaults.setValue(kSoundMixesKey, MixJson::encodeMixes(m_mixes, m_unreadableMixes));
    if (m_activeMixId)
        m_defaults.setValue(kActiveMixIdKey, QJsonValue(QString::fromStdString(*m_activeMixId)));
    else
        m_defaults.remove(kActiveMixIdKey);
    // Published before the notices: the engine reloads the new mix's samples on the first one.
    publishMixes();
    emit mixesChanged();
    emit activeMixIdChanged();
    m_notifications.post(kMixChangedNotification);
    m_notifications.post(kSettingsChangedNotification);
}

void SettingsStore::publishMixes()
{
    m_activeMix.store(activeMix());
}

std::shared_ptr<const SoundMix> SettingsStore::activeMixSnapshot() const
{
    std::shared_ptr<const std::optional<SoundMix>> state = m_activeMix.load();
    if (!*state)
        return nullptr;
    // Shares the snapshot's ownership; no copy, no allocation.
    return std::shared_ptr<const SoundMix>(state, &**state);
}

std::optional<MixVoice> SettingsStore::voice(std::string_view groupRawValue) const
{
    std::shared_ptr<const std::optional<SoundMix>> state = m_activeMix.load();
    if (!*state)
        return std::nullopt;
    const MixVoice* v = (*state)->voice(groupRawValue);
    return v ? std::optional<MixVoice>(*v) : std::nullopt;
}

PackTuning SettingsStore::tuning(std::string_view kitId) const
{
    std::shared_ptr<const TuningMap> tunings = m_tunings.load();
    auto it = tunings->find(kitId);
    return it == tunings->end() ? PackTuning::neutral() : it->second;
}

void SettingsStore::setTuning(const PackTuning& tuning, std::string_view kitId)
{
    if (!tuning.isFinite()) {
        qCWarning(lcSettings, "ignoring a kit tuning that is not finite");
        return;
    }
    TuningMap tunings = *m_tunings.load();
    tunings.insert_or_assign(std::string(kitId), tuning);
    m_unreadableTunings.remove(QString::fromUtf8(kitId.data(), qsizetype(kitId.size())));
    std::optional<QJsonValue> encoded = MixJson::encodeTunings(tunings, m_unreadableTunings);
    m_tunings.store(std::move(tunings));
    if (encoded)
        m_defaults.setValue(kPackTuningsKey, *encoded);
    m_notifications.post(kSettingsChangedNotification);
}
