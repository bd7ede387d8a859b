#pragma once

#include <QObject>
#include <array>

class MainQueue;
class Preferences;
class UserDefaults;

// The seven lifetime typing counters. They live in memory, change without writing anything and
// are written by a deferred flush, 10 s after their last change, by resetStats and on quit.
// Main thread only.
class TypingStats : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 keystrokeCount READ keystrokeCount NOTIFY changed)
    Q_PROPERTY(qint64 dingCount READ dingCount NOTIFY changed)
    Q_PROPERTY(qint64 clickCount READ clickCount NOTIFY changed)
    Q_PROPERTY(double bestWPM READ bestWPM NOTIFY changed)
    Q_PROPERTY(qint64 productiveKeys READ productiveKeys NOTIFY changed)
    Q_PROPERTY(qint64 corrections READ corrections NOTIFY changed)
    Q_PROPERTY(double typingSeconds READ typingSeconds NOTIFY changed)
    Q_PROPERTY(double averageWPM READ averageWPM NOTIFY changed)
    Q_PROPERTY(double accuracy READ accuracy NOTIFY changed)

public:
    // Stored order.
    enum class Counter { keystrokeCount, dingCount, clickCount, bestWPM, productiveKeys, corrections, typingSeconds };
    static constexpr int kCounterCount = 7;
    static constexpr double kFlushDelay = 10.0;

    // Counting looks at `preferences`' statsEnabled; the flush runs on `mainQueue`.
    TypingStats(UserDefaults& defaults, const Preferences& preferences, MainQueue& mainQueue,
                QObject* parent = nullptr);
    ~TypingStats() override;

    qint64 keystrokeCount() const { return integer(Counter::keystrokeCount); }
    qint64 dingCount() const { return integer(Counter::dingCount); }
    qint64 clickCount() const { return integer(Counter::clickCount); }
    double bestWPM() const { return real(Counter::bestWPM); }
    qint64 productiveKeys() const { return integer(Counter::productiveKeys); }
    qint64 corrections() const { return integer(Counter::corrections); }
    double typingSeconds() const { return real(Counter::typingSeconds); }

    qint64 integer(Counter c) const { return m_integers[index(c)]; }
    double real(Counter c) const { return m_reals[index(c)]; }
    // Plain setters: memory and `changed`, nothing written.
    void setInteger(Counter c, qint64 value);
    void setReal(Counter c, double value);

    // One more of an integer counter while statistics are on, then the deferred flush. A count
    // at the 64-bit limit stays there.
    void count(Counter c);
    void incrementProductiveKeys() { count(Counter::productiveKeys); }
    void incrementCorrections() { count(Counter::corrections); }
    // A burst's words per minute, kept when it beats the best.
    void recordWPM(double value);

    void flushStats();
    // (Re)starts the deferred flush.
    void scheduleStatsFlush();
    // Zeroes and writes all seven at once, whether statistics are on or not.
    void resetStats();

    double averageWPM() const;
    double accuracy() const;

signals:
    void changed();

private:
    static int index(Counter c) { return static_cast<int>(c); }
    void armFlush(double seconds);

    UserDefaults& m_defaults;
    const Preferences& m_preferences;
    MainQueue& m_mainQueue;
    // Each counter uses one of the two, by its kind.
    std::array<qint64, kCounterCount> m_integers{};
    std::array<double, kCounterCount> m_reals{};

    // One pending timer however fast keys are counted: it re-arms itself until the last
    // change is 10 s old.
    double m_flushDue = 0;
    bool m_flushArmed = false;
};
