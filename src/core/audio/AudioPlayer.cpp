#include "core/audio/AudioPlayer.h"

#include "platform/KitFilePath.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <pthread.h>
#include <set>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace {
// The render thread's clock: CLOCK_MONOTONIC is answered by the vDSO, without a system call.
double monotonicNow()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

std::string lastComponent(const std::string& name)
{
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Denormal numbers in decaying filter and room tails cost a hundred cycles each: the render
// thread treats them as zero while it renders, and gives the caller's mode back afterwards.
class FlushDenormals
{
public:
#if defined(__SSE__)
    FlushDenormals() : m_saved(_mm_getcsr())
    {
        _mm_setcsr(m_saved | 0x8040);
    } // FTZ | DAZ
    ~FlushDenormals()
    {
        _mm_setcsr(m_saved);
    }

private:
    unsigned m_saved;
#endif
};

// How long the meter keeps looking after the last play: longer than any key sound with its room.
constexpr double kMeterLinger = 3.0;
} // namespace

AudioPlayer::AudioPlayer(std::unique_ptr<AudioOutput> output, float volume)
    : m_output(std::move(output)), m_masterVolume(volume), m_link(std::make_shared<Link>()),
      m_queue("app.morvane.sonvyl.audio", "sonvyl-audio")
{
    // The tone band starts low-pass at 11 kHz, bypassed; the room starts dry.
    m_tone.setCutoff(11000.0f);
    m_tone.setBypassed(true);
    updateOutputVolume();
    m_gain = m_outputVolume.load(std::memory_order_relaxed);

    m_meterThread = std::thread([this] { meterLoop(); });

    m_link->player = this;
    m_output->setConfigurationChangeHandler([link = m_link] {
        std::lock_guard lock(link->mutex);
        if (link->player)
            link->player->m_queue.async([player = link->player] { player->handleConfigurationChange(); });
    });
    startEngine();
}

AudioPlayer::~AudioPlayer()
{
    {
        std::lock_guard lock(m_link->mutex);
        m_link->player = nullptr;
    }
    m_output->setConfigurationChangeHandler({});
    m_queue.stop();
    m_output->stop();
    {
        std::lock_guard lock(m_meterMutex);
        m_meterStopping = true;
    }
    m_meterWake.notify_one();
    m_meterThread.join();
    // The render thread is gone: whatever it held is released here with the voices.
}

// ---- Render thread ----

bool AudioPlayer::renderThunk(void* context, float* out, uint32_t frames)
{
    return static_cast<AudioPlayer*>(context)->render(out, frames);
}

bool AudioPlayer::render(float* out, uint32_t frames)
{
    FlushDenormals flushDenormals;
    // The idle output renders nothing, so the gain has not followed a change made meanwhile: a
    // sound that starts after silence starts at the current volume. The ramp is for a change
    // while a voice sounds.
    if (std::none_of(std::begin(m_voices), std::end(m_voices), [](const Voice& v) { return v.isPlaying(); }))
        m_gain = m_outputVolume.load(std::memory_order_relaxed);
    // Each play retires at most one buffer: take a command only when its retiree has room, so
    // that a reference is never dropped (and a buffer never freed) on this thread.
    Command command;
    while (m_retired.freeSlots() > 0 && m_commands.pop(command)) {
        m_voices[command.voice].start(command.buffer, command.rate, command.gainLeft, command.gainRight);
        if (command.buffer)
            m_retired.push(std::move(command.buffer));
    }

    const bool bypass = m_toneBypassed.load(std::memory_order_relaxed);
    const float cutoff = m_toneCutoff.load(std::memory_order_relaxed);
    if (cutoff != m_tone.cutoff())
        m_tone.setCutoff(cutoff);
    m_tone.setBypassed(bypass);

    bool playing = false;
    for (const auto& voice : m_voices)
        playing = playing || voice.isPlaying();
    if (playing) {
        m_quietFrames = 0;
    } else if (m_quietFrames >= kQuietTailFrames) {
        // Long after the last voice ended the filter and the room hold nothing audible: the
        // stream that keeps the server awake costs a memset while nobody types.
        std::fill(out, out + 2 * frames, 0.0f);
        m_gain = m_outputVolume.load(std::memory_order_relaxed);
        return false;
    } else {
        m_quietFrames += frames;
    }

    const double now = monotonicNow();
    for (uint32_t done = 0; done < frames;) {
        const uint32_t n = std::min(kBlockFrames, frames - done);
        renderBlock(out + 2 * done, n);
        m_meter.process(out + 2 * done, n, now);
        done += n;
    }
    return std::any_of(std::begin(m_voices), std::end(m_voices), [](const Voice& v) { return v.isPlaying(); });
}

