#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ThemeStore;

// What the Theme singleton (Theme.qml) stands on: the colours of the UI engine's theme store as
// properties. It is C++ so that the palette's own name onAccent reads in QML, where a declared
// property cannot begin with "on".
class ThemeColours : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor background READ background NOTIFY paletteChanged)
    Q_PROPERTY(QColor text READ text NOTIFY paletteChanged)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY paletteChanged)
    Q_PROPERTY(QColor textOnAccent READ onAccent NOTIFY paletteChanged)
    Q_PROPERTY(bool light READ light NOTIFY paletteChanged)
    Q_PROPERTY(QString signature READ signature NOTIFY paletteChanged)
    Q_PROPERTY(QVariantList accents READ accents NOTIFY paletteChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY accentChanged)
    Q_PROPERTY(double secondaryOpacity READ secondaryOpacity CONSTANT)
    Q_PROPERTY(double dimOpacity READ dimOpacity CONSTANT)
    Q_PROPERTY(double cardOpacity READ cardOpacity CONSTANT)

public:
    explicit ThemeColours(QObject* parent = nullptr);

    QColor background() const;
    QColor text() const;
    QColor onAccent() const;
    bool light() const;
    QString signature() const;
    QVariantList accents() const;
    QColor accent() const;
    static double secondaryOpacity() { return 0.55; }
    static double dimOpacity() { return 0.3; }
    static double cardOpacity() { return 0.05; }

signals:
    void paletteChanged();
    void accentChanged();

private:
    ThemeStore& m_store;
};
