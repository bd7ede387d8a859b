#pragma once

#include "ui/shell/controls/RowListModel.h"
#include "ui/studio/MixKeyboard.h"

#include <QAbstractListModel>
#include <QString>

#include <vector>

struct Chip
{
    QString text;
    bool selected = false;
    QString tooltip;
    friend bool operator==(const Chip&, const Chip&) = default;
};

struct AssignedRow
{
    KeyGroup group;
    QString voiceText;
    friend bool operator==(const AssignedRow&, const AssignedRow&) = default;
};

// Tab, kit and sound chips of the group editor.
class ChipListModel final : public RowListModel<Chip>
{
    Q_OBJECT

public:
    enum Role { TextRole = Qt::UserRole + 1, SelectedRole, TooltipRole };

    using RowListModel::RowListModel;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// The "In this mix" rows: the assigned groups in group order.
class AssignedGroupsModel final : public RowListModel<AssignedRow>
{
    Q_OBJECT

public:
    enum Role { GroupRole = Qt::UserRole + 1, TitleRole, VoiceTextRole, RemoveTooltipRole };

    using RowListModel::RowListModel;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// One row of the keyboard drawing; constant.
class KeyRowModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { LabelRole = Qt::UserRole + 1, GroupRole, CapWidthRole, IsFirstCapRole, TooltipRole };

    KeyRowModel(int row, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    int m_row;
};
