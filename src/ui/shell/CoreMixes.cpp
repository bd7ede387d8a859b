#include "ui/shell/CoreMixes.h"

#include "core/model/SettingsStore.h"

CoreMixList::CoreMixList(SettingsStore& settings, QObject* parent) : QAbstractListModel(parent), m_settings(settings)
{
    connect(&settings.mixLibrary(), &MixLibrary::mixesChanged, this, &CoreMixList::reload);
    m_count = int(settings.mixLibrary().mixes().size());
}

void CoreMixList::reload()
{
    // A rename, an edit and a removal all arrive as one change of the list.
    const int before = m_count;
    beginResetModel();
    m_count = int(m_settings.mixLibrary().mixes().size());
    endResetModel();
    if (m_count != before)
        emit countChanged();
}

int CoreMixList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant CoreMixList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const SoundMix& mix = m_settings.mixLibrary().mixes()[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return QString::fromStdString(mix.name);
    case IdRole:
        return QString::fromStdString(mix.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> CoreMixList::roleNames() const
{
    return {{IdRole, "mixId"}, {NameRole, "name"}};
}

CoreMixes::CoreMixes(SettingsStore& settings, QObject* parent)
    : QObject(parent), m_settings(settings), m_mixes(settings)
{
    connect(&settings.mixLibrary(), &MixLibrary::activeMixIdChanged, this, &CoreMixes::activeMixIdChanged);
    connect(&settings.mixLibrary(), &MixLibrary::activeMixIdChanged, this, &CoreMixes::activeMixNameChanged);
    connect(&settings.mixLibrary(), &MixLibrary::mixesChanged, this, &CoreMixes::activeMixNameChanged);
}

QString CoreMixes::activeMixId() const
{
    return QString::fromStdString(m_settings.mixLibrary().activeMixId().value_or(std::string()));
}

void CoreMixes::setActiveMixId(const QString& id)
{
    m_settings.mixLibrary().setActiveMix(id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString()));
}

QString CoreMixes::activeMixName() const
{
    const std::optional<SoundMix> mix = m_settings.mixLibrary().activeMix();
    return mix ? QString::fromStdString(mix->name) : QString();
}
