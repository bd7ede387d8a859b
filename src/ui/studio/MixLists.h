#pragma once

#include "ui/studio/MixKeyboard.h"

#include <QAbstractListModel>
#include <QString>

#include <vector>

// The small lists of the mix page. A list of the same length announces only the rows that
// changed, so the chips of a view stay in place while their values change.
template <typename Row> class RowListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    const std::vector<Row>& rows() const { return m_rows; }

    void setRows(std::vector<Row> next)
    {
        if (next.size() != m_rows.size()) {
            beginResetModel();
            m_rows = std::move(next);
            endResetModel();
            return;
        }
        for (std::size_t i = 0; i < next.size(); ++i) {
            if (m_rows[i] == next[i])
                continue;
            m_rows[i] = std::move(next[i]);
            emit dataChanged(index(int(i)), index(int(i)));
        }
    }

protected:
    const Row* rowAt(const QModelIndex& at) const
    {
        if (!checkIndex(at, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return nullptr;
        return &m_rows[std::size_t(at.row())];
    }

private:
    std::vector<Row> m_rows;
};

struct Chip
{
    QString text;
    bool selected = false;
    QString tooltip;
    friend bool operator==(const Chip&, const Chip&) = default;
};

struct MixRow
{
    QString id;
    QString name;
    friend bool operator==(const MixRow&, const MixRow&) = default;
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

// The mixes of the picker, in list order.
class MixListModel final : public RowListModel<MixRow>
{
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole };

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
