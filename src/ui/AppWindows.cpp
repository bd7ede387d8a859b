#include "ui/AppWindows.h"

#include "app/LoginItem.h"
#include "app/UpdateChecker.h"
#include "core/model/SettingsStore.h"
#include "platform/MainQueue.h"
#include "platform/Version.h"
#include "ui/settings/MainMenuModel.h"
#include "ui/studio/StudioContext.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcWindows, "app.morvane.sonvyl.windows")
}

AppWindows::AppWindows(Services services, WindowSystem& windowSystem, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_windowSystem(windowSystem),
      m_self(std::make_shared<AppWindows*>(this))
{}

AppWindows::~AppWindows()
{
    m_self.reset();
    // The window goes before the context its pages point at.
    m_settingsWindow.reset();
    m_context.reset();
}

void AppWindows::showOnboarding()
{
    if (!m_onboarding) {
        std::weak_ptr<AppWindows*> weak = m_self;
        m_onboarding = m_windowSystem.makeOnboardingWindow([weak] {
            if (auto self = weak.lock())
                (*self)->onboardingFinished();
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
        m_services.settings->preferences().setLastSettingsPage(
            QString::fromUtf8(SettingsPages::rawValue(*page).data()));
    if (!m_settingsWindow) {
        SoundEngine* engine = m_services.soundEngine ? m_services.soundEngine() : nullptr;
        KitSelection* selection = m_services.kitSelection ? m_services.kitSelection() : nullptr;
        if (!engine || !selection) {
            qCWarning(lcWindows, "the settings window cannot open before the sound engine exists");
            return;
        }
        m_context = std::make_unique<StudioContext>(*m_services.settings, *m_services.packStore, *engine, *selection,
                                                    *m_services.audioPlayer, *m_services.typing);
        SettingsServices pageServices = m_services.pageServices;
        if (!pageServices.updater && m_services.updater)
            pageServices.updater = m_services.updater();
        if (!pageServices.loginItem)
            pageServices.loginItem = m_services.loginItem;
        if (!m_menu)
            buildMainMenu();
        m_settingsWindow = m_windowSystem.makeSettingsWindow(*m_context, pageServices, *m_menu);
    }
    m_windowSystem.applyTheme();
    m_windowSystem.activateApplication();
    m_settingsWindow->show();
}

void AppWindows::showLaunchWindow()
{
    if (!m_services.settings->preferences().hasSeenWelcome() || !(m_services.isTrusted && m_services.isTrusted())) {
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
    SettingsStore& settings = *m_services.settings;
    if (settings.preferences().hasSeenWelcome())
        return;
    settings.preferences().setHasSeenWelcome(true);
    std::weak_ptr<AppWindows*> weak = m_self;
    m_services.mainQueue->asyncAfter(kPanelRevealDelay, [weak] {
        if (auto self = weak.lock())
            (*self)->revealMenuPanel();
    });
}

void AppWindows::revealMenuPanel()
{
    if (m_services.settings->preferences().showMenuBarIcon() && m_windowSystem.statusItemHasButton())
        m_windowSystem.togglePanel();
}

void AppWindows::buildMainMenu()
{
    if (m_menu)
        return;
    std::weak_ptr<AppWindows*> weak = m_self;
    auto on = [weak](auto fn) {
        return [weak, fn] {
            if (auto self = weak.lock())
                fn(**self);
        };
    };
    MainMenuModel::Actions actions;
    actions.checkForUpdates = on([](AppWindows& w) {
        if (UpdateChecker* updater = w.m_services.updater ? w.m_services.updater() : nullptr)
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
    Policy policy = m_services.settings->preferences().showMenuBarIcon() && m_windowSystem.statusItemHasButton()
                        ? Policy::accessory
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
    std::weak_ptr<AppWindows*> weak = m_self;
    m_services.mainQueue->async([weak] {
        if (auto self = weak.lock()) {
            (*self)->m_policyPending = false;
            (*self)->updateActivationPolicy();
        }
    });
}
