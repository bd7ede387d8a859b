#include "core/engine/KitSelection.h"

#include "core/engine/SoundEngine.h"
#include "core/model/Preferences.h"
#include "core/model/SoundpackStore.h"
#include "platform/MainQueue.h"

KitSelection::KitSelection(SoundEngine& engine, SoundpackStore& packStore, Preferences& preferences,
                           MainQueue& mainQueue, QObject* parent)
    : QObject(parent), m_engine(engine), m_packStore(packStore), m_preferences(preferences), m_mainQueue(mainQueue)
{
    connect(&m_preferences, &Preferences::selectedPackIdChanged, this, &KitSelection::scheduleFollow);
    connect(&m_packStore, &SoundpackStore::packsChanged, this, &KitSelection::scheduleFollow);
}

KitSelection::~KitSelection() = default;

void KitSelection::restore()
{
    const std::optional<std::string> stored = Preferences::optionalUtf8(m_preferences.selectedPackId());
    SoundpackPtr kit = m_packStore.resolvePack(stored);
    if (!kit)
        return;
    if (stored)
        m_engine.setPack(std::move(kit));
    else
        choose(std::move(kit));
}

void KitSelection::choose(SoundpackPtr kit, Preview preview)
{
    if (!kit)
        return;
    const QString id = QString::fromStdString(kit->id());
    m_engine.setPack(std::move(kit));
    if (m_preferences.selectedPackId() != id) {
        m_writing = true;
        m_preferences.setSelectedPackId(id);
        m_writing = false;
    }
    if (preview == Preview::demo && !m_preferences.switchPreviewDisabled())
        m_engine.playPackDemo();
}

void KitSelection::scheduleFollow()
{
    // Never inside the change: its maker may be half way through it.
    if (m_writing || m_followPending)
        return;
    m_followPending = true;
    m_mainQueue.async(this, [this] {
        m_followPending = false;
        followStoredChoice();
    });
}

void KitSelection::followStoredChoice()
{
    const std::optional<std::string> selected = Preferences::optionalUtf8(m_preferences.selectedPackId());
    const SoundpackPtr current = m_engine.currentPack();
    if (!selected || (current && current->id() == *selected))
        return;
    // Still missing, the fallback already plays: nothing to reload.
    SoundpackPtr kit = m_packStore.resolvePack(selected);
    if (kit && (!current || current->id() != kit->id()))
        m_engine.setPack(std::move(kit));
}
