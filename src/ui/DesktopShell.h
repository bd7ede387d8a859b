#pragma once

#include "app/AppShell.h"

#include <memory>

class AppDelegate;
class AppWindows;
class DesktopWindowSystem;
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
    void decideLaunchWindow() override;
    void reopen() override;
    void updateActivationPolicy() override;

    // The onboarding and settings windows, the launch decision and the main menu; made at attach.
    AppWindows* windows() const { return m_windows.get(); }
    XdgLoginItem& loginItem() const { return *m_loginItem; }

private:
    AppDelegate* m_delegate = nullptr;
    std::unique_ptr<XdgLoginItem> m_loginItem;
    std::unique_ptr<DesktopWindowSystem> m_windowSystem;
    std::unique_ptr<AppWindows> m_windows;
};
