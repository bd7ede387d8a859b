#include "ui/shell/style/ThemePalette.h"

#include <QJsonArray>
#include <cmath>

namespace {

ThemePalette make(const char* id, const char* name, const char* background, const char* text, const char* onAccent,
                  std::initializer_list<const char*> accents)
{
    ThemePalette p{QString::fromLatin1(id),   QString::fromLatin1(name),     QString::fromLatin1(background),
                   QString::fromLatin1(text), QString::fromLatin1(onAccent), {}};
    for (const char* a : accents)
        p.accents.append(QLatin1Char('#') + QString::fromLatin1(a));
    return p;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// An accent a light accent fill can carry: dark text on a bright accent, light text otherwise.
QString onAccentFor(const QString& accentHex)
{
    return luminance(accentHex) > 0.55 ? QStringLiteral("#141210") : QStringLiteral("#FBF7EF");
}

} // namespace

QString ThemePalette::signature() const
{
    QStringList parts{id, background, text, onAccent};
    parts.append(accents);
    return parts.join(QLatin1Char('|'));
}

QColor ThemePalette::accentColor(int index) const
{
    if (accents.isEmpty())
        return Color::fromHex(QString::fromLatin1(kEmptyAccentFallback));
    const qsizetype i = std::min<qsizetype>(std::max(index, 0), accents.size() - 1);
    return Color::fromHex(accents.at(i));
}

QJsonObject ThemePalette::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("background"), background},
                       {QStringLiteral("text"), text},
                       {QStringLiteral("onAccent"), onAccent},
                       {QStringLiteral("accents"), QJsonArray::fromStringList(accents)}};
}

std::optional<ThemePalette> ThemePalette::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    ThemePalette p;
    const std::pair<const char*, QString*> texts[] = {
        {"id", &p.id}, {"name", &p.name}, {"background", &p.background}, {"text", &p.text}, {"onAccent", &p.onAccent}};
    for (const auto& [key, field] : texts) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isString())
            return std::nullopt;
        *field = v.toString();
    }
    const QJsonValue accents = o.value(QLatin1String("accents"));
    if (!accents.isArray())
        return std::nullopt;
    for (const QJsonValue& a : accents.toArray()) {
        if (!a.isString())
            return std::nullopt;
        p.accents.append(a.toString());
    }
    return p;
}

const std::vector<ThemePalette>& ThemePalette::presets()
{
    static const std::vector<ThemePalette> list = {
        make("mono", "Mono", "#0F0F10", "#EDEDEE", "#0B0B0C",
             {"E8E8EA", "C9C9CD", "A6A6AC", "DCDCDF", "B8B8BE", "94949B"}),
        make("crimson", "Crimson", "#110A0B", "#F3E5E5", "#150809",
             {"F0555A", "FF7A7E", "CF5155", "FF9DA0", "BB6164", "FFC0C2"}),
        make("ember", "Ember", "#130C07", "#F7E8D8", "#170D06",
             {"FF8C42", "FFA968", "E06E22", "FFC291", "C26224", "FFD9B8"}),
        make("keycap", "Keycap", "#1B1815", "#EDE4D4", "#1F1B14",
             {"E8C773", "A1B78C", "D48A6B", "8CA6BD", "B894AE", "DB999E"}),
        make("lime", "Lime", "#0A1108", "#E4F0DC", "#080F06",
             {"A3E635", "BCEF6B", "7CB91F", "D2F79B", "5F9415", "E4FBC4"}),
        make("emerald", "Emerald", "#07120F", "#DEF0E8", "#05100C",
             {"3ED598", "6FE0B0", "27AC77", "9BEACB", "238E62", "C0F1DE"}),
        make("ice", "Ice", "#06121A", "#DCEFF6", "#041016",
             {"3AD0E8", "6FDFF2", "22A9C4", "9EEAF7", "1A8AA1", "C4F2FA"}),
        make("indigo", "Indigo", "#0C0D15", "#E3E5F1", "#090A11",
             {"818CFF", "9DA6FF", "6570E4", "B9BFFF", "6872D1", "D2D6FF"}),
        make("violet", "Violet", "#0E0A16", "#E9E3F5", "#0C0812",
             {"A78BFA", "C4B0FF", "865EF0", "D6C8FF", "8465DD", "E4DBFF"}),
        make("rose", "Rose", "#150B10", "#F5E3EC", "#14080E",
             {"FB7185", "FF94A5", "D9455C", "FFB3BF", "C15A6C", "FFD1D9"}),
        make("graphite", "Graphite", "#14161A", "#DCE3EA", "#0E1013",
             {"7FB0D9", "86B39C", "C97F7F", "93A7C4", "A895C4", "C98FA8"}),
        make("chalk", "Chalk", "#F4F4F5", "#17171A", "#FAFAFA",
             {"3F3F46", "52525B", "2A2A30", "5F5F6A", "71717A", "35353B"}),
        make("milk", "Milk", "#F2ECE0", "#241F19", "#FBF7EF",
             {"906816", "5C7645", "AB5635", "4E7391", "8A5F82", "A95259"}),
    };
    return list;
}

const ThemePalette* ThemePalette::preset(const QString& id)
{
    for (const ThemePalette& p : presets())
        if (p.id == id)
            return &p;
    return nullptr;
}

ThemePalette ThemePalette::custom(const QColor& background, const QColor& text, const QColor& accent)
{
    const QString a = Color::hexString(accent);
    return ThemePalette{QStringLiteral("custom"), QStringLiteral("Custom"), Color::hexString(background),
                        Color::hexString(text),   onAccentFor(a),           QStringList(6, a)};
}

ThemePalette ThemePalette::defaultCustom()
{
    return custom(Color::fromHex(QStringLiteral("#0F0F10")), Color::fromHex(QStringLiteral("#EDEDEE")),
                  Color::fromHex(QStringLiteral("#E8E8EA")));
}

QColor Color::fromHex(const QString& hex)
{
    return parseHex(hex).value_or(QColor(Qt::black));
}

std::optional<QColor> Color::parseHex(const QString& hex)
{
    qsizetype begin = 0;
    qsizetype end = hex.size();
    while (begin < end && hex.at(begin) == QLatin1Char('#'))
        ++begin;
    while (end > begin && hex.at(end - 1) == QLatin1Char('#'))
        --end;
    QString digits = hex.mid(begin, end - begin);
    if (digits.size() == 3)
        digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
    // At most 16 digits fit 64 bits; toULongLong would also take "0x", signs and spaces.
    if (digits.isEmpty() || digits.size() > 16)
        return std::nullopt;
    quint64 v = 0;
    for (QChar c : std::as_const(digits)) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        v = (v << 4) | quint64(d);
    }
    return QColor::fromRgb(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}

QString Color::hexString(const QColor& color)
{
    const QColor rgb = color.isValid() ? color.toRgb() : QColor(Qt::black);
    const auto channel = [](float f) { return int(std::lround(double(f) * 255.0)); };
    return QString::asprintf("#%02X%02X%02X", channel(rgb.redF()), channel(rgb.greenF()), channel(rgb.blueF()));
}

double luminanceOf(const QColor& color)
{
    const QColor rgb = color.isValid() ? color.toRgb() : QColor(Qt::black);
    return 0.299 * rgb.redF() + 0.587 * rgb.greenF() + 0.114 * rgb.blueF();
}

double luminance(const QString& hex)
{
    return luminanceOf(Color::fromHex(hex));
}
