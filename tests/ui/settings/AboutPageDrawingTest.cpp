#include "support/Screenshot.h"
#include "support/StudioHarness.h"
#include "ui/settings/SettingsWindowController.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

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

// The rectangles of every region the software scene graph paints while it lives, as its
// renderer reports them on its debug category.
class PaintedRegions
{
public:
    PaintedRegions()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.scenegraph.softwarecontext.renderer.debug=true"));
        s_previous = qInstallMessageHandler(&PaintedRegions::handler);
    }
    ~PaintedRegions()
    {
        qInstallMessageHandler(s_previous);
        QLoggingCategory::setFilterRules(QStringLiteral("qt.scenegraph.softwarecontext.renderer.debug=false"));
    }
    PaintedRegions(const PaintedRegions&) = delete;
    PaintedRegions& operator=(const PaintedRegions&) = delete;

    std::vector<QRect> take()
    {
        std::lock_guard lock(s_mutex);
        return std::exchange(s_rects, {});
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type != QtDebugMsg || qstrcmp(context.category, "qt.scenegraph.softwarecontext.renderer") != 0 ||
            !message.startsWith(QLatin1String("render QRegion(")) ||
            message.startsWith(QLatin1String("render QRegion(null")))
            return;
        // "render QRegion(x,y wxh)" or "render QRegion(size=n, bounds=(x,y wxh) - [(x,y wxh), ...])"
        static const QRegularExpression kRect(QStringLiteral("(-?\\d+),(-?\\d+) (\\d+)x(\\d+)"));
        const qsizetype list = message.indexOf(QLatin1String(" - ["));
        std::lock_guard lock(s_mutex);
        for (QRegularExpressionMatchIterator it = kRect.globalMatch(message, list < 0 ? 0 : list); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            s_rects.emplace_back(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                 m.captured(4).toInt());
            if (list < 0)
                break;
        }
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline std::mutex s_mutex;
    static inline std::vector<QRect> s_rects;
};

QRect sceneRect(const QQuickItem* item)
{
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect() : QRect();
}

// The first item at or under `root` whose `title` is `title` (a figure card).
QQuickItem* titled(QQuickItem* root, const QString& title)
{
    if (root->property("title").toString() == title)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = titled(child, title))
            return found;
    return nullptr;
}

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

// What a key's frame paints stays inside the two cards whose figures it changed: the page's
// symbols, the mark and the sidebar's icons are not painted again with it.
TEST(AboutPageDrawingTest, AKeyRepaintsOnlyTheCardsItChanged)
{
    TypedAboutPage page;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.window()));
    for (int i = 0; i < 70; ++i)
        page.key(0.1);
    page.framesUntilStill();
    QQuickItem* content = page.window()->contentItem();
    const QRect live = sceneRect(Screenshot::findItem(content, QStringLiteral("liveCard")));
    const QRect keystrokes = sceneRect(titled(content, QStringLiteral("Keystrokes")));
    ASSERT_FALSE(live.isEmpty());
    ASSERT_FALSE(keystrokes.isEmpty());

    PaintedRegions painted;
    page.key(0.1);
    page.framesUntilStill();
    const std::vector<QRect> rects = painted.take();
    ASSERT_FALSE(rects.empty());
    for (const QRect& rect : rects)
        EXPECT_TRUE(live.contains(rect) || keystrokes.contains(rect))
            << "painted " << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}
