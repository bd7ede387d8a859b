#pragma once

#include "ui/shell/style/ThemePalette.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QJSEngine;
class QQmlEngine;
class UserDefaults;

// The chosen colour theme, stored under "themeID" (and the user's own palette under
// "customTheme"), and the restyling of the themed windows when it changes. Main thread only.
// QML reaches the one instance the UI engine holds as the singleton ThemeStore.
class ThemeStore final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ThemePalette palette READ palette NOTIFY paletteChanged)
    Q_PROPERTY(QString selectedID READ selectedID NOTIFY selectedIDChanged)
    Q_PROPERTY(ThemePalette custom READ custom NOTIFY customChanged)
    Q_PROPERTY(QString signature READ signature NOTIFY paletteChanged)
    Q_PROPERTY(QColor background READ background NOTIFY paletteChanged)
    Q_PROPERTY(QColor text READ text NOTIFY paletteChanged)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY paletteChanged)
    Q_PROPERTY(QColor textOnAccent READ onAccent NOTIFY paletteChanged)
    // Never empty: a palette without accents gives the fallback accent.
    Q_PROPERTY(QVariantList accentColors READ accentColors NOTIFY paletteChanged)
    Q_PROPERTY(bool light READ isLight NOTIFY paletteChanged)
    // The default accent of a view subtree: accent 0 of the palette in force when first asked for,
    // kept from then on.
    Q_PROPERTY(QColor accent READ accent NOTIFY defaultAccentChanged)

public:
    static constexpr const char* kThemeIdKey = "themeID";
    static constexpr const char* kCustomThemeKey = "customTheme";
    // The object name of the windows applyToWindows restyles, and the property it sets on them.
    static constexpr const char* kThemedWindow = "sonvyl.themedWindow";
    static constexpr const char* kLightProperty = "sonvylLight";

    explicit ThemeStore(UserDefaults& defaults, QObject* parent = nullptr);

    // QML's instance: the UI engine's store.
    static ThemeStore* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    const ThemePalette& palette() const { return m_palette; }
    const QString& selectedID() const { return m_selectedID; }
    const ThemePalette& custom() const { return m_custom; }
    QString signature() const { return m_palette.signature(); }
    QColor background() const;
    QColor text() const;
    QColor onAccent() const;
    QVariantList accentColors() const;
    bool isLight() const;
    QColor accent() const;

    // The next read of `accent` takes it afresh (screenshots in several themes, tools).
    void resetDefaultAccent();

    Q_INVOKABLE QColor accentColor(int index) const { return m_palette.accentColor(index); }

    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void setCustom(const QColor& background, const QColor& text, const QColor& accent);
    // Sets the background colour and the light flag of every window named kThemedWindow.
    Q_INVOKABLE void applyToWindows() const;

signals:
    void paletteChanged();
    void selectedIDChanged();
    void customChanged();
    // Only from resetDefaultAccent: the default accent is otherwise fixed at first use.
    void defaultAccentChanged();

private:
    ThemePalette paletteFor(const QString& id) const;
    void setPalette(const ThemePalette& palette);

    UserDefaults& m_defaults;
    ThemePalette m_palette;
    QString m_selectedID;
    ThemePalette m_custom;
    mutable std::optional<QColor> m_accent;
};
