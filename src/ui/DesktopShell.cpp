#include "ui/DesktopShell.h"

#include "app/AppDelegate.h"
#include "ui/shell/UiEngine.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Sonvyl_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_StudioPlugin)
Q_IMPORT_QML_PLUGIN(Sonvyl_SettingsPlugin)

DesktopShell::DesktopShell() = default;

DesktopShell::~DesktopShell()
{
    UiEngine::destroy();
}

void DesktopShell::attach(AppDelegate& delegate)
{
    m_delegate = &delegate;
}
