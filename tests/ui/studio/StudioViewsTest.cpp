#include "ui/KitPageFixture.h"

#include "support/Screenshot.h"
#include "ui/studio/CreateViewModel.h"
#include "ui/studio/TuneViewModel.h"

#include <QFontMetricsF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <map>

namespace {

const char* kScene = R"(
import QtQuick
import Sonvyl.Studio
Item {
    id: scene
    property var viewModel
    property color viewAccent
    %1 {
        objectName: "view"
        x: 24; y: 20; width: scene.width - 48
        model: scene.viewModel
        accent: scene.viewAccent
    }
}
)";

class StudioViewsTest : public KitPageFixture
{
protected:
    void SetUp() override
    {
        KitPageFixture::SetUp();
        addKit("c-cream", "novelkeys-cream", "Cream");
        start("novelkeys-cream");
    }

    std::unique_ptr<ScreenshotScene> show(const char* view, QObject* viewModel, QSize size, int accent)
    {
        return ScreenshotScene::fromSource(
            QString::fromLatin1(kScene).arg(QLatin1String(view)).toUtf8(), size,
            {{"viewModel", QVariant::fromValue(viewModel)}, {"viewAccent", Screenshot::accent(accent)}});
    }

    static QQuickItem* find(ScreenshotScene& scene, const char* name)
    {
        return scene.item()->findChild<QQuickItem*>(name);
    }
    // The visible text items under `root`, in tree order.
    static std::vector<QQuickItem*> texts(QQuickItem* root)
    {
        std::vector<QQuickItem*> out;
        if (!root->isVisible())
            return out;
        if (root->inherits("QQuickText"))
            out.push_back(root);
        for (QQuickItem* child : root->childItems())
            for (QQuickItem* t : texts(child))
                out.push_back(t);
        return out;
    }
    static void type(QWindow& window, const char* text)
    {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(&window, *c);
    }
    static QPoint centreOf(QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
};

TEST_F(StudioViewsTest, TunerAndDesignerDrawInDarkAndLightThemes)
{
    TuneViewModel tuner(*services);
    CreateViewModel designer(*services);
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        auto create = show("CreateView", &designer, {520, 470}, 1);
        ASSERT_TRUE(create->ok()) << create->error();
        designer.setClicky(true);
        designer.setName(QStringLiteral("<i>Night</i> Owl \u2605"));
        designer.save();
        ASSERT_EQ(designer.status(), "Saved and selected. Type anywhere to hear it.");
        const QImage image = create->save(QStringLiteral("studio-create-view-%1").arg(QLatin1String(theme)));
        EXPECT_TRUE(Screenshot::colorNear(image, centreOf(find(*create, "saveButton")) + QPoint(-18, 0),
                                          Screenshot::accent(0), 30))
            << theme;

        // Shown, as the window shows it: it loads the main kit, which the save made the designed one.
        tuner.load();
        auto tune = show("TuneView", &tuner, {520, 520}, 0);
        ASSERT_TRUE(tune->ok()) << tune->error();
        EXPECT_EQ(tuner.packId(), "custom-i-night-i-owl");
        tuner.setPitch(1.1f);
        const QImage tuned = tune->save(QStringLiteral("studio-tune-view-%1").arg(QLatin1String(theme)));
        // The title names the kit as its name is written, drawn in the text colour.
        const std::vector<QQuickItem*> shownTexts = texts(tune->item());
        ASSERT_FALSE(shownTexts.empty());
        QQuickItem* title = shownTexts.front();
        EXPECT_EQ(title->property("text").toString(), QStringLiteral("Tune “<i>Night</i> Owl ★”"));
        EXPECT_NEAR(title->implicitWidth(),
                    QFontMetricsF(title->property("font").value<QFont>()).horizontalAdvance(tuner.title()), 2);
        const QRect titleArea = title->mapRectToScene(QRectF(0, 0, title->width(), title->height())).toRect();
        bool inked = false;
        for (int y = titleArea.top(); y <= titleArea.bottom() && !inked; ++y)
            for (int x = titleArea.left(); x <= titleArea.right() && !inked; ++x)
                inked = Screenshot::colorNear(tuned, {x, y}, Screenshot::text(), 24);
        EXPECT_TRUE(inked);
        // Each knob shows its value over its title; the pitch just set shows at once.
        std::map<QString, QString> values;
        for (size_t i = 1; i < shownTexts.size(); ++i)
            values[shownTexts[i]->property("text").toString()] = shownTexts[i - 1]->property("text").toString();
        EXPECT_EQ(values["Pitch"], "67");
        EXPECT_EQ(values["Loudness"], "67");
        EXPECT_EQ(values["Variation"], "50");
        EXPECT_EQ(values["Stereo"], "100");
    }
}

TEST_F(StudioViewsTest, TestKeysPlayWhenClicked)
{
    TuneViewModel tuner(*services);
    auto scene = show("TuneView", &tuner, {520, 520}, 0);
    ASSERT_TRUE(scene->ok()) << scene->error();
    // The space bar is the widest cap, last in the row.
    QQuickItem* strip = nullptr;
    for (QQuickItem* item : scene->item()->findChildren<QQuickItem*>()) {
        if (QString::fromLatin1(item->metaObject()->className()).startsWith("KeycapTestStrip"))
            strip = item;
    }
    ASSERT_NE(strip, nullptr);
    const QPointF spaceBar = strip->mapToScene(QPointF(4 * 46 + 2 * 46 + 44, 20));
    QTest::mouseClick(&scene->window(), Qt::LeftButton, {}, spaceBar.toPoint());
    ASSERT_EQ(player.plays().size(), 1u);
    EXPECT_EQ(player.plays()[0].fileName, "space.wav");
    EXPECT_EQ(tuner.testStrip()->pressedIndex(), 6);
}

TEST_F(StudioViewsTest, SaveIsDisabledForABlankNameAndReturnInTheNameFieldSaves)
{
    CreateViewModel designer(*services);
    auto scene = show("CreateView", &designer, {520, 470}, 1);
    ASSERT_TRUE(scene->ok()) << scene->error();
    QQuickItem* field = find(*scene, "packNameField");
    QQuickItem* save = find(*scene, "saveButton");
    ASSERT_TRUE(field && save);

    QTest::mouseClick(&scene->window(), Qt::LeftButton, {}, centreOf(field));
    field->setProperty("text", QString());
    type(scene->window(), "   ");
    EXPECT_EQ(designer.name(), "   ");
    EXPECT_FALSE(save->isEnabled());
    QTest::keyClick(&scene->window(), Qt::Key_Return);
    EXPECT_FALSE(designer.hasStatus());

    type(scene->window(), "Ink");
    EXPECT_TRUE(save->isEnabled());
    QTest::keyClick(&scene->window(), Qt::Key_Return);
    EXPECT_EQ(designer.status(), "Saved and selected. Type anywhere to hear it.");
    EXPECT_EQ(currentKit(), "custom-ink");
}

} // namespace
