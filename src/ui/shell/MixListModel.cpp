#include "ui/shell/MixListModel.h"

#include "core/model/SettingsStore.h"

#include <algorithm>

MixListModel::MixListModel(SettingsStore& settings, QObject* parent) : RowListModel(parent), m_settings(settings)
{
    connect(&settings.mixLibrary(), &MixLibrary::mixesChanged, this, &MixListModel::reload);
    connect(&settings.mixLibrary(), &MixLibrary::activeMixIdChanged, this, &MixListModel::reload);
    reload();
}

void MixListModel::reload()
{
    const std::optional<std::string> activeId = m_settings.mixLibrary().activeMixId();
    std::vector<MixRow> rows;
    for (const SoundMix& mix : m_settings.mixLibrary().mixes())
        rows.push_back({QString::fromStdString(mix.id), QString::fromStdString(mix.name), mix.assignments.size(),
                        activeId && *activeId == mix.id});
    setRows(std::move(rows));
    emit changed();
}

bool MixListModel::hasActive() const
{
    return std::any_of(rows().begin(), rows().end(), [](const MixRow& row) { return row.active; });
}

QVariant MixListModel::data(const QModelIndex& index, int role) const
{
    const MixRow* row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case IdRole:
        return row->id;
    case Qt::DisplayRole:
    case NameRole:
        return row->name;
    case AssignmentsRole:
        return qulonglong(row->assignments);
    case ActiveRole:
        return row->active;
    default:
        return {};
    }
}

QHash<int, QByteArray> MixListModel::roleNames() const
{
    return {{IdRole, "mixId"}, {NameRole, "name"}, {AssignmentsRole, "assignments"}, {ActiveRole, "active"}};
}
