#include "ui/DesktopShell.h"

#include "app/AppDelegate.h"
#include "app/LoginItem.h"
#include "ui/AppWindows.h"
#include "ui/DesktopWindowSystem.h"
#include "ui/shell/UiEngine.h"

#include <QCoreApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Sonvyl_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_StudioPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_SettingsPlugin)

DesktopShell::DesktopShell() : m_loginItem(std::make_unique<XdgLoginItem>()) {}

DesktopShell::~DesktopShell()
{
    // Windows before the engine their QML lives in.
    m_windows.reset();
    m_windowSystem.reset();
    UiEngine::destroy();
}

void DesktopShell::attach(AppDelegate& delegate)
{
    m_delegate = &delegate;

    m_windowSystem = std::make_unique<DesktopWindowSystem>();
    AppWindows::Services services;
    services.settings = &delegate.settings();
    services.packStore = &delegate.packStore();
    services.soundEngine = [&delegate] { return delegate.soundEngine(); };
    services.audioPlayer = &delegate.audioPlayer();
    services.typing = &delegate.typingMonitor();
    services.mainQueue = &delegate.mainQueue();
    services.isTrusted = [&delegate] { return delegate.isTrusted(); };
    services.loginItem = m_loginItem.get();
    services.updater = [&delegate] { return delegate.updater(); };
    services.quit = [] { QCoreApplication::quit(); };
    services.pageServices.devices = &delegate.devices();
    services.pageServices.shortcut = delegate.shortcut();
    services.pageServices.defaults = &delegate.defaults();
    services.pageServices.mainQueue = &delegate.mainQueue();
    services.pageServices.clock = &delegate.clock();
    services.pageServices.random = &delegate.random();
    services.pageServices.loginItem = m_loginItem.get();
    m_windows = std::make_unique<AppWindows>(std::move(services), *m_windowSystem);
    m_windows->buildMainMenu();
    m_windowSystem->observeWindows([this] { m_windows->windowVisibilityChanged(); });
}

void DesktopShell::buildMainMenu()
{
    // Launch asks before the services exist; attach builds it.
    if (m_windows)
        m_windows->buildMainMenu();
}

void DesktopShell::decideLaunchWindow()
{
    if (m_windows)
        m_windows->showLaunchWindow();
}

void DesktopShell::reopen()
{
    if (m_windows)
        m_windows->reopen();
}

void DesktopShell::updateActivationPolicy()
{
    if (m_windows)
        m_windows->updateActivationPolicy();
}
