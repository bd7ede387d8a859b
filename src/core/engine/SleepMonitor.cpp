#include "core/engine/SleepMonitor.h"

#include "core/engine/Notifier.h"
#include "core/engine/SleepProbes.h"
#include "core/model/SettingsStore.h"
#include "platform/MainQueue.h"

SleepMonitor::SleepMonitor(SettingsStore& settings, SleepProbes& probes, Notifier& notifier, MainQueue& mainQueue)
    : m_settings(settings), m_probes(probes), m_notifier(notifier), m_mainQueue(mainQueue)
{}

SleepMonitor::~SleepMonitor() = default;

void SleepMonitor::start()
{
    m_timer = std::make_shared<int>(0);
    schedule(m_timer);
    evaluate();
}

void SleepMonitor::stop()
{
    m_timer.reset();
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

std::optional<QString> SleepMonitor::currentReason()
{
    if (!m_settings.sleepEnabled())
        return std::nullopt;
    // Each probe is asked only when its trigger is on; the first that holds gives the reason.
    if (m_settings.sleepTriggerMicrophone() && m_probes.isMicrophoneInUse())
        return QStringLiteral("The microphone is live");
    if (m_settings.sleepTriggerCamera() && m_probes.isCameraInUse())
        return QStringLiteral("The camera is on");
    if (m_settings.sleepTriggerHeadphones() && m_probes.defaultOutputIsBluetooth())
        return QStringLiteral("Headphones are connected");
    if (m_settings.sleepTriggerSpeakers() && m_probes.defaultOutputIsBuiltIn())
        return QStringLiteral("Playing through built-in speakers");
    return std::nullopt;
}

void SleepMonitor::evaluate()
{
    std::optional<QString> reason = currentReason();
    bool sleeping = reason.has_value();
    // While asleep a different reason is not reported: the first one stays shown.
    if (sleeping == m_isSleeping)
        return;
    m_isSleeping = sleeping;
    if (m_onChange)
        m_onChange(sleeping, reason);
    if (m_settings.notificationsEnabled())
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
