#include "ui/settings/RelativeDate.h"

#include <array>
#include <cstdlib>

namespace {
struct Unit
{
    qint64 seconds;
    const char* one;
    const char* many;
};
// Months and years are counted as 30 and 365 days: the text names a whole unit, never a
// calendar date, so the difference never shows.
constexpr std::array<Unit, 7> kUnits{{
    {1, "second", "seconds"},
    {60, "minute", "minutes"},
    {3600, "hour", "hours"},
    {86400, "day", "days"},
    {7 * 86400, "week", "weeks"},
    {30 * 86400, "month", "months"},
    {365 * 86400, "year", "years"},
}};
// Where the next unit takes over: 60 s, 60 min, 24 h, 7 days, 30 days (4 weeks), 365 days.
constexpr std::array<qint64, 6> kLimits{60, 3600, 86400, 7 * 86400, 30 * 86400, 365 * 86400};
} // namespace

namespace RelativeDate {

QString format(const QDateTime& date, const QDateTime& now, const QLocale& locale)
{
    const qint64 ms = date.msecsTo(now);
    const bool future = ms < 0;
    const qint64 seconds = (future ? -ms : ms) / 1000;
    size_t u = 0;
    while (u < kLimits.size() && seconds >= kLimits[u])
        ++u;
    const qint64 count = seconds / kUnits[u].seconds;
    const QString unit = QString::fromLatin1(count == 1 ? kUnits[u].one : kUnits[u].many);
    const QString amount = locale.toString(count) + QLatin1Char(' ') + unit;
    if (future && count > 0)
        return QStringLiteral("in ") + amount;
    return amount + QStringLiteral(" ago");
}

} // namespace RelativeDate
