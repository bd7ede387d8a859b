#include "app/AppDelegate.h"
#include "core/model/SettingsStore.h"
#include "desktop/QuitSignals.h"
#include "desktop/SingleInstance.h"
#include "platform/Log.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {
AppDelegate* s_running = nullptr;

// Qt ends the process with exit() when the display connection breaks, past the orderly quit:
// what was counted and changed is written on that way out too. The process then ends with the
// status it was given and nothing more: the audio, capture and probe threads still run, and
// tearing the statics down under them would crash the way out.
void writeOnAbruptExit(int status, void*)
{
    if (!s_running)
        return;
    s_running->writePending();
    std::fflush(nullptr);
    std::_Exit(status);
}

// Arms that write while the delegate lives; a normal return from main passes it by.
class ExitWrite
{
public:
    explicit ExitWrite(AppDelegate& delegate)
    {
        static const bool registered = ::on_exit(writeOnAbruptExit, nullptr) == 0;
        if (!registered)
            qCWarning(lcApp, "cannot write the settings on an abrupt exit");
        s_running = &delegate;
    }
    ~ExitWrite() { s_running = nullptr; }
    ExitWrite(const ExitWrite&) = delete;
    ExitWrite& operator=(const ExitWrite&) = delete;
};
} // namespace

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
    ExitWrite exitWrite(delegate);
    QObject::connect(&instance, &SingleInstance::reopenRequested, &delegate, &AppDelegate::reopen);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
    // Logout may end the process without a quit: write the counters when the session asks.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &delegate, [&delegate] { delegate.writePending(); });
    delegate.applicationDidFinishLaunching();
    qCInfo(lcApp, "sonvyl is running");
    return app.exec();
}
