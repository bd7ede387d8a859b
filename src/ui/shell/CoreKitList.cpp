#include "ui/shell/CoreKitList.h"

#include "core/model/SoundpackStore.h"

CoreKitList::CoreKitList(SoundpackStore& store, Kind kind, QObject* parent)
    : QAbstractListModel(parent), m_store(store), m_kind(kind)
{
    connect(&store, &SoundpackStore::packsChanged, this, &CoreKitList::reload);
    reload();
}

void CoreKitList::reload()
{
    const int before = count();
    beginResetModel();
    switch (m_kind) {
    case Kind::all:
        m_packs = m_store.packs()->all();
        break;
    case Kind::keyboard:
        m_packs = m_store.keyboardPacks();
        break;
    case Kind::mouse:
        m_packs = m_store.mousePacks();
        break;
    }
    endResetModel();
    if (count() != before)
        emit countChanged();
}

int CoreKitList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

SoundpackPtr CoreKitList::pack(int row) const
{
    return row >= 0 && row < count() ? m_packs[size_t(row)] : nullptr;
}

int CoreKitList::indexOf(const QString& id) const
{
    const std::string key = id.toStdString();
    for (size_t i = 0; i < m_packs.size(); ++i)
        if (m_packs[i]->id() == key)
            return int(i);
    return -1;
}

QVariant CoreKitList::data(const QModelIndex& index, int role) const
{
    const SoundpackPtr kit = checkIndex(index, CheckIndexOption::IndexIsValid) ? pack(index.row()) : nullptr;
    if (!kit)
        return {};
    const SoundpackConfig::Metadata& meta = kit->config.metadata;
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return meta.name;
    case IdRole:
        return QString::fromStdString(kit->id());
    case BrandRole:
        return meta.brand;
    case AuthorRole:
        return meta.author;
    case FamilyRole:
        return meta.family ? QString::fromStdString(*meta.family) : QString();
    case BlurbRole:
        return meta.blurb.value_or(QString());
    case IsUserPackRole:
        return kit->isUserPack;
    case IsMousePackRole:
        return kit->isMousePack();
    case SupportsKeyUpRole:
        return meta.supportsKeyUp;
    default:
        return {};
    }
}

QHash<int, QByteArray> CoreKitList::roleNames() const
{
    return {{IdRole, "kitId"},
            {NameRole, "name"},
            {BrandRole, "brand"},
            {AuthorRole, "author"},
            {FamilyRole, "family"},
            {BlurbRole, "blurb"},
            {IsUserPackRole, "isUserPack"},
            {IsMousePackRole, "isMousePack"},
            {SupportsKeyUpRole, "supportsKeyUp"}};
}
