#include "core/input/KeyEventService.h"
#include "core/input/EventRecorder.h"
#include "support/doubles/ScriptedKeySource.h"

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

using Events = std::vector<std::string>;

namespace {

class CountedSource : public ScriptedKeySource
{
public:
    CountedSource(bool opens, int& running) : ScriptedKeySource(opens), m_running(running) {}
    bool start(KeySink& sink, bool mouse) override
    {
        const bool started = ScriptedKeySource::start(sink, mouse);
        m_running += started;
        return started;
    }
    void stop() override
    {
        m_running -= isRunning();
        ScriptedKeySource::stop();
    }

private:
    int& m_running;
};

// Hands out scripted sources and keeps a pointer to the one that is running.
struct Sources
{
    std::vector<KeyBackend> asked;
    std::vector<KeyBackend> refusing;
    ScriptedKeySource* current = nullptr;
    int running = 0;

    KeyEventService::SourceFactory factory()
    {
        return [this](KeyBackend backend) -> std::unique_ptr<KeySource> {
            asked.push_back(backend);
            const bool opens = std::find(refusing.begin(), refusing.end(), backend) == refusing.end();
            auto source = std::make_unique<CountedSource>(opens, running);
            if (opens)
                current = source.get();
            return source;
        };
    }
};

class KeyEventServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service = KeyEventService::create(sources.factory(), "x11");
        recorder.attach(*service);
    }

    Events flushed()
    {
        service->queue().sync([] {});
        return recorder.events();
    }

    Sources sources;
    std::shared_ptr<KeyEventService> service;
    EventRecorder recorder;
};

} // namespace

TEST_F(KeyEventServiceTest, ReportsEachPhysicalPressOnceAndEveryRelease)
{
    service->start();
    ScriptedKeySource& source = *sources.current;
    // Holding A (a lost release shows up as a second down); releasing it twice; Shift and Caps Lock
    // with their real press and release; a media key.
    source.key(0, true);
    source.key(0, true);
    source.key(0, false);
    source.key(0, false);
    source.key(56, true);
    source.key(56, true);
    source.key(56, false);
    source.key(57, true);
    source.key(57, false);
    source.key(1000, true);
    source.key(1000, true);
    source.key(1000, false);
    source.key(0, true);
    EXPECT_EQ(flushed(), (Events{"k0+", "k0-", "k0-", "k56+", "k56-", "k57+", "k57-", "k1000+", "k1000-", "k0+"}));
    for (const std::string& thread : recorder.threads())
        EXPECT_EQ(thread, "sonvyl-keyev");
}

TEST_F(KeyEventServiceTest, RestartForgetsHeldKeysAndNeverStacksSources)
{
    service->start();
    sources.current->key(0, true);
    sources.current->key(59, true);
    service->start();
    EXPECT_EQ(sources.running, 1);
    sources.current->key(0, true);
    sources.current->key(59, true);
    EXPECT_EQ(flushed(), (Events{"k0+", "k59+", "k0+", "k59+"}));

    // Leaving the session forgets what was held without reporting it.
    sources.current->sessionLeft();
    sources.current->key(0, true);
    EXPECT_EQ(flushed(), (Events{"k0+", "k59+", "k0+", "k59+", "k0+"}));

    service->stop();
    EXPECT_FALSE(service->isRunning());
    EXPECT_EQ(sources.running, 0);
}

TEST_F(KeyEventServiceTest, MouseButtonsOnlyWhileMonitoringAndMonitoringOutlivesStop)
{
    service->start();
    sources.current->mouse(MouseButton::left, true);
    service->setMouseMonitoring(true);
    service->setMouseMonitoring(true);
    EXPECT_TRUE(sources.current->mouseMonitoring());
    sources.current->mouse(MouseButton::left, true);
    sources.current->mouse(MouseButton::left, true);
    sources.current->mouse(MouseButton::right, false);
    service->stop();
    service->start();
    EXPECT_TRUE(sources.current->mouseMonitoring());
    sources.current->mouse(MouseButton::other, true);
    service->setMouseMonitoring(false);
    sources.current->mouse(MouseButton::other, false);
    // Clicks are not subject to the held-key rule: each one sounds.
    EXPECT_EQ(flushed(), (Events{"m0+", "m0+", "m1-", "m2+"}));
}

TEST(KeyEventServiceBackends, ChosenBySessionTypeWithFallbackInThatOrder)
{
    using B = KeyBackend;
    struct Case
    {
        const char* sessionType;
        std::vector<B> order;
    };
    const Case cases[] = {
        {"x11", {B::xinput2, B::evdev}},
        {"wayland", {B::evdev}},
        {"tty", {B::evdev, B::xinput2}},
        {"", {B::evdev, B::xinput2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyEventService::backendOrder(c.sessionType), c.order) << c.sessionType;
}

namespace {
std::mutex g_logMutex;
std::vector<std::string> g_log;
void captureLog(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    std::lock_guard lock(g_logMutex);
    g_log.push_back(std::string(context.category) + ": " + message.toStdString());
}
} // namespace

TEST(KeyEventServiceBackends, RefusedBackendFallsBackAndTheLogNamesIt)
{
    Sources sources;
    sources.refusing = {KeyBackend::xinput2};
    auto service = KeyEventService::create(sources.factory(), "x11");
    g_log.clear();
    // The backend line is info, off unless turned on.
    QLoggingCategory::setFilterRules(QStringLiteral("app.morvane.sonvyl.events.info=true"));
    QtMessageHandler previous = qInstallMessageHandler(captureLog);
    service->start();
    EXPECT_EQ(sources.asked, (std::vector<KeyBackend>{KeyBackend::xinput2, KeyBackend::evdev}));
    EXPECT_TRUE(service->isRunning());

    sources.refusing = {KeyBackend::evdev};
    sources.asked.clear();
    auto wayland = KeyEventService::create(sources.factory(), "wayland");
    wayland->start();
    EXPECT_FALSE(wayland->isRunning());
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    EXPECT_EQ(g_log, (std::vector<std::string>{
                         "app.morvane.sonvyl.events: XInput2 refused — falling back to evdev",
                         "app.morvane.sonvyl.events: global backend: scripted",
                         "app.morvane.sonvyl.events: evdev refused — no global key source",
                     }));
}

TEST(KeyEventServiceLifetime, EventsQueuedWhenTheServiceGoesAwayAreDropped)
{
    Sources sources;
    std::atomic<int> delivered{0};
    // The callback holds `alive`; the service lets go of its callbacks as it is destroyed.
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    auto service = KeyEventService::create(sources.factory(), "x11");
    service->setOnKeyEvent([alive = std::move(alive), &delivered](int64_t, bool) { ++delivered; });
    service->start();
    // Block the queue so that the key below is still queued when the service is destroyed.
    std::mutex gate;
    gate.lock();
    service->queue().async([&gate] { std::lock_guard wait(gate); });
    sources.current->key(0, true);
    // The gate opens only once the destruction is under way, however slow this thread runs.
    std::thread release([&gate, watch] {
        while (!watch.expired())
            std::this_thread::yield();
        gate.unlock();
    });
    service.reset();
    release.join();
    EXPECT_EQ(delivered, 0);
}
