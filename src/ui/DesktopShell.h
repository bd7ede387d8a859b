#pragma once

#include "app/AppShell.h"
#include "ui/settings/SettingsPage.h"

#include <functional>
#include <memory>

class AppDelegate;
class AppWindows;
class CoreFace;
class CoreKitList;
class CoreMixes;
class CoreSound;
class DBusNotificationPermission;
class QtDesktopServices;
class ThemeStore;
class DesktopWindowSystem;
class MenuBarController;
class VisualizerWindowController;
class XdgLoginItem;

// The desktop face of Sonvyl: the tray icon and its panel, the overlay and the windows, put
// together for the delegate behind the AppShell seam. On the offscreen platform (no display at
// all) it is headless: it makes no window and no tray icon, and Sonvyl runs as the core alone.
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

    bool isHeadless() const { return m_headless; }
    // Made in attach, headless or not.
    ThemeStore* themeStore() const { return m_themeStore.get(); }
    CoreFace* core() const { return m_core.get(); }

private:
    void attachCoreFace(AppDelegate& delegate);

    AppDelegate* m_delegate = nullptr;
    bool m_headless = false;
    std::unique_ptr<ThemeStore> m_themeStore;
    std::unique_ptr<CoreKitList> m_kits;
    std::unique_ptr<CoreKitList> m_keyboardKits;
    std::unique_ptr<CoreKitList> m_mouseKits;
    std::unique_ptr<CoreMixes> m_mixes;
    std::unique_ptr<CoreSound> m_sound;
    std::unique_ptr<CoreFace> m_core;
    std::unique_ptr<XdgLoginItem> m_loginItem;
    std::unique_ptr<QtDesktopServices> m_desktop;
    std::unique_ptr<DBusNotificationPermission> m_notificationPermission;
    std::unique_ptr<VisualizerWindowController> m_visualizer;
    std::unique_ptr<MenuBarController> m_menuBar;
    std::unique_ptr<DesktopWindowSystem> m_windowSystem;
    std::unique_ptr<AppWindows> m_windows;
};
