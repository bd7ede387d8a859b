#include "PanelFixture.h"

#include "ui/shell/tray/MainPageModel.h"
#include "ui/shell/tray/PanelPlacement.h"
#include "ui/shell/tray/TrayIconPainter.h"

using Button = TrayIcon::Button;
using Page = MenuPanelModel::Page;

namespace {
class MenuBarControllerTest : public PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        addKit("main", R"("alpha":{"down":["a.wav"],"up":[]})");
    }
};
} // namespace

TEST_F(MenuBarControllerTest, ClicksToggleTheSoundOrThePanelByTheSetting)
{
    struct Case
    {
        bool clickToggles;
        Button button;
        bool openBefore;
        bool enabledAfter;
        bool openAfter;
    };
    const Case cases[] = {
        {false, Button::left, false, true, true},  {false, Button::right, false, true, true},
        {false, Button::left, true, true, false},  {false, Button::right, true, true, false},
        {true, Button::left, false, false, false}, {true, Button::right, false, true, true},
        {true, Button::right, true, true, false},  {true, Button::left, true, false, true},
    };
    makeController("main");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clickToggles << " " << int(c.button) << " " << c.openBefore);
        settings->preferences().setIsEnabled(true);
        settings->preferences().setClickTogglesSound(c.clickToggles);
        if (controller->isPanelShown() != c.openBefore)
            controller->togglePanel();
        ASSERT_EQ(controller->isPanelShown(), c.openBefore);
        tray->click(c.button);
        EXPECT_EQ(settings->preferences().isEnabled(), c.enabledAfter);
        EXPECT_EQ(controller->isPanelShown(), c.openAfter);
        // The sound switch goes through the persisting setter.
        if (!c.enabledAfter) {
            EXPECT_EQ(defaults.value("isEnabled"), std::optional<QJsonValue>(false));
        }
    }
}

TEST_F(MenuBarControllerTest, TheIconFollowsTheSettingsAtEachRefresh)
{
    struct Case
    {
        bool enabled, dimDisabled, show;
        bool filled, dimmed, visible;
    };
    const Case cases[] = {
        {true, false, true, true, false, true},   {false, false, true, false, true, true},
        {false, true, true, false, false, true},  {true, true, true, true, false, true},
        {true, false, false, true, false, false},
    };
    makeController("main");
    for (const Case& c : cases) {
        settings->preferences().setIsEnabled(c.enabled);
        settings->preferences().setMenuIconDimDisabled(c.dimDisabled);
        settings->preferences().setShowMenuBarIcon(c.show);
        controller->refreshStatusIcon();
        EXPECT_EQ(tray->filled, c.filled);
        EXPECT_EQ(tray->dimmed, c.dimmed);
        EXPECT_EQ(tray->visible, c.visible);
    }
    // Toggling by click refreshes at once; the icon is not observed otherwise.
    settings->preferences().setIsEnabled(true);
    settings->preferences().setClickTogglesSound(true);
    controller->refreshStatusIcon();
    tray->click(Button::left);
    EXPECT_FALSE(tray->filled);
    settings->preferences().setIsEnabled(true);
    EXPECT_FALSE(tray->filled);
}

TEST_F(MenuBarControllerTest, BindingTheIconAgainStillTogglesOncePerClick)
{
    makeController("main");
    settings->preferences().setIsEnabled(true);
    settings->preferences().setClickTogglesSound(true);
    for (int i = 0; i < 3; ++i)
        controller->applyStatusItem();
    tray->click(Button::left);
    EXPECT_FALSE(settings->preferences().isEnabled());
}

TEST_F(MenuBarControllerTest, NoTrayHostCountsAsAHiddenIcon)
{
    makeController("main");
    settings->preferences().setShowMenuBarIcon(true);
    controller->refreshStatusIcon();
    EXPECT_TRUE(controller->iconShown());
    int changes = 0;
    QObject::connect(controller.get(), &MenuBarController::iconShownChanged, [&] { ++changes; });
    tray->available = false;
    controller->refreshStatusIcon();
    EXPECT_FALSE(controller->iconShown());
    EXPECT_EQ(changes, 1);
}

