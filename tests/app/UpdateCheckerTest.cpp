#include "app/UpdateChecker.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>

namespace {
class MapDefaults final : public UserDefaults
{
public:
    std::optional<QJsonValue> value(const QString& key) const override
    {
        return m.contains(key) ? std::optional<QJsonValue>(m.value(key)) : std::nullopt;
    }
    void setValue(const QString& key, const QJsonValue& v) override { m.insert(key, v); }
    void remove(const QString& key) override { m.remove(key); }
    void flush() override {}
    QMap<QString, QJsonValue> m;
};

bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A loopback HTTPS server with a certificate made for the test, answering every request with `body`.
class FeedServer
{
public:
    explicit FeedServer(QByteArray body) : m_body(std::move(body))
    {
        QString key = m_dir.filePath("key.pem"), cert = m_dir.filePath("cert.pem");
        int rc = QProcess::execute("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                                               cert, "-days", "1", "-subj", "/CN=localhost", "-addext",
                                               "subjectAltName=DNS:localhost,IP:127.0.0.1"});
        if (rc != 0)
            return;
        QFile kf(key), cf(cert);
        kf.open(QIODevice::ReadOnly);
        cf.open(QIODevice::ReadOnly);
        m_cert = QSslCertificate(cf.readAll());
        QSslConfiguration server = QSslConfiguration::defaultConfiguration();
        server.setLocalCertificate(m_cert);
        server.setPrivateKey(QSslKey(kf.readAll(), QSsl::Rsa));
        m_server.setSslConfiguration(server);
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, [this] {
            while (auto* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                                  "Content-Length: " +
                                  QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    socket->disconnectFromHost();
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    bool ok() const { return m_server.isListening(); }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/feed.json").arg(m_server.serverPort()); }
    QSslConfiguration clientConfig() const
    {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setCaCertificates({m_cert});
        return c;
    }
    int requests = 0;

private:
    QTemporaryDir m_dir;
    QByteArray m_body;
    QSslCertificate m_cert;
    QSslServer m_server;
};
} // namespace

TEST(UpdateChecker, ComparesVersionsNumberByNumber)
{
    EXPECT_GT(UpdateChecker::compareVersions("1.10", "1.9"), 0);
    EXPECT_EQ(UpdateChecker::compareVersions("1.2", "1.2.0"), 0);
    EXPECT_LT(UpdateChecker::compareVersions("0.9.9", "1.0"), 0);
}

TEST(UpdateChecker, ReadsTheFeedOverHttpsAndOffersTheReleasePage)
{
    FeedServer server(R"({"version": "9.0.0", "url": "https://example.org/sonvyl/9.0.0"})");
    ASSERT_TRUE(server.ok());
    MapDefaults defaults;
    defaults.setValue(UpdateChecker::kFeedUrlKey, server.url());
    UpdateChecker checker(defaults, "0.1.0");
    checker.setSslConfiguration(server.clientConfig());
    QSignalSpy available(&checker, &UpdateChecker::updateAvailable);
    QSignalSpy failed(&checker, &UpdateChecker::checkFailed);
    checker.checkNow();
    ASSERT_TRUE(waitFor([&] { return available.count() + failed.count() > 0; }));
    ASSERT_EQ(available.count(), 1) << (failed.isEmpty() ? "" : failed.first().first().toString().toStdString());
    EXPECT_EQ(available.first().at(0).toString(), "9.0.0");
    EXPECT_EQ(available.first().at(1).toUrl(), QUrl("https://example.org/sonvyl/9.0.0"));
    EXPECT_TRUE(checker.lastCheckDate().isValid());
}

TEST(UpdateChecker, RefusesWhatIsNotHttps)
{
    struct Case
    {
        QByteArray feed;
        bool plainFeedUrl;
    } cases[] = {
        {R"({"version": "9.0.0", "url": "https://example.org/x"})", true},
        {R"({"version": "9.0.0", "url": "http://example.org/x"})", false},
        {R"({"version": "9.0.0", "url": "file:///bin/sh"})", false},
        {R"(not json)", false},
    };
    for (const auto& c : cases) {
        FeedServer server(c.feed);
        ASSERT_TRUE(server.ok());
        QTcpServer plain;
        plain.listen(QHostAddress::LocalHost);
        MapDefaults defaults;
        defaults.setValue(UpdateChecker::kFeedUrlKey,
                          c.plainFeedUrl ? QStringLiteral("http://127.0.0.1:%1/feed.json").arg(plain.serverPort())
                                         : server.url());
        UpdateChecker checker(defaults, "0.1.0");
        checker.setSslConfiguration(server.clientConfig());
        QSignalSpy available(&checker, &UpdateChecker::updateAvailable);
        QSignalSpy failed(&checker, &UpdateChecker::checkFailed);
        checker.checkNow();
        ASSERT_TRUE(waitFor([&] { return failed.count() > 0; })) << c.feed.constData();
        EXPECT_EQ(available.count(), 0);
        EXPECT_FALSE(checker.lastCheckDate().isValid()) << "a failed check is no check";
        if (c.plainFeedUrl) {
            QCoreApplication::processEvents();
            EXPECT_FALSE(plain.hasPendingConnections()) << "an http feed must not be fetched";
        }
    }
}

TEST(UpdateChecker, AFeedOverTheCapIsReportedAsTooLarge)
{
    FeedServer server(QByteArray(200 * 1024, ' ') + R"({"version": "9.0.0", "url": "https://example.org/x"})");
    ASSERT_TRUE(server.ok());
    MapDefaults defaults;
    defaults.setValue(UpdateChecker::kFeedUrlKey, server.url());
    UpdateChecker checker(defaults, "0.1.0");
    checker.setSslConfiguration(server.clientConfig());
    QSignalSpy failed(&checker, &UpdateChecker::checkFailed);
    checker.checkNow();
    ASSERT_TRUE(waitFor([&] { return failed.count() > 0; }));
    EXPECT_EQ(failed.first().first().toString(), "the update feed is too large");
}
