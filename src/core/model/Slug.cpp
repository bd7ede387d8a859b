#include "core/model/Slug.h"

namespace Slug {
QString make(const QString& name)
{
    const QString lower = name.toLower();
    QString out;
    out.reserve(lower.size());
    bool pendingDash = false;
    for (QChar c : lower) {
        bool keep = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!keep) {
            pendingDash = true;
            continue;
        }
        if (pendingDash && !out.isEmpty())
            out += QLatin1Char('-');
        pendingDash = false;
        out += c;
    }
    return out;
}
} // namespace Slug
