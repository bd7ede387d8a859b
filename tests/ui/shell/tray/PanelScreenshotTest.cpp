#include "PanelFixture.h"

#include "support/Screenshot.h"
#include "ui/shell/tray/KitsPageModel.h"
#include "ui/shell/tray/MainPageModel.h"
#include "ui/shell/tray/MixesPageModel.h"

#include <QFontMetricsF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using Page = MenuPanelModel::Page;

namespace {
const char* kSound = R"("alpha":{"down":["a.wav"],"up":[]})";

class PanelScreenshotTest : public PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        addKit("novelkeys-cream", kSound, R"("name":"NovelKeys Cream")");
        addKit("velvet", kSound, R"("name":"Velvet")");
        addKit("cherry-mx-blue-abs", kSound, R"("name":"Cherry MX Blue")");
        addKit("gun-pistol", kSound, R"("name":"Pistol")");
        addKit("my-kit", kSound, R"("name":"<b>My</b> kit & <i>more</i>")", true);
    }

    // The panel as the window shows it, at the size the controller gives the page.
    std::unique_ptr<ScreenshotScene> scene()
    {
        const int height =
            MenuBarController::pageHeight(controller->model().page(), settings->mixLibrary().mixes().size(),
                                          controller->mainPage().showsPermissionBanner());
        return ScreenshotScene::fromType("Sonvyl.Shell", "MenuPanel", QSize(320, height),
                                         {{"panel", QVariant::fromValue<QObject*>(&controller->model())},
                                          {"mainPage", QVariant::fromValue<QObject*>(&controller->mainPage())},
                                          {"kitsPage", QVariant::fromValue<QObject*>(&controller->kitsPage())},
                                          {"mixesPage", QVariant::fromValue<QObject*>(&controller->mixesPage())}});
    }

    static QQuickItem* find(ScreenshotScene& s, const char* name)
    {
        return s.item()->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    // The item lies wholly inside the panel, the 14-point inset included.
    static ::testing::AssertionResult insideFrame(ScreenshotScene& s, QQuickItem* item)
    {
        if (!item)
            return ::testing::AssertionFailure() << "no such item";
        const QRectF r = item->mapRectToItem(s.item(), QRectF(0, 0, item->width(), item->height()));
        if (r.bottom() <= s.item()->height() - 14 + 0.5 && r.top() >= 0 && r.height() > 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "at " << r.top() << "-" << r.bottom() << " in " << s.item()->height();
    }
    // The first text item under `root` that shows `text`.
    static QQuickItem* textItem(QQuickItem* root, const QString& text)
    {
        if (root->inherits("QQuickText") && root->property("text").toString() == text)
            return root;
        for (QQuickItem* child : root->childItems())
            if (QQuickItem* found = textItem(child, text))
                return found;
        return nullptr;
    }
    // Some pixel of `rect` stands out from `ground`.
    static bool inked(const QImage& image, const QRect& rect, const QColor& ground)
    {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (!Screenshot::colorNear(image, {x, y}, ground, 40))
                    return true;
        return false;
    }
    static void click(ScreenshotScene& s, QQuickItem* item)
    {
        ASSERT_TRUE(item);
        QTest::mouseClick(&s.window(), Qt::LeftButton, Qt::NoModifier, Screenshot::centreOf(*item));
    }
};
} // namespace

TEST_F(PanelScreenshotTest, MainPageWithAndWithoutTheBannerInDarkAndLight)
{
    for (const char* theme : {"mono", "chalk"}) {
        for (bool banner : {false, true}) {
            SCOPED_TRACE(std::string(theme) + (banner ? " with banner" : ""));
            ScopedTheme scoped(QString::fromLatin1(theme));
            trusted = !banner;
            calls.clear();
            makeController("velvet");
            settings->preferences().setVolume(0.6f);
            controller->mainPage().refresh();
            auto s = scene();
            ASSERT_TRUE(s->ok()) << s->error();
            const QImage image = s->save(QStringLiteral("panel-main-%1%2").arg(theme, banner ? "-banner" : ""));

            // Settings and Quit stay inside the frame, banner or not.
            EXPECT_TRUE(insideFrame(*s, find(*s, "settingsButton")));
            EXPECT_TRUE(insideFrame(*s, find(*s, "quitButton")));
            // The fill is opaque and of the theme.
            EXPECT_EQ(qAlpha(image.pixel(5, image.height() - 5)), 255);
            if (banner)
                EXPECT_TRUE(Screenshot::colorNear(image, {30, 20}, Screenshot::accent(5), 12));
            else
                EXPECT_FALSE(Screenshot::colorNear(image, {30, 20}, Screenshot::accent(5), 12));
        }
    }
}

