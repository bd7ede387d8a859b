#include "ui/shell/KitList.h"

#include "app/AppServices.h"
#include "core/engine/KitSelection.h"
#include "core/engine/SoundEngine.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"

namespace {
KitList::Entry entryOf(const SoundpackPtr& kit, std::optional<KitCatalog::Family> family, const QString& section)
{
    const auto& catalogue = KitCatalog::entries();
    const auto known = catalogue.find(kit->id());
    const QString& name = kit->config.metadata.name;
    return {kit, family, section, known != catalogue.end() && known->second.featured,
            KitCatalog::packBlurb(*kit).value_or(name)};
}
} // namespace

KitList::KitList(const AppServices& services, QObject* parent) : QObject(parent), m_services(services)
{
    connect(&services.packStore, &SoundpackStore::packsChanged, this, &KitList::reload);
    connect(&services.soundEngine, &SoundEngine::currentPackChanged, this, &KitList::announceCurrent);
    m_entries = entriesOf(services.packStore.keyboardPacks());
    const SoundpackPtr current = services.soundEngine.currentPack();
    m_announcedId = current ? std::optional<std::string>(current->id()) : std::nullopt;
}

std::vector<KitList::Entry> KitList::entriesOf(const std::vector<SoundpackPtr>& keyboardPacks)
{
    std::vector<Entry> entries;
    for (const KitCatalog::Group& group : KitCatalog::grouped(keyboardPacks)) {
        const QString section = KitCatalog::title(group.first);
        for (const SoundpackPtr& kit : group.second)
            entries.push_back(entryOf(kit, group.first, section));
    }
    const QString yours = QStringLiteral("Yours");
    for (const SoundpackPtr& kit : KitCatalog::uncategorised(keyboardPacks))
        entries.push_back(entryOf(kit, std::nullopt, yours));
    return entries;
}

void KitList::choose(const AppServices& services, SoundpackPtr kit, Demo demo)
{
    if (!kit)
        return;
    services.kitSelection.choose(std::move(kit), demo == Demo::unlessPreviewsOff ? KitSelection::Preview::demo
                                                                                 : KitSelection::Preview::none);
}

bool KitList::choose(const std::string& id)
{
    SoundpackPtr kit = m_services.packStore.resolvePack(id);
    if (!kit)
        return false;
    choose(m_services, std::move(kit), Demo::unlessPreviewsOff);
    return true;
}

void KitList::announceCurrent()
{
    const SoundpackPtr current = m_services.soundEngine.currentPack();
    std::optional<std::string> id = current ? std::optional<std::string>(current->id()) : std::nullopt;
    if (id == m_announcedId)
        return;
    m_announcedId = std::move(id);
    emit currentChanged();
}

void KitList::reload()
{
    m_entries = entriesOf(m_services.packStore.keyboardPacks());
    emit entriesChanged();
}
