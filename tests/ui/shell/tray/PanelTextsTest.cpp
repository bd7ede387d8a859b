#include "PanelFixture.h"

#include <QQuickItem>

namespace {
class PanelTextsTest : public PanelFixture
{
};
} // namespace

// The status line says the whole of each sleep reason, inside the panel's frame.
TEST_F(PanelTextsTest, TheStatusLineShowsTheWholeSleepReason)
{
    addKit("velvet", R"("alpha":{"down":["a.wav"],"up":[]})", R"("name":"Velvet")");
    makeController("velvet");
    for (const char* reason : {"The microphone is live", "Headphones are connected",
                               "Playing through built-in speakers", "The camera is on"}) {
        SCOPED_TRACE(reason);
        controller->model().setSleepReason(QString::fromUtf8(reason));
        mainQueue.runPending();
        auto s = panelScene(MenuBarController::pageHeight(MenuPanelModel::Page::main, 0, false));
        ASSERT_TRUE(s->ok()) << s->error();
        s->save(QStringLiteral("panel-main-sleeping-%1").arg(QString::fromUtf8(reason).left(12).replace(' ', '-')));
        QQuickItem* line = Screenshot::findItem(s->item(), "statusLine");
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->property("text").toString().endsWith(QString::fromUtf8(reason)));
        EXPECT_FALSE(line->property("truncated").toBool());
        QQuickItem* quit = Screenshot::findItem(s->item(), "quitButton");
        ASSERT_TRUE(quit);
        EXPECT_LE(quit->mapToItem(s->item(), QPointF(0, quit->height())).y(), s->item()->height() - 14 + 0.5);
    }
}
