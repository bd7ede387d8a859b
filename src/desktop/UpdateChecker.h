#pragma once

#include <QDateTime>
#include <QObject>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class UserDefaults;

// Stands in for a self-update framework: it reads a small JSON release feed over HTTPS,
// compares versions and tells the UI where the release page is. It never downloads or runs
// code. The feed is {"version": "1.2.3", "url": "https://..."}.
class UpdateChecker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool automaticallyChecks READ automaticallyChecks WRITE setAutomaticallyChecks NOTIFY
                   automaticallyChecksChanged)
    Q_PROPERTY(QDateTime lastCheckDate READ lastCheckDate NOTIFY lastCheckDateChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)

public:
    static const QString kFeedUrlKey;
    static const QString kAutomaticKey;
    static const QString kLastCheckKey;
    static const QString kDefaultFeedUrl;

    UpdateChecker(UserDefaults& defaults, QString currentVersion, QObject* parent = nullptr);
    ~UpdateChecker() override;

    // Starts the daily automatic check when it is on.
    void start();
    // A check the user asked for.
    Q_INVOKABLE void checkNow();
    // Whether the user asked for the check in flight, or for the one whose result is being
    // reported; an automatic check's up-to-date and failure are not news to anyone.
    bool userAsked() const { return m_userAsked; }
    // Until the next automatic check; -1 when none is due.
    int msUntilAutomaticCheck() const { return m_daily.isActive() ? m_daily.remainingTime() : -1; }

    bool automaticallyChecks() const;
    void setAutomaticallyChecks(bool on);
    QDateTime lastCheckDate() const;
    bool checking() const { return m_reply != nullptr; }
    QString currentVersion() const { return m_version; }
    QUrl feedUrl() const;

    // Tests trust their own certificate authority through this.
    void setSslConfiguration(const QSslConfiguration& configuration) { m_ssl = configuration; }

    // Version texts are compared number by number ("1.10" is newer than "1.9").
    static int compareVersions(const QString& a, const QString& b);

signals:
    void updateAvailable(const QString& version, const QUrl& releasePage);
    void upToDate();
    void checkFailed(const QString& reason);
    void automaticallyChecksChanged();
    void lastCheckDateChanged();
    void checkingChanged();

private:
    void check(bool asked);
    void finished();
    void fail(const QString& reason);
    // The next automatic check comes a day after the last one.
    void ended();
    void scheduleAutomatic();

    UserDefaults& m_defaults;
    QString m_version;
    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_reply = nullptr;
    bool m_tooLarge = false;
    bool m_userAsked = false;
    // When the last check of this run ended, failed ones too: they store no date.
    QDateTime m_lastEnded;
    // Both made at the first check: the TLS backend and its libraries cost megabytes of memory
    // that a user who never checks should not carry.
    std::optional<QSslConfiguration> m_ssl;
    QTimer m_daily;
};
