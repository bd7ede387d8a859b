#include "platform/MemoryUserDefaults.h"
#include "support/LogCapture.h"
#include "ui/shell/style/ThemePalette.h"
#include "ui/shell/style/ThemeStore.h"

#include <QJsonArray>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString hexOf(const char* s)
{
    return Color::hexString(Color::fromHex(QString::fromUtf8(s)));
}

TEST(ColorTest, FromHexReadsStrictlyAndFallsBackToBlack)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"#E8C773", "#E8C773"},
        {"#e8c773", "#E8C773"}, // written back in upper case
        {"#abc", "#AABBCC"},    // three digits doubled
        {"abc", "#AABBCC"},
        {"##0F0F10#", "#0F0F10"}, // hash signs trimmed at both ends
        {"#12345", "#012345"},    // five digits: leading zero
        {"#11223344", "#223344"}, // only the low 24 bits
        {"#ffffffffffffffff", "#FFFFFF"},
        {"#1ffffffffffffffff", "#000000"}, // 17 digits do not fit
        {"", "#000000"},
        {"#", "#000000"},
        {"#zzzzzz", "#000000"},
        {"red", "#000000"},
        {"0x123456", "#000000"}, // no C prefix
        {" #123456", "#000000"}, // no spaces
        {"#123456 ", "#000000"},
        {"#-12345", "#000000"},
        {"#12 456", "#000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexOf(c.in), QLatin1String(c.out)) << c.in;
    EXPECT_EQ(Color::fromHex("#E8C773").alpha(), 255);
}

TEST(ColorTest, HexStringRoundsHalfAwayFromZeroAndLuminanceWeighsTheChannels)
{
    EXPECT_EQ(Color::hexString(QColor::fromRgbF(0.5f, 0.0f, 1.0f)), "#8000FF"); // 127.5 rounds up
    EXPECT_EQ(Color::hexString(QColor::fromHsv(0, 255, 255)), "#FF0000");       // converted to RGB
    EXPECT_EQ(Color::hexString(QColor()), "#000000");
    EXPECT_DOUBLE_EQ(luminance("#FFFFFF"), 1.0);
    EXPECT_DOUBLE_EQ(luminance("#000000"), 0.0);
    EXPECT_DOUBLE_EQ(luminance("#FF0000"), 0.299);
    EXPECT_DOUBLE_EQ(luminance("nonsense"), 0.0);
}

TEST(ThemePaletteTest, PresetsAreWellFormedAndOnlyChalkAndMilkAreLight)
{
    const auto& presets = ThemePalette::presets();
    ASSERT_EQ(presets.size(), 13u);
    EXPECT_EQ(presets.front().id, "mono");
    EXPECT_EQ(presets.back().id, "milk");
    const QRegularExpression colour(QStringLiteral("^#[0-9A-F]{6}$"));
    QStringList ids;
    for (const ThemePalette& p : presets) {
        SCOPED_TRACE(p.id.toStdString());
        EXPECT_FALSE(ids.contains(p.id));
        ids << p.id;
        EXPECT_EQ(p.accents.size(), 6);
        for (const QString& c : QStringList{p.background, p.text, p.onAccent} + p.accents)
            EXPECT_TRUE(colour.match(c).hasMatch()) << c.toStdString();
        const bool light = luminance(p.background) > 0.5;
        EXPECT_EQ(light, p.id == "chalk" || p.id == "milk");
        // Text must stand out from its background on every theme.
        EXPECT_GT(std::abs(luminance(p.text) - luminance(p.background)), 0.6);
    }
    EXPECT_FALSE(ids.contains("custom"));
}

TEST(ThemePaletteTest, SignatureAccentLookupAndJson)
{
    ThemePalette keycap = *ThemePalette::preset("keycap");
    EXPECT_EQ(keycap.signature(), "keycap|#1B1815|#EDE4D4|#1F1B14|#E8C773|#A1B78C|#D48A6B|#8CA6BD|#B894AE|#DB999E");
    ThemePalette renamed = keycap;
    renamed.name = "Another name";
    EXPECT_EQ(renamed.signature(), keycap.signature());
    EXPECT_NE(renamed, keycap);

    EXPECT_EQ(keycap.accentColor(9), Color::fromHex("#DB999E"));
    EXPECT_EQ(keycap.accentColor(0), Color::fromHex("#E8C773"));
    ThemePalette empty = keycap;
    empty.accents.clear();
    EXPECT_EQ(empty.accentColor(0), Color::fromHex("#E8C773")) << "no accent to pick: the editor's colour";
    EXPECT_EQ(empty.accentColor(3), Color::fromHex("#E8C773"));

    EXPECT_EQ(ThemePalette::fromJson(keycap.toJson()), keycap);
    QJsonObject missing = keycap.toJson();
    missing.remove("onAccent");
    EXPECT_FALSE(ThemePalette::fromJson(missing));
    QJsonObject wrongType = keycap.toJson();
    wrongType["accents"] = "#FFFFFF";
    EXPECT_FALSE(ThemePalette::fromJson(wrongType));
    EXPECT_FALSE(ThemePalette::fromJson(QJsonValue("{}")));
}

