#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

// The entries of one picker: what each shows, the value it stands for and the section it sits
// under (empty for a picker without sections). Replaced whole when its source changes.
class PickerListModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { LabelRole = Qt::UserRole + 1, ValueRole, SectionRole };

    struct Entry
    {
        QString label;
        QString value;
        QString section;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<Entry>& entries() const { return m_entries; }
    // Resets only when the entries differ, so an open popup is not rebuilt for nothing.
    void setEntries(std::vector<Entry> entries);
    // The first entry standing for `value`, or -1.
    Q_INVOKABLE int indexOfValue(const QString& value) const;
    Q_INVOKABLE QString valueAt(int row) const;
    Q_INVOKABLE QString labelAt(int row) const;

signals:
    void countChanged();

private:
    std::vector<Entry> m_entries;
};
