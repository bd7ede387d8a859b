#include "PanelFixture.h"

#include "support/Screenshot.h"

#include <QQuickItem>

namespace {
class PanelScrollBarTest : public PanelFixture
{
};
} // namespace

// The kits page shows a scroll bar only while its list is longer than the page.
TEST_F(PanelScrollBarTest, TheKitListShowsABarOnlyWhenItScrolls)
{
    for (int kits : {4, 40}) {
        SCOPED_TRACE(kits);
        for (int i = 0; i < kits; ++i)
            addKit("kit-" + std::to_string(i), R"("alpha":{"down":["a.wav"],"up":[]})");
        makeController("kit-0");
        controller->model().setPage(MenuPanelModel::Page::kits);
        auto s = panelScene(MenuBarController::pageHeight(MenuPanelModel::Page::kits, 0, false));
        ASSERT_TRUE(s->ok()) << s->error();
        s->grab();
        QQuickItem* list = Screenshot::findItem(s->item(), "kitList");
        ASSERT_TRUE(list);
        QQuickItem* bar = Screenshot::findItem(s->item(), "kitScrollBar");
        ASSERT_TRUE(bar);
        const bool scrolls = list->property("contentHeight").toReal() > list->height() + 0.5;
        EXPECT_EQ(scrolls, kits == 40);
        EXPECT_EQ(bar->isVisible() && bar->opacity() > 0, scrolls);
    }
}
