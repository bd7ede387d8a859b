#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace CompactNumber {

// Thousands, millions, billions and trillions abbreviated ("100K", "1.2M", "12M", "123M"): two
// significant digits below 100 of a unit, whole units above, the decimal separator of `locale`.
// Numbers below 1000 print as plain integers.
QString format(qint64 n, const QLocale& locale);

// A lifetime count as the statistics show it: compact from 100000 on, below that the locale's
// integer format with grouping separators.
QString formatCount(qint64 n, const QLocale& locale);

} // namespace CompactNumber