TEST(ThemePaletteTest, CustomPaletteTakesOnAccentFromTheAccentsLuminance)
{
    const ThemePalette def = ThemePalette::defaultCustom();
    EXPECT_EQ(def, (ThemePalette{"custom", "Custom", "#0F0F10", "#EDEDEE", "#141210", QStringList(6, "#E8E8EA")}));
    EXPECT_EQ(ThemePalette::custom(Qt::black, Qt::white, Qt::white).onAccent, "#141210");
    EXPECT_EQ(ThemePalette::custom(Qt::black, Qt::white, Qt::black).onAccent, "#FBF7EF");
    // 0.55 itself is not above the threshold: grey 140 is 0.549, 141 is 0.553.
    EXPECT_EQ(ThemePalette::custom(Qt::black, Qt::white, QColor(140, 140, 140)).onAccent, "#FBF7EF");
    EXPECT_EQ(ThemePalette::custom(Qt::black, Qt::white, QColor(141, 141, 141)).onAccent, "#141210");
}

struct StoreFixture : ::testing::Test
{
    MemoryUserDefaults defaults;
};

TEST_F(StoreFixture, LoadsTheStoredChoiceAndFallsBackToMono)
{
    const struct
    {
        std::optional<QJsonValue> stored;
        const char* selected;
        const char* palette;
    } cases[] = {
        {std::nullopt, "mono", "mono"},
        {QJsonValue("ember"), "ember", "ember"},
        {QJsonValue("custom"), "custom", "custom"},
        {QJsonValue("sepia"), "sepia", "mono"}, // unknown: kept, mono shown
        {QJsonValue(7), "mono", "mono"},        // wrong type: as if nothing were stored
        {QJsonValue(QJsonArray{"ember"}), "mono", "mono"},
    };
    for (const auto& c : cases) {
        MemoryUserDefaults d;
        if (c.stored)
            d.seed("themeID", *c.stored);
        ThemeStore store(d);
        EXPECT_EQ(store.selectedID(), c.selected);
        EXPECT_EQ(store.palette().id, c.palette);
        EXPECT_TRUE(d.writes().empty()) << "loading writes nothing";
    }
}

TEST_F(StoreFixture, BadCustomThemesGiveTheDefaultCustomPaletteAndStayOnDisk)
{
    QJsonObject noAccents = ThemePalette::defaultCustom().toJson();
    noAccents["accents"] = QJsonArray();
    QJsonObject missingKey = ThemePalette::defaultCustom().toJson();
    missingKey.remove("text");
    QJsonObject badColours = ThemePalette::defaultCustom().toJson();
    badColours["background"] = "not a colour";

    defaults.seed("themeID", "custom");
    for (const QJsonValue& bad : {QJsonValue(missingKey), QJsonValue("{\"id\":\"custom\"}"), QJsonValue(3)}) {
        defaults.seed("customTheme", bad);
        ThemeStore store(defaults);
        EXPECT_EQ(store.custom(), ThemePalette::defaultCustom());
        EXPECT_EQ(store.palette(), ThemePalette::defaultCustom());
    }

    defaults.seed("customTheme", noAccents);
    ThemeStore empty(defaults);
    EXPECT_TRUE(empty.custom().accents.isEmpty()) << "still decodes";
    EXPECT_EQ(empty.accentColor(0), Color::fromHex("#E8C773"));
    EXPECT_EQ(empty.accent(), Color::fromHex("#E8C773"));
    EXPECT_EQ(empty.accentColors().size(), 1);

    defaults.seed("customTheme", badColours);
    ThemeStore unreadable(defaults);
    EXPECT_EQ(unreadable.background(), Color::fromHex("#0F0F10")) << "an unreadable colour takes the default's";
    EXPECT_TRUE(defaults.writes().empty());
}

