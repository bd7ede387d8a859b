#include "ui/shell/update/UpdateNoticeModel.h"

#include "desktop/DesktopServices.h"

UpdateNoticeModel::UpdateNoticeModel(DesktopServices& desktop, QString currentVersion, QObject* parent)
    : QObject(parent), m_desktop(desktop), m_version(std::move(currentVersion))
{}

void UpdateNoticeModel::found(const QString& version, const QUrl& releasePage)
{
    present(QStringLiteral("A new version of Sonvyl is available!"),
            QStringLiteral("Sonvyl %1 is now available\u2014you have %2. Its release page tells what is new and how "
                           "to install it.")
                .arg(version, m_version),
            releasePage);
}

void UpdateNoticeModel::upToDate()
{
    present(QStringLiteral("You\u2019re up to date!"),
            QStringLiteral("Sonvyl %1 is currently the newest version available.").arg(m_version), {});
}

void UpdateNoticeModel::failed(const QString& reason)
{
    present(QStringLiteral("Update Error!"), QStringLiteral("Sonvyl could not check for updates: %1.").arg(reason), {});
}

void UpdateNoticeModel::openReleasePage()
{
    if (m_releasePage.isValid())
        m_desktop.openUrl(m_releasePage);
    dismiss();
}

void UpdateNoticeModel::dismiss()
{
    emit dismissed();
}

void UpdateNoticeModel::present(QString title, QString message, QUrl releasePage)
{
    m_title = std::move(title);
    m_message = std::move(message);
    m_releasePage = std::move(releasePage);
    emit changed();
    emit presented();
}
