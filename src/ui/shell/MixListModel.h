#pragma once

#include "ui/shell/controls/RowListModel.h"

#include <QString>
#include <cstddef>

class SettingsStore;

struct MixRow
{
    QString id;
    QString name; // the user's words: shown as plain text
    std::size_t assignments = 0;
    bool active = false;
    friend bool operator==(const MixRow&, const MixRow&) = default;
};

// The stored mixes in the store's order, the active one marked, following every change of the
// mixes and of the active mix. The mix page's picker shows it as it is; the panel's mixes page
// puts an "Off" row before it.
class MixListModel final : public RowListModel<MixRow>
{
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, AssignmentsRole, ActiveRole };

    explicit MixListModel(SettingsStore& settings, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Whether a row is active: an active id that names no mix plays the main kit alone.
    bool hasActive() const;

signals:
    // After the rows took a change of the store, announced row by row or as a reset.
    void changed();

private:
    void reload();

    SettingsStore& m_settings;
};
