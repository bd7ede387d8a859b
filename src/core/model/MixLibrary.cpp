#include "core/model/MixLibrary.h"

#include "core/model/MixJson.h"
#include "core/model/Slug.h"
#include "core/model/StoredValue.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <algorithm>

namespace {
const QString kSoundMixesKey = QStringLiteral("soundMixes");
const QString kActiveMixIdKey = QStringLiteral("activeMixId");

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

MixLibrary::MixLibrary(UserDefaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    // An entry that cannot be read is left out and kept as it is stored: the next save writes it
    // back, so nothing the user made goes for one bad entry.
    if (auto stored = m_defaults.value(kSoundMixesKey)) {
        if (auto decoded = MixJson::decodeMixes(*stored)) {
            for (const auto& [index, value] : decoded->unreadable) {
                qCWarning(lcSettings,
                          "soundMixes: entry %lld cannot be read; skipped, and kept in the settings file "
                          "as it is",
                          static_cast<long long>(index + 1));
                m_unreadable.append(value);
            }
            m_mixes = std::move(decoded->mixes);
        } else {
            qCWarning(lcSettings, "soundMixes is not a list; no mixes loaded");
        }
    }
    if (auto id = StoredValue::text(m_defaults.value(kActiveMixIdKey))) {
        const std::string utf8 = id->toStdString();
        if (std::any_of(m_mixes.begin(), m_mixes.end(), [&](const SoundMix& m) { return m.id == utf8; }))
            m_activeMixId = utf8;
    }
    publish();
}

MixLibrary::~MixLibrary() = default;

std::optional<SoundMix> MixLibrary::activeMix() const
{
    if (!m_activeMixId)
        return std::nullopt;
    for (const SoundMix& mix : m_mixes) {
        if (mix.id == *m_activeMixId)
            return mix;
    }
    return std::nullopt;
}

SoundMix MixLibrary::createMix(const QString& name)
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
               std::any_of(m_unreadable.begin(), m_unreadable.end(),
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

void MixLibrary::updateMix(const SoundMix& mix)
{
    auto it = std::find_if(m_mixes.begin(), m_mixes.end(), [&](const SoundMix& m) { return m.id == mix.id; });
    if (it == m_mixes.end())
        return;
    *it = mix;
    saveMixes();
}

void MixLibrary::deleteMix(std::string_view id)
{
    std::erase_if(m_mixes, [&](const SoundMix& m) { return m.id == id; });
    if (m_activeMixId && *m_activeMixId == id)
        m_activeMixId.reset();
    saveMixes();
}

void MixLibrary::setActiveMix(const std::optional<std::string>& id)
{
    if (id && std::none_of(m_mixes.begin(), m_mixes.end(), [&](const SoundMix& m) { return m.id == *id; }))
        return;
    m_activeMixId = id;
    saveMixes();
}

void MixLibrary::setVoice(const std::optional<MixVoice>& voice, std::string_view groupRawValue, std::string_view mixId)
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

void MixLibrary::saveMixes()
{
    m_defaults.setValue(kSoundMixesKey, MixJson::encodeMixes(m_mixes, m_unreadable));
    if (m_activeMixId)
        m_defaults.setValue(kActiveMixIdKey, QJsonValue(QString::fromStdString(*m_activeMixId)));
    else
        m_defaults.remove(kActiveMixIdKey);
    // Published before the signals: the engine reloads the new mix's samples on `changed`.
    publish();
    emit mixesChanged();
    emit activeMixIdChanged();
    emit changed();
}

void MixLibrary::publish()
{
    m_activeMix.store(activeMix());
}

std::shared_ptr<const SoundMix> MixLibrary::activeMixSnapshot() const
{
    std::shared_ptr<const std::optional<SoundMix>> state = m_activeMix.load();
    if (!*state)
        return nullptr;
    // Shares the snapshot's ownership; no copy, no allocation.
    return std::shared_ptr<const SoundMix>(state, &**state);
}

std::optional<MixVoice> MixLibrary::voice(std::string_view groupRawValue) const
{
    std::shared_ptr<const std::optional<SoundMix>> state = m_activeMix.load();
    if (!*state)
        return std::nullopt;
    const MixVoice* v = (*state)->voice(groupRawValue);
    return v ? std::optional<MixVoice>(*v) : std::nullopt;
}
