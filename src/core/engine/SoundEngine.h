#pragma once

#include "core/audio/PcmBuffer.h"
#include "core/input/KeyTables.h"
#include "core/input/MouseButton.h"
#include "core/model/MouseProfile.h"
#include "core/model/SoundMix.h"
#include "core/model/Soundpack.h"
#include "core/model/TypingStats.h"

#include <QMetaObject>
#include <QObject>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class Clock;
class MainQueue;
class MouseSoundOption;
class RandomSource;
class SamplePlayer;
class SettingsStore;
class SoundpackStore;

// Turns one key or mouse event into at most one bell and one sample played by the audio
// player, and keeps the player's sample buffers in step with the current kit and the active
// mix. It also plays the previews: the four demo notes after a kit switch, the Studio's key
// previews, the bell button and the mouse-sound preview.
//
// The engine owns the current kit and announces each new one; storing the user's choice is
// KitSelection's.
//
// Threads: handleKey and handleMouse run on the key-events queue; setPack, reloadSamples,
// previewKey and playDing on the main thread; demo notes on the demo queue. The state lock
// guards the current kit, the bell buffer, the synthesised mouse buffers and the loaded mouse
// kit id; it is held only to copy them in or out, never while waiting on the audio or main
// queue. The last-event time belongs to the key-events queue.
class SoundEngine : public QObject, public std::enable_shared_from_this<SoundEngine>
{
    Q_OBJECT

public:
    // The engine counts key presses, bells and mouse presses.
    using Stat = TypingStats::Counter;

    // A resolved key: the kit that answers it and the sound keys to try, in order. The keys
    // view static text and the mix snapshot, which this keeps alive.
    struct Resolution
    {
        SoundpackPtr kit;
        std::array<std::string_view, 5> keys{};
        std::size_t count = 0;
        std::shared_ptr<const SoundMix> mix;

        const std::string_view* begin() const { return keys.data(); }
        const std::string_view* end() const { return keys.data() + count; }
        std::size_t size() const { return count; }
    };

    // Rapid-key filter window, in seconds.
    static constexpr double kRapidKeyInterval = 0.01;
    // The demo after a kit switch: F, J, K and the space bar, 0.12 s apart.
    static constexpr std::array<KeyCode, 4> kDemoKeys = {3, 38, 40, 49};
    static constexpr double kDemoStep = 0.12;
    static constexpr float kMousePressLevel = 0.95f;
    static constexpr float kMouseReleaseLevel = 0.6f;
    static constexpr uint64_t kMousePressSeed = 0xC11C;
    static constexpr uint64_t kMouseReleaseSeed = 0xC11D;

    // `demoQueue` runs the delayed demo notes off the main thread; `mainQueue` counts statistics.
    // Follows the settings' mix library for as long as the engine lives.
    static std::shared_ptr<SoundEngine> create(SoundpackStore& packStore, SamplePlayer& audioPlayer,
                                               SettingsStore& settings, MainQueue& mainQueue, MainQueue& demoQueue,
                                               Clock& clock, RandomSource& random);
    ~SoundEngine() override;

    // Key road (key-events queue).
    void handleKey(KeyCode keyCode, bool down);
    std::optional<Resolution> resolveSound(KeyCode keyCode) const;

    // Kit switch and samples (main thread). The kit's samples are loaded before this returns,
    // also when it already is the current one; a different kit is announced.
    void setPack(SoundpackPtr pack);
    SoundpackPtr currentPack() const;
    void reloadSamples();
    void mixChanged();

    // Main queue.
    void bumpStat(Stat counter);

    // Uniform in 0 ... n - 1 from the engine's random source; n at least 1.
    uint64_t randomIndex(uint64_t n) const;
    uint32_t randomBelow(uint32_t n) const;

    // Previews and bell.
    void playPackDemo();
    void playDemoNote(KeyCode keyCode);
    void previewKey(KeyCode keyCode);
    void playDing();
    // Made on first use and kept for good, also when it could not be made (then null).
    PcmBufferPtr dingBuffer();

    // Mouse sounds.
    void handleMouse(MouseButton button, bool down);
    void playMouse(MouseButton button, bool down, const MouseSoundOption& option);
    // Cached once made; a buffer that could not be made is tried again next time.
    PcmBufferPtr synthMouseBuffer(MouseProfile profile, bool down);
    // Loads the mouse kit's files into the player's mouse buffers, waiting for the load;
    // an id no installed mouse kit has loads nothing.
    void loadMouseKit(const std::string& id);
    std::optional<std::string> loadedMouseKitID() const;

signals:
    // Main thread, after the new kit's samples are loaded.
    void currentPackChanged();

private:
    SoundEngine(SoundpackStore& packStore, SamplePlayer& audioPlayer, SettingsStore& settings, MainQueue& mainQueue,
                MainQueue& demoQueue, Clock& clock, RandomSource& random);

    // The first non-empty down (or up) list among the resolution's keys, or null.
    static const std::vector<std::string>* firstFiles(const Soundpack& kit, const std::string_view* begin,
                                                      const std::string_view* end, bool down);
    const std::string& pickFile(const std::vector<std::string>& files) const;
    // A random key-down file of the key's kit, for the previews and the keyboard-matched click.
    struct PressSound
    {
        SoundpackPtr kit;
        const std::string* file; // in `kit`
    };
    std::optional<PressSound> pickPressSound(KeyCode keyCode) const;
    void enqueueStat(Stat counter);
    // Loads a mouse kit on the background queue, once however many clicks ask meanwhile.
    void requestMouseKitLoad(const std::string& id);

    SoundpackStore& m_packStore;
    SamplePlayer& m_audioPlayer;
    SettingsStore& m_settings;
    MainQueue& m_mainQueue;
    MainQueue& m_demoQueue;
    Clock& m_clock;
    RandomSource& m_random;
    QMetaObject::Connection m_mixObserver;

    mutable std::mutex m_stateLock;
    SoundpackPtr m_currentPack;
    bool m_dingMade = false;
    PcmBufferPtr m_dingBuffer;
    // By profile, then press (1) or release (0).
    std::array<std::array<PcmBufferPtr, 2>, 4> m_synthMouseBuffers;
    std::optional<std::string> m_loadedMouseKitID;
    std::optional<std::string> m_pendingMouseKitID;

    // Serialises whole mouse-kit loads, so that the loaded id always names the kit whose
    // buffers the player holds even when the main thread and the key-events queue load at once.
    std::mutex m_mouseLoadLock;

    // Key-events queue only.
    double m_lastEventTime = 0.0;
};
