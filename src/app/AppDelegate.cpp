#include "app/AppDelegate.h"

#include "app/AppShell.h"
#include "core/audio/AudioOutput.h"
#include "core/audio/AudioPlayer.h"
#include "core/engine/KitSelection.h"
#include "core/engine/SleepMonitor.h"
#include "core/engine/SoundEngine.h"
#include "core/engine/TypingMonitor.h"
#include "core/input/KeyEventService.h"
#include "core/model/FormerKitIds.h"
#include "core/model/MouseSoundOption.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"
#include "desktop/GlobalShortcut.h"
#include "desktop/UpdateChecker.h"
#include "platform/BackgroundQueue.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/SerialQueue.h"
#include "platform/UserDefaults.h"
#include "platform/Version.h"

#include <QPointer>
#include <algorithm>
#include <utility>

AppDelegate::AppDelegate(AppEnvironment environment, QObject* parent) : QObject(parent), m_env(std::move(environment))
{
    if (!m_env.shell)
        m_env.shell = std::make_unique<AppShell>();
    m_settings = std::make_unique<SettingsStore>(*m_env.defaults, *m_env.mainQueue);
    m_packStore = std::make_unique<SoundpackStore>(m_env.appPacksDirectory, m_env.userPacksDirectory);
    m_packStore->reload();
    FormerKitIds::adopt(*m_settings, *m_packStore->packs());
    m_audioPlayer = std::make_unique<AudioPlayer>(std::move(m_env.audioOutput), m_settings->preferences().volume());
    m_demoQueue = std::make_unique<BackgroundQueue>("sonvyl-demo");
    // Device probes and the trust check talk to the sound server and the X server: never on the
    // main thread.
    m_probeQueue = std::make_unique<SerialQueue>("app.morvane.sonvyl.probes", "sonvyl-probes");
    m_sleepMonitor = std::make_unique<SleepMonitor>(*m_settings, *m_env.sleepProbes, *m_env.notifier, *m_env.mainQueue,
                                                    m_probeQueue.get());
    m_typingMonitor = std::make_unique<TypingMonitor>(*m_settings, *m_env.mainQueue, *m_env.clock);
}

AppDelegate::~AppDelegate()
{
    if (!m_terminated)
        applicationWillTerminate();
    // No probe may still be asking a service that is about to go.
    m_probeQueue->stop();
    // The update check first: ending one in flight must not reach settings already destroyed.
    m_updater.reset();
    if (m_services)
        m_services->updater = nullptr;
    // Threads first, in the order keys flow: capture, the engine's demo notes, then the player.
    if (m_env.keyService) {
        m_env.keyService->stop();
        m_env.keyService->queue().stop();
    }
    // The windows, panel and overlay next: no key reaches them any more, and their models point
    // at the engine, the stores and the player that go below.
    m_env.shell = std::make_unique<AppShell>();
    m_kitSelection.reset();
    m_demoQueue->stop();
    m_soundEngine.reset();
    m_audioPlayer.reset();
    m_env.defaults->flush();
}

