#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>

// Whether the desktop will show Sonvyl's notices. Freedesktop notifications ask for no
// permission: it counts as granted when the notification service answers on the session bus.
class NotificationPermission
{
public:
    using Answer = std::function<void(bool granted)>;
    virtual ~NotificationPermission() = default;
    // Never blocks; the answer (when one is wanted) comes on the main thread, at once when there
    // is no bus to ask.
    virtual void request(Answer answer = {}) = 0;
};

// Asks org.freedesktop.Notifications for its capabilities, without waiting for the answer.
class DBusNotificationPermission final : public QObject, public NotificationPermission
{
    Q_OBJECT

public:
    static constexpr int kCallTimeoutMs = 3000;

    explicit DBusNotificationPermission(QObject* parent = nullptr);
    explicit DBusNotificationPermission(const QDBusConnection& bus, QObject* parent = nullptr);
    void request(Answer answer = {}) override;

private:
    QDBusConnection m_bus;
};
