#include "ui/settings/AboutPageModel.h"

#include "app/AppServices.h"
#include "desktop/DesktopServices.h"
#include "platform/Version.h"

#include <QRegularExpression>
#include <QUrlQuery>

const QString AboutPageModel::kSupportAddress = QStringLiteral("sonvyl@morvane.app");

AboutPageModel::AboutPageModel(const AppServices& services, QObject* parent)
    : AboutPageModel(services.desktop, QStringLiteral(SONVYL_VERSION), parent)
{
    if (!m_desktop) {
        m_ownDesktop = std::make_shared<QtDesktopServices>();
        m_desktop = m_ownDesktop.get();
    }
}

AboutPageModel::AboutPageModel(DesktopServices* desktop, QString buildVersion, QObject* parent)
    : QObject(parent), m_desktop(desktop), m_version(appVersionString(buildVersion))
{}

QString AboutPageModel::appVersionString(const QString& buildVersion)
{
    const QString trimmed = buildVersion.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("1.0") : trimmed;
}

std::optional<QUrl> AboutPageModel::supportMailURL(const QString& address, const QString& subject)
{
    // One plain address: anything that would open a second field or recipient list is refused.
    static const QRegularExpression kAddress(QStringLiteral("^[^\\s@?#&,;:/<>\"]+@[^\\s@?#&,;:/<>\"]+$"));
    if (!kAddress.match(address).hasMatch())
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    url.setQuery(query);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

void AboutPageModel::sendFeedbackEmail()
{
    const std::optional<QUrl> url = supportMailURL(kSupportAddress, QStringLiteral("Sonvyl feedback"));
    if (url && m_desktop)
        m_desktop->openUrl(*url);
}
