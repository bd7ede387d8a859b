#include "platform/MainQueue.h"

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <cmath>

double MainQueue::now() const
{
    return SystemClock::shared().now();
}

void QtMainQueue::async(std::function<void()> block)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, std::move(block), Qt::QueuedConnection);
}

void QtMainQueue::asyncAfter(double seconds, std::function<void()> block)
{
    int ms = int(std::lround(std::max(0.0, seconds) * 1000.0));
    // The timer must be created on the main thread: there it is made at once (a hop would wake
    // the loop once more for every key the statistics count), elsewhere it hops there first.
    auto* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        QTimer::singleShot(ms, Qt::PreciseTimer, app, std::move(block));
        return;
    }
    async([ms, block = std::move(block)]() mutable {
        QTimer::singleShot(ms, Qt::PreciseTimer, QCoreApplication::instance(), std::move(block));
    });
}

QtMainQueue& QtMainQueue::shared()
{
    static QtMainQueue queue;
    return queue;
}
