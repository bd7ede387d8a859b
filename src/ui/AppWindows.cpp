#include "ui/AppWindows.h"

#include "app/AppServices.h"
#include "core/model/SettingsStore.h"
#include "desktop/LoginItem.h"
#include "desktop/UpdateChecker.h"
#include "platform/MainQueue.h"
#include "platform/Version.h"
#include "ui/settings/MainMenuModel.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {
Q_LOGGING_CATEGORY(lcWindows, "app.morvane.sonvyl.windows")
}

AppWindows::AppWindows(const AppServices& services, WindowSystem& windowSystem, QObject* parent)
    : QObject(parent), m_services(services), m_windowSystem(windowSystem)
{}

AppWindows::~AppWindows()
{
    // The window goes before the context its pages point at.
    m_settingsWindow.reset();
}

void AppWindows::showOnboarding()
{
    if (!m_onboarding) {
        m_onboarding = m_windowSystem.makeOnboardingWindow([self = QPointer<AppWindows>(this)] {
            if (self)
                self->onboardingFinished();
        });
    }
    m_windowSystem.applyTheme();
    m_windowSystem.activateApplication();
    if (m_onboarding)
        m_onboarding->show();
}

void AppWindows::openSettings(std::optional<SettingsPage> page)
{
    // A window already showing follows the stored page at once; a new one starts there.
    if (page)
        m_services.settings.preferences().setLastSettingsPage(QString::fromUtf8(SettingsPages::rawValue(*page).data()));
    if (!m_settingsWindow) {
        if (!m_menu)
            buildMainMenu();
        m_settingsWindow = m_windowSystem.makeSettingsWindow(m_services, *m_menu);
    }
    m_windowSystem.applyTheme();
    m_windowSystem.activateApplication();
    m_settingsWindow->show();
}

void AppWindows::showLaunchWindow()
{
    if (!m_services.settings.preferences().hasSeenWelcome() || !(m_services.isTrusted && m_services.isTrusted())) {
        showOnboarding();
        return;
    }
    // Started at login: Sonvyl waits in the tray.
    if (m_services.loginItem && m_services.loginItem->isEnabled())
        return;
    openSettings();
}

void AppWindows::onboardingFinished()
{
    SettingsStore& settings = m_services.settings;
    if (settings.preferences().hasSeenWelcome())
        return;
    settings.preferences().setHasSeenWelcome(true);
    m_services.mainQueue.asyncAfter(this, kPanelRevealDelay, [this] { revealMenuPanel(); });
}

void AppWindows::revealMenuPanel()
{
    if (m_services.settings.preferences().showMenuBarIcon() && m_windowSystem.statusItemHasButton())
        m_windowSystem.togglePanel();
}

void AppWindows::buildMainMenu()
{
    if (m_menu)
        return;
    auto on = [self = QPointer<AppWindows>(this)](auto fn) {
        return [self, fn] {
            if (self)
                fn(*self);
        };
    };
    MainMenuModel::Actions actions;
    actions.checkForUpdates = on([](AppWindows& w) {
        if (UpdateChecker* updater = w.m_services.updater)
            updater->checkNow();
    });
    actions.openSettings = on([](AppWindows& w) { w.openSettings(); });
    actions.openStudio = on([](AppWindows& w) { w.openSettings(SettingsPage::create); });
    actions.hide = on([](AppWindows& w) { w.m_windowSystem.hideWindows(); });
    actions.quit = on([](AppWindows& w) {
        if (w.m_services.quit)
            w.m_services.quit();
    });
    m_menu = std::make_unique<MainMenuModel>(std::move(actions), QStringLiteral(SONVYL_VERSION));
}

void AppWindows::updateActivationPolicy()
{
    // Without a tray host the icon counts as hidden, so the windows stay in the taskbar.
    Policy policy = m_services.settings.preferences().showMenuBarIcon() && m_windowSystem.statusItemHasButton() ? Policy::accessory
                                                                                                  : Policy::regular;
    for (const WindowSystem::WindowState& w : m_windowSystem.windows()) {
        if (w.visible && w.titled && !w.excluded) {
            policy = Policy::regular;
            break;
        }
    }
    if (policy == m_policy)
        return;
    m_policy = policy;
    qCInfo(lcWindows, "activation policy: %s", policy == Policy::regular ? "regular" : "accessory");
    emit activationPolicyChanged();
    if (policy == Policy::regular)
        m_windowSystem.activateApplication();
}

void AppWindows::windowVisibilityChanged()
{
    // Many notices in one turn make one look.
    if (m_policyPending)
        return;
    m_policyPending = true;
    m_services.mainQueue.async(this, [this] {
        m_policyPending = false;
        updateActivationPolicy();
    });
}
