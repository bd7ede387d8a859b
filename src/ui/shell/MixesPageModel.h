#pragma once

#include <QAbstractListModel>
#include <QString>

#include "core/model/SoundMix.h"

#include <optional>
#include <string>
#include <vector>

class MenuPanelModel;
class SettingsStore;

// The panel's mixes page: "Off" first, then the user's mixes in stored order, the active one
// marked. Choosing a row makes that mix active (or none); the panel stays open.
class MixesPageModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY activeChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        SubtitleRole,
        MarkedRole,
        IsOffRole,
        MixIdRole,
    };

    MixesPageModel(SettingsStore& settings, MenuPanelModel& panel, QObject* parent = nullptr);

    static QString partCountText(size_t assignments);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The active mix's name, or "Off".
    QString subtitle() const;
    int count() const { return rowCount(); }

    Q_INVOKABLE void select(int row);
    Q_INVOKABLE void editMix();

signals:
    void activeChanged();
    void countChanged();

private:
    void mixesChanged();
    void activeMixChanged();

    SettingsStore& m_settings;
    MenuPanelModel& m_panel;
    // Copies, so the rows change only inside a reset, never under a view's feet.
    std::vector<SoundMix> m_mixes;
    std::optional<std::string> m_activeId;
    bool m_activeExists = false;
};
