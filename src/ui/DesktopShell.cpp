#include "ui/DesktopShell.h"

#include "app/AppDelegate.h"
#include "app/DesktopServices.h"
#include "app/LoginItem.h"
#include "app/NotificationPermission.h"
#include "ui/AppWindows.h"
#include "ui/DesktopWindowSystem.h"
#include "ui/shell/MenuBarController.h"
#include "ui/shell/OnboardingWindowController.h"
#include "ui/shell/QuickOverlay.h"
#include "ui/shell/QuickPanelWindow.h"
#include "ui/shell/SystemTrayIcon.h"
#include "ui/shell/ThemeStore.h"
#include "ui/shell/UiEngine.h"
#include "ui/shell/VisualizerWindowController.h"

#include <QCoreApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Sonvyl_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_StudioPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_SettingsPlugin)

namespace {
class OnboardingWindow final : public ShownWindow
{
public:
    OnboardingWindow(OnboardingModel::Environment environment, std::function<void()> onFinish)
        : m_controller(std::move(environment))
    {
        m_controller.setOnFinish(std::move(onFinish));
    }
    void show() override { m_controller.show(); }

private:
    OnboardingWindowController m_controller;
};
} // namespace

DesktopShell::DesktopShell() : m_loginItem(std::make_unique<XdgLoginItem>()) {}

DesktopShell::~DesktopShell()
{
    // Windows go before the engine that made their views, and before the services their models
    // point at.
    m_windows.reset();
    m_windowSystem.reset();
    m_visualizer.reset();
    m_menuBar.reset();
    UiEngine::destroy();
}

void DesktopShell::attach(AppDelegate& delegate)
{
    m_delegate = &delegate;
    m_visualizer = std::make_unique<VisualizerWindowController>(
        delegate.settings(), delegate.mainQueue(), delegate.clock(), std::make_unique<QuickOverlayPlatform>());

    MenuBarController::Services panelServices{delegate.settings(),
                                              delegate.packStore(),
                                              delegate.soundEngine(),
                                              delegate.mainQueue(),
                                              delegate.clock(),
                                              [&delegate] { return delegate.isTrusted(); },
                                              [] { QCoreApplication::quit(); },
                                              delegate.shortcut()};
    m_menuBar = std::make_unique<MenuBarController>(
        std::move(panelServices), std::make_unique<SystemTrayIcon>(), std::make_unique<DesktopPanelScreens>(),
        [](MenuBarController& controller) { return std::make_unique<QuickPanelWindow>(controller); });

    m_desktop = std::make_unique<QtDesktopServices>();
    m_notificationPermission = std::make_unique<DBusNotificationPermission>();
    m_windowSystem = std::make_unique<DesktopWindowSystem>();
    m_windowSystem->themeApplier = [] { UiEngine::themeStore().applyToWindows(); };
    // No tray host counts as a hidden icon: the panel is then out of reach.
    m_windowSystem->statusItemButton = [this] { return m_menuBar && m_menuBar->iconShown(); };
    m_windowSystem->panelToggle = [this] { m_menuBar->togglePanel(); };
    m_windowSystem->onboardingFactory = [this, &delegate](std::function<void()> onFinish) {
        return std::make_unique<OnboardingWindow>(
            OnboardingModel::desktopEnvironment([&delegate] { return delegate.isTrusted(); }, delegate.mainQueue(),
                                                *m_desktop),
            std::move(onFinish));
    };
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
    services.pageServices.desktop = m_desktop.get();
    services.pageServices.notificationPermission = m_notificationPermission.get();
    m_windows = std::make_unique<AppWindows>(std::move(services), *m_windowSystem);
    m_windows->buildMainMenu();
    // Windows closing while the shell goes down report too: by then there is nothing to update.
    m_windowSystem->observeWindows([this] {
        if (m_windows)
            m_windows->windowVisibilityChanged();
    });

    MenuPanelModel& model = m_menuBar->model();
    model.onRequestPermission = [this] { m_windows->showOnboarding(); };
    model.onOpenPage = [this](SettingsPage page) { m_windows->openSettings(page); };
    model.onOpenSettings = [this] { m_windows->openSettings(); };
}

void DesktopShell::buildMainMenu()
{
    // Launch asks before the services exist; attach builds it.
    if (m_windows)
        m_windows->buildMainMenu();
}

void DesktopShell::applyStatusItem()
{
    if (m_menuBar)
        m_menuBar->applyStatusItem();
}

void DesktopShell::refreshStatusIcon()
{
    if (m_menuBar)
        m_menuBar->refreshStatusIcon();
}

void DesktopShell::setSleepReason(const std::optional<QString>& reason)
{
    if (m_menuBar)
        m_menuBar->model().setSleepReason(reason);
}

void DesktopShell::setVisualizerEnabled(bool on)
{
    if (m_visualizer)
        m_visualizer->setEnabled(on);
}

void DesktopShell::visualizerHandleKey(int64_t keyCode, bool down)
{
    if (m_visualizer)
        m_visualizer->handleKey(keyCode, down);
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
