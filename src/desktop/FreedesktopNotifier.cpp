#include "desktop/FreedesktopNotifier.h"

#include "platform/Log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
} // namespace

FreedesktopNotifier::FreedesktopNotifier(QObject* parent) : FreedesktopNotifier(QDBusConnection::sessionBus(), parent)
{}

FreedesktopNotifier::FreedesktopNotifier(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus) {}

void FreedesktopNotifier::post(const QString& identifier, const QString& title, const QString& body)
{
    Slot& slot = m_slots[identifier];
    if (slot.inFlight) {
        slot.waiting = Notice{title, body};
        return;
    }
    send(identifier, Notice{title, body});
}

void FreedesktopNotifier::send(const QString& identifier, const Notice& notice)
{
    if (!m_bus.isConnected())
        return;
    Slot& slot = m_slots[identifier];
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("app.morvane.sonvyl")}};
    call << QStringLiteral("Sonvyl") << slot.id << QString() << notice.title << notice.body << QStringList() << hints
         << int(-1);
    slot.inFlight = true;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, identifier](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<uint> reply = *w;
        Slot& slot = m_slots[identifier];
        slot.inFlight = false;
        if (reply.isValid())
            slot.id = reply.value();
        else
            qCDebug(lcApp, "notice not shown: %s", qPrintable(reply.error().name()));
        if (slot.waiting) {
            Notice next = *slot.waiting;
            slot.waiting.reset();
            send(identifier, next);
        }
    });
}
