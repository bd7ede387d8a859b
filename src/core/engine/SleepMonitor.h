#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class MainQueue;
class Notifier;
class SerialQueue;
class SettingsStore;
class SleepProbes;

// Decides every 2 s whether the keyboard sounds should sleep because of a device the user chose
// to care about, and reports only changes of state. Runs on the main thread; given a worker, the
// probes (sound-server round trips) run there and their answer comes back on the main queue.
class SleepMonitor
{
public:
    // (true, reason) on falling asleep, (false, nothing) on waking.
    using ChangeHandler = std::function<void(bool sleeping, const std::optional<QString>& reason)>;

    static constexpr double kCheckInterval = 2.0;
    static inline const QString kNotificationIdentifier = QStringLiteral("sonvyl.sleep");

    SleepMonitor(SettingsStore& settings, SleepProbes& probes, Notifier& notifier, MainQueue& mainQueue,
                 SerialQueue* probeQueue = nullptr);
    ~SleepMonitor();
    SleepMonitor(const SleepMonitor&) = delete;
    SleepMonitor& operator=(const SleepMonitor&) = delete;

    void setOnChange(ChangeHandler handler) { m_onChange = std::move(handler); }
    bool isSleeping() const { return m_isSleeping; }

    // Replaces any running timer with a new 2 s one, then checks at once.
    void start();
    // Invalidates the timer; no check runs after this.
    void stop();
    bool isRunning() const { return m_timer != nullptr; }

    void evaluate();
    void postSleepNotification(bool sleeping, const std::optional<QString>& reason);

private:
    struct Triggers
    {
        bool enabled, microphone, camera, headphones, speakers;
    };
    Triggers triggers() const;
    static std::optional<QString> reasonFor(const Triggers& triggers, SleepProbes& probes);
    void apply(const std::optional<QString>& reason);
    void schedule(std::weak_ptr<int> timer);

    ChangeHandler m_onChange;
    bool m_isSleeping = false;
    // The live timer's token: a scheduled check whose token is gone does nothing.
    std::shared_ptr<int> m_timer;
    SettingsStore& m_settings;
    SleepProbes& m_probes;
    Notifier& m_notifier;
    MainQueue& m_mainQueue;
    SerialQueue* m_probeQueue;
    // A check still waiting for its probes: the next tick does not pile another one up.
    bool m_checking = false;
};
