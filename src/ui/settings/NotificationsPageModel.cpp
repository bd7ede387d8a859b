#include "ui/settings/NotificationsPageModel.h"

#include "app/AppServices.h"
#include "core/model/SettingsStore.h"
#include "desktop/NotificationPermission.h"

NotificationsPageModel::NotificationsPageModel(const AppServices& services, QObject* parent)
    : NotificationsPageModel(services.settings, services.notificationPermission, parent)
{
    if (!m_permission)
        m_permission = new DBusNotificationPermission(this);
}

NotificationsPageModel::NotificationsPageModel(SettingsStore& settings, NotificationPermission* permission,
                                               QObject* parent)
    : QObject(parent), m_settings(settings), m_permission(permission)
{
    // Only later changes ask: a page shown with the switch already on asks nothing.
    connect(&m_settings.preferences(), &Preferences::notificationsEnabledChanged, this,
            &NotificationsPageModel::requestNotificationPermission);
}

void NotificationsPageModel::requestNotificationPermission()
{
    if (m_settings.preferences().notificationsEnabled() && m_permission)
        m_permission->request();
}

Preferences* NotificationsPageModel::preferences() const
{
    return &m_settings.preferences();
}