void AppDelegate::applicationDidFinishLaunching()
{
    m_env.shell->buildMainMenu();

    m_soundEngine = SoundEngine::create(*m_packStore, *m_audioPlayer, *m_settings, *m_env.mainQueue, *m_demoQueue,
                                        *m_env.clock, *m_env.random);
    m_kitSelection =
        std::make_unique<KitSelection>(*m_soundEngine, *m_packStore, m_settings->preferences(), *m_env.mainQueue);
    m_kitSelection->restore();

    // Run on the key-events queue, which the destructor stops before anything they reach goes.
    QPointer<AppDelegate> self(this);
    m_env.keyService->setOnKeyEvent([self](int64_t keyCode, bool down) {
        if (self)
            self->handleKeyEvent(keyCode, down);
    });
    m_env.keyService->setOnMouseEvent([self](MouseButton button, bool down) {
        if (self)
            self->handleMouseEvent(button, down);
    });

    if (m_env.shortcut) {
        // The recorded combination is in force before anything shows it; a stored value that is
        // no usable combination leaves the default and stays stored until another is recorded.
        if (auto stored = m_env.defaults->value(ShortcutBinding::kDefaultsKey)) {
            if (auto binding = ShortcutBinding::fromJson(*stored))
                m_env.shortcut->setBinding(*binding);
        }
        connect(m_env.shortcut.get(), &GlobalShortcut::bindingChanged, this, [this] {
            m_env.defaults->setValue(ShortcutBinding::kDefaultsKey, m_env.shortcut->binding().toJson());
        });
    }

    // Made before the shell attaches, which shows its results; it starts below.
    m_updater = std::make_unique<UpdateChecker>(*m_env.defaults, QStringLiteral(SONVYL_VERSION));

    // Asked once here, on this thread; the views built below read the answer from isTrusted().
    m_wasTrusted = m_env.isTrusted();
    m_services = std::make_unique<AppServices>(AppServices{
        .settings = *m_settings,
        .packStore = *m_packStore,
        .soundEngine = *m_soundEngine,
        .kitSelection = *m_kitSelection,
        .audioPlayer = *m_audioPlayer,
        .typing = *m_typingMonitor,
        .mainQueue = *m_env.mainQueue,
        .clock = *m_env.clock,
        .defaults = *m_env.defaults,
        .random = m_env.random,
        .devices = m_env.devices.get(),
        .shortcut = m_env.shortcut.get(),
        .updater = m_updater.get(),
        .loginItem = m_env.loginItem.get(),
        .desktop = m_env.desktop.get(),
        .notificationPermission = m_env.notificationPermission.get(),
        .isTrusted = [this] { return isTrusted(); },
        .recheckTrust = [this] { recheckAccessibility(); },
        .onTrustChanged =
            [this](QObject* receiver, std::function<void()> slot) {
                return connect(this, &AppDelegate::trustChanged, receiver, std::move(slot));
            },
        .quit = m_env.quit,
    });
    m_env.shell->attach(*m_services);

    if (m_env.shortcut) {
        connect(m_env.shortcut.get(), &GlobalShortcut::released, this, &AppDelegate::handleToggleShortcut);
        m_env.shortcut->activate();
    }

    m_sleepMonitor->setOnChange(
        [this](bool sleeping, const std::optional<QString>& reason) { sleepStateChanged(sleeping, reason); });
    m_sleepMonitor->start();

    followPreferences();

    applySettings();

    m_updater->start();

    if (m_wasTrusted)
        m_env.keyService->start();

    m_env.shell->decideLaunchWindow();

    schedulePermissionCheck();
}

void AppDelegate::schedulePermissionCheck()
{
    m_env.mainQueue->asyncAfter(this, kPermissionInterval, [this] {
        // The next tick is booked first, so a slow check never stretches the cadence.
        schedulePermissionCheck();
        recheckAccessibility();
    });
}

void AppDelegate::followPreferences()
{
    struct Follow
    {
        void (Preferences::*changed)();
        unsigned what;
    };
    static constexpr Follow kFollows[] = {
        {&Preferences::showMenuBarIconChanged, kStatusIcon | kActivationPolicy},
        {&Preferences::isEnabledChanged, kStatusIcon},
        {&Preferences::menuIconDimDisabledChanged, kStatusIcon},
        {&Preferences::mouseClickSoundsChanged, kMouseMonitoring},
        {&Preferences::visualizerEnabledChanged, kOverlay},
        {&Preferences::volumeChanged, kVolume},
        {&Preferences::toneBrightnessChanged, kTone},
        {&Preferences::spatialAudioChanged, kReverb},
        {&Preferences::outputDeviceUIDChanged, kOutputDevice},
        {&Preferences::mouseSoundIdChanged, kMouseKit},
        {&Preferences::sleepVolumeChanged, kSleepVolume},
    };
    for (const Follow& follow : kFollows)
        connect(&m_settings->preferences(), follow.changed, this, [this, what = follow.what] { applyLater(what); });
}

void AppDelegate::applyLater(unsigned what)
{
    // Never inside the change: its writer may be half way through it. A drag writes many
    // settings a turn; one pass on the next turn applies them all.
    const bool booked = m_applyPending != 0;
    m_applyPending |= what;
    if (booked)
        return;
    m_env.mainQueue->async(this, [this] {
        const unsigned pending = std::exchange(m_applyPending, 0u);
        apply(pending);
    });
}

void AppDelegate::applySettings()
{
    m_env.shell->applyStatusItem();
    apply(kApplyAll);
}

