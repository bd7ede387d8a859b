#pragma once

#include "ui/settings/SettingsPage.h"
#include "ui/settings/SettingsServices.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AudioPlayer;
class LoginItem;
class MainMenuModel;
class MainQueue;
class SettingsStore;
class KitSelection;
class SoundEngine;
class SoundpackStore;
class StudioContext;
class TypingMonitor;
class UpdateChecker;

// A window made once and shown many times.
class ShownWindow
{
public:
    virtual ~ShownWindow() = default;
    // Shows the window, raises it and gives it the keyboard.
    virtual void show() = 0;
};

// What the window operations need of the desktop; the real one makes Qt Quick windows, tests
// record the calls.
class WindowSystem
{
public:
    struct WindowState
    {
        bool visible;
        bool titled;
        bool excluded; // kept out of window lists (the overlay)
    };

    virtual ~WindowSystem() = default;
    virtual std::unique_ptr<ShownWindow> makeSettingsWindow(StudioContext& context, const SettingsServices& services,
                                                            MainMenuModel& menu) = 0;
    virtual std::unique_ptr<ShownWindow> makeOnboardingWindow(std::function<void()> onFinish) = 0;
    // Restyles the themed windows with the current palette.
    virtual void applyTheme() = 0;
    // Brings the application forward, ignoring other applications.
    virtual void activateApplication() = 0;
    // The application's top-level windows, in order.
    virtual std::vector<WindowState> windows() const = 0;
    // Hides the application's titled windows, each as its close button would.
    virtual void hideWindows() = 0;
    virtual bool statusItemHasButton() const = 0;
    virtual void togglePanel() = 0;
};

// The application's windows and main menu: the onboarding and settings windows (each made once),
// the window shown at launch, the panel revealed after the first onboarding, re-opening, the
// activation policy and the menu's actions. Main thread only.
class AppWindows final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Policy activationPolicy READ activationPolicy NOTIFY activationPolicyChanged)

public:
    // The platform's values; on Linux "regular" means our titled windows show in the taskbar,
    // "accessory" that nothing shows while no window is open.
    enum class Policy { regular = 0, accessory = 1 };
    Q_ENUM(Policy)

    static constexpr double kPanelRevealDelay = 0.35;

    struct Services
    {
        SettingsStore* settings = nullptr;
        SoundpackStore* packStore = nullptr;
        std::function<SoundEngine*()> soundEngine;   // made late in launch
        std::function<KitSelection*()> kitSelection; // with the engine
        AudioPlayer* audioPlayer = nullptr;
        TypingMonitor* typing = nullptr;
        MainQueue* mainQueue = nullptr;
        std::function<bool()> isTrusted;
        LoginItem* loginItem = nullptr;
        std::function<UpdateChecker*()> updater; // made late in launch
        std::function<void()> quit;
        SettingsServices pageServices;
    };

    AppWindows(Services services, WindowSystem& windowSystem, QObject* parent = nullptr);
    ~AppWindows() override;

    void showOnboarding();
    void openSettings(std::optional<SettingsPage> page = std::nullopt);
    void showLaunchWindow();
    void onboardingFinished();
    void revealMenuPanel();
    // Another launch asked for us: the settings window on its last page.
    void reopen() { openSettings(); }
    void buildMainMenu();
    void updateActivationPolicy();
    // A window became key, closed, was minimised or restored: the policy is looked at on a later
    // turn of the main queue, when the window's new state is in place.
    void windowVisibilityChanged();

    Policy activationPolicy() const { return m_policy; }
    MainMenuModel* mainMenu() const { return m_menu.get(); }

signals:
    void activationPolicyChanged();

private:
    Services m_services;
    WindowSystem& m_windowSystem;
    std::unique_ptr<MainMenuModel> m_menu;
    std::unique_ptr<ShownWindow> m_onboarding;
    std::unique_ptr<StudioContext> m_context;
    std::unique_ptr<ShownWindow> m_settingsWindow;
    Policy m_policy = Policy::accessory;
    bool m_policyPending = false;
    // Blocks on the main queue hold this weakly.
    std::shared_ptr<AppWindows*> m_self;
};
