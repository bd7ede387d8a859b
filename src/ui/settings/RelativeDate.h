#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace RelativeDate {

// How long ago (or how far ahead) `date` is from `now`, in the largest whole unit, with the unit
// written out: "5 minutes ago", "1 day ago", "in 2 hours". Less than a second reads
// "0 seconds ago". English texts; the figure uses `locale`'s digits and grouping.
QString format(const QDateTime& date, const QDateTime& now, const QLocale& locale);

} // namespace RelativeDate
