#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

// How the statistics print their figures. Every stored figure may have been edited by hand, so
// each one is brought into a sane range before it is rounded: nothing here rounds a value that
// is not finite or too large for a 64-bit integer.
namespace StatsFormat {

// No typing speed shown is above this; a larger stored one is shown as this.
inline constexpr double kMaxShownWPM = 99999;

// The speed rounded half away from zero; 0 for anything not above 0 (not a number included).
qint64 roundedWPM(double wpm);
// "0", or the rounded speed without grouping separators.
QString formatWPM(double wpm);
// The rounded percentage of a fraction, followed by "%": 0.5 is "50%". A fraction outside 0 to 1
// (or not a number) is first brought to the nearer end (0 for not a number).
QString formatPercent(double fraction);
// The share of the live speed bar that is filled: the speed over 120, at most 1.
float barFraction(double wpm);
// The filled width in a track `trackWidth` wide: never less than 6 while anything is filled.
float barWidth(double wpm, float trackWidth);

} // namespace StatsFormat
