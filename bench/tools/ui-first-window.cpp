// The UI's cost: the program as it runs with no window (the delegate and every service, no QML
// engine), then the time from asking for a window to its first frame on screen (engine built,
// QML loaded, scene drawn), then the memory with that window open. Prints one figure a line.
#include "app/AppDelegate.h"
#include "app/AppEnvironment.h"
#include "ui/shell/style/ThemeStore.h"
#include "ui/shell/style/UiEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace {

double rssMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// About what a settings page shows: cards of rows with toggles, a volume row, knobs, the pad.
const char* const kWindow = R"(
import QtQuick
import QtQuick.Layouts
import Sonvyl.Shell
Window {
    objectName: "sonvyl.themedWindow"
    width: 820; height: 680
    color: Theme.background
    ColumnLayout {
        x: 24; y: 12; width: 560; spacing: 8
        SectionHeader { title: "Output" }
        SettingsCard {
            SettingsRow { title: "Keystroke sounds"; AccentToggle { isOn: true } }
            CardDivider {}
            VolumeSliderRows { title: "Volume"; value: 0.6 }
        }
        SectionHeader { title: "Voicing" }
        SettingsCard {
            Repeater {
                model: ["Keys in place", "Spatial audio", "Humanize", "Debounce", "Modifier key sounds"]
                SettingsRow { title: modelData; subtitle: "A line about " + modelData; AccentToggle { isOn: index % 2 == 0 } }
            }
        }
        RowLayout {
            spacing: 20
            Knob { title: "Pitch"; value: 0.5; caption: ["Low", "High"] }
            Knob { title: "Body"; value: 0.3; caption: ["Thin", "Full"] }
            Knob { title: "Decay"; value: 0.8; caption: ["Short", "Long"] }
        }
        TonePad { Layout.preferredWidth: 560 }
        RowLayout { AccentButton { text: "Done" } QuietButton { text: "Quit Sonvyl" } }
    }
}
)";

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sonvyl"));
    QApplication::setQuitOnLastWindowClosed(false);
    AppDelegate delegate(AppEnvironment::linuxDesktop());
    delegate.applicationDidFinishLaunching();

    QQuickWindow* window = nullptr;
    QElapsedTimer sinceRequest;
    QTimer::singleShot(2000, &app, [&] {
        std::printf("rss_no_window_mb %.1f (qml engine made: %s)\n", rssMegabytes(), UiEngine::exists() ? "yes" : "no");
        sinceRequest.start();
        QQmlComponent component(&UiEngine::shared());
        component.setData(kWindow, QUrl(QStringLiteral("qrc:/bench/Window.qml")));
        window = qobject_cast<QQuickWindow*>(component.create());
        if (!window) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            QCoreApplication::exit(1);
            return;
        }
        UiEngine::themeStore().applyToWindows();
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [&] {
                std::printf("first_window_ms %.1f (goal < 300)\n", sinceRequest.nsecsElapsed() / 1e6);
                QTimer::singleShot(2000, &app, [] {
                    std::printf("rss_one_window_mb %.1f (goal < 90)\n", rssMegabytes());
                    QCoreApplication::quit();
                });
            },
            Qt::SingleShotConnection);
        window->show();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
    const int status = app.exec();
    delete window;
    return status;
}
