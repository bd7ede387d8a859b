#include "ui/DesktopShell.h"

#include "app/AppDelegate.h"
#include "core/engine/SoundEngine.h"
#include "ui/shell/CoreFace.h"
#include "ui/shell/ThemeStore.h"
#include "ui/shell/UiEngine.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Sonvyl_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_StudioPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_SettingsPlugin)

DesktopShell::DesktopShell() : m_headless(QGuiApplication::platformName() == QLatin1String("offscreen")) {}

DesktopShell::~DesktopShell()
{
    // The engine's singletons point at what this owns.
    UiEngine::destroy();
    UiEngine::setCore(nullptr);
    UiEngine::setThemeStore(nullptr);
}

void DesktopShell::attach(AppDelegate& delegate)
{
    m_delegate = &delegate;
    // Cheap and free of Qt Quick: nothing of QML loads until a window needs the engine.
    m_themeStore = std::make_unique<ThemeStore>(delegate.defaults());
    UiEngine::setThemeStore(m_themeStore.get());

    SoundpackStore& packs = delegate.packStore();
    m_kits = std::make_unique<CoreKitList>(packs, CoreKitList::Kind::all);
    m_keyboardKits = std::make_unique<CoreKitList>(packs, CoreKitList::Kind::keyboard);
    m_mouseKits = std::make_unique<CoreKitList>(packs, CoreKitList::Kind::mouse);
    m_mixes = std::make_unique<CoreMixes>(delegate.settings());
    std::weak_ptr<SoundEngine> engine;
    if (SoundEngine* e = delegate.soundEngine())
        engine = e->shared_from_this();
    m_sound = std::make_unique<CoreSound>(engine, packs, delegate.settings(), delegate.mainQueue());
    m_core = std::make_unique<CoreFace>(CoreFace::Parts{&delegate.settings(), m_kits.get(), m_keyboardKits.get(),
                                                        m_mouseKits.get(), m_mixes.get(), m_sound.get()});
    UiEngine::setCore(m_core.get());
}
