#include "ui/shell/tray/KitsPageModel.h"

#include "app/AppServices.h"
#include "core/engine/SoundEngine.h"

KitsPageModel::KitsPageModel(const AppServices& services, QObject* parent)
    : QAbstractListModel(parent), m_services(services), m_kits(services)
{
    connect(&m_kits, &KitList::entriesChanged, this, [this] {
        rebuild();
        updateCurrent();
    });
    connect(&m_kits, &KitList::currentChanged, this, &KitsPageModel::updateCurrent);
    rebuild();
    updateCurrent();
}

int KitsPageModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KitsPageModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case IsHeaderRole:
        return !row.entry;
    case KitIdRole:
        return row.entry ? QString::fromStdString(row.entry->kit->id()) : QString();
    case CurrentRole:
        return isCurrent(row);
    case FeaturedRole:
        return row.entry && row.entry->featured;
    case TooltipRole:
        return row.entry ? row.entry->tooltip : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> KitsPageModel::roleNames() const
{
    return {{IsHeaderRole, "isHeader"}, {TitleRole, "title"},       {KitIdRole, "kitId"},
            {CurrentRole, "current"},   {FeaturedRole, "featured"}, {TooltipRole, "tooltip"}};
}

QString KitsPageModel::subtitle() const
{
    SoundpackPtr kit = m_services.soundEngine.currentPack();
    return kit ? kit->config.metadata.name : QString();
}

bool KitsPageModel::isCurrent(const Row& row) const
{
    // By id, so two loaded kits with one id are both marked.
    return row.entry && m_hasCurrent && row.entry->kit->id() == m_currentId;
}

void KitsPageModel::select(int index)
{
    if (index < 0 || size_t(index) >= m_rows.size() || !m_rows[size_t(index)].entry)
        return;
    m_kits.choose(m_rows[size_t(index)].entry->kit->id());
}

void KitsPageModel::refresh()
{
    updateCurrent();
}

void KitsPageModel::rebuild()
{
    const int before = count();
    beginResetModel();
    m_rows.clear();
    const KitList::Entry* last = nullptr;
    for (const KitList::Entry& entry : m_kits.entries()) {
        if (!last || last->section != entry.section)
            m_rows.push_back(Row{entry.section.toUpper(), std::nullopt});
        m_rows.push_back(Row{entry.kit->config.metadata.name, entry});
        last = &entry;
    }
    endResetModel();
    if (count() != before)
        emit countChanged();
}

void KitsPageModel::updateCurrent()
{
    SoundpackPtr kit = m_services.soundEngine.currentPack();
    m_hasCurrent = kit != nullptr;
    m_currentId = kit ? kit->id() : std::string();
    if (!m_rows.empty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {CurrentRole});
    emit currentChanged();
}
