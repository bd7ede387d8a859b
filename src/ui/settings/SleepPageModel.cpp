#include "ui/settings/SleepPageModel.h"

#include "app/AppServices.h"
#include "core/model/SettingsStore.h"

const std::array<SleepTriggerList::Trigger, 4> SleepTriggerList::kTriggers{{
    {"mic", "The microphone is live", &Preferences::sleepTriggerMicrophone, &Preferences::setSleepTriggerMicrophone,
     &Preferences::sleepTriggerMicrophoneChanged},
    {"video", "The camera is on", &Preferences::sleepTriggerCamera, &Preferences::setSleepTriggerCamera,
     &Preferences::sleepTriggerCameraChanged},
    {"headphones", "Headphones are connected", &Preferences::sleepTriggerHeadphones,
     &Preferences::setSleepTriggerHeadphones, &Preferences::sleepTriggerHeadphonesChanged},
    {"speaker.wave.1", "Playing through built-in speakers", &Preferences::sleepTriggerSpeakers,
     &Preferences::setSleepTriggerSpeakers, &Preferences::sleepTriggerSpeakersChanged},
}};

SleepTriggerList::SleepTriggerList(SettingsStore& settings, QObject* parent)
    : QAbstractListModel(parent), m_settings(settings)
{
    for (size_t i = 0; i < kTriggers.size(); ++i) {
        connect(&m_settings.preferences(), kTriggers[i].changed, this, [this, i] {
            const QModelIndex at = index(int(i));
            emit dataChanged(at, at, {CheckedRole});
        });
    }
}

int SleepTriggerList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(kTriggers.size());
}

QVariant SleepTriggerList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Trigger& trigger = kTriggers[size_t(index.row())];
    switch (role) {
    case SymbolRole:
        return QString::fromLatin1(trigger.symbol);
    case Qt::DisplayRole:
    case TitleRole:
        return QString::fromUtf8(trigger.title);
    case CheckedRole:
        return (m_settings.preferences().*trigger.get)();
    default:
        return {};
    }
}

QHash<int, QByteArray> SleepTriggerList::roleNames() const
{
    return {{SymbolRole, "symbol"}, {TitleRole, "title"}, {CheckedRole, "checked"}};
}

void SleepTriggerList::setChecked(int row, bool checked)
{
    if (row < 0 || row >= rowCount())
        return;
    (m_settings.preferences().*kTriggers[size_t(row)].set)(checked);
}

SleepPageModel::SleepPageModel(const AppServices& services, QObject* parent) : SleepPageModel(services.settings, parent)
{}

SleepPageModel::SleepPageModel(SettingsStore& settings, QObject* parent)
    : QObject(parent), m_settings(settings), m_triggers(new SleepTriggerList(settings, this))
{}

Preferences* SleepPageModel::preferences() const
{
    return &m_settings.preferences();
}
