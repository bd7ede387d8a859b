#include "ui/shell/onboarding/AppLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString resolved(const QString& path)
{
    QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}
} // namespace

AppLocation AppLocation::current()
{
    return {QCoreApplication::applicationFilePath(), qEnvironmentVariable("APPIMAGE"), QDir::homePath()};
}

bool isRunningFromDiskImage(const AppLocation& location)
{
    QString program = resolved(location.executable);
    if (program.contains(QLatin1String("/AppTranslocation/")) || program.startsWith(QLatin1String("/Volumes/")))
        return true;
    if (location.appImage.isEmpty())
        return false;
    QString folder = resolved(location.applicationsFolder()) + QLatin1Char('/');
    return !resolved(location.appImage).startsWith(folder);
}
