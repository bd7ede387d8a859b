#include "ui/shell/KitList.h"

#include "app/AppServices.h"
#include "core/engine/SoundEngine.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"
#include "platform/MainQueue.h"

#include <QPointer>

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
    // The engine writes the selected id whenever its current kit changes to another id.
    connect(&services.settings, &SettingsStore::selectedPackIdChanged, this, [this] {
        announceCurrent();
        announceAfterPass();
    });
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
    services.soundEngine.setPack(std::move(kit));
    if (demo == Demo::unlessPreviewsOff && !services.settings.switchPreviewDisabled())
        services.soundEngine.playPackDemo();
}

bool KitList::choose(const std::string& id)
{
    SoundpackPtr kit = m_services.packStore.resolvePack(id);
    if (!kit)
        return false;
    choose(m_services, std::move(kit), Demo::unlessPreviewsOff);
    announceCurrent();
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

void KitList::announceAfterPass()
{
    MainQueue& queue = m_services.mainQueue;
    queue.async([self = QPointer<KitList>(this), &queue] {
        if (!self)
            return;
        queue.async([self] {
            if (self)
                self->announceCurrent();
        });
    });
}

void KitList::reload()
{
    m_entries = entriesOf(m_services.packStore.keyboardPacks());
    emit entriesChanged();
}
