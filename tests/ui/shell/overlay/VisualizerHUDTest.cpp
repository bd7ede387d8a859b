#include "ui/shell/overlay/VisualizerHUD.h"
#include "support/Screenshot.h"
#include "ui/shell/ShellFixture.h"
#include "ui/shell/overlay/VisualizerModel.h"
#include "ui/shell/style/ThemeStore.h"
#include "ui/shell/style/UiEngine.h"

#include <QDebug>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The brightest pixel of a rectangle, by the luminance the contrast rule uses.
int brightest(const QImage& image, const QRect& rect)
{
    int best = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            QColor c = image.pixelColor(x, y);
            best = std::max(best, int(0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue()));
        }
    return best;
}

struct Placement
{
    const char* position;
    Qt::Alignment align;
};

// The overlay as it shows on a desktop: its keycaps over a plain grey.
QImage drawn(VisualizerHUD& hud)
{
    hud.advance();
    QImage image(hud.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x5A, 0x62, 0x70));
    QPainter painter(&image);
    hud.paint(painter, QRegion(image.rect()));
    return image;
}

TEST(VisualizerScreenshotTest, EverySizeAndPositionInDarkAndLight)
{
    const QSize area(640, 300);
    const std::vector<Placement> placements = {{"bottomLeft", Qt::AlignLeft | Qt::AlignBottom},
                                               {"bottomCenter", Qt::AlignHCenter | Qt::AlignBottom},
                                               {"bottomRight", Qt::AlignRight | Qt::AlignBottom},
                                               {"topRight", Qt::AlignRight | Qt::AlignTop}};
    for (const char* theme : {"mono", "chalk"}) {
        ScopedTheme scoped(QString::fromLatin1(theme));
        for (const char* size : {"small", "medium", "large"}) {
            for (const Placement& p : placements) {
                SCOPED_TRACE(std::string(theme) + " " + size + " " + p.position);
                ShellFixture f;
                f.settings.preferences().setVisualizerSize(size);
                f.settings.preferences().setVisualizerPosition(p.position);
                VisualizerModel model(f.settings, f.queue, f.clock);
                // A, then Shift+Command+K, then space: present before the view, so no entry animates.
                for (auto [code, down] : std::vector<std::pair<std::int64_t, bool>>{
                         {0, true}, {56, true}, {55, true}, {40, true}, {55, false}, {56, false}, {49, true}})
                    model.handle(code, down);
                ASSERT_EQ(model.rowCount(), 5);
                VisualizerHUD hud(model, UiEngine::themeStore(), f.clock);
                hud.setSize(area);
                QImage image = drawn(hud);
                Screenshot::save(image, QStringLiteral("overlay-%1-%2-%3").arg(size, p.position, theme));

                const float cap = VisualizerModel::capSizeFor(size);
                const QRect row = hud.rowRect().toAlignedRect();
                EXPECT_EQ(row.height(), int(cap));
                if (p.align & Qt::AlignLeft) {
                    EXPECT_EQ(row.left(), 24);
                }
                if (p.align & Qt::AlignRight) {
                    EXPECT_EQ(area.width() - row.right() - 1, 24);
                }
                if (p.align & Qt::AlignHCenter) {
                    EXPECT_LE(std::abs(row.center().x() - area.width() / 2), 1);
                }
                if (p.align & Qt::AlignTop) {
                    EXPECT_EQ(row.top(), 24);
                } else {
                    EXPECT_EQ(area.height() - row.bottom() - 1, 24);
                }

                // The plain "A" keycap: a dark key top whose label stays light under every theme.
                QRect first(row.left(), row.top(), int(cap), int(cap));
                QPoint top = first.topLeft() + QPoint(int(0.08f * cap) + 4, int(0.05f * cap) + 4);
                EXPECT_LT(brightest(image, QRect(top, QSize(2, 2))), 80);
                EXPECT_GT(brightest(image, first.adjusted(int(cap / 4), int(cap / 4), -int(cap / 4), -int(cap / 4))),
                          200);
            }
        }
    }
}

// Typing into the HUD on the fake clock, a frame every 1/30 s as the overlay window draws them.
class VisualizerHUDTest : public ::testing::Test
{
protected:
    static constexpr double kFrame = 1.0 / 30;

    ShellFixture f;
    VisualizerModel model{f.settings, f.queue, f.clock};
    std::unique_ptr<VisualizerHUD> hud;

    void SetUp() override { f.settings.preferences().setVisualizerPosition("bottomLeft"); }

    void make()
    {
        hud = std::make_unique<VisualizerHUD>(model, UiEngine::themeStore(), f.clock);
        hud->setSize({640, 300});
        hud->advance();
    }

    void press(std::int64_t code)
    {
        model.handle(code, true);
        model.handle(code, false);
    }

