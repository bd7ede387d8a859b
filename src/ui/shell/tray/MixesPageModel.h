#pragma once

#include "ui/shell/MixListModel.h"

#include <QAbstractListModel>
#include <QString>

class MenuPanelModel;
class SettingsStore;

// The panel's mixes page: "Off" first, then the mix list, the active one marked. Choosing a row
// makes that mix active (or none); the panel stays open.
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

    static QString groupCountText(size_t assignments);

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
    SettingsStore& m_settings;
    MenuPanelModel& m_panel;
    MixListModel m_mixes;
    int m_count = 0;
};