// Each colour that does not decode takes its role's colour from the default custom palette, so
// the window stays readable; the others are kept, every replacement is logged, nothing is written.
TEST_F(StoreFixture, UnreadableCustomColoursTakeTheDefaultCustomColourOfTheirRole)
{
    const ThemePalette fallback = ThemePalette::defaultCustom();
    QJsonObject stored = fallback.toJson();
    stored["background"] = "#zzzzzz";
    stored["text"] = "";
    stored["onAccent"] = "#abc";
    stored["accents"] = QJsonArray{"#3366CC", "red", "#"};
    defaults.seed("themeID", "custom");
    defaults.seed("customTheme", stored);

    std::vector<std::string> lines;
    {
        LogCapture log("app.morvane.sonvyl.shell");
        ThemeStore store(defaults);
        lines = log.lines();
        EXPECT_EQ(store.palette(), store.custom());
        EXPECT_EQ(store.custom(), (ThemePalette{"custom",
                                                "Custom",
                                                fallback.background,
                                                fallback.text,
                                                "#abc",
                                                {"#3366CC", fallback.accents[1], fallback.accents[2]}}));
        EXPECT_EQ(store.background(), Color::fromHex("#0F0F10"));
        EXPECT_EQ(store.text(), Color::fromHex("#EDEDEE"));
    }
    ASSERT_EQ(lines.size(), 4u);
    for (const char* role : {"background", "text", "accent 2", "accent 3"})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(role) != l.npos;
        })) << role;
    EXPECT_TRUE(defaults.writes().empty());
}

TEST_F(StoreFixture, SelectStoresAnyIdAndShowsMonoForAnUnknownOne)
{
    ThemeStore store(defaults);
    QSignalSpy palette(&store, &ThemeStore::paletteChanged);
    store.select("chalk");
    EXPECT_EQ(store.palette().id, "chalk");
    EXPECT_TRUE(store.isLight());
    EXPECT_EQ(palette.count(), 1);
    store.select("sepia");
    EXPECT_EQ(store.selectedID(), "sepia");
    EXPECT_EQ(store.palette().id, "mono");
    EXPECT_FALSE(store.isLight());
    ASSERT_EQ(defaults.writes().size(), 2u);
    EXPECT_EQ(defaults.value("themeID"), QJsonValue("sepia"));
}

TEST_F(StoreFixture, SetCustomChangesThePaletteInForceOnlyWhileCustomIsChosen)
{
    ThemeStore store(defaults);
    store.select("ember");
    store.setCustom(QColor("#FFFFFF"), QColor("#101010"), QColor("#3366CC"));
    EXPECT_EQ(store.palette().id, "ember");
    const ThemePalette expected{"custom", "Custom", "#FFFFFF", "#101010", "#FBF7EF", QStringList(6, "#3366CC")};
    EXPECT_EQ(store.custom(), expected);
    EXPECT_EQ(defaults.value("customTheme"), QJsonValue(expected.toJson())) << "a nested object";

    store.select("custom");
    EXPECT_EQ(store.palette(), expected);
    EXPECT_TRUE(store.isLight());
    store.setCustom(QColor("#000000"), QColor("#EEEEEE"), QColor("#FFFFFF"));
    EXPECT_EQ(store.palette().background, "#000000");
    EXPECT_EQ(store.palette().onAccent, "#141210");

    ThemeStore reloaded(defaults);
    EXPECT_EQ(reloaded.palette(), store.palette());
}

TEST_F(StoreFixture, TheDefaultAccentIsTakenOnceAtFirstUse)
{
    defaults.seed("themeID", "ember");
    ThemeStore store(defaults);
    EXPECT_EQ(store.accent(), Color::fromHex("#FF8C42"));
    store.select("ice");
    EXPECT_EQ(store.accent(), Color::fromHex("#FF8C42"));
    EXPECT_EQ(store.accentColor(0), Color::fromHex("#3AD0E8"));
}

TEST_F(StoreFixture, ApplyToWindowsRestylesOnlyTheTaggedWindows)
{
    ThemeStore store(defaults);
    QQuickWindow themed;
    themed.setObjectName(ThemeStore::kThemedWindow);
    QQuickWindow other;
    other.setColor(Qt::red);
    store.select("milk");
    EXPECT_EQ(themed.color(), Color::fromHex("#F2ECE0"));
    EXPECT_EQ(themed.property(ThemeStore::kLightProperty), QVariant(true));
    EXPECT_EQ(other.color(), QColor(Qt::red));
    EXPECT_FALSE(other.property(ThemeStore::kLightProperty).isValid());
    store.select("graphite");
    EXPECT_EQ(themed.color(), Color::fromHex("#14161A"));
    EXPECT_EQ(themed.property(ThemeStore::kLightProperty), QVariant(false));
}

} // namespace