    // Frames for `seconds`: every pixel they changed.
    QRegion play(double seconds)
    {
        QRegion changed;
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            f.clock.advance(kFrame);
            changed += hud->advance();
        }
        return changed;
    }

    // The same keycaps as a HUD made now shows them, with nothing on its way.
    QImage settled()
    {
        VisualizerHUD fresh(model, UiEngine::themeStore(), f.clock);
        fresh.setSize(hud->size());
        return drawn(fresh);
    }
};

TEST_F(VisualizerHUDTest, AKeycapSpringsInFromSmallAndClearAndEndsAsItIsDrawnAtRest)
{
    make();
    press(0);
    ASSERT_TRUE(hud->moving());
    const QRect row = hud->rowRect().toAlignedRect();
    const QPoint top = row.topLeft() + QPoint(row.width() / 2, 8);

    f.clock.advance(kFrame);
    QRegion early = hud->advance();
    ASSERT_FALSE(early.isEmpty());
    // Smaller than at rest (its picture has 6 of shadow on each side) and still faint.
    EXPECT_LT(early.boundingRect().width(), row.width() + 12);
    const QImage rising = drawn(*hud);
    Screenshot::save(rising, QStringLiteral("overlay-keycap-entering"));

    play(VisualizerHUD::kSpringSeconds);
    EXPECT_FALSE(hud->moving());
    EXPECT_TRUE(hud->advance().isEmpty()) << "a frame at rest";
    const QImage rest = drawn(*hud);
    EXPECT_EQ(rest, settled());
    const QColor desktop = QColor::fromRgb(drawn(*hud).pixel(4, 4));
    auto away = [&desktop](const QImage& image, QPoint p) {
        return std::abs(QColor::fromRgb(image.pixel(p)).red() - desktop.red());
    };
    EXPECT_LT(away(rising, top), away(rest, top) / 2);
}

TEST_F(VisualizerHUDTest, TheSeventhKeyPushesTheOldestOutAndTheOthersSlideToTheirPlaces)
{
    for (std::int64_t code : {0, 1, 2, 3, 5, 4})
        press(code);
    make();
    const QRect before = hud->rowRect().toAlignedRect();
    press(38);
    EXPECT_EQ(hud->keycapCount(), 7) << "the oldest stays while it fades";

    play(0.1);
    Screenshot::save(drawn(*hud), QStringLiteral("overlay-keycaps-sliding"));
    const QRegion changed = play(VisualizerHUD::kSpringSeconds - 0.1);
    EXPECT_TRUE(hud->moving()) << "the fade is longer than the spring";
    // Everything happens in the row's band (the rise, the overshoot and the shadows included),
    // and the new keycap comes in from one place past the end of the row.
    const int letter = before.height();
    const QRect band = before.adjusted(-16, -16, 16 + VisualizerHUD::kSpacing + letter, 16);
    EXPECT_TRUE(band.contains(changed.boundingRect()))
        << QDebug::toString(changed.boundingRect()).toStdString() << " " << QDebug::toString(band).toStdString();
    EXPECT_GE(changed.boundingRect().width(), before.width());

    play(VisualizerHUD::kFadeSeconds - VisualizerHUD::kSpringSeconds + kFrame);
    EXPECT_EQ(hud->keycapCount(), 6);
    EXPECT_FALSE(hud->moving());
    EXPECT_EQ(drawn(*hud), settled());
}

// A keycap that comes is drawn alone where nothing else moves; at the bottom centre the whole
// row springs to its new middle.
TEST_F(VisualizerHUDTest, AFrameRepaintsOnlyTheKeycapsThatMoved)
{
    for (auto [position, firstRepainted] :
         std::vector<std::pair<const char*, bool>>{{"bottomLeft", false}, {"bottomCenter", true}}) {
        SCOPED_TRACE(position);
        f.settings.preferences().setVisualizerPosition(position);
        model.clear();
        for (std::int64_t code : {0, 1, 2})
            press(code);
        make();
        const QRect first(hud->rowRect().topLeft().toPoint(), QSize(int(model.capSize()), int(model.capSize())));
        press(3);
        EXPECT_EQ(play(VisualizerHUD::kSpringSeconds).intersects(first), firstRepainted);
        EXPECT_EQ(drawn(*hud), settled());
    }
}

TEST_F(VisualizerHUDTest, AThemeSizeOrPositionChangeRedrawsEveryKeycapAtOnce)
{
    for (std::int64_t code : {0, 1, 2})
        press(code);
    make();
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"theme", [] { UiEngine::themeStore().select(QStringLiteral("chalk")); }},
        {"size", [this] { f.settings.preferences().setVisualizerSize("large"); }},
        {"position", [this] { f.settings.preferences().setVisualizerPosition("topRight"); }},
    };
    ScopedTheme mono(QStringLiteral("mono"));
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const QImage before = drawn(*hud);
        change();
        f.queue.runPending();
        EXPECT_FALSE(hud->moving());
        EXPECT_FALSE(hud->advance().isEmpty());
        const QImage after = drawn(*hud);
        EXPECT_NE(after, before);
        EXPECT_EQ(after, settled());
    }
}

} // namespace
