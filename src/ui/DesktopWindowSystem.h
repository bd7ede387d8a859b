#pragma once

#include "ui/AppWindows.h"
#include "ui/shell/WindowPlacement.h"

#include <QObject>
#include <functional>

// The window operations' desktop: Qt Quick windows, the application's top-level windows and,
// through seams the shell fills in, the onboarding window, the theme and the tray panel.
class DesktopWindowSystem final : public QObject, public WindowSystem
{
    Q_OBJECT

public:
    explicit DesktopWindowSystem(QObject* parent = nullptr);
    ~DesktopWindowSystem() override;

    std::function<std::unique_ptr<ShownWindow>(std::function<void()> onFinish)> onboardingFactory;
    std::function<void()> themeApplier;
    std::function<bool()> statusItemButton;
    std::function<void()> panelToggle;
    // Runs before a window is made.
    std::function<void()> beforeWindow;
    // Where the windows open; the screen's own available area unless set.
    WindowPlacement::ScreenArea screenArea;

    std::unique_ptr<ShownWindow> makeSettingsWindow(const AppServices& services, MainMenuModel& menu) override;
    std::unique_ptr<ShownWindow> makeOnboardingWindow(std::function<void()> onFinish) override;
    void applyTheme() override;
    void activateApplication() override;
    std::vector<WindowState> windows() const override;
    void hideWindows() override;
    bool statusItemHasButton() const override { return statusItemButton && statusItemButton(); }
    void togglePanel() override
    {
        if (panelToggle)
            panelToggle();
    }

    // Calls `notice` whenever one of the application's windows shows, hides, closes, changes
    // between minimised and not, or takes the keyboard.
    void observeWindows(std::function<void()> notice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_notice;
};