void AppDelegate::apply(unsigned what)
{
    const Preferences& settings = m_settings->preferences();
    if (what & kMouseMonitoring)
        m_env.keyService->setMouseMonitoring(settings.mouseClickSounds());
    if (what & kOverlay)
        m_env.shell->setVisualizerEnabled(settings.visualizerEnabled());

    if (what & kVolume)
        m_audioPlayer->setMasterVolume(settings.volume());
    if (what & kTone)
        m_audioPlayer->setTone(settings.toneBrightness());
    if (what & kReverb)
        m_audioPlayer->setReverbMix(settings.spatialAudio() ? kSpatialReverbMix : 0.0f);
    if (what & kOutputDevice) {
        std::optional<std::string> uid = Preferences::optionalUtf8(settings.outputDeviceUID());
        if (uid != m_appliedOutputUID) {
            // Recorded even when the player has to fall back, so a bad uid is not retried.
            m_appliedOutputUID = uid;
            m_audioPlayer->setOutputDevice(uid);
        }
    }

    if ((what & kMouseKit) && m_soundEngine) {
        MouseSoundOption option = MouseSoundOption::parse(settings.mouseSoundId().toStdString());
        if (option.kind() == MouseSoundOption::Kind::kit)
            m_soundEngine->loadMouseKit(option.kitId());
    }

    if (what & (kVolume | kSleepVolume)) {
        if (m_sleepMonitor->isSleeping()) {
            m_audioPlayer->setDuckActive(true);
            m_audioPlayer->setDuckVolume(settings.sleepVolume());
        }
        m_audioPlayer->updateOutputVolume();
    }

    if (what & kStatusIcon)
        m_env.shell->refreshStatusIcon();
    if (what & kActivationPolicy)
        m_env.shell->updateActivationPolicy();
}

void AppDelegate::handleKeyEvent(int64_t keyCode, bool down)
{
    // The sound is enqueued before anything else hears of the key.
    if (m_soundEngine)
        m_soundEngine->handleKey(keyCode, down);
    m_env.shell->visualizerHandleKey(keyCode, down);
    m_typingMonitor->handleKey(keyCode, down);
    if (m_env.shortcut)
        m_env.shortcut->handleKey(keyCode, down);
}

void AppDelegate::handleMouseEvent(MouseButton button, bool down)
{
    if (m_soundEngine)
        m_soundEngine->handleMouse(button, down);
}

void AppDelegate::sleepStateChanged(bool sleeping, const std::optional<QString>& reason)
{
    m_audioPlayer->setDuckActive(sleeping);
    m_audioPlayer->setDuckVolume(m_settings->preferences().sleepVolume());
    m_audioPlayer->updateOutputVolume();
    m_env.shell->setSleepReason(sleeping ? reason : std::nullopt);
    m_env.shell->refreshStatusIcon();
}

void AppDelegate::handleToggleShortcut()
{
    m_settings->preferences().setIsEnabled(!m_settings->preferences().isEnabled());
    m_env.shell->refreshStatusIcon();
}

void AppDelegate::recheckAccessibility()
{
    if (m_trustCheckInFlight)
        return;
    m_trustCheckInFlight = true;
    // The destructor stops the probe queue first, so this is alive wherever the check runs.
    m_probeQueue->async([this, isTrusted = m_env.isTrusted, mainQueue = m_env.mainQueue] {
        const bool trusted = isTrusted();
        mainQueue->async(this, [this, trusted] { trustChecked(trusted); });
    });
}

void AppDelegate::trustChecked(bool trusted)
{
    m_trustCheckInFlight = false;
    if (m_terminated)
        return;
    if (trusted == m_wasTrusted) {
        if (trusted)
            followUpCapture();
        return;
    }
    m_wasTrusted = trusted;
    m_captureRestartDelay = kPermissionInterval;
    m_nextCaptureRestart = 0.0;
    if (trusted)
        m_env.keyService->start();
    else
        m_env.keyService->stop();
    m_env.shell->refreshStatusIcon();
    emit trustChanged();
}

void AppDelegate::followUpCapture()
{
    const double now = m_env.clock->now();
    if (m_env.keyService->isRunning()) {
        // Capture that has stayed up a while earns a prompt restart next time.
        if (now - m_lastCaptureRestart >= kCaptureRestartCap)
            m_captureRestartDelay = kPermissionInterval;
        return;
    }
    if (now < m_nextCaptureRestart)
        return;
    qCWarning(lcApp, "key capture is not running; starting it again");
    m_lastCaptureRestart = now;
    m_env.keyService->start();
    // A source that keeps failing is retried ever less often: 2, 4, 8 … up to 60 s.
    m_nextCaptureRestart = now + m_captureRestartDelay;
    m_captureRestartDelay = std::min(m_captureRestartDelay * 2.0, kCaptureRestartCap);
    m_env.shell->refreshStatusIcon();
}

void AppDelegate::reopen()
{
    m_env.shell->reopen();
}

void AppDelegate::writePending()
{
    m_settings->typingStats().flushStats();
    m_env.defaults->flush();
}

void AppDelegate::applicationWillTerminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    m_settings->typingStats().flushStats();
    m_env.keyService->stop();
    m_sleepMonitor->stop();
    m_env.defaults->flush();
}
