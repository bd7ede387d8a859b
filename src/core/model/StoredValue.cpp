#include "core/model/StoredValue.h"

#include <QVariant>
#include <cmath>
#include <limits>

namespace StoredValue {

std::optional<QString> text(const std::optional<QJsonValue>& v)
{
    if (!v)
        return std::nullopt;
    if (v->isString())
        return v->toString();
    if (v->isDouble())
        return v->toVariant().toString();
    return std::nullopt;
}

double number(const std::optional<QJsonValue>& v)
{
    double d = 0;
    if (!v)
        return 0;
    if (v->isDouble())
        d = v->toDouble();
    else if (v->isBool())
        d = v->toBool() ? 1 : 0;
    else if (v->isString())
        d = v->toString().trimmed().toDouble();
    return std::isfinite(d) ? d : 0;
}

qint64 integer(const std::optional<QJsonValue>& v)
{
    if (v && v->isDouble() && v->toInteger(std::numeric_limits<qint64>::min()) != std::numeric_limits<qint64>::min())
        return v->toInteger();
    if (v && v->isString()) {
        bool ok = false;
        const qint64 n = v->toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    const double d = number(v);
    constexpr double kLimit = 9.2233720368547758e18;
    if (d >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (d <= -kLimit)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

} // namespace StoredValue
