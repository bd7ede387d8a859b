#include "core/engine/SleepMonitor.h"

#include "core/engine/Notifier.h"
#include "core/engine/SleepProbes.h"
#include "core/model/SettingsStore.h"
#include "platform/MainQueue.h"
#include "platform/SerialQueue.h"

SleepMonitor::SleepMonitor(SettingsStore& settings, SleepProbes& probes, Notifier& notifier, MainQueue& mainQueue,
                           SerialQueue* probeQueue)
    : m_settings(settings), m_probes(probes), m_notifier(notifier), m_mainQueue(mainQueue), m_probeQueue(probeQueue)
{}

SleepMonitor::~SleepMonitor() = default;

void SleepMonitor::start()
{
    m_timer = std::make_shared<int>(0);
    m_checking = false;
    schedule(m_timer);
    evaluate();
}

void SleepMonitor::stop()
{
    m_timer.reset();
    m_checking = false;
}

void SleepMonitor::schedule(std::weak_ptr<int> timer)
{
    m_mainQueue.asyncAfter(kCheckInterval, [this, timer] {
        if (timer.expired())
            return;
        // Rescheduled before the check so that a handler that stops the monitor wins.
        schedule(timer);
        evaluate();
    });
}

SleepMonitor::Triggers SleepMonitor::triggers() const
{
    return {m_settings.preferences().sleepEnabled(), m_settings.preferences().sleepTriggerMicrophone(),
            m_settings.preferences().sleepTriggerCamera(), m_settings.preferences().sleepTriggerHeadphones(),
            m_settings.preferences().sleepTriggerSpeakers()};
}

std::optional<QString> SleepMonitor::reasonFor(const Triggers& triggers, SleepProbes& probes)
{
    if (!triggers.enabled)
        return std::nullopt;
    // Each probe is asked only when its trigger is on; the first that holds gives the reason.
    if (triggers.microphone && probes.isMicrophoneInUse())
        return QStringLiteral("The microphone is live");
    if (triggers.camera && probes.isCameraInUse())
        return QStringLiteral("The camera is on");
    if (triggers.headphones && probes.defaultOutputIsBluetooth())
        return QStringLiteral("Headphones are connected");
    if (triggers.speakers && probes.defaultOutputIsBuiltIn())
        return QStringLiteral("Playing through built-in speakers");
    return std::nullopt;
}

void SleepMonitor::evaluate()
{
    const Triggers now = triggers();
    const bool anyProbe = now.enabled && (now.microphone || now.camera || now.headphones || now.speakers);
    if (!m_probeQueue || !anyProbe) {
        apply(reasonFor(now, m_probes));
        return;
    }
    if (m_checking)
        return;
    m_checking = true;
    // The answer is dropped when the monitor was stopped meanwhile (its token is gone).
    std::weak_ptr<int> timer = m_timer;
    m_probeQueue->async([this, now, timer] {
        std::optional<QString> reason = reasonFor(now, m_probes);
        m_mainQueue.async([this, timer, reason] {
            if (timer.expired())
                return;
            m_checking = false;
            apply(reason);
        });
    });
}

void SleepMonitor::apply(const std::optional<QString>& reason)
{
    bool sleeping = reason.has_value();
    // While asleep a different reason is not reported: the first one stays shown.
    if (sleeping == m_isSleeping)
        return;
    m_isSleeping = sleeping;
    if (m_onChange)
        m_onChange(sleeping, reason);
    if (m_settings.preferences().notificationsEnabled())
        postSleepNotification(sleeping, reason);
}

void SleepMonitor::postSleepNotification(bool sleeping, const std::optional<QString>& reason)
{
    if (sleeping)
        m_notifier.post(kNotificationIdentifier, QStringLiteral("Sleeping"), reason.value_or(QString()));
    else
        m_notifier.post(kNotificationIdentifier, QStringLiteral("Clacking again"),
                        QStringLiteral("Keystroke sounds are back"));
}
