#pragma once

#include "app/AppEnvironment.h"
#include "app/AppServices.h"
#include "core/input/MouseButton.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

class AudioPlayer;
class BackgroundQueue;
class KitSelection;
class SerialQueue;
class SettingsStore;
class SleepMonitor;
class SoundEngine;
class SoundpackStore;
class TypingMonitor;
class UpdateChecker;

// Builds and wires the runtime: every long-lived service, key and mouse capture into the sound
// engine, each setting pushed into the services that use it when it changes, the input-access
// follow-up, sleep ducking, the toggle shortcut and the orderly shutdown.
class AppDelegate : public QObject
{
    Q_OBJECT

public:
    static constexpr double kPermissionInterval = 2.0;
    // Capture that ended on its own is started again at most this often, doubling up to the cap.
    static constexpr double kCaptureRestartCap = 60.0;
    static constexpr float kSpatialReverbMix = 14.0f;

    explicit AppDelegate(AppEnvironment environment, QObject* parent = nullptr);
    // Stops capture, the queues and the audio output, joining every thread.
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    // Every setting into the services, once, at launch; later each change applies itself.
    void applySettings();
    void handleKeyEvent(int64_t keyCode, bool down);
    void handleMouseEvent(MouseButton button, bool down);
    void sleepStateChanged(bool sleeping, const std::optional<QString>& reason);
    void handleToggleShortcut();
    void recheckAccessibility();
    void applicationWillTerminate();
    // Writes the counters and every pending setting now, and nothing else: safe on a way out
    // that skips the orderly quit.
    void writePending();
    void reopen();
    // Runs the check off the main thread; `trustChecked` follows on the main queue.
    SerialQueue& probeQueue() { return *m_probeQueue; }

    SettingsStore& settings() { return *m_settings; }
    SoundpackStore& packStore() { return *m_packStore; }
    AudioPlayer& audioPlayer() { return *m_audioPlayer; }
    SoundEngine* soundEngine() { return m_soundEngine.get(); }
    // Made with the engine, at launch.
    KitSelection* kitSelection() { return m_kitSelection.get(); }
    KeyEventService& keyService() { return *m_env.keyService; }
    SleepMonitor& sleepMonitor() { return *m_sleepMonitor; }
    TypingMonitor& typingMonitor() { return *m_typingMonitor; }
    UpdateChecker* updater() { return m_updater.get(); }
    UserDefaults& defaults() { return *m_env.defaults; }
    AudioDeviceManager& devices() { return *m_env.devices; }
    GlobalShortcut* shortcut() { return m_env.shortcut.get(); }
    // What the UI is handed; made when launching has made the engine and the updater.
    const AppServices& services() const { return *m_services; }
    // The answer of the last check (at launch, then every 2 s off the main thread): asking the
    // X server or the input nodes here would make the main thread wait.
    bool isTrusted() const { return m_wasTrusted; }
    MainQueue& mainQueue() { return *m_env.mainQueue; }
    Clock& clock() { return *m_env.clock; }
    RandomSource& random() { return *m_env.random; }

signals:
    // The answer of a check differs from the one before.
    void trustChanged();

private:
    // What a setting's change asks to be applied again.
    enum Apply : unsigned {
        kStatusIcon = 1u << 0,
        kActivationPolicy = 1u << 1,
        kMouseMonitoring = 1u << 2,
        kOverlay = 1u << 3,
        kVolume = 1u << 4,
        kTone = 1u << 5,
        kReverb = 1u << 6,
        kOutputDevice = 1u << 7,
        kMouseKit = 1u << 8,
        kSleepVolume = 1u << 9,
        kApplyAll = (1u << 10) - 1,
    };
    void followPreferences();
    void applyLater(unsigned what);
    void apply(unsigned what);
    void schedulePermissionCheck();
    void trustChecked(bool trusted);
    void followUpCapture();

    AppEnvironment m_env;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<SoundpackStore> m_packStore;
    std::unique_ptr<AudioPlayer> m_audioPlayer;
    std::unique_ptr<BackgroundQueue> m_demoQueue;
    std::shared_ptr<SoundEngine> m_soundEngine;
    std::unique_ptr<KitSelection> m_kitSelection;
    std::unique_ptr<SleepMonitor> m_sleepMonitor;
    std::unique_ptr<TypingMonitor> m_typingMonitor;
    // Owned here, not by Qt parenthood: it must go before the defaults it writes to.
    std::unique_ptr<UpdateChecker> m_updater;
    std::unique_ptr<SerialQueue> m_probeQueue;
    std::unique_ptr<AppServices> m_services;
    bool m_wasTrusted = false;
    unsigned m_applyPending = 0;
    bool m_trustCheckInFlight = false;
    double m_captureRestartDelay = kPermissionInterval;
    double m_nextCaptureRestart = 0.0;
    double m_lastCaptureRestart = 0.0;
    bool m_terminated = false;
    std::optional<std::string> m_appliedOutputUID;
};
