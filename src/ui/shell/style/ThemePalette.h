#pragma once

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

// One colour theme: colour strings ("#RRGGBB", upper case) for the background, the text, the text
// drawn on an accent, and the accents used by index.
struct ThemePalette
{
    Q_GADGET
    QML_VALUE_TYPE(themePalette)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString background MEMBER background)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString onAccent MEMBER onAccent)
    Q_PROPERTY(QString textOnAccent MEMBER onAccent)
    Q_PROPERTY(QStringList accents MEMBER accents)
    Q_PROPERTY(QString signature READ signature)

public:
    QString id;
    QString name;
    QString background;
    QString text;
    QString onAccent;
    QStringList accents;

    bool operator==(const ThemePalette&) const = default;

    // The palette's identity for anything that keys on the look: every colour, not the name.
    QString signature() const;
    // The accent at min(index, count - 1); a palette without accents (only a hand-edited custom
    // theme holds one) gives the colour the custom editor shows for it.
    QColor accentColor(int index) const;

    QJsonObject toJson() const;
    // Nothing unless all six keys are there with the right JSON types.
    static std::optional<ThemePalette> fromJson(const QJsonValue& value);

    // The built-in palettes, in the order the theme grid shows them.
    static const std::vector<ThemePalette>& presets();
    static const ThemePalette* preset(const QString& id);
    // A custom palette from three colours: six copies of the accent and a readable onAccent.
    static ThemePalette custom(const QColor& background, const QColor& text, const QColor& accent);
    static ThemePalette defaultCustom();
};

// What the custom editor shows, and what an accent lookup gives, for a palette without accents.
inline constexpr const char* kEmptyAccentFallback = "#E8C773";

namespace Color {
// A strict reading of "#RRGGBB": hash signs trimmed at both ends, three digits doubled, only the
// low 24 bits kept; anything that is not 1 to 16 hex digits is black.
QColor fromHex(const QString& hex);
// The same reading, nothing where fromHex gives black for want of a colour.
std::optional<QColor> parseHex(const QString& hex);
// "#RRGGBB" in upper case, each component rounded half away from zero.
QString hexString(const QColor& color);
} // namespace Color

// Perceived brightness of a colour string, 0 to 1.
double luminance(const QString& hex);
double luminanceOf(const QColor& color);
