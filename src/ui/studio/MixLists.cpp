#include "ui/studio/MixLists.h"

QVariant ChipListModel::data(const QModelIndex& index, int role) const
{
    const Chip* chip = rowAt(index);
    if (!chip)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return chip->text;
    case SelectedRole:
        return chip->selected;
    case TooltipRole:
        return chip->tooltip;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChipListModel::roleNames() const
{
    return {{TextRole, "text"}, {SelectedRole, "selected"}, {TooltipRole, "tooltip"}};
}

QVariant AssignedGroupsModel::data(const QModelIndex& index, int role) const
{
    const auto* row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case GroupRole:
        return int(row->group);
    case Qt::DisplayRole:
    case TitleRole:
        return MixKeyboard::groupTitle(row->group);
    case VoiceTextRole:
        return row->voiceText;
    case RemoveTooltipRole:
        return QStringLiteral("Put %1 back on the main kit").arg(MixKeyboard::groupTitle(row->group).toLower());
    default:
        return {};
    }
}

QHash<int, QByteArray> AssignedGroupsModel::roleNames() const
{
    return {
        {GroupRole, "group"}, {TitleRole, "title"}, {VoiceTextRole, "voiceText"}, {RemoveTooltipRole, "removeTooltip"}};
}

KeyRowModel::KeyRowModel(int row, QObject* parent) : QAbstractListModel(parent), m_row(row) {}

int KeyRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(MixKeyboard::rows()[std::size_t(m_row)].size());
}

QVariant KeyRowModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MixKeyboard::Cap& cap = MixKeyboard::rows()[std::size_t(m_row)][std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return cap.label.value_or(QString());
    case GroupRole:
        return int(cap.group);
    case CapWidthRole:
        return MixKeyboard::capWidth(cap.units);
    case IsFirstCapRole:
        return MixKeyboard::firstCapPosition(cap.group) == MixKeyboard::Position{m_row, index.row()};
    case TooltipRole:
        return MixKeyboard::groupTitle(cap.group);
    default:
        return {};
    }
}

QHash<int, QByteArray> KeyRowModel::roleNames() const
{
    return {{LabelRole, "label"},
            {GroupRole, "group"},
            {CapWidthRole, "capWidth"},
            {IsFirstCapRole, "isFirstCap"},
            {TooltipRole, "tooltip"}};
}
