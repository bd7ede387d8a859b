#pragma once

#include "core/input/KeyTables.h"

#include <QObject>
#include <deque>
#include <memory>
#include <optional>

class Clock;
class MainQueue;
class SettingsStore;

// Turns key presses into typing figures: live words per minute over the last 6 s, the current
// typing session (keys with no pause over 4 s) and the last finished burst; feeds the store's
// lifetime statistics while they are on. A word is five productive keys.
//
// Threads: handleKey may be called from any thread; everything else runs on the main thread.
// Times come from a monotonic clock, so a wall clock set back cannot shrink the typing time.
class TypingMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double liveWPM READ liveWPM NOTIFY liveWPMChanged)
    Q_PROPERTY(double sessionWPM READ sessionWPM NOTIFY sessionWPMChanged)
    Q_PROPERTY(double sessionAccuracy READ sessionAccuracy NOTIFY sessionAccuracyChanged)
    Q_PROPERTY(qint64 sessionKeystrokes READ sessionKeystrokes NOTIFY sessionKeystrokesChanged)
    Q_PROPERTY(bool isTyping READ isTyping NOTIFY isTypingChanged)
    Q_PROPERTY(double lastWPM READ lastWPM NOTIFY lastWPMChanged)
    Q_PROPERTY(double lastAccuracy READ lastAccuracy NOTIFY lastAccuracyChanged)
    Q_PROPERTY(qint64 lastKeystrokes READ lastKeystrokes NOTIFY lastKeystrokesChanged)

public:
    static constexpr double kRefreshInterval = 0.5;
    static constexpr double kBurstPause = 4.0;
    static constexpr double kLiveWindow = 6.0;
    static constexpr double kMinimumLiveSpan = 0.5;
    static constexpr qint64 kBestMinimumKeys = 25;

    TypingMonitor(SettingsStore& settings, MainQueue& mainQueue, const Clock& clock, QObject* parent = nullptr);
    ~TypingMonitor() override;

    double liveWPM() const { return m_liveWPM; }
    double sessionWPM() const { return m_sessionWPM; }
    double sessionAccuracy() const { return m_sessionAccuracy; }
    qint64 sessionKeystrokes() const { return m_sessionKeystrokes; }
    bool isTyping() const { return m_isTyping; }
    double lastWPM() const { return m_lastWPM; }
    double lastAccuracy() const { return m_lastAccuracy; }
    qint64 lastKeystrokes() const { return m_lastKeystrokes; }

    // Any thread: a press is counted on a later turn of the main queue; releases are ignored.
    void handleKey(KeyCode code, bool down);

    void record(KeyCode code);
    void refresh(double now);
    void endBurst();
    void tick();

signals:
    void liveWPMChanged();
    void sessionWPMChanged();
    void sessionAccuracyChanged();
    void sessionKeystrokesChanged();
    void isTypingChanged();
    void lastWPMChanged();
    void lastAccuracyChanged();
    void lastKeystrokesChanged();

private:
    template <typename T> void publish(T& field, T value, void (TypingMonitor::*changed)());
    void scheduleTick();

    double m_liveWPM = 0;
    double m_sessionWPM = 0;
    double m_sessionAccuracy = 1.0;
    qint64 m_sessionKeystrokes = 0;
    bool m_isTyping = false;
    double m_lastWPM = 0;
    double m_lastAccuracy = 1.0;
    qint64 m_lastKeystrokes = 0;

    SettingsStore& m_settings;
    MainQueue& m_mainQueue;
    const Clock& m_clock;
    std::deque<double> m_window;
    // None until the first counted key, which therefore always comes after a pause.
    std::optional<double> m_lastKeyTime;
    qint64 m_sessionProductive = 0;
    qint64 m_sessionCorrections = 0;
    double m_sessionActiveSeconds = 0;
    // Blocks queued for this monitor hold it weakly through this token.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
