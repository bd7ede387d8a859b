#pragma once

#include "core/model/Soundpack.h"
#include "ui/shell/KitList.h"

#include <QAbstractListModel>
#include <QString>
#include <optional>
#include <vector>

struct AppServices;

// The panel's kits page: the kit list with a title row before each of its sections, the engine's
// current kit marked. Choosing a kit switches the engine and plays its preview unless previews
// are off; the panel stays open.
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

    // `services` outlives the model.
    explicit KitsPageModel(const AppServices& services, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The current kit's name; empty when there is none (the header then shows no subtitle).
    QString subtitle() const;
    int count() const { return int(m_rows.size()); }

    Q_INVOKABLE void select(int row);
    // Re-reads the engine's current kit. The list follows the kit store's reloads by itself.
    Q_INVOKABLE void refresh();

signals:
    void currentChanged();
    void countChanged();

private:
    struct Row
    {
        QString title;                       // the section in capitals, or the kit's name
        std::optional<KitList::Entry> entry; // none for a title
    };

    void rebuild();
    void updateCurrent();
    bool isCurrent(const Row& row) const;

    const AppServices& m_services;
    KitList m_kits;
    std::vector<Row> m_rows;
    std::string m_currentId;
    bool m_hasCurrent = false;
};
