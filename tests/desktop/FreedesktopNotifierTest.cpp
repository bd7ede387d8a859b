#include "desktop/FreedesktopNotifier.h"
#include "desktop/NotificationPermission.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// A private session bus: its own dbus-daemon, stopped by PID when the suite ends.
class PrivateBus
{
public:
    bool start()
    {
        if (!m_dir.isValid())
            return false;
        QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:dir=" +
                   m_dir.path().toUtf8() +
                   "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                   "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                   "<allow own=\"*\"/></policy></busconfig>\n");
        file.close();
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000))
            return false;
        while (!m_daemon.canReadLine())
            if (!m_daemon.waitForReadyRead(5000))
                return false;
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        return !address.isEmpty();
    }

    ~PrivateBus()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(3000))
                m_daemon.kill();
        }
    }

    QString address;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
};

struct NotifyCall
{
    QString appName;
    uint replacesId;
    QString summary;
    QString body;
    QVariantMap hints;
};

// A stand-in for the desktop's notification service, registered by the test on the private bus.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    std::vector<NotifyCall> calls;

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& /*icon*/, const QString& summary,
                const QString& body, const QStringList& /*actions*/, const QVariantMap& hints, int /*timeout*/)
    {
        calls.push_back({appName, replacesId, summary, body, hints});
        return replacesId != 0 ? replacesId : m_nextId++;
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }

private:
    uint m_nextId = 1;
};

template <typename Pred> bool waitFor(Pred pred)
{
    QDeadlineTimer deadline(5000);
    while (!pred() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pred();
}

} // namespace

class FreedesktopNotifierTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_bus = new PrivateBus;
        ASSERT_TRUE(s_bus->start()) << "dbus-daemon could not be started";
    }
    static void TearDownTestSuite()
    {
        delete s_bus;
        s_bus = nullptr;
    }

    void SetUp() override
    {
        static int n = 0;
        QString suffix = QString::number(++n);
        m_clientName = QStringLiteral("notifier-client-") + suffix;
        m_serviceName = QStringLiteral("notifier-service-") + suffix;
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(s_bus->address, m_clientName));
        ASSERT_TRUE(client->isConnected());
    }

    void TearDown() override
    {
        client.reset();
        QDBusConnection::disconnectFromBus(m_clientName);
        if (serviceBus) {
            serviceBus->unregisterService(QStringLiteral("org.freedesktop.Notifications"));
            serviceBus.reset();
            QDBusConnection::disconnectFromBus(m_serviceName);
        }
    }

    void startService()
    {
        serviceBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(s_bus->address, m_serviceName));
        ASSERT_TRUE(serviceBus->isConnected());
        ASSERT_TRUE(serviceBus->registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                               QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serviceBus->registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    static inline PrivateBus* s_bus = nullptr;
    std::unique_ptr<QDBusConnection> client;
    std::unique_ptr<QDBusConnection> serviceBus;
    FakeNotificationService service;

private:
    QString m_clientName;
    QString m_serviceName;
};

TEST_F(FreedesktopNotifierTest, ANoticeReplacesThePreviousOneOfItsIdentifierEvenWhilePending)
{
    startService();
    FreedesktopNotifier notifier(*client);

    // The second notice is posted before the first call has been answered.
    notifier.post(QStringLiteral("sonvyl.sleep"), QStringLiteral("Sleeping"), QStringLiteral("The camera is on"));
    notifier.post(QStringLiteral("sonvyl.sleep"), QStringLiteral("Clacking again"),
                  QStringLiteral("Keystroke sounds are back"));
    ASSERT_TRUE(waitFor([&] { return service.calls.size() == 2; }));
    notifier.post(QStringLiteral("other"), QStringLiteral("Other"), QString());
    ASSERT_TRUE(waitFor([&] { return service.calls.size() == 3; }));

    const NotifyCall& first = service.calls[0];
    EXPECT_EQ(first.appName, QStringLiteral("Sonvyl"));
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.summary, QStringLiteral("Sleeping"));
    EXPECT_EQ(first.body, QStringLiteral("The camera is on"));
    EXPECT_EQ(first.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("app.morvane.sonvyl"));

    EXPECT_EQ(service.calls[1].replacesId, 1u);
    EXPECT_EQ(service.calls[1].summary, QStringLiteral("Clacking again"));
    EXPECT_EQ(service.calls[1].body, QStringLiteral("Keystroke sounds are back"));
    EXPECT_EQ(service.calls[2].replacesId, 0u) << "another identifier keeps its own notice";
}

TEST_F(FreedesktopNotifierTest, WithNoServiceANoticeIsDroppedAndLaterNoticesStillGoOut)
{
    FreedesktopNotifier notifier(*client);
    notifier.post(QStringLiteral("sonvyl.sleep"), QStringLiteral("Sleeping"), QString());
    // The refused call must not leave the identifier stuck waiting for an answer.
    QDeadlineTimer settle(300);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    startService();
    notifier.post(QStringLiteral("sonvyl.sleep"), QStringLiteral("Sleeping"), QStringLiteral("The microphone is live"));
    ASSERT_TRUE(waitFor([&] { return service.calls.size() == 1; }));
    EXPECT_EQ(service.calls[0].replacesId, 0u);
    EXPECT_EQ(service.calls[0].body, QStringLiteral("The microphone is live"));
}

namespace {
std::atomic<int> g_loudLines{0};
void countLoudLines(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++g_loudLines;
}
} // namespace

TEST_F(FreedesktopNotifierTest, WithNoBusNothingHappens)
{
    // Nothing is sent and nothing is printed: a desktop without a session bus is no error.
    startService();
    g_loudLines = 0;
    QtMessageHandler previous = qInstallMessageHandler(countLoudLines);
    {
        FreedesktopNotifier notifier(QDBusConnection(QStringLiteral("no-such-connection")));
        notifier.post(QStringLiteral("sonvyl.sleep"), QStringLiteral("Sleeping"), QString());
        notifier.post(QStringLiteral("sonvyl.sleep"), QStringLiteral("Clacking again"), QString());
        QDeadlineTimer settle(300);
        while (!settle.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_loudLines, 0);
    EXPECT_TRUE(service.calls.empty());
}

TEST_F(FreedesktopNotifierTest, NoticesArePermittedOnlyWhileTheServiceAnswers)
{
    DBusNotificationPermission permission(*client);
    std::optional<bool> granted;
    permission.request([&](bool answer) { granted = answer; });
    ASSERT_TRUE(waitFor([&] { return granted.has_value(); }));
    EXPECT_FALSE(*granted);

    startService();
    granted.reset();
    permission.request([&](bool answer) { granted = answer; });
    ASSERT_TRUE(waitFor([&] { return granted.has_value(); }));
    EXPECT_TRUE(*granted);

    // A request nobody waits for is fine too.
    permission.request();
    DBusNotificationPermission noBus(QDBusConnection(QStringLiteral("no-such-connection")));
    granted.reset();
    noBus.request([&](bool answer) { granted = answer; });
    EXPECT_EQ(granted, std::optional<bool>(false));
}

#include "FreedesktopNotifierTest.moc"
