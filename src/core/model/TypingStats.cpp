#include "core/model/TypingStats.h"

#include "core/model/Preferences.h"
#include "core/model/StoredValue.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"

#include <QJsonValue>
#include <iterator>
#include <limits>

namespace {
using Counter = TypingStats::Counter;
enum class Kind { Integer, Real };

struct Row
{
    Counter counter;
    const char* key;
    Kind kind;
};

// Load, flush and reset order.
constexpr Row kRows[] = {
    {Counter::keystrokeCount, "keystrokeCount", Kind::Integer}, {Counter::dingCount, "dingCount", Kind::Integer},
    {Counter::clickCount, "clickCount", Kind::Integer},         {Counter::bestWPM, "bestWPM", Kind::Real},
    {Counter::productiveKeys, "productiveKeys", Kind::Integer}, {Counter::corrections, "corrections", Kind::Integer},
    {Counter::typingSeconds, "typingSeconds", Kind::Real},
};
static_assert(std::size(kRows) == TypingStats::kCounterCount);
} // namespace

TypingStats::TypingStats(UserDefaults& defaults, const Preferences& preferences, MainQueue& mainQueue, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_preferences(preferences), m_mainQueue(mainQueue)
{
    for (const Row& row : kRows) {
        const std::optional<QJsonValue> stored = m_defaults.value(QString::fromLatin1(row.key));
        if (row.kind == Kind::Integer)
            m_integers[index(row.counter)] = StoredValue::integer(stored);
        else
            m_reals[index(row.counter)] = StoredValue::number(stored);
    }
}

TypingStats::~TypingStats() = default;

void TypingStats::setInteger(Counter c, qint64 value)
{
    m_integers[index(c)] = value;
    emit changed();
}

void TypingStats::setReal(Counter c, double value)
{
    m_reals[index(c)] = value;
    emit changed();
}

void TypingStats::count(Counter c)
{
    if (!m_preferences.statsEnabled())
        return;
    const qint64 n = integer(c);
    setInteger(c, n == std::numeric_limits<qint64>::max() ? n : n + 1);
    scheduleStatsFlush();
}

void TypingStats::recordWPM(double value)
{
    if (!m_preferences.statsEnabled() || !(bestWPM() < value))
        return;
    setReal(Counter::bestWPM, value);
    scheduleStatsFlush();
}

void TypingStats::flushStats()
{
    for (const Row& row : kRows) {
        const QJsonValue value =
            row.kind == Kind::Integer ? QJsonValue(integer(row.counter)) : QJsonValue(real(row.counter));
        m_defaults.setValue(QString::fromLatin1(row.key), value);
    }
}

void TypingStats::scheduleStatsFlush()
{
    m_flushDue = m_mainQueue.now() + kFlushDelay;
    if (!m_flushArmed)
        armFlush(kFlushDelay);
}

void TypingStats::armFlush(double seconds)
{
    m_flushArmed = true;
    m_mainQueue.asyncAfter(this, seconds, [this] {
        // Timers run to the millisecond.
        const double left = m_flushDue - m_mainQueue.now();
        if (left > 0.0005) {
            armFlush(left);
            return;
        }
        m_flushArmed = false;
        flushStats();
    });
}

void TypingStats::resetStats()
{
    m_integers.fill(0);
    m_reals.fill(0);
    emit changed();
    flushStats();
}

double TypingStats::averageWPM() const
{
    if (!(typingSeconds() > 5.0))
        return 0;
    return (double(productiveKeys()) / 5.0) / (typingSeconds() / 60.0);
}

double TypingStats::accuracy() const
{
    // In double: two hand-edited counters near the 64-bit limit must not overflow their sum.
    const double total = double(productiveKeys()) + double(corrections());
    if (!(total >= 1))
        return 1.0;
    return double(productiveKeys()) / total;
}
