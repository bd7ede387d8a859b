#include "core/model/KitTunings.h"

#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace {
const QString kPackTuningsKey = QStringLiteral("packTunings");
}

KitTunings::KitTunings(UserDefaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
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
            m_unreadable = std::move(decoded->unreadable);
        } else {
            qCWarning(lcSettings, "packTunings is not an object; no kit tunings loaded");
        }
    }
}

KitTunings::~KitTunings() = default;

PackTuning KitTunings::tuning(std::string_view kitId) const
{
    std::shared_ptr<const TuningMap> tunings = m_tunings.load();
    auto it = tunings->find(kitId);
    return it == tunings->end() ? PackTuning::neutral() : it->second;
}

void KitTunings::setTuning(const PackTuning& tuning, std::string_view kitId)
{
    if (!tuning.isFinite()) {
        qCWarning(lcSettings, "ignoring a kit tuning that is not finite");
        return;
    }
    TuningMap tunings = *m_tunings.load();
    tunings.insert_or_assign(std::string(kitId), tuning);
    m_unreadable.remove(QString::fromUtf8(kitId.data(), qsizetype(kitId.size())));
    std::optional<QJsonValue> encoded = MixJson::encodeTunings(tunings, m_unreadable);
    m_tunings.store(std::move(tunings));
    if (encoded)
        m_defaults.setValue(kPackTuningsKey, *encoded);
    emit changed();
}
