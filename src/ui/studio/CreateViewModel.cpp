#include "ui/studio/CreateViewModel.h"

#include "app/AppServices.h"
#include "core/audio/AudioPlayer.h"
#include "core/audio/SynthEngine.h"
#include "core/audio/UserKitWriter.h"
#include "core/engine/BoundedRandom.h"
#include "core/engine/KitSelection.h"
#include "core/engine/SoundEngine.h"
#include "core/model/Slug.h"
#include "core/model/SoundpackStore.h"
#include "platform/RandomSource.h"
#include "ui/shell/KitList.h"

#include <QFileInfo>
#include <cmath>
#include <limits>

const std::array<StudioKnob, 4> CreateViewModel::kKnobs = {{
    {"bodyHz", "Depth", 90.0f, 220.0f, 150.0f, "thocky", "poppy"},
    {"click", "Click", 0.2f, 1.0f, 0.9f, "soft", "sharp"},
    {"decayMs", "Sustain", 25.0f, 100.0f, 45.0f, "tight", "ringy"},
    {"toneHz", "Tone", 2500.0f, 9000.0f, 5200.0f, "dark", "bright"},
}};

namespace {
CreateViewModel::KitWriter storeWriter(SoundpackStore& store)
{
    // The folder the store reads user kits from, so the saved kit is the one the reload finds.
    return [&store](const QString& name, const SynthParams& params, QString* error) {
        return UserKitWriter(store.userRoot()).writeDesign(name, params, error);
    };
}

bool sameFolder(const std::string& a, const QString& b)
{
    const QString first = QFileInfo(QString::fromStdString(a)).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}
} // namespace

CreateViewModel::CreateViewModel(const AppServices& services, QObject* parent)
    : CreateViewModel(services, services.audioPlayer, storeWriter(services.packStore), parent)
{}

CreateViewModel::CreateViewModel(const AppServices& services, SamplePlayer& previewPlayer, KitWriter writer,
                                 QObject* parent)
    : QObject(parent), m_services(services), m_previewPlayer(previewPlayer), m_writer(std::move(writer)),
      m_random(services.random ? services.random : &SystemRandomSource::shared())
{}

QVariantList CreateViewModel::knobs() const
{
    QVariantList list;
    for (const StudioKnob& knob : kKnobs)
        list.append(knob.toVariant());
    return list;
}

void CreateViewModel::setField(float SynthParams::*field, int knob, float value)
{
    if (!std::isfinite(value))
        return;
    const float clamped = kKnobs[size_t(knob)].clamp(value);
    if (m_params.*field == clamped)
        return;
    m_params.*field = clamped;
    emit paramsChanged();
}

void CreateViewModel::setClicky(bool value)
{
    if (m_params.clicky == value)
        return;
    m_params.clicky = value;
    emit paramsChanged();
}

void CreateViewModel::setName(const QString& value)
{
    if (m_name == value)
        return;
    m_name = value;
    emit nameChanged();
    // A report of the last save names what was saved; a new name makes it stale.
    if (!m_status.isEmpty())
        setStatus(QString());
}

QString CreateViewModel::trimmedName() const
{
    qsizetype begin = 0;
    qsizetype end = m_name.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(m_name[begin]))
        ++begin;
    while (end > begin && blank(m_name[end - 1]))
        --end;
    return m_name.mid(begin, end - begin);
}

QString CreateViewModel::kitIdForName(const QString& name)
{
    return QStringLiteral("custom-") + Slug::make(name);
}

void CreateViewModel::begin()
{
    if (!(m_params == kInitialParams)) {
        m_params = kInitialParams;
        emit paramsChanged();
    }
    setName(QStringLiteral("My Switch"));
    if (!m_status.isNull()) {
        m_status = QString();
        emit statusChanged();
    }
}

void CreateViewModel::preview()
{
    // 1 ... 2^64 - 1: never the seed 0.
    const uint64_t seed = randomIndex(std::numeric_limits<uint64_t>::max(), *m_random) + 1;
    if (PcmBufferPtr buffer = SynthEngine::makeBuffer(SynthEngine::render(m_params, seed, false)))
        m_previewPlayer.playPreview(std::move(buffer), 1.0f);
}

void CreateViewModel::save()
{
    const QString trimmed = trimmedName();
    if (trimmed.isEmpty())
        return;
    QString error;
    const QString folder = m_writer(trimmed, m_params, &error);
    if (folder.isEmpty()) {
        setStatus(QStringLiteral("Could not save: ") + error);
        return;
    }
    SoundpackStore& store = m_services.packStore;
    store.reload();
    const QString id = kitIdForName(m_name);
    SoundpackPtr kit = store.resolvePack(id.toStdString());
    // Resolving falls back to another kit when the new one did not load or an installed kit
    // with the same id hides it: then the main kit stays as it was.
    if (!kit || !kit->isUserPack || !sameFolder(kit->directory, folder)) {
        setStatus(
            QStringLiteral("Saved as \u201C%1\u201D, but it could not be selected, so your main kit is unchanged.")
                .arg(id));
        return;
    }
    KitList::choose(m_services, std::move(kit), KitList::Demo::never);
    setStatus(QStringLiteral("Saved and selected. Type anywhere to hear it."));
}

void CreateViewModel::setStatus(const QString& status)
{
    // Two saves with the same outcome still count as a new status line.
    m_status = status;
    emit statusChanged();
}
