#include "desktop/UpdateChecker.h"

#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <utility>

const QString UpdateChecker::kFeedUrlKey = QStringLiteral("updateFeedURL");
const QString UpdateChecker::kAutomaticKey = QStringLiteral("automaticallyChecksForUpdates");
const QString UpdateChecker::kLastCheckKey = QStringLiteral("lastUpdateCheckDate");
const QString UpdateChecker::kDefaultFeedUrl = QStringLiteral("https://sonvyl.morvane.app/releases/latest.json");

namespace {
constexpr qint64 kMaxFeedBytes = 64 * 1024;
constexpr int kTimeoutMs = 15000;
constexpr int kDayMs = 24 * 60 * 60 * 1000;
} // namespace

UpdateChecker::UpdateChecker(UserDefaults& defaults, QString currentVersion, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_version(std::move(currentVersion))
{
    m_daily.setSingleShot(true);
    // To the second: a coarse timer may come 5 % of a day early.
    m_daily.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_daily, &QTimer::timeout, this, [this] { check(false); });
}

UpdateChecker::~UpdateChecker()
{
    // A check cut short by quitting reports nothing: the listeners and the defaults may be gone.
    if (QNetworkReply* reply = std::exchange(m_reply, nullptr)) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
}

void UpdateChecker::start()
{
    scheduleAutomatic();
}

void UpdateChecker::scheduleAutomatic()
{
    if (!automaticallyChecks()) {
        m_daily.stop();
        return;
    }
    QDateTime last = lastCheckDate();
    if (m_lastEnded.isValid() && (!last.isValid() || m_lastEnded > last))
        last = m_lastEnded;
    const qint64 sinceMs = last.isValid() ? last.msecsTo(QDateTime::currentDateTimeUtc()) : kDayMs;
    // A date ahead of the clock (it was set back) makes the check due now.
    m_daily.start(sinceMs < 0 ? 0 : int(std::max<qint64>(0, kDayMs - sinceMs)));
}

bool UpdateChecker::automaticallyChecks() const
{
    auto v = m_defaults.value(kAutomaticKey);
    return v && v->isBool() ? v->toBool() : false;
}

void UpdateChecker::setAutomaticallyChecks(bool on)
{
    m_defaults.setValue(kAutomaticKey, on);
    emit automaticallyChecksChanged();
    scheduleAutomatic();
}

QDateTime UpdateChecker::lastCheckDate() const
{
    auto v = m_defaults.value(kLastCheckKey);
    if (!v || !v->isString())
        return {};
    return QDateTime::fromString(v->toString(), Qt::ISODate);
}

QUrl UpdateChecker::feedUrl() const
{
    auto v = m_defaults.value(kFeedUrlKey);
    return QUrl(v && v->isString() ? v->toString() : kDefaultFeedUrl);
}

void UpdateChecker::checkNow()
{
    check(true);
}

void UpdateChecker::check(bool asked)
{
    // Asked while the daily check runs: its result answers the user.
    if (m_reply) {
        m_userAsked = m_userAsked || asked;
        return;
    }
    m_userAsked = asked;
    QUrl url = feedUrl();
    if (!url.isValid() || url.scheme() != QLatin1String("https")) {
        fail(QStringLiteral("the update feed must be an https address"));
        return;
    }
    QNetworkRequest request(url);
    if (m_ssl)
        request.setSslConfiguration(*m_ssl);
    request.setTransferTimeout(kTimeoutMs);
    // A redirect to plain http would undo the point of https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    m_reply = m_network->get(request);
    m_tooLarge = false;
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > kMaxFeedBytes && m_reply) {
            m_tooLarge = true;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, &UpdateChecker::finished);
    emit checkingChanged();
}

void UpdateChecker::finished()
{
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    emit checkingChanged();

    // The size cap aborts the download, which the reply reports as a cancel.
    if (m_tooLarge) {
        fail(QStringLiteral("the update feed is too large"));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        fail(reply->errorString());
        return;
    }
    QByteArray body = reply->read(kMaxFeedBytes + 1);
    if (body.size() > kMaxFeedBytes) {
        fail(QStringLiteral("the update feed is too large"));
        return;
    }
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    QJsonObject feed = doc.object();
    QJsonValue version = feed.value(QLatin1String("version"));
    QJsonValue page = feed.value(QLatin1String("url"));
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !version.isString() || !page.isString()) {
        fail(QStringLiteral("the update feed is not readable"));
        return;
    }
    QUrl pageUrl(page.toString());
    if (!pageUrl.isValid() || pageUrl.scheme() != QLatin1String("https")) {
        fail(QStringLiteral("the release page must be an https address"));
        return;
    }
    // Only a feed read to the end counts as a check: "Last checked" never names a failed one.
    m_defaults.setValue(kLastCheckKey, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    emit lastCheckDateChanged();
    if (compareVersions(version.toString(), m_version) > 0)
        emit updateAvailable(version.toString(), pageUrl);
    else
        emit upToDate();
    ended();
}

void UpdateChecker::fail(const QString& reason)
{
    qCInfo(lcApp, "update check failed: %s", qPrintable(reason));
    emit checkFailed(reason);
    ended();
}

void UpdateChecker::ended()
{
    m_userAsked = false;
    m_lastEnded = QDateTime::currentDateTimeUtc();
    scheduleAutomatic();
}

int UpdateChecker::compareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        qlonglong x = i < pa.size() ? pa[i].toLongLong() : 0;
        qlonglong y = i < pb.size() ? pb[i].toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
