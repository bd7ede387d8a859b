#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString xdgDir(const char* variable, const char* fallbackUnderHome)
{
    QString value = qEnvironmentVariable(variable);
    // The XDG rules say a relative value is invalid and must be ignored.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + QLatin1String(fallbackUnderHome));
}
} // namespace

namespace Paths {
QString configDirectory()
{
    return xdgDir("XDG_CONFIG_HOME", ".config") + QStringLiteral("/Sonvyl");
}

QString settingsFile()
{
    return configDirectory() + QStringLiteral("/settings.json");
}

QString userPacksDirectory()
{
    return xdgDir("XDG_DATA_HOME", ".local/share") + QStringLiteral("/Sonvyl/Soundpacks");
}

QString appPacksDirectory()
{
    QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return QDir::cleanPath(exeDir + QStringLiteral("/../share/sonvyl/Soundpacks"));
}

QString autostartFile()
{
    return xdgDir("XDG_CONFIG_HOME", ".config") + QStringLiteral("/autostart/app.morvane.sonvyl.desktop");
}
} // namespace Paths
