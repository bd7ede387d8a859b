#include "core/engine/TypingMonitor.h"

#include "core/model/SettingsStore.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"

#include <algorithm>

namespace {
constexpr KeyCode kBackspace = 51;
constexpr KeyCode kForwardDelete = 117;
constexpr double kKeysPerWord = 5.0;
} // namespace

TypingMonitor::TypingMonitor(SettingsStore& settings, MainQueue& mainQueue, const Clock& clock, QObject* parent)
    : QObject(parent), m_settings(settings), m_mainQueue(mainQueue), m_clock(clock)
{
    scheduleTick();
}

TypingMonitor::~TypingMonitor() = default;

void TypingMonitor::scheduleTick()
{
    m_mainQueue.asyncAfter(kRefreshInterval, [this, alive = std::weak_ptr<int>(m_alive)] {
        if (alive.expired())
            return;
        scheduleTick();
        tick();
    });
}

void TypingMonitor::handleKey(KeyCode code, bool down)
{
    if (!down)
        return;
    m_mainQueue.async([this, code, alive = std::weak_ptr<int>(m_alive)] {
        if (!alive.expired())
            record(code);
    });
}

template <typename T> void TypingMonitor::publish(T& field, T value, void (TypingMonitor::*changed)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
}

void TypingMonitor::record(KeyCode code)
{
    if (!m_settings.preferences().statsEnabled())
        return;
    const bool productive = KeyTables::isTypingKey(code);
    if (!productive && code != kBackspace && code != kForwardDelete)
        return;

    const double now = m_clock.now();
    // A gap that is negative could only come from a clock that went back; it is a pause too,
    // so the lifetime typing time never shrinks.
    const std::optional<double> gap = m_lastKeyTime ? std::optional<double>(now - *m_lastKeyTime) : std::nullopt;
    if (!gap || *gap > kBurstPause || *gap < 0) {
        endBurst();
        m_sessionProductive = 0;
        m_sessionCorrections = 0;
        m_sessionActiveSeconds = 0;
    } else {
        m_sessionActiveSeconds += *gap;
        m_settings.typingStats().setReal(TypingStats::Counter::typingSeconds,
                                         m_settings.typingStats().typingSeconds() + *gap);
    }
    m_lastKeyTime = now;

    if (productive) {
        m_window.push_back(now);
        ++m_sessionProductive;
        m_settings.typingStats().incrementProductiveKeys();
    } else {
        ++m_sessionCorrections;
        m_settings.typingStats().incrementCorrections();
    }
    refresh(now);
}

void TypingMonitor::refresh(double now)
{
    while (!m_window.empty() && now - m_window.front() > kLiveWindow)
        m_window.pop_front();
    const auto n = m_window.size();
    double live = 0;
    if (n >= 3) {
        const double span = std::max(m_window.back() - m_window.front(), kMinimumLiveSpan);
        live = (double(n) / kKeysPerWord) / (span / 60.0);
    }
    publish(m_liveWPM, live, &TypingMonitor::liveWPMChanged);

    const qint64 keystrokes = m_sessionProductive + m_sessionCorrections;
    publish(m_sessionKeystrokes, keystrokes, &TypingMonitor::sessionKeystrokesChanged);
    const double wpm = m_sessionActiveSeconds > 0.5
                           ? (double(m_sessionProductive) / kKeysPerWord) / (m_sessionActiveSeconds / 60.0)
                           : 0.0;
    publish(m_sessionWPM, wpm, &TypingMonitor::sessionWPMChanged);
    const double accuracy = keystrokes >= 1 ? double(m_sessionProductive) / double(keystrokes) : 1.0;
    publish(m_sessionAccuracy, accuracy, &TypingMonitor::sessionAccuracyChanged);

    const bool typing = m_lastKeyTime && now - *m_lastKeyTime <= kBurstPause && keystrokes > 0;
    publish(m_isTyping, typing, &TypingMonitor::isTypingChanged);
}

void TypingMonitor::endBurst()
{
    if (m_sessionProductive >= kBestMinimumKeys && m_sessionWPM > 0)
        m_settings.typingStats().recordWPM(m_sessionWPM);
    if (m_sessionWPM > 0 && m_sessionKeystrokes >= 1) {
        publish(m_lastWPM, m_sessionWPM, &TypingMonitor::lastWPMChanged);
        publish(m_lastAccuracy, m_sessionAccuracy, &TypingMonitor::lastAccuracyChanged);
        publish(m_lastKeystrokes, m_sessionKeystrokes, &TypingMonitor::lastKeystrokesChanged);
    }
    publish(m_isTyping, false, &TypingMonitor::isTypingChanged);
    publish(m_liveWPM, 0.0, &TypingMonitor::liveWPMChanged);
    m_window.clear();
}

void TypingMonitor::tick()
{
    const double now = m_clock.now();
    const bool wasTyping = m_isTyping;
    refresh(now);
    if (wasTyping && m_lastKeyTime && now - *m_lastKeyTime > kBurstPause)
        endBurst();
}
