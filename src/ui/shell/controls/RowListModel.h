#pragma once

#include <QAbstractListModel>

#include <vector>

// A small list of value rows. A list of the same length announces only the rows that changed,
// so the items of a view stay in place while their values change.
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
