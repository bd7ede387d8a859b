#include "ui/settings/CompactNumber.h"

#include <array>
#include <cstdint>

namespace {
struct Unit
{
    std::uint64_t size;
    char suffix;
};
constexpr std::array<Unit, 4> kUnits{{{1'000, 'K'}, {1'000'000, 'M'}, {1'000'000'000, 'B'}, {1'000'000'000'000, 'T'}}};
constexpr qint64 kCompactFrom = 100'000;
} // namespace

namespace CompactNumber {

QString format(qint64 n, const QLocale& locale)
{
    // Unsigned, so that the rounding of the largest counts cannot overflow.
    const bool negative = n < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(-(n + 1)) + 1 : std::uint64_t(n);
    const QString sign = negative ? locale.negativeSign() : QString();
    if (magnitude < kUnits[0].size)
        return sign + QString::number(magnitude);

    size_t u = 0;
    while (u + 1 < kUnits.size() && magnitude >= kUnits[u + 1].size)
        ++u;
    for (;; ++u) {
        const std::uint64_t size = kUnits[u].size;
        const QChar suffix = QLatin1Char(kUnits[u].suffix);
        const std::uint64_t tenths = (magnitude + size / 20) / (size / 10);
        if (tenths < 100) {
            QString text = QString::number(tenths / 10);
            if (tenths % 10 != 0)
                text += locale.decimalPoint() + QString::number(tenths % 10);
            return sign + text + suffix;
        }
        const std::uint64_t whole = (magnitude + size / 2) / size;
        // 999,999 rounds to 1000K, which is 1M.
        if (whole < 1000 || u + 1 == kUnits.size())
            return sign + QString::number(whole) + suffix;
    }
}

QString formatCount(qint64 n, const QLocale& locale)
{
    if (n >= kCompactFrom)
        return format(n, locale);
    QLocale grouped = locale;
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(n);
}

} // namespace CompactNumber
