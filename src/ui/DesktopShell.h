#pragma once

#include "app/AppShell.h"
#include "ui/settings/SettingsPage.h"

#include <functional>
#include <memory>

class AppDelegate;
class AppWindows;
class DBusNotificationPermission;
class QtDesktopServices;
class DesktopWindowSystem;
class MenuBarController;
class VisualizerWindowController;
class XdgLoginItem;

// The desktop face of Sonvyl: the tray icon and its panel, the overlay and the windows, put
// together for the delegate behind the AppShell seam.
class DesktopShell final : public AppShell
{
public:
    DesktopShell();
    ~DesktopShell() override;

    void attach(AppDelegate& delegate) override;
    void buildMainMenu() override;
    void applyStatusItem() override;
    void refreshStatusIcon() override;
    void setSleepReason(const std::optional<QString>& reason) override;
    void setVisualizerEnabled(bool on) override;
    void visualizerHandleKey(int64_t keyCode, bool down) override;
    void decideLaunchWindow() override;
    void reopen() override;
    void updateActivationPolicy() override;

    // Null until attach.
    MenuBarController* menuBar() { return m_menuBar.get(); }
    VisualizerWindowController* visualizer() const { return m_visualizer.get(); }
    // The onboarding and settings windows, the launch decision and the main menu.
    AppWindows* windows() const { return m_windows.get(); }
    XdgLoginItem& loginItem() const { return *m_loginItem; }

private:
    AppDelegate* m_delegate = nullptr;
    std::unique_ptr<XdgLoginItem> m_loginItem;
    std::unique_ptr<VisualizerWindowController> m_visualizer;
    std::unique_ptr<MenuBarController> m_menuBar;
    std::unique_ptr<QtDesktopServices> m_desktop;
    std::unique_ptr<DBusNotificationPermission> m_notificationPermission;
    std::unique_ptr<DesktopWindowSystem> m_windowSystem;
    std::unique_ptr<AppWindows> m_windows;
};
