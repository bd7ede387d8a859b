#include "PanelFixture.h"

#include "support/Screenshot.h"

#include <QQuickItem>

namespace {
class PanelScrollBarTest : public PanelFixture
{
protected:
    // The kits page over `kits` kits, drawn once.
    std::unique_ptr<ScreenshotScene> kitsPage(int kits)
    {
        for (int i = 0; i < kits; ++i)
            addKit("kit-" + std::to_string(i), R"("alpha":{"down":["a.wav"],"up":[]})");
        makeController("kit-0");
        controller->model().setPage(MenuPanelModel::Page::kits);
        auto s = panelScene(MenuBarController::pageHeight(MenuPanelModel::Page::kits, 0, false));
        if (s->ok())
            s->grab();
        return s;
    }
};
} // namespace

// The kits page shows a scroll bar only while its list is longer than the page.
TEST_F(PanelScrollBarTest, TheKitListShowsABarOnlyWhenItScrolls)
{
    for (int kits : {4, 40}) {
        SCOPED_TRACE(kits);
        auto s = kitsPage(kits);
        ASSERT_TRUE(s->ok()) << s->error();
        QQuickItem* list = Screenshot::findItem(s->item(), "kitList");
        ASSERT_TRUE(list);
        QQuickItem* bar = Screenshot::findItem(s->item(), "kitScrollBar");
        ASSERT_TRUE(bar);
        const bool scrolls = list->property("contentHeight").toReal() > list->height() + 0.5;
        EXPECT_EQ(scrolls, kits == 40);
        EXPECT_EQ(bar->isVisible() && bar->opacity() > 0, scrolls);
    }
}

// The bar is drawn in the theme's colours, dark and light.
TEST_F(PanelScrollBarTest, TheBarTakesTheThemesColours)
{
    for (const char* theme : {"mono", "chalk"}) {
        SCOPED_TRACE(theme);
        ScopedTheme scoped(QString::fromLatin1(theme));
        auto s = kitsPage(40);
        ASSERT_TRUE(s->ok()) << s->error();
        QQuickItem* bar = Screenshot::findItem(s->item(), "kitScrollBar");
        ASSERT_TRUE(bar);
        const QColor handle = bar->property("contentItem").value<QQuickItem*>()->property("color").value<QColor>();
        const QColor expected = Screenshot::blend(Screenshot::text(), 0.3, Screenshot::background());
        EXPECT_NEAR(handle.red(), expected.red(), 3);
        EXPECT_NEAR(handle.green(), expected.green(), 3);
    }
}
