#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// Lenient readings of stored values, as the user defaults read them.
namespace StoredValue {
// A string, or a number's text.
std::optional<QString> text(const std::optional<QJsonValue>& v);
// A number, a numeric string or a boolean; anything else (and a number that is not finite) is 0.
double number(const std::optional<QJsonValue>& v);
// Like number, saturating at the 64-bit limits; an integer stored exactly is read exactly.
qint64 integer(const std::optional<QJsonValue>& v);
} // namespace StoredValue
