#include "ui/DesktopShell.h"

#include "app/AppDelegate.h"
#include "platform/Log.h"
#include "ui/shell/MenuBarController.h"
#include "ui/shell/QuickOverlay.h"
#include "ui/shell/QuickPanelWindow.h"
#include "ui/shell/SystemTrayIcon.h"
#include "ui/shell/UiEngine.h"
#include "ui/shell/VisualizerWindowController.h"

#include <QCoreApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Sonvyl_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_StudioPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_SettingsPlugin)

DesktopShell::DesktopShell() = default;

DesktopShell::~DesktopShell()
{
    // Windows go before the engine that made their views, and before the services their models
    // point at.
    m_visualizer.reset();
    m_menuBar.reset();
    UiEngine::destroy();
}

void DesktopShell::attach(AppDelegate& delegate)
{
    m_delegate = &delegate;
    m_visualizer = std::make_unique<VisualizerWindowController>(
        delegate.settings(), delegate.mainQueue(), delegate.clock(), std::make_unique<QuickOverlayPlatform>());

    MenuBarController::Services services{delegate.settings(),
                                         delegate.packStore(),
                                         delegate.soundEngine(),
                                         delegate.mainQueue(),
                                         delegate.clock(),
                                         [&delegate] { return delegate.isTrusted(); },
                                         [] { QCoreApplication::quit(); }};
    m_menuBar = std::make_unique<MenuBarController>(
        std::move(services), std::make_unique<SystemTrayIcon>(), std::make_unique<DesktopPanelScreens>(),
        [](MenuBarController& controller) { return std::make_unique<QuickPanelWindow>(controller); });

    MenuPanelModel& model = m_menuBar->model();
    model.onRequestPermission = [this] {
        if (showOnboarding)
            showOnboarding();
        else
            qCInfo(lcApp, "no onboarding window yet to ask for input access");
    };
    model.onOpenPage = [this](SettingsPage page) {
        if (openSettingsPage)
            openSettingsPage(page);
        else
            qCInfo(lcApp, "no settings window yet for page %s", SettingsPages::rawValue(page).data());
    };
    model.onOpenSettings = [this] {
        if (openSettings)
            openSettings();
        else
            qCInfo(lcApp, "no settings window yet");
    };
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
