#include "desktop/UpdateChecker.h"

#include "platform/UserDefaults.h"
#include "support/FeedServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QSignalSpy>
#include <QTcpServer>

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

TEST(UpdateChecker, TheDailyCheckComesADayAfterTheLastCheck)
{
    constexpr qint64 hour = 60 * 60 * 1000;
    MapDefaults defaults;
    defaults.setValue(UpdateChecker::kAutomaticKey, true);
    defaults.setValue(UpdateChecker::kLastCheckKey,
                      QDateTime::currentDateTimeUtc().addSecs(-23 * 3600).toString(Qt::ISODate));
    // Any check that ends, even in a failure, starts the day again.
    defaults.setValue(UpdateChecker::kFeedUrlKey, "http://insecure.invalid/feed.json");
    UpdateChecker checker(defaults, "0.1.0");
    checker.start();
    EXPECT_GT(checker.msUntilAutomaticCheck(), hour - 60 * 1000);
    // The daily timer keeps to the second, and rounds its deadline to one.
    EXPECT_LE(checker.msUntilAutomaticCheck(), hour + 1000);

    checker.checkNow();
    EXPECT_GT(checker.msUntilAutomaticCheck(), 24 * hour - 60 * 1000);

    checker.setAutomaticallyChecks(false);
    EXPECT_EQ(checker.msUntilAutomaticCheck(), -1);
}
