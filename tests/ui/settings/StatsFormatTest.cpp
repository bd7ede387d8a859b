#include "ui/settings/StatsFormat.h"
#include "support/QtPrinters.h"
#include "ui/settings/CompactNumber.h"
#include "ui/settings/RelativeDate.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

TEST(StatsFormatTest, SpeedsRoundHalfAwayFromZeroAndNeverReachAnUndefinedConversion)
{
    struct Case
    {
        double wpm;
        const char* text;
    } cases[] = {
        {0, "0"},        {-3, "0"},        {kNaN, "0"},       {-kInf, "0"},       {0.4, "0"},
        {0.5, "1"},      {71.5, "72"},     {71.49, "71"},     {1234.0, "1234"}, // no grouping
        {kInf, "99999"}, {1e300, "99999"}, {9.3e18, "99999"}, {99999.4, "99999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatsFormat::formatWPM(c.wpm), QLatin1String(c.text)) << c.wpm;
}

TEST(StatsFormatTest, PercentagesStayBetweenZeroAndAHundred)
{
    struct Case
    {
        double fraction;
        const char* text;
    } cases[] = {
        {0.5, "50%"}, {1, "100%"},    {0, "0%"},     {0.005, "1%"},   {0.994, "99%"}, {0.995, "100%"},
        {kNaN, "0%"}, {kInf, "100%"}, {-kInf, "0%"}, {1e300, "100%"}, {-1, "0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatsFormat::formatPercent(c.fraction), QLatin1String(c.text)) << c.fraction;
}

TEST(StatsFormatTest, SpeedBarFillsAtOneHundredTwentyAndNeverShowsLessThanASliver)
{
    EXPECT_FLOAT_EQ(StatsFormat::barFraction(60), 0.5f);
    EXPECT_FLOAT_EQ(StatsFormat::barFraction(150), 1.0f);
    EXPECT_FLOAT_EQ(StatsFormat::barFraction(1e300), 1.0f);
    EXPECT_FLOAT_EQ(StatsFormat::barFraction(kNaN), 0.0f);
    EXPECT_FLOAT_EQ(StatsFormat::barWidth(150, 400), 400.0f);
    EXPECT_FLOAT_EQ(StatsFormat::barWidth(60, 400), 200.0f);
    EXPECT_FLOAT_EQ(StatsFormat::barWidth(1, 400), 6.0f);
    EXPECT_FLOAT_EQ(StatsFormat::barWidth(0, 400), 0.0f);
    EXPECT_FLOAT_EQ(StatsFormat::barWidth(-5, 400), 0.0f);
}

TEST(StatsFormatTest, CountsGroupBelowAHundredThousandAndAbbreviateFromThere)
{
    struct Case
    {
        qint64 n;
        const char* english;
        const char* german;
    } cases[] = {
        {1, "1", "1"},
        {999, "999", "999"},
        {1234, "1,234", "1.234"},
        {99999, "99,999", "99.999"},
        {100000, "100K", "100K"},
        {123456, "123K", "123K"},
        {999499, "999K", "999K"},
        {999999, "1M", "1M"},
        {1234567, "1.2M", "1,2M"},
        {1250000, "1.3M", "1,3M"},
        {12345678, "12M", "12M"},
        {123456789, "123M", "123M"},
        {1000000000, "1B", "1B"},
        {2500000000000, "2.5T", "2,5T"},
        {std::numeric_limits<qint64>::max(), "9223372T", "9223372T"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompactNumber::formatCount(c.n, kEnglish), QString::fromUtf8(c.english)) << c.n;
        EXPECT_EQ(CompactNumber::formatCount(c.n, kGerman), QString::fromUtf8(c.german)) << c.n;
    }
    EXPECT_EQ(CompactNumber::format(-1234567, kEnglish), QStringLiteral("-1.2M"));
    EXPECT_EQ(CompactNumber::format(std::numeric_limits<qint64>::min(), kEnglish), QStringLiteral("-9223372T"));
}

TEST(StatsFormatTest, RelativeDatesNameTheLargestWholeUnitInFull)
{
    const QDateTime now(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);
    struct Case
    {
        qint64 secondsAgo;
        const char* text;
    } cases[] = {
        {0, "0 seconds ago"},           {1, "1 second ago"},
        {59, "59 seconds ago"},         {60, "1 minute ago"},
        {5 * 60 + 30, "5 minutes ago"}, {3599, "59 minutes ago"},
        {3600, "1 hour ago"},           {23 * 3600, "23 hours ago"},
        {86400, "1 day ago"},           {6 * 86400, "6 days ago"},
        {7 * 86400, "1 week ago"},      {29 * 86400, "4 weeks ago"},
        {30 * 86400, "1 month ago"},    {200 * 86400, "6 months ago"},
        {365 * 86400, "1 year ago"},    {2000LL * 365 * 86400, "2,000 years ago"},
        {-2 * 60, "in 2 minutes"},      {-1, "in 1 second"},
        {-3 * 86400, "in 3 days"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelativeDate::format(now.addSecs(-c.secondsAgo), now, kEnglish), QLatin1String(c.text))
            << c.secondsAgo;
    // Less than a second either way is no time at all.
    EXPECT_EQ(RelativeDate::format(now.addMSecs(400), now, kEnglish), QStringLiteral("0 seconds ago"));
}
