#include "ui/settings/StatsPageModel.h"
#include "StatsFixture.h"
#include "support/QtPrinters.h"
#include "ui/settings/StatsFormat.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct Cards
{
    QStringList values;
    QList<bool> dimmed;
};

Cards read(StatsCardList* list)
{
    Cards cards;
    for (int i = 0; i < list->rowCount(); ++i) {
        cards.values << list->data(list->index(i), StatsCardList::ValueRole).toString();
        cards.dimmed << list->data(list->index(i), StatsCardList::DimmedRole).toBool();
    }
    return cards;
}

QStringList titles(StatsCardList* list)
{
    QStringList out;
    for (int i = 0; i < list->rowCount(); ++i)
        out << list->data(list->index(i), StatsCardList::TitleRole).toString();
    return out;
}

} // namespace

TEST(StatsPageModelTest, WaitsForKeystrokesThenShowsTheLiveBurstThenTheLastOne)
{
    StatsFixture f;
    f.settings.preferences().setStatsEnabled(true);
    StatsPageModel model(f.settings, f.typing);
    EXPECT_FALSE(model.hasFigures());

    f.type(30, 0.2);
    ASSERT_TRUE(model.hasFigures());
    EXPECT_TRUE(model.live());
    EXPECT_GT(model.liveWPM(), 0);
    EXPECT_EQ(model.liveAccuracyText(), QStringLiteral("100%"));
    EXPECT_EQ(model.liveCaption(), QStringLiteral("This burst: 30 keys at %1 wpm").arg(model.liveWPM()));
    EXPECT_GT(model.barFraction(), 0.0f);

    f.queue.advance(5); // the burst ends after 4 s without typing
    EXPECT_TRUE(model.hasFigures());
    EXPECT_FALSE(model.live());
    EXPECT_EQ(model.liveWPM(), int(StatsFormat::roundedWPM(f.typing.lastWPM())));
    EXPECT_TRUE(model.liveCaption().startsWith(QStringLiteral("Last burst: 30 keys at ")));
}

