#include "ui/shell/KitsPageModel.h"

#include "core/engine/KitSelection.h"
#include "core/engine/SoundEngine.h"
#include "core/model/KitCatalog.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"

KitsPageModel::KitsPageModel(SettingsStore& settings, SoundpackStore& packStore, SoundEngine* engine,
                             KitSelection* selection, QObject* parent)
    : QAbstractListModel(parent), m_settings(settings), m_packStore(packStore), m_engine(engine), m_selection(selection)
{
    connect(&packStore, &SoundpackStore::packsChanged, this, [this] {
        rebuild();
        updateCurrent();
    });
    // A switch through the engine writes the selected kit; that is the only news of it.
    if (m_engine)
        connect(m_engine, &SoundEngine::currentPackChanged, this, &KitsPageModel::updateCurrent);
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
        return !row.kit;
    case KitIdRole:
        return row.kit ? QString::fromStdString(row.kit->id()) : QString();
    case CurrentRole:
        return isCurrent(row);
    case FeaturedRole:
        return row.featured;
    case TooltipRole:
        return row.tooltip;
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
    SoundpackPtr kit = m_engine ? m_engine->currentPack() : nullptr;
    return kit ? kit->config.metadata.name : QString();
}

bool KitsPageModel::isCurrent(const Row& row) const
{
    // By id, so two loaded kits with one id are both marked.
    return row.kit && m_hasCurrent && row.kit->id() == m_currentId;
}

void KitsPageModel::select(int index)
{
    if (index < 0 || size_t(index) >= m_rows.size() || !m_rows[size_t(index)].kit || !m_selection)
        return;
    SoundpackPtr kit = m_packStore.resolvePack(m_rows[size_t(index)].kit->id());
    if (!kit)
        return;
    m_selection->choose(kit, KitSelection::Preview::demo);
    // Choosing the kit that was already current announces nothing, so mark it here too.
    updateCurrent();
}

void KitsPageModel::refresh()
{
    updateCurrent();
}

void KitsPageModel::rebuild()
{
    const std::vector<SoundpackPtr> kits = m_packStore.keyboardPacks();
    const int before = count();
    beginResetModel();
    m_rows.clear();
    const auto addKit = [this](const SoundpackPtr& kit) {
        const auto& entries = KitCatalog::entries();
        auto entry = entries.find(kit->id());
        Row row;
        row.title = kit->config.metadata.name;
        row.kit = kit;
        row.featured = entry != entries.end() && entry->second.featured;
        row.tooltip = KitCatalog::packBlurb(*kit).value_or(kit->config.metadata.name);
        m_rows.push_back(std::move(row));
    };
    for (const KitCatalog::Group& group : KitCatalog::grouped(kits)) {
        m_rows.push_back(Row{KitCatalog::title(group.first).toUpper(), nullptr, false, {}});
        for (const SoundpackPtr& kit : group.second)
            addKit(kit);
    }
    const std::vector<SoundpackPtr> yours = KitCatalog::uncategorised(kits);
    if (!yours.empty()) {
        m_rows.push_back(Row{QStringLiteral("YOURS"), nullptr, false, {}});
        for (const SoundpackPtr& kit : yours)
            addKit(kit);
    }
    endResetModel();
    if (count() != before)
        emit countChanged();
}

void KitsPageModel::updateCurrent()
{
    SoundpackPtr kit = m_engine ? m_engine->currentPack() : nullptr;
    m_hasCurrent = kit != nullptr;
    m_currentId = kit ? kit->id() : std::string();
    if (!m_rows.empty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {CurrentRole});
    emit currentChanged();
}
