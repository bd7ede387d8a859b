#pragma once

#include "core/engine/Notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <optional>

// Notices through the desktop's notification service (org.freedesktop.Notifications) on the
// session bus. Calls are asynchronous, so the main thread never waits for the service; with no
// service, or no bus, a notice is simply dropped.
class FreedesktopNotifier final : public QObject, public Notifier
{
    Q_OBJECT

public:
    static constexpr int kCallTimeoutMs = 3000;

    explicit FreedesktopNotifier(QObject* parent = nullptr);
    explicit FreedesktopNotifier(const QDBusConnection& bus, QObject* parent = nullptr);

    void post(const QString& identifier, const QString& title, const QString& body) override;

private:
    struct Notice
    {
        QString title;
        QString body;
    };
    // The service's id of the last notice under one identifier, which the next one replaces.
    struct Slot
    {
        uint id = 0;
        bool inFlight = false;
        // Posted while a call was in flight: sent once its id is known, so it still replaces.
        std::optional<Notice> waiting;
    };

    void send(const QString& identifier, const Notice& notice);

    QDBusConnection m_bus;
    QHash<QString, Slot> m_slots;
};
