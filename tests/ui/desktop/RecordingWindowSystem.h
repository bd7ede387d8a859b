#pragma once

#include "app/AppServices.h"
#include "ui/AppWindows.h"

#include <string>
#include <vector>

// Records what the window operations ask of the desktop, in order, as short words.
class RecordingWindowSystem final : public WindowSystem
{
public:
    class Window final : public ShownWindow
    {
    public:
        Window(RecordingWindowSystem& system, std::string name) : m_system(system), m_name(std::move(name)) {}
        void show() override { m_system.calls.push_back("show " + m_name); }

    private:
        RecordingWindowSystem& m_system;
        std::string m_name;
    };

    std::unique_ptr<ShownWindow> makeSettingsWindow(const AppServices& services, MainMenuModel& menu) override
    {
        (void)menu;
        handed.push_back(&services);
        calls.push_back("make settings");
        return std::make_unique<Window>(*this, "settings");
    }
    std::unique_ptr<ShownWindow> makeOnboardingWindow(std::function<void()> onFinish) override
    {
        finishOnboarding = std::move(onFinish);
        calls.push_back("make onboarding");
        return std::make_unique<Window>(*this, "onboarding");
    }
    void applyTheme() override { calls.push_back("theme"); }
    void activateApplication() override { calls.push_back("activate"); }
    std::vector<WindowState> windows() const override { return windowStates; }
    void hideWindows() override { calls.push_back("hide"); }
    bool statusItemHasButton() const override { return hasButton; }
    void togglePanel() override { calls.push_back("toggle panel"); }

    std::vector<std::string> takeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    std::vector<const AppServices*> handed;
    std::function<void()> finishOnboarding;
    std::vector<WindowState> windowStates;
    bool hasButton = true;
};
