#include "ui/shell/style/ThemeStore.h"

#include "platform/UserDefaults.h"
#include "ui/shell/ShellLog.h"
#include "ui/shell/style/UiEngine.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QQuickWindow>

namespace {
// A stored colour that does not decode would draw black, text on background included: it takes
// its role's colour from the default custom palette instead.
void replaceUnreadable(QString& colour, const QString& fallback, const QString& role)
{
    if (Color::parseHex(colour))
        return;
    qCWarning(lcShell, "the custom theme's %s colour \"%s\" is not a colour; it shows as %s", qUtf8Printable(role),
              qUtf8Printable(colour), qUtf8Printable(fallback));
    colour = fallback;
}

ThemePalette readable(ThemePalette palette)
{
    const ThemePalette fallback = ThemePalette::defaultCustom();
    replaceUnreadable(palette.background, fallback.background, QStringLiteral("background"));
    replaceUnreadable(palette.text, fallback.text, QStringLiteral("text"));
    replaceUnreadable(palette.onAccent, fallback.onAccent, QStringLiteral("onAccent"));
    for (qsizetype i = 0; i < palette.accents.size(); ++i)
        replaceUnreadable(palette.accents[i], fallback.accents[std::min(i, fallback.accents.size() - 1)],
                          QStringLiteral("accent %1").arg(i + 1));
    return palette;
}
} // namespace

ThemeStore::ThemeStore(UserDefaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    // A stored id of the wrong type reads as nothing stored; it stays on disk until a choice.
    const std::optional<QJsonValue> id = m_defaults.value(QLatin1String(kThemeIdKey));
    m_selectedID = id && id->isString() ? id->toString() : QStringLiteral("mono");
    std::optional<ThemePalette> stored;
    if (const std::optional<QJsonValue> custom = m_defaults.value(QLatin1String(kCustomThemeKey)))
        stored = ThemePalette::fromJson(*custom);
    m_custom = stored ? readable(*stored) : ThemePalette::defaultCustom();
    m_palette = paletteFor(m_selectedID);
}

ThemeStore* ThemeStore::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine)
{
    (void)qmlEngine;
    ThemeStore* store = &UiEngine::themeStore();
    jsEngine->setObjectOwnership(store, QJSEngine::CppOwnership);
    return store;
}

QColor ThemeStore::background() const
{
    return Color::fromHex(m_palette.background);
}

QColor ThemeStore::text() const
{
    return Color::fromHex(m_palette.text);
}

QColor ThemeStore::onAccent() const
{
    return Color::fromHex(m_palette.onAccent);
}

QVariantList ThemeStore::accentColors() const
{
    QVariantList list;
    const qsizetype count = std::max<qsizetype>(m_palette.accents.size(), 1);
    for (qsizetype i = 0; i < count; ++i)
        list.append(m_palette.accentColor(int(i)));
    return list;
}

bool ThemeStore::isLight() const
{
    return luminance(m_palette.background) > 0.5;
}

QColor ThemeStore::accent() const
{
    if (!m_accent)
        m_accent = accentColor(0);
    return *m_accent;
}

void ThemeStore::resetDefaultAccent()
{
    m_accent.reset();
    emit defaultAccentChanged();
}

void ThemeStore::select(const QString& id)
{
    const bool idChanged = id != m_selectedID;
    m_selectedID = id;
    if (idChanged)
        emit selectedIDChanged();
    setPalette(paletteFor(id));
    m_defaults.setValue(QLatin1String(kThemeIdKey), id);
    applyToWindows();
}

void ThemeStore::setCustom(const QColor& background, const QColor& text, const QColor& accent)
{
    const ThemePalette custom = ThemePalette::custom(background, text, accent);
    if (custom != m_custom) {
        m_custom = custom;
        emit customChanged();
    }
    m_defaults.setValue(QLatin1String(kCustomThemeKey), m_custom.toJson());
    if (m_selectedID == QLatin1String("custom")) {
        setPalette(m_custom);
        applyToWindows();
    }
}

void ThemeStore::applyToWindows() const
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const QColor colour = background();
    const bool light = isLight();
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->objectName() != QLatin1String(kThemedWindow))
            continue;
        if (auto* quick = qobject_cast<QQuickWindow*>(window))
            quick->setColor(colour);
        window->setProperty(kLightProperty, light);
    }
}

ThemePalette ThemeStore::paletteFor(const QString& id) const
{
    if (id == QLatin1String("custom"))
        return m_custom;
    if (const ThemePalette* preset = ThemePalette::preset(id))
        return *preset;
    return *ThemePalette::preset(QStringLiteral("mono"));
}

void ThemeStore::setPalette(const ThemePalette& palette)
{
    if (palette == m_palette)
        return;
    m_palette = palette;
    emit paletteChanged();
}
