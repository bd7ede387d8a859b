#include "desktop/NotificationPermission.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

DBusNotificationPermission::DBusNotificationPermission(QObject* parent)
    : DBusNotificationPermission(QDBusConnection::sessionBus(), parent)
{}

DBusNotificationPermission::DBusNotificationPermission(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus)
{}

void DBusNotificationPermission::request(Answer answer)
{
    if (!m_bus.isConnected()) {
        if (answer)
            answer(false);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answer = std::move(answer)](QDBusPendingCallWatcher* w) {
                const bool granted = !w->isError();
                w->deleteLater();
                if (answer)
                    answer(granted);
            });
}
