#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The two font families every view uses, for the QML views (through Fonts) and for what C++
// draws itself: DejaVu Sans, else the application's font; Quicksand for the rounded labels,
// else the sans family.
class FontFamilies : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString sans READ sans CONSTANT)
    Q_PROPERTY(QString rounded READ rounded CONSTANT)

public:
    using QObject::QObject;

    static QString sans();
    static QString rounded();
};