void AudioPlayer::renderBlock(float* out, uint32_t frames)
{
    std::fill(m_mix, m_mix + 2 * frames, 0.0f);
    for (auto& voice : m_voices)
        voice.render(m_mix, frames);
    m_tone.process(m_mix, frames);
    m_reverb.process(m_mix, frames, m_reverbMix.load(std::memory_order_relaxed));

    // A short ramp to the new output volume, so that a volume or duck change does not click.
    const float target = m_outputVolume.load(std::memory_order_relaxed);
    const float step = (target - m_gain) / float(frames);
    float gain = m_gain;
    for (uint32_t n = 0; n < frames; ++n) {
        gain += step;
        const float l = m_mix[2 * n] * gain;
        const float r = m_mix[2 * n + 1] * gain;
        out[2 * n] = std::isfinite(l) ? l : 0.0f;
        out[2 * n + 1] = std::isfinite(r) ? r : 0.0f;
    }
    m_gain = target;
}

// ---- Producers (any thread) ----

void AudioPlayer::playOnVoice(PcmBufferPtr buffer, float rate, float pan, float volume)
{
    // A NaN reaching the filters would silence everything until restart: non-finite values
    // become neutral here.
    if (!std::isfinite(rate))
        rate = 1.0f;
    pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    volume = !(volume > 0.0f) ? 0.0f : (volume > kMaxVolume ? kMaxVolume : volume);

    // Constant-power pan of a mono voice: θ = (pan + 1)·π/4, left = cos θ, right = sin θ, so
    // the centre sends 1/√2 to each side and the loudness stays the same across the field.
    const float theta = (pan + 1.0f) * float(M_PI) / 4.0f;
    Command command{std::move(buffer), rate, std::cos(theta) * volume, std::sin(theta) * volume, 0};
    {
        // The voice is taken and the command pushed under one lock, so the rotation follows
        // the order in which the render thread sees the plays.
        std::lock_guard lock(m_playMutex);
        command.voice = uint32_t(m_nextVoice);
        m_nextVoice = (m_nextVoice + 1) % kVoiceCount;
        // A full queue means the render thread has stalled; the play is lost, as a key pressed
        // while the output is down would be.
        m_commands.push(std::move(command));
    }
    // The output keeps a long buffer of silence while idle; this lets it bring the sound forward.
    m_output->wake();
    // After the hand-off, so that releasing an old buffer never delays the play itself. A lost
    // play is dropped here too: `command` still holds it then.
    command.buffer.reset();
    dropRetired();
    armMeter();
}