TEST(StatsPageModelTest, CardsFollowTheStoreAndDimOnlyAZero)
{
    StatsFixture f;
    StatsPageModel model(f.settings, f.typing);
    QAbstractItemModelTester speedTester(model.speedCards(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester countTester(model.counterCards(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(titles(model.speedCards()), QStringList({"Best", "Average", "Accuracy"}));
    EXPECT_EQ(titles(model.counterCards()), QStringList({"Keystrokes", "Dings", "Clicks"}));

    Cards speed = read(model.speedCards());
    EXPECT_EQ(speed.values, QStringList({"0", "0", "100%"}));
    EXPECT_EQ(speed.dimmed, QList<bool>({true, true, false}));

    QSignalSpy changed(model.counterCards(), &QAbstractItemModel::dataChanged);
    f.settings.typingStats().setReal(TypingStats::Counter::bestWPM, 71.5);
    f.settings.typingStats().setInteger(TypingStats::Counter::keystrokeCount, 99999);
    f.settings.typingStats().setInteger(TypingStats::Counter::dingCount, 100000);
    f.settings.typingStats().setInteger(TypingStats::Counter::clickCount, -4);
    EXPECT_EQ(read(model.speedCards()).values.first(), QStringLiteral("72"));
    const Cards counts = read(model.counterCards());
    EXPECT_EQ(counts.values, QStringList({"99,999", "100K", "0"}));
    EXPECT_EQ(counts.dimmed, QList<bool>({false, false, true}));
    EXPECT_EQ(changed.count(), 2); // only the two counts that changed
}

TEST(StatsPageModelTest, HandEditedFiguresShowSaneTexts)
{
    StatsFixture f;
    f.defaults.seed(QStringLiteral("bestWPM"), 1e300);
    f.defaults.seed(QStringLiteral("productiveKeys"), 9.2e18);
    f.defaults.seed(QStringLiteral("corrections"), 9.2e18);
    f.defaults.seed(QStringLiteral("typingSeconds"), 6.0);
    f.defaults.seed(QStringLiteral("keystrokeCount"), QStringLiteral("9223372036854775807"));
    SettingsStore settings(f.defaults, f.queue);
    TypingMonitor typing(settings, f.queue, f.clock);
    StatsPageModel model(settings, typing);
    EXPECT_EQ(read(model.speedCards()).values, QStringList({"99999", "99999", "50%"}));
    EXPECT_EQ(read(model.counterCards()).values.first(), QStringLiteral("9223372T"));

    settings.typingStats().setReal(TypingStats::Counter::bestWPM, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(read(model.speedCards()).values.first(), QStringLiteral("0"));
}

TEST(StatsPageModelTest, ResetClearsEveryCounterAtOnce)
{
    StatsFixture f;
    StatsPageModel model(f.settings, f.typing);
    f.settings.typingStats().setInteger(TypingStats::Counter::keystrokeCount, 500);
    f.settings.typingStats().setReal(TypingStats::Counter::bestWPM, 80);

    model.reset();
    EXPECT_EQ(read(model.speedCards()).values, QStringList({"0", "0", "100%"}));
    EXPECT_EQ(read(model.counterCards()).values, QStringList({"0", "0", "0"}));
    EXPECT_EQ(f.defaults.value(QStringLiteral("keystrokeCount")), QJsonValue(0));
}

namespace {
// Each change of the shown speed and bar while the clock runs on in milliseconds: when it came
// (seconds after the start) and what it showed.
struct Step
{
    double at;
    int wpm;
    int bar;
};

// Counting on, over a 480-pixel bar, its figures eased on the fixture's queue.
struct Counting : StatsFixture
{
    Counting()
    {
        settings.preferences().setStatsEnabled(true);
        model.setTrackWidth(480);
    }
    StatsPageModel model{settings, typing, &queue};
};

std::vector<Step> runFor(StatsFixture& f, StatsPageModel& model, double seconds)
{
    std::vector<Step> steps;
    const double start = f.clock.now();
    auto note = [&] {
        const double at = f.clock.now() - start;
        if (!steps.empty() && steps.back().at == at)
            steps.back() = {at, model.shownWPM(), model.barPixels()};
        else
            steps.push_back({at, model.shownWPM(), model.barPixels()});
    };
    const auto a = QObject::connect(&model, &StatsPageModel::shownWPMChanged, note);
    const auto b = QObject::connect(&model, &StatsPageModel::barPixelsChanged, note);
    for (int ms = 0; ms < int(seconds * 1000); ++ms)
        f.queue.advance(0.001);
    QObject::disconnect(a);
    QObject::disconnect(b);
    return steps;
}
} // namespace

// The live speed counts up and the bar grows, eased out over 0.25 s, in steps that each show a
// new figure: a jump takes at most a display's frame rate, a change of one wpm one step.
TEST(StatsPageModelTest, TheSpeedCountsUpAndTheBarGrowsInStepsThatEachShowANewFigure)
{
    Counting f;
    StatsPageModel& model = f.model;

    // The third key gives the burst its first speed, 72 wpm (three keys over at least 0.5 s), and
    // 72 / 120 of the bar, counted up from nothing.
    f.type(3, 0.1);
    ASSERT_EQ(model.liveWPM(), 72);
    const std::vector<Step> jump = runFor(f, model, 0.3);
    ASSERT_FALSE(jump.empty());
    EXPECT_EQ(jump.back().wpm, 72);
    EXPECT_EQ(jump.back().bar, 288);
    EXPECT_LE(jump.back().at, 0.251);
    EXPECT_LE(jump.size(), 16u);
    for (size_t i = 1; i < jump.size(); ++i) {
        EXPECT_GE(jump[i].wpm, jump[i - 1].wpm);
        EXPECT_GE(jump[i].bar, jump[i - 1].bar);
        EXPECT_TRUE(jump[i].wpm > jump[i - 1].wpm || jump[i].bar > jump[i - 1].bar);
        EXPECT_GE(jump[i].at - jump[i - 1].at, 0.016);
    }
    // Eased out: most of the way at half the time.
    const auto half = std::find_if(jump.rbegin(), jump.rend(), [](const Step& s) { return s.at <= 0.125; });
    ASSERT_NE(half, jump.rend());
    EXPECT_GE(half->wpm, 60);

    // Steady typing at about 150 wpm: the bar stays full and the figure moves by one now and
    // then, at once, in the frame of the key that moved it, with nothing left to step.
    Counting g;
    StatsPageModel& steady = g.model;
    g.type(40, 0.08);
    const size_t timersAtRest = g.queue.pendingTimers();
    int ones = 0;
    for (int key = 0; key < 20; ++key) {
        SCOPED_TRACE(key);
        const int before = steady.shownWPM();
        g.queue.advance(0.08);
        g.typing.handleKey(0, true);
        g.queue.runPending();
        ASSERT_LE(std::abs(steady.liveWPM() - before), 1);
        ones += steady.liveWPM() != before;
        EXPECT_EQ(steady.shownWPM(), steady.liveWPM());
        EXPECT_EQ(steady.barPixels(), 480);
        EXPECT_EQ(g.queue.pendingTimers(), timersAtRest);
    }
    EXPECT_GT(ones, 0);
}

// A new speed that comes while the figure still counts carries on from where it stands.
TEST(StatsPageModelTest, ANewSpeedMidCountCarriesOnFromTheFigureShown)
{
    Counting f;
    StatsPageModel& model = f.model;
    f.type(3, 0.1);
    runFor(f, model, 0.05);
    const int midway = model.shownWPM();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 72);

    f.typing.handleKey(0, true);
    f.queue.runPending();
    ASSERT_EQ(model.liveWPM(), 96);
    const std::vector<Step> steps = runFor(f, model, 0.3);
    ASSERT_FALSE(steps.empty());
    // Its first steps are small ones from there: neither back to nothing nor on from the old figure.
    EXPECT_LE(steps.front().wpm, midway + (96 - midway) / 2);
    int last = midway;
    for (const Step& step : steps) {
        EXPECT_GE(step.wpm, last);
        last = step.wpm;
    }
    EXPECT_EQ(last, 96);
}