TEST_F(MenuBarControllerTest, PageHeights)
{
    struct Case
    {
        Page page;
        size_t mixes;
        bool banner;
        int height;
    };
    const Case cases[] = {
        {Page::main, 0, false, 418},  {Page::main, 9, false, 418},  {Page::main, 0, true, 418 + 46},
        {Page::kits, 0, false, 470},  {Page::mixes, 0, false, 168}, {Page::mixes, 3, false, 288},
        {Page::mixes, 6, false, 408}, {Page::mixes, 7, false, 420}, {Page::mixes, 500, false, 420},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuBarController::pageHeight(c.page, c.mixes, c.banner), c.height) << int(c.page) << " " << c.mixes;
}

TEST_F(MenuBarControllerTest, APageChangeResizesOnTheNextTurnCountingMixesThen)
{
    makeController("main");
    controller->togglePanel();
    mainQueue.runPending();
    EXPECT_EQ(controller->panelSize(), QSize(320, 418));
    EXPECT_EQ(window->geometry().size(), QSize(320, 418));

    controller->model().setPage(Page::kits);
    EXPECT_EQ(window->geometry().height(), 418);
    mainQueue.runPending();
    EXPECT_EQ(window->geometry().height(), 470);

    addMixes(2);
    controller->model().setPage(Page::mixes);
    mainQueue.runPending();
    EXPECT_EQ(window->geometry().height(), 248);
    // A mix added elsewhere shows at the next navigation.
    addMixes(1);
    controller->model().setPage(Page::main);
    controller->model().setPage(Page::mixes);
    mainQueue.runPending();
    EXPECT_EQ(window->geometry().height(), 288);
}

TEST_F(MenuBarControllerTest, ThePanelReopensOnTheMainPageWhereverItWasLeft)
{
    makeController("main");
    controller->togglePanel();
    controller->model().setPage(Page::kits);
    mainQueue.runPending();
    controller->togglePanel();
    EXPECT_FALSE(controller->isPanelShown());
    EXPECT_EQ(controller->model().page(), Page::kits);

    controller->togglePanel();
    EXPECT_EQ(controller->model().page(), Page::main);
    EXPECT_EQ(window->geometry().size(), QSize(320, 418));
    // Only one window is ever made.
    EXPECT_EQ(window->shows, 2);
}

TEST_F(MenuBarControllerTest, TheMainPageGrowsByTheBannerWhileInputAccessIsMissing)
{
    trusted = false;
    makeController("main");
    controller->togglePanel();
    mainQueue.runPending();
    EXPECT_TRUE(controller->mainPage().showsPermissionBanner());
    EXPECT_EQ(window->geometry().height(), 418 + MenuBarController::kBannerHeight);
    controller->togglePanel();
    trusted = true;
    controller->togglePanel();
    mainQueue.runPending();
    EXPECT_FALSE(controller->mainPage().showsPermissionBanner());
    EXPECT_EQ(window->geometry().height(), 418);
}

TEST_F(MenuBarControllerTest, TheClickThatClosedThePanelDoesNotReopenIt)
{
    makeController("main");
    tray->click(Button::left);
    ASSERT_TRUE(controller->isPanelShown());
    // The press on the icon takes the focus first; its click then arrives.
    window->loseFocus();
    clock.advance(0.1);
    tray->click(Button::left);
    EXPECT_FALSE(controller->isPanelShown());
    // A later click opens it as usual.
    clock.advance(0.1);
    tray->click(Button::left);
    EXPECT_TRUE(controller->isPanelShown());

    // After a close long ago, a click opens at once.
    window->loseFocus();
    clock.advance(1.0);
    tray->click(Button::right);
    EXPECT_TRUE(controller->isPanelShown());
}

TEST_F(MenuBarControllerTest, DismissClosesThePanelAndLeavesThePage)
{
    makeController("main");
    controller->togglePanel();
    controller->model().setPage(Page::mixes);
    controller->model().dismiss();
    EXPECT_FALSE(controller->isPanelShown());
    EXPECT_EQ(controller->model().page(), Page::mixes);
}