void AudioPlayer::dropRetired()
{
    std::unique_lock lock(m_retireMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    PcmBufferPtr retired;
    while (m_retired.pop(retired))
        retired.reset();
}

void AudioPlayer::armMeter()
{
    // The meter only feeds its log line: with that line off, plays skip it altogether.
    if (!lcAudio().isInfoEnabled())
        return;
    bool wasIdle = false;
    {
        std::lock_guard lock(m_meterMutex);
        const double now = monotonicNow();
        wasIdle = now >= m_meterArmedUntil;
        m_meterArmedUntil = now + kMeterLinger;
    }
    // While armed the meter looks by itself every 100 ms; only an idle one needs waking.
    if (wasIdle)
        m_meterWake.notify_one();
}

// ---- Audio queue ----

void AudioPlayer::startEngine()
{
    if (!m_output->start(&AudioPlayer::renderThunk, this))
        qCCritical(lcAudio, "audio engine failed to start: %s", "the sound server did not accept the stream");
}

void AudioPlayer::handleConfigurationChange()
{
    updateOutputVolume();
    if (!m_output->isRunning())
        startEngine();
}

void AudioPlayer::playSample(const std::string& kitId, const std::string& fileName, float rate, float pan, float volume)
{
    const auto kits = m_buffers.load();
    auto kit = kits->find(kitId);
    if (kit == kits->end())
        return;
    auto file = kit->second.find(fileName);
    if (file == kit->second.end())
        return;
    playOnVoice(file->second, rate, pan, volume);
}

void AudioPlayer::playMouseSample(const std::string& fileName, float rate, float pan, float volume)
{
    const auto files = m_mouseBuffers.load();
    auto file = files->find(fileName);
    if (file != files->end())
        playOnVoice(file->second, rate, pan, volume);
}

void AudioPlayer::playBuffer(PcmBufferPtr buffer, float rate, float pan, float volume)
{
    if (buffer && buffer->channels == 1 && buffer->sampleRate == SampleDecoder::kEngineRate) {
        playOnVoice(std::move(buffer), rate, pan, volume);
        return;
    }
    // A buffer in another format is converted on the audio queue, away from the caller.
    m_queue.async([this, buffer = std::move(buffer), rate, pan, volume] {
        auto converted = SampleDecoder::toEngineFormat(buffer);
        if (converted.buffer)
            playOnVoice(std::move(converted.buffer), rate, pan, volume);
    });
}

void AudioPlayer::playPreview(PcmBufferPtr buffer, float rate)
{
    playBuffer(std::move(buffer), rate, 0.0f, 1.0f);
}

std::vector<AudioPlayer::FileMap> AudioPlayer::loadFiles(DecodeCache& cache, const std::vector<SampleSet>& sets)
{
    // One cache pass over every set, so that the cache keeps exactly the files of this load and a
    // file two sets share is decoded once.
    struct Wanted
    {
        size_t set;
        const std::string* name;
    };
    std::vector<Wanted> wanted;
    std::vector<std::string> paths;
    for (size_t s = 0; s < sets.size(); ++s) {
        std::set<std::string> seen;
        for (const auto& name : sets[s].files) {
            if (!seen.insert(name).second)
                continue;
            std::string error;
            auto path = KitFilePath::resolve(sets[s].directory, name, &error);
            if (!path) {
                qCCritical(lcAudio, "failed to load %s: %s", lastComponent(name).c_str(), error.c_str());
                continue;
            }
            wanted.push_back({s, &name});
            paths.push_back(std::move(*path));
        }
    }
    auto results = cache.load(paths);
    std::vector<FileMap> loaded(sets.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        auto& result = results[i];
        const std::string& name = *wanted[i].name;
        if (result.buffer)
            loaded[wanted[i].set].emplace(name, std::move(result.buffer));
        else if (result.failure == SampleDecoder::Failure::Convert)
            qCCritical(lcAudio, "could not convert %s to engine format", lastComponent(name).c_str());
        else
            qCCritical(lcAudio, "failed to load %s: %s", lastComponent(name).c_str(), result.error.c_str());
    }
    return loaded;
}

template <typename T> void AudioPlayer::publish(Snapshot<T>& snapshot, T next)
{
    std::shared_ptr<const T> previous = snapshot.load();
    auto swap = [this, &snapshot, &next] {
        snapshot.store(std::move(next));
        dropRetired();
    };
    if (m_queue.isCurrent() || !m_queue.sync(swap))
        swap();
    // A play holds the old maps for well under a microsecond; waiting for it to let go keeps the
    // release of a whole kit on this thread rather than on the key path. Correct either way.
    const double giveUp = monotonicNow() + 0.002;
    while (previous.use_count() > 1 && monotonicNow() < giveUp)
        std::this_thread::yield();
}

void AudioPlayer::loadSampleSets(const std::vector<SampleSet>& sets)
{
    std::lock_guard lock(m_loadMutex);
    // A later set with the same id replaces the earlier one.
    auto maps = loadFiles(m_kitCache, sets);
    // Every kit is silent until its own set is loaded; a kit missing from `sets` stays so.
    std::unordered_map<std::string, FileMap> next;
    for (size_t i = 0; i < sets.size(); ++i)
        next[sets[i].id] = std::move(maps[i]);
    publish(m_buffers, std::move(next));
}

void AudioPlayer::loadMouseSamples(const std::string& directory, const std::vector<std::string>& files)
{
    std::lock_guard lock(m_loadMutex);
    publish(m_mouseBuffers, std::move(loadFiles(m_mouseCache, {SampleSet{{}, directory, files}}).front()));
}

void AudioPlayer::setTone(float t)
{
    if (std::isnan(t))
        return;
    if (t >= 0.98f) {
        m_toneBypassed.store(true, std::memory_order_relaxed);
        return;
    }
    m_toneCutoff.store(2200.0f * std::pow(5.0f, std::max(t, 0.0f)), std::memory_order_relaxed);
    m_toneBypassed.store(false, std::memory_order_relaxed);
}

void AudioPlayer::setReverbMix(float percent)
{
    m_reverbMix.store(std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f, std::memory_order_relaxed);
}

void AudioPlayer::updateOutputVolume()
{
    const float master = m_masterVolume.load(std::memory_order_relaxed);
    float v =
        m_duckActive.load(std::memory_order_relaxed) ? master * m_duckVolume.load(std::memory_order_relaxed) : master;
    // The output stage takes 0 … 1 like a mixer volume; a NaN would poison every sample.
    v = !(v > 0.0f) ? 0.0f : (v > 1.0f ? 1.0f : v);
    m_outputVolume.store(v, std::memory_order_relaxed);
}

void AudioPlayer::setOutputDevice(std::optional<std::string> uid)
{
    m_queue.async([this, uid = std::move(uid)] {
        m_output->setDevice(uid);
        if (!m_output->isRunning())
            startEngine();
    });
}

void AudioPlayer::meterLoop()
{
    pthread_setname_np(pthread_self(), "sonvyl-meter");
    std::unique_lock lock(m_meterMutex);
    while (!m_meterStopping) {
        if (monotonicNow() >= m_meterArmedUntil) {
            // Idle: sleep until the next play.
            m_meterWake.wait(lock, [this] { return m_meterStopping || monotonicNow() < m_meterArmedUntil; });
            continue;
        }
        m_meterWake.wait_for(lock, std::chrono::milliseconds(100));
        float peak = 0.0f;
        if (m_meter.takePeak(peak)) {
            // Every play takes this lock to arm the meter: a slow stderr must not hold it.
            lock.unlock();
            qCInfo(lcAudio, "output peak %f", double(peak));
            lock.lock();
        }
    }
}