TEST_F(PanelScreenshotTest, KitsPageInDarkAndLightWithPlainTextNames)
{
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        makeController("velvet");
        controller->model().setPage(Page::kits);
        auto s = scene();
        ASSERT_TRUE(s->ok()) << s->error();
        const QImage image = s->save(QStringLiteral("panel-kits-%1").arg(theme));
        auto* list = find(*s, "kitList");
        ASSERT_TRUE(list);
        EXPECT_EQ(list->property("count").toInt(), controller->kitsPage().rowCount());

        // The name with markup is drawn as it is written: as wide as its plain characters.
        const QString markup = QStringLiteral("<b>My</b> kit & <i>more</i>");
        QQuickItem* name = textItem(list, markup);
        ASSERT_TRUE(name);
        const QFontMetricsF metrics(name->property("font").value<QFont>());
        EXPECT_NEAR(name->implicitWidth(), metrics.horizontalAdvance(markup), 2);

        // The current kit's row is lit (text at 0.06 over the card) and ticked; another row is neither.
        QQuickItem* velvet = textItem(list, QStringLiteral("Velvet"));
        QQuickItem* pistol = textItem(list, QStringLiteral("Pistol"));
        ASSERT_TRUE(velvet && pistol);
        const auto rowY = [](QQuickItem* label) { return int(label->mapToScene({0, label->height() / 2}).y()); };
        const QColor card = image.pixelColor(200, rowY(pistol));
        const QColor lit = Screenshot::blend(Screenshot::text(), 0.06, card);
        EXPECT_FALSE(Screenshot::colorNear(image, {200, rowY(pistol)}, lit, 2));
        EXPECT_TRUE(Screenshot::colorNear(image, {200, rowY(velvet)}, lit, 2));
        // The tick sits in the 12-point column left of the name.
        const auto tick = [&](QQuickItem* label) {
            return QRect(int(label->mapToScene({0, 0}).x()) - 8 - 12, rowY(label) - 6, 12, 12);
        };
        EXPECT_TRUE(inked(image, tick(velvet), lit));
        EXPECT_FALSE(inked(image, tick(pistol), card));
    }
}

TEST_F(PanelScreenshotTest, MixesPageScrollsWhenItOverflowsAndKeepsEditReachable)
{
    for (const char* theme : {"mono", "chalk"}) {
        for (int n : {0, 3, 12}) {
            SCOPED_TRACE(std::string(theme) + " " + std::to_string(n));
            ScopedTheme scoped(QString::fromLatin1(theme));
            // A fresh store per case.
            defaults.remove("soundMixes");
            defaults.remove("activeMixId");
            makeSettings();
            makeController("velvet");
            addMixes(n);
            controller->model().setPage(Page::mixes);
            auto s = scene();
            ASSERT_TRUE(s->ok()) << s->error();
            s->save(QStringLiteral("panel-mixes-%1-%2").arg(n).arg(theme));
            EXPECT_EQ(s->item()->height(), std::min(40 * n + 168, 420));
            EXPECT_TRUE(insideFrame(*s, find(*s, "editMixButton")));
            auto* list = find(*s, "mixList");
            ASSERT_TRUE(list);
            const bool overflows = list->property("contentHeight").toReal() > list->height() + 0.5;
            EXPECT_EQ(overflows, n >= 10);
            EXPECT_EQ(list->property("interactive").toBool(), overflows);
        }
    }
}

TEST_F(PanelScreenshotTest, ClicksReachTheModels)
{
    trusted = false;
    makeController("velvet");
    controller->togglePanel();
    auto s = scene();
    ASSERT_TRUE(s->ok()) << s->error();

    click(*s, find(*s, "designRow"));
    EXPECT_EQ(calls, (std::vector<std::string>{"dismiss", "page:create"}));
    calls.clear();
    click(*s, find(*s, "quitButton"));
    EXPECT_EQ(calls, std::vector<std::string>{"quit"});

    click(*s, find(*s, "soundSwitch"));
    EXPECT_FALSE(settings->preferences().isEnabled());
    click(*s, find(*s, "soundSwitch"));
    EXPECT_TRUE(settings->preferences().isEnabled());

    click(*s, find(*s, "kitRow"));
    EXPECT_EQ(controller->model().page(), Page::kits);
}
