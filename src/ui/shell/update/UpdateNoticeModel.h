#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class DesktopServices;

// What the update notice says: a newer version with its release page, that Sonvyl is up to date,
// or why a check failed. The release page goes to the browser; nothing is downloaded or run.
class UpdateNoticeModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool hasReleasePage READ hasReleasePage NOTIFY changed)

public:
    UpdateNoticeModel(DesktopServices& desktop, QString currentVersion, QObject* parent = nullptr);

    void found(const QString& version, const QUrl& releasePage);
    void upToDate();
    void failed(const QString& reason);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    bool hasReleasePage() const { return m_releasePage.isValid(); }

    Q_INVOKABLE void openReleasePage();
    Q_INVOKABLE void dismiss();

signals:
    void changed();
    // A result to show.
    void presented();
    void dismissed();

private:
    void present(QString title, QString message, QUrl releasePage);

    DesktopServices& m_desktop;
    QString m_version;
    QString m_title;
    QString m_message;
    QUrl m_releasePage;
};
