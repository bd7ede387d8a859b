#pragma once

#include "core/model/Soundpack.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

class SoundpackStore;

// The installed kits as a list model, in the store's order, following every reload. Names and
// blurbs come from the kits' own files: views show them as plain text.
class CoreKitList final : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the desktop shell over the kit store")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum class Kind {
        all,
        keyboard,
        mouse,
    };
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        BrandRole,
        AuthorRole,
        FamilyRole,
        BlurbRole,
        IsUserPackRole,
        IsMousePackRole,
        SupportsKeyUpRole,
    };
    Q_ENUM(Role)

    CoreKitList(SoundpackStore& store, Kind kind, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_packs.size()); }
    SoundpackPtr pack(int row) const;
    // The row of a kit id, or -1.
    Q_INVOKABLE int indexOf(const QString& id) const;

signals:
    void countChanged();

private:
    void reload();

    SoundpackStore& m_store;
    Kind m_kind;
    std::vector<SoundpackPtr> m_packs;
};
