#include "support/Screenshot.h"
#include "support/StudioHarness.h"
#include "ui/settings/SettingsWindowController.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr KeyCode kLetterA = 0;

// The settings window open on its about page, typed at as the app types: the engine counts the
// keystroke, the typing monitor the letter, each on the main queue.
struct TypedAboutPage
{
    TypedAboutPage() : controller(*h.services, nullptr)
    {
        h.settings->preferences().setStatsEnabled(true);
        controller.show();
    }

    void key(double sinceLast)
    {
        h.mainQueue.advance(sinceLast);
        TypingStats& stats = h.settings->typingStats();
        stats.setInteger(TypingStats::Counter::keystrokeCount, stats.keystrokeCount() + 1);
        h.typing->handleKey(kLetterA, true);
        h.mainQueue.runPending();
    }

    // The frames drawn from now until the window has drawn none for a while.
    int framesUntilStill()
    {
        int frames = 0;
        const QMetaObject::Connection counting =
            QObject::connect(window(), &QQuickWindow::frameSwapped, window(), [&] { ++frames; });
        QElapsedTimer still, overall;
        still.start();
        overall.start();
        int seen = 0;
        while (still.elapsed() < 300 && overall.elapsed() < 5000) {
            QTest::qWait(10);
            if (frames != seen) {
                seen = frames;
                still.restart();
            }
        }
        QObject::disconnect(counting);
        return frames;
    }

    QQuickWindow* window() { return controller.window(); }

    ScopedTheme theme{QStringLiteral("mono")};
    StudioHarness h{[](MemoryUserDefaults& d) { d.seed("lastSettingsPage", "about"); }};
    SettingsWindowController controller;
};

} // namespace

// Every key changes the live card and the keystroke counter: the page redraws them in one frame,
// without laying itself out again, and a speed that stays put starts no count-up.
TEST(AboutPageDrawingTest, AKeyRedrawsTheLiveFiguresInOneFrame)
{
    TypedAboutPage page;
    ASSERT_NE(page.window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.window()));
    // Past the burst's first keys, at a speed above the bar's end and steady to the wpm.
    for (int i = 0; i < 70; ++i)
        page.key(0.1);
    page.framesUntilStill();

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        page.key(0.1);
        EXPECT_EQ(page.framesUntilStill(), 1);
    }
}
