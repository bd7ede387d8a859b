#pragma once

#include <QObject>

class NotificationPermission;
class Preferences;
class SettingsStore;
struct AppServices;

// The notifications section: one switch bound to the store. Turning it on asks for the
// permission to show notices; the answer changes nothing here.
class NotificationsPageModel final : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("core/model/SettingsStore.h")
    Q_PROPERTY(Preferences* settings READ preferences CONSTANT)

public:
    explicit NotificationsPageModel(const AppServices& services, QObject* parent = nullptr);
    NotificationsPageModel(SettingsStore& settings, NotificationPermission* permission, QObject* parent = nullptr);

    SettingsStore* settings() const { return &m_settings; }
    Preferences* preferences() const;

private:
    void requestNotificationPermission();

    SettingsStore& m_settings;
    NotificationPermission* m_permission;
};
