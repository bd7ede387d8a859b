#include "ui/settings/StatsPageModel.h"
#include "QtPrinters.h"
#include "StatsFixture.h"
#include "ui/settings/StatsFormat.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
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
