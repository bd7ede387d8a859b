#pragma once

#include "app/AppShell.h"
#include "ui/settings/SettingsPage.h"
#include "ui/shell/WindowPlacement.h"

#include <functional>
#include <memory>

class AppWindows;
class DesktopWindowSystem;
class MenuBarController;
class OverlayPlatform;
class PanelScreens;
class ThemeStore;
class QObject;
class TrayIcon;
class UpdateNoticeWindowController;
class VisualizerWindowController;

// The desktop face of Sonvyl: the tray icon and its panel, the overlay and the windows, put
// together for the delegate behind the AppShell seam. On the offscreen platform (no display at
// all) it is headless: it makes no window and no tray icon, and Sonvyl runs as the core alone.
class DesktopShell final : public AppShell
{
public:
    // What the shell asks of the desktop: the Linux services for the program, doubles for tests.
    struct Platform
    {
        Platform();
        Platform(Platform&&) noexcept;
        Platform& operator=(Platform&&) noexcept;
        ~Platform();

        bool headless = false;
        std::function<std::unique_ptr<TrayIcon>()> makeTray;
        std::function<std::unique_ptr<PanelScreens>()> makeScreens;
        std::function<std::unique_ptr<OverlayPlatform>()> makeOverlay;
        // Where the windows open; the screen's own available area unless set.
        WindowPlacement::ScreenArea screenArea;

        // This session's desktop; headless on the offscreen platform.
        static Platform linuxDesktop();
    };

    explicit DesktopShell(Platform platform = Platform::linuxDesktop());
    ~DesktopShell() override;

    void attach(const AppServices& services) override;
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

    // Made in attach, headless or not.
    ThemeStore* themeStore() const { return m_themeStore.get(); }

private:
    // Ctrl+Q and the other keys of the app, made with the first window.
    void ensureAppShortcuts();

    Platform m_platform;
    std::unique_ptr<ThemeStore> m_themeStore;
    std::unique_ptr<VisualizerWindowController> m_visualizer;
    std::unique_ptr<MenuBarController> m_menuBar;
    std::unique_ptr<DesktopWindowSystem> m_windowSystem;
    std::unique_ptr<AppWindows> m_windows;
    std::unique_ptr<UpdateNoticeWindowController> m_updateNotice;
    std::unique_ptr<QObject> m_appShortcuts;
};
