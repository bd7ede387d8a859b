#include "ui/settings/PickerListModel.h"

int PickerListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant PickerListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& entry = m_entries[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return entry.label;
    case ValueRole:
        return entry.value;
    case SectionRole:
        return entry.section;
    default:
        return {};
    }
}

QHash<int, QByteArray> PickerListModel::roleNames() const
{
    return {{LabelRole, "label"}, {ValueRole, "value"}, {SectionRole, "section"}};
}

void PickerListModel::setEntries(std::vector<Entry> entries)
{
    if (entries == m_entries)
        return;
    const bool countChanges = entries.size() != m_entries.size();
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int PickerListModel::indexOfValue(const QString& value) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].value == value)
            return int(i);
    }
    return -1;
}

QString PickerListModel::valueAt(int row) const
{
    return row >= 0 && size_t(row) < m_entries.size() ? m_entries[size_t(row)].value : QString();
}

QString PickerListModel::labelAt(int row) const
{
    return row >= 0 && size_t(row) < m_entries.size() ? m_entries[size_t(row)].label : QString();
}
