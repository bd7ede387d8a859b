#include "ui/shell/CoreSound.h"

#include "core/engine/KitSelection.h"
#include "core/engine/SoundEngine.h"
#include "core/model/MouseSoundOption.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"
#include "platform/MainQueue.h"

CoreSound::CoreSound(std::weak_ptr<SoundEngine> engine, KitSelection* selection, SoundpackStore& packStore,
                     MainQueue& mainQueue, QObject* parent)
    : QObject(parent), m_engine(std::move(engine)), m_selection(selection), m_packStore(packStore),
      m_mainQueue(mainQueue), m_self(std::make_shared<CoreSound*>(this))
{
    m_shownId = currentPackId();
    if (const std::shared_ptr<SoundEngine> e = m_engine.lock())
        connect(e.get(), &SoundEngine::currentPackChanged, this, &CoreSound::refresh);
    connect(&packStore, &SoundpackStore::packsChanged, this, &CoreSound::refreshAfterPass);
}

QString CoreSound::currentPackId() const
{
    const std::shared_ptr<SoundEngine> engine = m_engine.lock();
    const SoundpackPtr kit = engine ? engine->currentPack() : nullptr;
    return kit ? QString::fromStdString(kit->id()) : QString();
}

QString CoreSound::currentPackName() const
{
    const std::shared_ptr<SoundEngine> engine = m_engine.lock();
    const SoundpackPtr kit = engine ? engine->currentPack() : nullptr;
    return kit ? kit->config.metadata.name : QString();
}

bool CoreSound::setPack(const QString& id)
{
    if (!m_selection)
        return false;
    const std::string key = id.toStdString();
    SoundpackPtr kit = m_packStore.resolvePack(id.isEmpty() ? std::nullopt : std::optional<std::string_view>(key));
    if (!kit)
        return false;
    m_selection->choose(std::move(kit));
    refresh();
    return true;
}

void CoreSound::playPackDemo()
{
    if (const std::shared_ptr<SoundEngine> engine = m_engine.lock())
        engine->playPackDemo();
}

void CoreSound::previewKey(qint64 keyCode)
{
    if (const std::shared_ptr<SoundEngine> engine = m_engine.lock())
        engine->previewKey(keyCode);
}

void CoreSound::playDing()
{
    if (const std::shared_ptr<SoundEngine> engine = m_engine.lock())
        engine->playDing();
}

void CoreSound::playMouse(bool left, bool down, const QString& optionId)
{
    if (const std::shared_ptr<SoundEngine> engine = m_engine.lock())
        engine->playMouse(left ? MouseButton::left : MouseButton::right, down,
                          MouseSoundOption::parse(optionId.toStdString()));
}

void CoreSound::refresh()
{
    const QString id = currentPackId();
    if (id == m_shownId)
        return;
    m_shownId = id;
    emit currentPackChanged();
}

void CoreSound::refreshAfterPass()
{
    std::weak_ptr<CoreSound*> weak = m_self;
    MainQueue& queue = m_mainQueue;
    m_mainQueue.async([weak, &queue] {
        if (!weak.lock())
            return;
        queue.async([weak] {
            if (auto self = weak.lock())
                (*self)->refresh();
        });
    });
}
