#include "ui/shell/tray/MixesPageModel.h"

#include "core/input/KeyGroup.h"
#include "core/model/SettingsStore.h"
#include "ui/shell/tray/MenuPanelModel.h"

MixesPageModel::MixesPageModel(SettingsStore& settings, MenuPanelModel& panel, QObject* parent)
    : QAbstractListModel(parent), m_settings(settings), m_panel(panel), m_mixes(settings), m_count(rowCount())
{
    // The mix list's rows, one further down.
    connect(&m_mixes, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&m_mixes, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(&m_mixes, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                emit dataChanged(index(first.row() + 1), index(last.row() + 1));
            });
    connect(&m_mixes, &MixListModel::changed, this, [this] {
        emit dataChanged(index(0), index(0), {MarkedRole});
        if (rowCount() != m_count) {
            m_count = rowCount();
            emit countChanged();
        }
        emit activeChanged();
    });
}

QString MixesPageModel::groupCountText(size_t assignments)
{
    if (assignments == 0)
        return QStringLiteral("nothing changed");
    return QStringLiteral("%1 of %2 parts").arg(assignments).arg(kAllKeyGroups.size());
}

int MixesPageModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_mixes.rowCount() + 1;
}

QVariant MixesPageModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const bool off = index.row() == 0;
    const MixRow* mix = off ? nullptr : &m_mixes.rows()[size_t(index.row() - 1)];
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return off ? QStringLiteral("Off — main kit only") : mix->name;
    case SubtitleRole:
        return off ? QString() : groupCountText(mix->assignments);
    case MarkedRole:
        return off ? !m_mixes.hasActive() : mix->active;
    case IsOffRole:
        return off;
    case MixIdRole:
        return off ? QString() : mix->id;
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
        m_settings.mixLibrary().setActiveMix(m_mixes.rows()[size_t(row - 1)].id.toStdString());
}

void MixesPageModel::editMix()
{
    m_panel.openPage(SettingsPage::mix);
}
