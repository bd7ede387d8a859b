// The keystroke overlay alone, as the program shows it: the real window and view over a settings
// store in memory, fed key presses at a steady rate on the main thread. Prints the frames a second
// it draws and the process's CPU time (all threads) per second and per frame while it types.
//   sonvyl-overlay-frames [KEYS_PER_SECOND=10] [SECONDS=10]
// Run it on an X display with a compositing manager (bench/overlay-frames.sh does).
#include "core/model/SettingsStore.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/MemoryUserDefaults.h"
#include "ui/shell/overlay/DesktopOverlay.h"
#include "ui/shell/overlay/VisualizerWindowController.h"

#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const double rate = argc > 1 ? std::atof(argv[1]) : 10;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10;

    MemoryUserDefaults defaults;
    SettingsStore settings{defaults, QtMainQueue::shared()};
    settings.preferences().setVisualizerEnabled(true);
    VisualizerWindowController controller{settings, QtMainQueue::shared(), SystemClock::shared(),
                                          std::make_unique<DesktopOverlayPlatform>()};
    controller.setEnabled(true);
    auto* surface = dynamic_cast<DesktopOverlaySurface*>(controller.surface());
    if (!surface) {
        std::fprintf(stderr, "overlay-frames: no overlay window\n");
        return 1;
    }
    int frames = 0;
    QObject::connect(surface, &DesktopOverlaySurface::frameDrawn, &app, [&] { ++frames; });

    // Letters, as a person types them: each held 50 ms.
    static const std::int64_t kLetters[] = {0, 1, 2, 3, 5, 4, 38, 40, 37, 12, 13, 14, 15, 17, 16, 32, 34, 31, 35};
    int next = 0;
    QTimer keys;
    keys.setTimerType(Qt::PreciseTimer);
    QObject::connect(&keys, &QTimer::timeout, &app, [&] {
        const std::int64_t code = kLetters[next++ % std::size(kLetters)];
        controller.handleKey(code, true);
        QTimer::singleShot(50, Qt::PreciseTimer, &app, [&controller, code] { controller.handleKey(code, false); });
    });

    double cpu0 = 0;
    int frames0 = 0;
    QTimer::singleShot(1000, &app, [&] {
        keys.start(int(1000 / rate));
        // Past the first keycaps' entrance: the figures are those of steady typing.
        QTimer::singleShot(1500, &app, [&] {
            cpu0 = cpuSeconds();
            frames0 = frames;
            QTimer::singleShot(int(seconds * 1000), &app, [&] {
                const double cpu = cpuSeconds() - cpu0;
                const int n = frames - frames0;
                std::printf("keys_per_s %.1f frames_per_s %.1f cpu_percent %.2f cpu_ms_per_frame %.3f\n", rate,
                            n / seconds, 100 * cpu / seconds, n ? 1000 * cpu / n : 0.0);
                QCoreApplication::quit();
            });
        });
    });
    return app.exec();
}
