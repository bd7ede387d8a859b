#include "ui/shell/style/PathDrawing.h"
#include "support/Screenshot.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace {

::testing::AssertionResult boundsNear(const QRectF& actual, const QRectF& expected)
{
    // Arcs are cubic curves, within a few thousandths of their radius.
    const qreal tolerance = 0.005;
    if (std::abs(actual.left() - expected.left()) < tolerance && std::abs(actual.top() - expected.top()) < tolerance &&
        std::abs(actual.right() - expected.right()) < tolerance &&
        std::abs(actual.bottom() - expected.bottom()) < tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "bounds " << actual.x() << "," << actual.y() << " " << actual.width() << "x"
                                         << actual.height();
}

// Each command, absolute and relative, its repeats without the letter, and the arcs' flags,
// seen in the bounds of the path read.
TEST(PathDrawingTest, PathDataReadsAsTheShapeItDraws)
{
    const struct
    {
        const char* data;
        QRectF bounds;
    } cases[] = {
        {"M2 3H10V8H2Z", {2, 3, 8, 5}},
        {"M2 3L10 3L10 8L2 8Z", {2, 3, 8, 5}},
        {"m2 3h8v5h-8z", {2, 3, 8, 5}},
        // Pairs after a move are lines; a relative move's are relative.
        {"m2 3 8 0 0 5", {2, 3, 8, 5}},
        {"M2 3 10 3 10 8", {2, 3, 8, 5}},
        // After a close, a relative command starts from the subpath's first point.
        {"M2 3H4V4Zl0 -3", {2, 0, 2, 4}},
        // The curve's own bounds, not its control points'.
        {"M0 0C0 10 10 10 10 0", {0, 0, 10, 7.5}},
        {"m0 0c0 10 10 10 10 0", {0, 0, 10, 7.5}},
        // Half circles: the sweep flag picks the side.
        {"M2 12A10 10 0 1 0 22 12", {2, 12, 20, 10}},
        {"M2 12A10 10 0 1 1 22 12", {2, 2, 20, 10}},
        {"M2 12a10 10 0 1 1 20 0", {2, 2, 20, 10}},
        // A short arc of a large circle stays near its chord; the large flag takes the long way.
        {"M0 0A10 10 0 0 1 10 0", {0, -1.339746, 10, 1.339746}},
        {"M0 0A10 10 0 1 0 10 0", {-5, 0, 20, 18.660254}},
        // Radii too small to reach the end are scaled up until they do.
        {"M0 0A1 1 0 0 1 10 0", {0, -5, 10, 5}},
        // A circle as two arcs, as the symbols draw their dots.
        {"M12.4 6A2.6 2.6 0 1 0 17.6 6A2.6 2.6 0 1 0 12.4 6Z", {12.4, 3.4, 5.2, 5.2}},
        // Numbers run together as SVG allows, with exponents.
        {"M-1.5.5L1e1,0", {-1.5, 0, 11.5, 0.5}},
        // Reading stops at an unknown command or a missing number, keeping what came before.
        {"M0 0L10 10Q5 5 0 20", {0, 0, 10, 10}},
        {"M0 0L10 10L20", {0, 0, 10, 10}},
        {"5 5L10 10", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_TRUE(boundsNear(PathDrawing::parse(QString::fromLatin1(c.data)).boundingRect(), c.bounds));
    }
}

// A shape inside another cuts a hole, as the symbols' inner shapes do.
TEST(PathDrawingTest, InnerShapesCutHoles)
{
    const QPainterPath path = PathDrawing::parse(u"M0 0H10V10H0ZM3 3H7V7H3Z");
    EXPECT_TRUE(path.contains(QPointF(1, 1)));
    EXPECT_FALSE(path.contains(QPointF(5, 5)));
}

// The drawing is painted once and kept: a new colour or a new symbol paints it again.
TEST(PathDrawingTest, AGlyphRepaintsWhenItsColourOrNameChanges)
{
    ScopedTheme theme(QStringLiteral("mono"));
    auto scene = ScreenshotScene::fromType("Sonvyl.Shell", "Glyph", {48, 48}, {{"name", "play.fill"}});
    ASSERT_TRUE(scene->ok()) << scene->error();
    QQuickItem* glyph = scene->item();
    // The triangle's middle, and a point of the left chevron's tip that the triangle covers too.
    const QPoint middle(24, 24), tip(16, 24);
    QImage image = scene->grab();
    EXPECT_TRUE(Screenshot::colorNear(image, middle, Screenshot::text(), 4));

    glyph->setProperty("color", Screenshot::accent());
    image = scene->grab();
    EXPECT_TRUE(Screenshot::colorNear(image, middle, Screenshot::accent(), 4));

    glyph->setProperty("name", QStringLiteral("chevron.left"));
    image = scene->grab();
    EXPECT_TRUE(Screenshot::colorNear(image, middle, Screenshot::background(), 4));
    EXPECT_TRUE(Screenshot::colorNear(image, tip, Screenshot::accent(), 40));
}

} // namespace