TEST_F(MenuBarControllerTest, ThePanelHangsFromTheTrayIconOrThePointer)
{
    makeController("main");
    tray->trayGeometry = QRect(1200, 0, 24, 24);
    tray->click(Button::left);
    EXPECT_EQ(window->geometry(), QRect(1280 - 8 - 320, 28 + 8, 320, 418));
    controller->togglePanel();

    tray->trayGeometry.reset();
    screens->cursor = QPoint(600, 790);
    clock.advance(1);
    tray->click(Button::left);
    EXPECT_EQ(window->geometry(), QRect(440, 790 - 4 - 418, 320, 418));
    // Growing keeps the bottom edge by the icon.
    controller->model().setPage(Page::kits);
    mainQueue.runPending();
    EXPECT_EQ(window->geometry(), QRect(440, 790 - 4 - 470, 320, 470));
}

TEST(PanelPlacementTest, Table)
{
    const QRect screen(0, 0, 1280, 800);
    const QSize size(320, 418);
    struct Case
    {
        const char* name;
        std::optional<QRect> tray;
        std::optional<QPoint> cursor;
        QRect available;
        QRect expected;
    };
    const Case cases[] = {
        {"top bar", QRect(600, 0, 24, 24), std::nullopt, QRect(0, 24, 1280, 776), QRect(451, 32, 320, 418)},
        {"top bar, anchor below the bar", QRect(600, 2, 24, 24), std::nullopt, QRect(0, 28, 1280, 772),
         QRect(451, 36, 320, 418)},
        {"bottom bar", QRect(600, 776, 24, 24), std::nullopt, QRect(0, 0, 1280, 776), QRect(451, 350, 320, 418)},
        {"right edge", QRect(1256, 0, 24, 24), std::nullopt, screen, QRect(952, 28, 320, 418)},
        {"left edge, bottom", QRect(0, 776, 24, 24), std::nullopt, screen, QRect(8, 354, 320, 418)},
        {"pointer only", std::nullopt, QPoint(100, 10), screen, QRect(8, 15, 320, 418)},
        {"tray wins over the pointer", QRect(600, 0, 24, 24), QPoint(10, 700), screen, QRect(451, 28, 320, 418)},
        {"no anchor: top right", std::nullopt, std::nullopt, QRect(0, 30, 1280, 770), QRect(952, 38, 320, 418)},
        {"empty tray geometry is none", QRect(), std::nullopt, screen, QRect(952, 8, 320, 418)},
        {"second screen", QRect(2500, 1050, 24, 24), std::nullopt, QRect(1280, 0, 1280, 1080),
         QRect(2232, 628, 320, 418)},
        {"screen shorter than the panel", QRect(600, 0, 24, 24), std::nullopt, QRect(0, 0, 800, 300),
         QRect(451, 8, 320, 418)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelPlacement::place(c.tray, c.cursor, c.available, size), c.expected) << c.name;
}

TEST(TrayIconPainterTest, FilledOutlineAndDimmedFormsAtEveryTraySize)
{
    const auto coverage = [](const QImage& image) {
        int opaque = 0, maxAlpha = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int a = qAlpha(image.pixel(x, y));
                opaque += a > 128;
                maxAlpha = std::max(maxAlpha, a);
            }
        }
        return std::pair(opaque, maxAlpha);
    };
    for (int size : TrayIconPainter::kSizes) {
        SCOPED_TRACE(size);
        const auto [filled, filledAlpha] = coverage(TrayIconPainter::paint(size, true, false));
        const auto [outline, outlineAlpha] = coverage(TrayIconPainter::paint(size, false, false));
        const auto [dimmed, dimmedAlpha] = coverage(TrayIconPainter::paint(size, false, true));
        EXPECT_GT(filled, outline);
        EXPECT_GT(outline, 0);
        EXPECT_EQ(filledAlpha, 255);
        EXPECT_NEAR(dimmedAlpha, 255 * TrayIconPainter::kDimmedOpacity, 2);
        EXPECT_EQ(dimmed, 0);
    }
    EXPECT_EQ(TrayIconPainter::icon(true, false).availableSizes().size(), std::size(TrayIconPainter::kSizes));
}
