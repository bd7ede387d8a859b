#include "ui/shell/MixesPageModel.h"

#include "core/input/KeyGroup.h"
#include "core/model/SettingsStore.h"
#include "ui/shell/MenuPanelModel.h"

MixesPageModel::MixesPageModel(SettingsStore& settings, MenuPanelModel& panel, QObject* parent)
    : QAbstractListModel(parent), m_settings(settings), m_panel(panel), m_mixes(settings.mixLibrary().mixes()),
      m_activeId(settings.mixLibrary().activeMixId()), m_activeExists(settings.mixLibrary().activeMix().has_value())
{
    connect(&settings.mixLibrary(), &MixLibrary::mixesChanged, this, &MixesPageModel::mixesChanged);
    connect(&settings.mixLibrary(), &MixLibrary::activeMixIdChanged, this, &MixesPageModel::activeMixChanged);
}

QString MixesPageModel::partCountText(size_t assignments)
{
    if (assignments == 0)
        return QStringLiteral("nothing changed");
    return QStringLiteral("%1 of %2 parts").arg(assignments).arg(kAllKeyGroups.size());
}

int MixesPageModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_mixes.size()) + 1;
}

QVariant MixesPageModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const bool off = index.row() == 0;
    const SoundMix* mix = off ? nullptr : &m_mixes[size_t(index.row() - 1)];
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return off ? QStringLiteral("Off — main kit only") : QString::fromStdString(mix->name);
    case SubtitleRole:
        return off ? QString() : partCountText(mix->assignments.size());
    case MarkedRole:
        // An active id that names no mix plays the main kit alone, so it reads as "Off".
        if (off)
            return !m_activeExists;
        return m_activeId && *m_activeId == mix->id;
    case IsOffRole:
        return off;
    case MixIdRole:
        return off ? QString() : QString::fromStdString(mix->id);
    default:
        return {};
    }
}

QHash<int, QByteArray> MixesPageModel::roleNames() const
{
    return {{TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {MarkedRole, "marked"},
            {IsOffRole, "isOff"},
            {MixIdRole, "mixId"}};
}

QString MixesPageModel::subtitle() const
{
    std::optional<SoundMix> mix = m_settings.mixLibrary().activeMix();
    return mix ? QString::fromStdString(mix->name) : QStringLiteral("Off");
}

void MixesPageModel::select(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    if (row == 0)
        m_settings.mixLibrary().setActiveMix(std::nullopt);
    else
        m_settings.mixLibrary().setActiveMix(m_mixes[size_t(row - 1)].id);
}

void MixesPageModel::editMix()
{
    m_panel.openPage(SettingsPage::mix);
}

void MixesPageModel::mixesChanged()
{
    const size_t before = m_mixes.size();
    beginResetModel();
    m_mixes = m_settings.mixLibrary().mixes();
    m_activeId = m_settings.mixLibrary().activeMixId();
    m_activeExists = m_settings.mixLibrary().activeMix().has_value();
    endResetModel();
    if (m_mixes.size() != before)
        emit countChanged();
    emit activeChanged();
}

void MixesPageModel::activeMixChanged()
{
    m_activeId = m_settings.mixLibrary().activeMixId();
    m_activeExists = m_settings.mixLibrary().activeMix().has_value();
    emit dataChanged(index(0), index(rowCount() - 1), {MarkedRole});
    emit activeChanged();
}
