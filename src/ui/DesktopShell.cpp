#include "ui/DesktopShell.h"

#include "app/AppDelegate.h"
#include "ui/shell/DesktopServices.h"
#include "ui/shell/OnboardingWindowController.h"
#include "ui/shell/QuickOverlay.h"
#include "ui/shell/UiEngine.h"
#include "ui/shell/VisualizerWindowController.h"

#include <QCoreApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Sonvyl_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_StudioPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_SettingsPlugin)

DesktopShell::DesktopShell() : m_desktop(std::make_unique<LinuxDesktopServices>()) {}

DesktopShell::~DesktopShell()
{
    // Windows go before the engine that made their views.
    m_onboarding.reset();
    m_visualizer.reset();
    UiEngine::destroy();
}

void DesktopShell::attach(AppDelegate& delegate)
{
    m_delegate = &delegate;
    m_visualizer = std::make_unique<VisualizerWindowController>(
        delegate.settings(), delegate.mainQueue(), delegate.clock(), std::make_unique<QuickOverlayPlatform>());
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

void DesktopShell::showOnboarding()
{
    if (!m_delegate)
        return;
    if (!m_onboarding) {
        AppDelegate* delegate = m_delegate;
        m_onboarding = std::make_unique<OnboardingWindowController>(OnboardingModel::Environment{
            [delegate] { return delegate->isTrusted(); }, AppLocation::current(), m_desktop.get(),
            &delegate->mainQueue(), [] { QCoreApplication::quit(); }, OnboardingModel::installedHelpPage()});
        m_onboarding->setOnFinish([this] { onboardingFinished(); });
    }
    m_onboarding->show();
}

// What follows a close (the welcome marked as seen, the panel revealed) belongs to the launch
// window logic.
void DesktopShell::onboardingFinished() {}
