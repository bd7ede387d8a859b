#include "app/AppDelegate.h"
#include "app/QuitSignals.h"
#include "app/SingleInstance.h"
#include "core/model/SettingsStore.h"
#include "platform/Log.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Qt 6.4 on native Wayland cannot place the panel against the tray or keep the overlay on
    // top, so the windows use XWayland whenever an X display is there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "xcb");
        else if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sonvyl"));
    QApplication::setDesktopFileName(QStringLiteral("app.morvane.sonvyl"));
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance;
    if (!instance.claim()) {
        qCInfo(lcApp, "sonvyl is already running; asked it to open its settings");
        return 0;
    }

    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &app, [](int) { QCoreApplication::quit(); });

    AppDelegate delegate(AppEnvironment::linuxDesktop());
    QObject::connect(&instance, &SingleInstance::reopenRequested, &delegate, &AppDelegate::reopen);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
    // Logout may end the process without a quit: write the counters when the session asks.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &delegate,
                     [&delegate] { delegate.settings().flushStats(); });
    delegate.applicationDidFinishLaunching();
    qCInfo(lcApp, "sonvyl is running");
    return app.exec();
}
