#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class DesktopServices;
struct AppServices;

// The about section: the version of this build and the feedback mail link.
class AboutPageModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    static const QString kSupportAddress;

    explicit AboutPageModel(const AppServices& services, QObject* parent = nullptr);
    explicit AboutPageModel(DesktopServices* desktop, QString buildVersion = {}, QObject* parent = nullptr);

    QString version() const { return m_version; }

    // The build's version, or "1.0" when the build carries none.
    static QString appVersionString(const QString& buildVersion);
    // mailto:<address>?subject=<subject>, the subject percent-encoded; nothing when the address
    // cannot make a mail link.
    static std::optional<QUrl> supportMailURL(const QString& address, const QString& subject);

    // Hands the mail link to the user's mail client; a missing client is not reported.
    Q_INVOKABLE void sendFeedbackEmail();

private:
    // The desktop's own, when the window was given none.
    std::shared_ptr<DesktopServices> m_ownDesktop;
    DesktopServices* m_desktop;
    QString m_version;
};
