#pragma once

#include "core/audio/AudioOutput.h"
#include "core/audio/DecodeCache.h"
#include "core/audio/OutputMeter.h"
#include "core/audio/RoomReverb.h"
#include "core/audio/SamplePlayer.h"
#include "core/audio/SpscQueue.h"
#include "core/audio/ToneFilter.h"
#include "core/audio/Voice.h"
#include "platform/SerialQueue.h"
#include "platform/Snapshot.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

// The audio output of the whole program: 16 voices in strict rotation → tone filter → room
// reverb → output volume with the sleep duck → the output device, all rendered by us on the
// output's real-time thread. It holds the decoded samples of the loaded kits and of the loaded
// mouse kit; the sound engine tells it what to play at which rate, pan and volume.
//
// Threads: a play looks its buffer up in an immutable snapshot of the sample maps on the calling
// thread and hands the command straight to the render thread, so a key press never waits for
// another thread to wake. Producers take a short lock around the voice rotation and the command
// queue; the render callback only takes commands from a lock-free queue and gives the buffers it
// let go of back through another, so that a buffer is released by a producer or the audio queue,
// never on the render thread and never while a voice may still read it. Loads decode on the
// caller's thread and publish new maps on the audio queue.
class AudioPlayer final : public SamplePlayer
{
public:
    static constexpr int kVoiceCount = 16;
    static constexpr float kMaxVolume = 1.5f;

    // `volume` is the user's output volume at start-up. The output is started at once.
    AudioPlayer(std::unique_ptr<AudioOutput> output, float volume);
    ~AudioPlayer() override;

    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    void playSample(const std::string& kitId, const std::string& fileName, float rate, float pan,
                    float volume) override;
    void playMouseSample(const std::string& fileName, float rate, float pan, float volume) override;
    void playBuffer(PcmBufferPtr buffer, float rate, float pan, float volume) override;
    void playPreview(PcmBufferPtr buffer, float rate) override;
    void loadSampleSets(const std::vector<SampleSet>& sets) override;
    void loadMouseSamples(const std::string& directory, const std::vector<std::string>& files) override;

    // Tone t from 0 (dark) to 1 (open): bypassed at 0.98 and above, else a low-pass at
    // 2200 × 5^max(t, 0) Hz.
    void setTone(float t);
    bool isToneBypassed() const { return m_toneBypassed.load(std::memory_order_relaxed); }
    float toneCutoff() const { return m_toneCutoff.load(std::memory_order_relaxed); }

    // The reverb's wet/dry mix in percent (the delegate sets 14 or 0).
    void setReverbMix(float percent);

    // Written by the delegate, which then calls updateOutputVolume().
    void setMasterVolume(float volume) { m_masterVolume.store(volume, std::memory_order_relaxed); }
    void setDuckActive(bool active) { m_duckActive.store(active, std::memory_order_relaxed); }
    void setDuckVolume(float volume) { m_duckVolume.store(volume, std::memory_order_relaxed); }
    float masterVolume() const { return m_masterVolume.load(std::memory_order_relaxed); }
    bool duckActive() const { return m_duckActive.load(std::memory_order_relaxed); }
    float duckVolume() const { return m_duckVolume.load(std::memory_order_relaxed); }

    // Output volume = master × duck while the duck is on, else master (0 … 1).
    void updateOutputVolume();
    float outputVolume() const { return m_outputVolume.load(std::memory_order_relaxed); }

    // Moves the output to the device with this uid (nothing: the system default), later, on the
    // audio queue.
    void setOutputDevice(std::optional<std::string> uid);

    // The audio queue, "app.morvane.sonvyl.audio".
    SerialQueue& queue() { return m_queue; }
    // Files decoded so far (kit and mouse kits), for diagnostics.
    uint64_t decodeCount() const { return m_kitCache.decodeCount() + m_mouseCache.decodeCount(); }

private:
    using FileMap = std::unordered_map<std::string, PcmBufferPtr>;
    struct Command
    {
        PcmBufferPtr buffer;
        float rate = 1.0f;
        float gainLeft = 0.0f;
        float gainRight = 0.0f;
        uint32_t voice = 0;
    };
    // Relays the output's configuration changes while the player lives.
    struct Link
    {
        std::mutex mutex;
        AudioPlayer* player = nullptr;
    };
    static constexpr uint32_t kBlockFrames = 256;

    static bool renderThunk(void* context, float* out, uint32_t frames);
    // True while a voice still plays.
    bool render(float* out, uint32_t frames);
    void renderBlock(float* out, uint32_t frames);

    // Any thread: hands `buffer` to the next voice in rotation.
    void playOnVoice(PcmBufferPtr buffer, float rate, float pan, float volume);
    // Any thread: releases what the render thread gave back (skipped while another thread does).
    void dropRetired();
    void armMeter();
    // The loading caller, under the load mutex.
    template <typename T> void publish(Snapshot<T>& snapshot, T next);
    void startEngine();
    void handleConfigurationChange();
    // Decodes (or finds in `cache`) each set's distinct files; one map per set.
    std::vector<FileMap> loadFiles(DecodeCache& cache, const std::vector<SampleSet>& sets);

    void meterLoop();

    std::unique_ptr<AudioOutput> m_output;

    // Render thread state.
    std::array<Voice, kVoiceCount> m_voices;
    ToneFilter m_tone;
    RoomReverb m_reverb;
    OutputMeter m_meter;
    float m_gain = 0.0f;
    // Render thread only: frames rendered since the last voice played. Three seconds outlast
    // the room's tail many times over.
    static constexpr uint64_t kQuietTailFrames = 3 * 48000;
    uint64_t m_quietFrames = 0;
    alignas(16) float m_mix[2 * kBlockFrames] = {};

    SpscQueue<Command, 256> m_commands;
    SpscQueue<PcmBufferPtr, 1024> m_retired;

    // Shared settings, read by the render thread once per callback.
    std::atomic<float> m_masterVolume;
    std::atomic<bool> m_duckActive{false};
    std::atomic<float> m_duckVolume{0.0f};
    std::atomic<float> m_outputVolume{0.0f};
    std::atomic<bool> m_toneBypassed{true};
    std::atomic<float> m_toneCutoff{11000.0f};
    std::atomic<float> m_reverbMix{0.0f};

    // Producers: the rotation and the command queue's producer side, in push order.
    std::mutex m_playMutex;
    int m_nextVoice = 0;
    // The retired queue's consumer side.
    std::mutex m_retireMutex;

    // Replaced whole by the loads; read by the plays on any thread.
    Snapshot<std::unordered_map<std::string, FileMap>> m_buffers;
    Snapshot<FileMap> m_mouseBuffers;

    // Decoding happens on the loading caller's thread, one load at a time, so plays queued on
    // the audio queue never wait for a decode.
    std::mutex m_loadMutex;
    DecodeCache m_kitCache;
    DecodeCache m_mouseCache;

    std::mutex m_meterMutex;
    std::condition_variable m_meterWake;
    double m_meterArmedUntil = 0.0;
    bool m_meterStopping = false;
    std::thread m_meterThread;

    std::shared_ptr<Link> m_link;
    SerialQueue m_queue;
};
