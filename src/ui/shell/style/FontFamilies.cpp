#include "ui/shell/style/FontFamilies.h"

#include <QFontDatabase>
#include <QGuiApplication>

QString FontFamilies::sans()
{
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"))
                                      ? QStringLiteral("DejaVu Sans")
                                      : QGuiApplication::font().family();
    return family;
}

QString FontFamilies::rounded()
{
    static const QString family =
        QFontDatabase::hasFamily(QStringLiteral("Quicksand")) ? QStringLiteral("Quicksand") : sans();
    return family;
}
