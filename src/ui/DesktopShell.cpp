#include "ui/DesktopShell.h"

#include "app/AppServices.h"
#include "desktop/DesktopServices.h"
#include "desktop/UpdateChecker.h"
#include "ui/AppWindows.h"
#include "ui/DesktopWindowSystem.h"
#include "ui/settings/MainMenuModel.h"
#include "ui/shell/onboarding/OnboardingWindowController.h"
#include "ui/shell/overlay/DesktopOverlay.h"
#include "ui/shell/overlay/VisualizerWindowController.h"
#include "ui/shell/style/ThemeStore.h"
#include "ui/shell/style/UiEngine.h"
#include "ui/shell/tray/MenuBarController.h"
#include "ui/shell/tray/QuickPanelWindow.h"
#include "ui/shell/tray/SystemTrayIcon.h"
#include "ui/shell/update/UpdateNoticeWindowController.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Sonvyl_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_StudioPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_SettingsPlugin)

namespace {
class OnboardingWindow final : public ShownWindow
{
public:
    OnboardingWindow(OnboardingModel::Environment environment, std::function<void()> onFinish,
                     WindowPlacement::ScreenArea area)
        : m_controller(std::move(environment))
    {
        m_controller.setOnFinish(std::move(onFinish));
        m_controller.setScreenArea(std::move(area));
    }
    void show() override { m_controller.show(); }
    OnboardingModel& model() { return m_controller.model(); }

private:
    OnboardingWindowController m_controller;
};
} // namespace

DesktopShell::Platform::Platform() = default;
DesktopShell::Platform::Platform(Platform&&) noexcept = default;
DesktopShell::Platform& DesktopShell::Platform::operator=(Platform&&) noexcept = default;
DesktopShell::Platform::~Platform() = default;

DesktopShell::Platform DesktopShell::Platform::linuxDesktop()
{
    Platform p;
    p.headless = QGuiApplication::platformName() == QLatin1String("offscreen");
    p.makeTray = [] { return std::make_unique<SystemTrayIcon>(); };
    p.makeScreens = [] { return std::make_unique<DesktopPanelScreens>(); };
    p.makeOverlay = [] { return std::make_unique<DesktopOverlayPlatform>(); };
    return p;
}

DesktopShell::DesktopShell(Platform platform) : m_platform(std::move(platform)) {}

DesktopShell::~DesktopShell()
{
    // Windows go before the engine that made their views, and before the services their models
    // point at.
    m_updateNotice.reset();
    m_appShortcuts.reset();
    m_windows.reset();
    m_windowSystem.reset();
    m_visualizer.reset();
    m_menuBar.reset();
    UiEngine::destroy();
    UiEngine::setThemeStore(nullptr);
}

void DesktopShell::attach(const AppServices& services)
{
    // Cheap and free of Qt Quick: nothing of QML loads until a window needs the engine.
    m_themeStore = std::make_unique<ThemeStore>(services.defaults);
    UiEngine::setThemeStore(m_themeStore.get());
    if (m_platform.headless)
        return;
    m_visualizer = std::make_unique<VisualizerWindowController>(services.settings, services.mainQueue, services.clock,
                                                                m_platform.makeOverlay());

    m_menuBar = std::make_unique<MenuBarController>(services, m_platform.makeTray(), m_platform.makeScreens(),
                                                    [this](MenuBarController& controller) {
                                                        ensureAppShortcuts();
                                                        return std::make_unique<QuickPanelWindow>(controller);
                                                    });

    m_windowSystem = std::make_unique<DesktopWindowSystem>();
    m_windowSystem->themeApplier = [store = m_themeStore.get()] { store->applyToWindows(); };
    // No tray host counts as a hidden icon: the panel is then out of reach.
    m_windowSystem->statusItemButton = [this] { return m_menuBar && m_menuBar->iconShown(); };
    m_windowSystem->panelToggle = [this] { m_menuBar->togglePanel(); };
    m_windowSystem->beforeWindow = [this] { ensureAppShortcuts(); };
    m_windowSystem->screenArea = m_platform.screenArea;
    m_windowSystem->onboardingFactory = [this, &services](std::function<void()> onFinish) {
        OnboardingModel::Environment environment =
            OnboardingModel::desktopEnvironment(services.isTrusted, services.mainQueue, *services.desktop);
        environment.quit = services.quit;
        // The program's own check comes every 2 s; the window asks once a second while it shows,
        // and moves on as soon as the answer changes.
        environment.recheckTrust = services.recheckTrust;
        auto window =
            std::make_unique<OnboardingWindow>(std::move(environment), std::move(onFinish), m_platform.screenArea);
        if (services.onTrustChanged) {
            OnboardingModel* model = &window->model();
            services.onTrustChanged(model, [model] { model->poll(); });
        }
        return window;
    };
    m_windows = std::make_unique<AppWindows>(services, *m_windowSystem);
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
    if (services.updater && services.desktop) {
        m_updateNotice = std::make_unique<UpdateNoticeWindowController>(*services.updater, *services.desktop);
        m_updateNotice->setScreenArea(m_platform.screenArea);
        // Presented before its window is made.
        QObject::connect(&m_updateNotice->model(), &UpdateNoticeModel::presented, m_updateNotice.get(),
                         [this] { ensureAppShortcuts(); });
    }
    // A tray host coming or going moves the taskbar entry.
    QObject::connect(m_menuBar.get(), &MenuBarController::iconShownChanged, m_menuBar.get(),
                     [this] { m_windows->updateActivationPolicy(); });
}

void DesktopShell::ensureAppShortcuts()
{
    if (m_appShortcuts || !m_windows || !m_windows->mainMenu())
        return;
    m_appShortcuts.reset(
        UiEngine::create(QUrl(QStringLiteral("qrc:/Sonvyl/Settings/AppShortcuts.qml")),
                         {{QStringLiteral("menu"), QVariant::fromValue(static_cast<QObject*>(m_windows->mainMenu()))}},
                         "app shortcuts"));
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
