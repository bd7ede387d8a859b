#include "platform/MemoryUserDefaults.h"
#include "support/Screenshot.h"
#include "ui/settings/ThemeGridModel.h"
#include "ui/shell/style/ThemePalette.h"
#include "ui/shell/style/ThemeStore.h"
#include "ui/shell/style/UiEngine.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ThemeGridFixture : ::testing::Test
{
    // The grid at the look page's width.
    static std::unique_ptr<ScreenshotScene> gridScene(ThemeGridModel* model, QSize size)
    {
        return ScreenshotScene::fromSource(R"(
import QtQuick
import Sonvyl.Settings
Item {
    required property var gridModel
    ThemeGrid { x: 20; y: 8; width: 520; model: gridModel }
}
)",
                                           size, {{"gridModel", QVariant::fromValue<QObject*>(model)}});
    }

    MemoryUserDefaults defaults;
    std::unique_ptr<ThemeStore> themes;
    std::unique_ptr<ThemeGridModel> grid;
    std::unique_ptr<QAbstractItemModelTester> tester;

    void make()
    {
        themes = std::make_unique<ThemeStore>(defaults);
        grid = std::make_unique<ThemeGridModel>(*themes);
        tester = std::make_unique<QAbstractItemModelTester>(grid.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    QVariant at(int row, const char* role) const { return grid->data(grid->index(row), grid->roleNames().key(role)); }
    std::vector<int> selectedRows() const
    {
        std::vector<int> rows;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (at(r, "selected").toBool())
                rows.push_back(r);
        return rows;
    }
};

TEST_F(ThemeGridFixture, FourteenSwatchesWithTheChosenOneMarked)
{
    defaults.seed("themeID", "ice");
    make();
    ASSERT_EQ(grid->rowCount(), 14);
    EXPECT_EQ(at(0, "themeId"), "mono");
    EXPECT_EQ(at(12, "name"), "Milk");
    EXPECT_EQ(at(13, "themeId"), "custom");
    EXPECT_EQ(at(6, "swatchColor").value<QColor>(), Color::fromHex("#06121A"));
    const QVariantList accents = at(6, "accents").toList();
    ASSERT_EQ(accents.size(), 3);
    EXPECT_EQ(accents[2].value<QColor>(), Color::fromHex("#22A9C4"));
    EXPECT_EQ(selectedRows(), std::vector<int>{6});
    EXPECT_FALSE(grid->showsCustomEditor());

    QSignalSpy changed(grid.get(), &QAbstractItemModel::dataChanged);
    grid->select("custom");
    EXPECT_EQ(selectedRows(), std::vector<int>{13});
    EXPECT_TRUE(grid->showsCustomEditor());
    EXPECT_EQ(changed.count(), 2) << "the old mark and the new one";
    EXPECT_EQ(defaults.value("themeID"), QJsonValue("custom"));

    themes->select("sepia");
    EXPECT_TRUE(selectedRows().empty()) << "an id naming no theme marks nothing";
    EXPECT_FALSE(grid->showsCustomEditor());
}

TEST_F(ThemeGridFixture, EachEditorChangeIsOneStoreWriteWithTheOtherTwoColoursAsShown)
{
    defaults.seed("themeID", "custom");
    make();
    defaults.clearWrites();
    grid->setCustomAccent(QColor("#3366CC"));
    grid->setCustomBackground(QColor(250, 250, 250, 128)); // the dialog's opacity is dropped
    grid->setCustomText(QColor("#202020"));
    ASSERT_EQ(defaults.writes().size(), 3u);
    const ThemePalette expected{"custom", "Custom", "#FAFAFA", "#202020", "#FBF7EF", QStringList(6, "#3366CC")};
    EXPECT_EQ(themes->custom(), expected);
    EXPECT_EQ(themes->palette(), expected);
    EXPECT_EQ(grid->customAccent(), QColor("#3366CC"));
    EXPECT_EQ(at(13, "swatchColor").value<QColor>(), QColor("#FAFAFA"));
}

TEST_F(ThemeGridFixture, ACustomThemeWithoutAccentsShowsTheFallbackAccent)
{
    QJsonObject custom = ThemePalette::defaultCustom().toJson();
    custom["accents"] = QJsonArray();
    defaults.seed("customTheme", custom);
    defaults.seed("themeID", "custom");
    make();
    EXPECT_EQ(grid->customAccent(), Color::fromHex("#E8C773"));
    EXPECT_TRUE(at(13, "accents").toList().isEmpty());
    grid->setCustomText(QColor("#FFFFFF"));
    EXPECT_EQ(themes->custom().accents, QStringList(6, "#E8C773"));
}

TEST_F(ThemeGridFixture, TheGridInADarkAndALightTheme)
{
    ThemeStore& shared = UiEngine::themeStore();
    ThemeGridModel model(shared);
    for (const char* theme : {"graphite", "milk", "custom"}) {
        SCOPED_TRACE(theme);
        ScopedTheme scoped(QString::fromLatin1(theme));
        auto scene = gridScene(&model, {560, 480});
        ASSERT_TRUE(scene->ok()) << scene->error();
        const QImage image = scene->save(QStringLiteral("settings-theme-grid-%1").arg(QLatin1String(theme)));
        // The first swatch is mono's background; the chosen swatch is outlined in accent 0.
        const int cellWidth = (520 - 4 * 10) / 5;
        const QPoint firstSwatch(20 + cellWidth / 2, 8 + 29 + 10);
        EXPECT_TRUE(
            Screenshot::colorNear(image, firstSwatch + QPoint(-cellWidth / 4, 0), Color::fromHex("#0F0F10"), 2));
        EXPECT_TRUE(Screenshot::colorNear(image, {4, 4}, Screenshot::background(), 1));
        const bool editorShown = QString::fromLatin1(theme) == "custom";
        EXPECT_EQ(model.showsCustomEditor(), editorShown);
    }
}

TEST_F(ThemeGridFixture, AClickOnASwatchChoosesItsTheme)
{
    make();
    auto scene = gridScene(grid.get(), {560, 330});
    ASSERT_TRUE(scene->ok()) << scene->error();
    // Third row, second column: chalk.
    const int cellWidth = (520 - 4 * 10) / 5;
    const QPoint chalk(20 + cellWidth + 10 + cellWidth / 2, 8 + 29 + 2 * (46 + 7 + 14 + 12) + 20);
    QTest::mouseClick(&scene->window(), Qt::LeftButton, Qt::NoModifier, chalk);
    EXPECT_EQ(themes->selectedID(), "chalk");
}

// The custom theme's colour dialog draws its saturation and lightness field: Qt's own field is a
// shader effect, which the software scene graph leaves blank.
TEST_F(ThemeGridFixture, TheColourDialogDrawsItsField)
{
#ifdef __SANITIZE_ADDRESS__
    // Qt's dialog shows images (its alpha slider's checkers): their cached textures are freed
    // only after the scene graph has gone for good, which the leak check at exit reports.
    GTEST_SKIP() << "Qt keeps the colour dialog's image textures to the end of the process";
#endif
    ScopedTheme scoped(QStringLiteral("custom"));
    ThemeGridModel model(UiEngine::themeStore());
    auto scene = gridScene(&model, {560, 900});
    ASSERT_TRUE(scene->ok()) << scene->error();
    scene->grab();
    QQuickItem* well = Screenshot::findItem(scene->window().contentItem(), QStringLiteral("colourWell-Accent"));
    ASSERT_NE(well, nullptr);
    QTest::mouseClick(&scene->window(), Qt::LeftButton, Qt::NoModifier, Screenshot::centreOf(*well));
    QTest::qWait(300);
    const QImage image = scene->save(QStringLiteral("settings-colour-dialog-custom"));
    QQuickItem* picker = Screenshot::findItem(scene->window().contentItem(), QStringLiteral("colorPicker"));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    auto* field = picker->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(field, nullptr);
    const qreal hue = picker->property("hue").toReal();
    // Lightness runs left to right, saturation from the top down.
    struct Probe
    {
        QPointF at; // in the field, as fractions of its size
        QColor expected;
    };
    const Probe probes[] = {
        {{0.5, 0.02}, QColor::fromHslF(float(hue), 1.0f, 0.5f)},
        {{0.5, 0.98}, QColor::fromHslF(float(hue), 0.0f, 0.5f)},
        {{0.02, 0.5}, QColor(Qt::black)},
        {{0.98, 0.5}, QColor(Qt::white)},
        {{0.25, 0.02}, QColor::fromHslF(float(hue), 1.0f, 0.25f)},
        {{0.75, 0.5}, QColor::fromHslF(float(hue), 0.5f, 0.75f)},
    };
    const qreal dpr = image.devicePixelRatio();
    for (const Probe& p : probes) {
        const QPointF local(p.at.x() * field->width(), p.at.y() * field->height());
        const QPointF point = field->mapToScene(local) * dpr;
        EXPECT_TRUE(Screenshot::colorNear(image, point.toPoint(), p.expected, 10)) << p.at.x() << "," << p.at.y();
    }
}

} // namespace
