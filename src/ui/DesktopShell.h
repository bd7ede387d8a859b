#pragma once

#include "app/AppShell.h"
#include "ui/settings/SettingsPage.h"

#include <functional>
#include <memory>

class AppDelegate;
class MenuBarController;
class VisualizerWindowController;

// The desktop face of Sonvyl: the tray icon and its panel, the overlay and the windows, put
// together for the delegate behind the AppShell seam.
class DesktopShell final : public AppShell
{
public:
    DesktopShell();
    ~DesktopShell() override;

    void attach(AppDelegate& delegate) override;
    void applyStatusItem() override;
    void refreshStatusIcon() override;
    void setSleepReason(const std::optional<QString>& reason) override;

    // Null until attach.
    MenuBarController* menuBar() { return m_menuBar.get(); }

    // The ways out of the panel, filled by the windows that answer them: the onboarding
    // window for the input-access request, the settings window for a page or its last page.
    std::function<void()> showOnboarding;
    std::function<void(SettingsPage)> openSettingsPage;
    std::function<void()> openSettings;

    void setVisualizerEnabled(bool on) override;
    void visualizerHandleKey(int64_t keyCode, bool down) override;

    VisualizerWindowController* visualizer() const { return m_visualizer.get(); }

private:
    AppDelegate* m_delegate = nullptr;
    std::unique_ptr<MenuBarController> m_menuBar;
    std::unique_ptr<VisualizerWindowController> m_visualizer;
};
