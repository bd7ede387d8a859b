#include "ui/DesktopShell.h"

#include "app/AppDelegate.h"
#include "ui/shell/QuickOverlay.h"
#include "ui/shell/UiEngine.h"
#include "ui/shell/VisualizerWindowController.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Sonvyl_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_StudioPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_SettingsPlugin)

DesktopShell::DesktopShell() = default;

DesktopShell::~DesktopShell()
{
    // Windows go before the engine that made their views.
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
