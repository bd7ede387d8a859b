#pragma once

#include "core/model/Soundpack.h"

#include <QAbstractListModel>
#include <QString>
#include <vector>

class KitSelection;
class SettingsStore;
class SoundEngine;
class SoundpackStore;

// The panel's kits page: every keyboard kit, grouped by family (then the user's own), one row
// per title and per kit, with the engine's current kit marked. Choosing a kit switches the
// engine and plays its preview unless previews are off; the panel stays open.
class KitsPageModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY currentChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        TitleRole,
        KitIdRole,
        CurrentRole,
        FeaturedRole,
        TooltipRole,
    };

    KitsPageModel(SettingsStore& settings, SoundpackStore& packStore, SoundEngine* engine, KitSelection* selection,
                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The current kit's name; empty when there is none (the header then shows no subtitle).
    QString subtitle() const;
    int count() const { return int(m_rows.size()); }

    Q_INVOKABLE void select(int row);
    // Re-reads the engine's current kit, which nothing announces. The list follows the kit
    // store's reloads by itself.
    Q_INVOKABLE void refresh();

signals:
    void currentChanged();
    void countChanged();

private:
    struct Row
    {
        QString title; // the family title in capitals, or the kit's name
        SoundpackPtr kit;
        bool featured = false;
        QString tooltip;
    };

    void rebuild();
    void updateCurrent();
    bool isCurrent(const Row& row) const;

    SettingsStore& m_settings;
    SoundpackStore& m_packStore;
    SoundEngine* m_engine;
    KitSelection* m_selection;
    std::vector<Row> m_rows;
    std::string m_currentId;
    bool m_hasCurrent = false;
};
