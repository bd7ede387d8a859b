#include "PanelFixture.h"

#include "support/Screenshot.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTest>
#include <functional>

using Page = MenuPanelModel::Page;

namespace {

// Every text item under `root` in the visual tree (popups sit under the window's overlay).
void collectTexts(QQuickItem* root, std::vector<QQuickItem*>& out)
{
    if (!root)
        return;
    if (root->inherits("QQuickText"))
        out.push_back(root);
    for (QQuickItem* child : root->childItems())
        collectTexts(child, out);
}

std::vector<QQuickItem*> textsHolding(QQuickWindow& window, const QString& text)
{
    std::vector<QQuickItem*> all, found;
    collectTexts(window.contentItem(), all);
    for (QQuickItem* item : all) {
        if (item->isVisible() && item->property("text").toString().contains(text))
            found.push_back(item);
    }
    return found;
}

// Points at `item` a while after the view opened, as a user's hand does.
void hover(QQuickWindow& window, QQuickItem& item)
{
    QTest::qWait(300);
    QTest::mouseMove(&window, Screenshot::centreOf(item));
}

class PlainTextTooltipTest : public PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        markup = QStringLiteral(R"(<img src="http://127.0.0.1:%1/fetched.png"><b>x</b>)").arg(server.serverPort());
    }

    // The tooltip shown for `anchor` holds the literal markup, as plain text, and nothing was fetched.
    void expectLiteralTooltip(ScreenshotScene& s, QQuickItem& anchor)
    {
        const size_t before = textsHolding(s.window(), markup).size();
        hover(s.window(), anchor);
        ASSERT_TRUE(QTest::qWaitFor([&] { return textsHolding(s.window(), markup).size() > before; }, 3000))
            << "no tooltip showed";
        for (QQuickItem* text : textsHolding(s.window(), markup))
            EXPECT_EQ(text->property("textFormat").toInt(), 0) << "not Text.PlainText";
        QTest::qWait(200);
        EXPECT_FALSE(server.hasPendingConnections()) << "the tooltip fetched its image";
    }

    QTcpServer server;
    QString markup;
};

TEST_F(PlainTextTooltipTest, AKitNameInTheKitsPageTooltipShowsItsMarkupAsWritten)
{
    const QString escaped = QString(markup).replace('"', "\\\"");
    const char* sound = R"("alpha":{"down":["a.wav"],"up":[]})";
    addKit("velvet", sound, R"("name":"Velvet")");
    addKit("marked", sound, R"("name":")" + escaped.toStdString() + R"(")");
    makeController("velvet");
    controller->model().setPage(Page::kits);
    const int height = MenuBarController::pageHeight(Page::kits, 0, false);
    auto s = panelScene(height);
    ASSERT_TRUE(s->ok()) << s->error();
    s->grab();
    const std::vector<QQuickItem*> rowTitles = textsHolding(s->window(), markup);
    ASSERT_EQ(rowTitles.size(), 1u);
    expectLiteralTooltip(*s, *rowTitles.front());
}

TEST_F(PlainTextTooltipTest, AMixChipTooltipShowsItsMarkupAsWritten)
{
    auto s = ScreenshotScene::fromSource(QByteArray(R"(
import QtQuick
import Sonvyl.Studio
Item {
    property alias label: chip.text
    MixChip { id: chip; objectName: "chip"; x: 40; y: 60; width: 120 }
}
)"),
                                         {240, 120}, {{"label", markup}});
    ASSERT_TRUE(s->ok()) << s->error();
    s->grab();
    QQuickItem* chip = Screenshot::findItem(s->item(), "chip");
    ASSERT_TRUE(chip);
    expectLiteralTooltip(*s, *chip);
}

TEST_F(PlainTextTooltipTest, AControlThatAppearsUnderARestingPointerShowsNoTooltip)
{
    auto s = ScreenshotScene::fromSource(QByteArray(R"(
import QtQuick
import Sonvyl.Studio
Item {
    MixChip { objectName: "chip"; visible: false; text: "Cream"; x: 40; y: 60; width: 120 }
}
)"),
                                         {240, 120});
    ASSERT_TRUE(s->ok()) << s->error();
    s->grab();
    QQuickItem* chip = Screenshot::findItem(s->item(), "chip");
    ASSERT_TRUE(chip);
    QTest::mouseMove(&s->window(), Screenshot::centreOf(*chip));
    QTest::qWait(300);
    chip->setVisible(true);
    QTest::qWait(900);
    EXPECT_TRUE(textsHolding(s->window(), "Cream").size() == 1) << "a tooltip popped up";
    // Leaving and pointing again shows it.
    QTest::mouseMove(&s->window(), {5, 5});
    hover(s->window(), *chip);
    EXPECT_TRUE(QTest::qWaitFor([&] { return textsHolding(s->window(), "Cream").size() == 2; }, 3000));
}

} // namespace
