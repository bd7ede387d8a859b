#include "core/engine/SoundEngine.h"

#include "core/audio/SamplePlayer.h"
#include "core/audio/SynthEngine.h"
#include "core/audio/SynthParams.h"
#include "core/engine/BoundedRandom.h"
#include "core/engine/KeyVoicing.h"
#include "core/model/MouseSoundOption.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/RandomSource.h"

#include <algorithm>
#include <vector>

namespace {

struct MouseClick
{
    SynthParams press;
    SynthParams release;
};

// Indexed by MouseProfile: soft, crisp, deep, tick. Both are rendered as presses (the release
// row carries its own softer numbers).
constexpr std::array<MouseClick, 4> kMouseClicks = {{
    {{340, 0.85f, 14, 6500, false}, {420, 0.51f, 10, 6500, false}},
    {{520, 1.0f, 9, 9000, false}, {620, 0.6f, 7, 9000, false}},
    {{190, 0.7f, 24, 3800, false}, {235, 0.42f, 16, 3800, false}},
    {{780, 0.6f, 6, 11000, false}, {880, 0.36f, 5, 11000, false}},
}};

SamplePlayer::SampleSet sampleSet(const Soundpack& kit)
{
    return {kit.id(), kit.soundsDirectory(), kit.allSoundFiles()};
}

} // namespace

std::shared_ptr<SoundEngine> SoundEngine::create(SoundpackStore& packStore, SamplePlayer& audioPlayer,
                                                 SettingsStore& settings, MainQueue& mainQueue, MainQueue& demoQueue,
                                                 Clock& clock, RandomSource& random)
{
    std::shared_ptr<SoundEngine> engine(
        new SoundEngine(packStore, audioPlayer, settings, mainQueue, demoQueue, clock, random));
    std::weak_ptr<SoundEngine> weak = engine;
    engine->m_mixObserver = QObject::connect(&settings.mixLibrary(), &MixLibrary::changed, [weak] {
        if (auto self = weak.lock())
            self->mixChanged();
    });
    return engine;
}

SoundEngine::SoundEngine(SoundpackStore& packStore, SamplePlayer& audioPlayer, SettingsStore& settings,
                         MainQueue& mainQueue, MainQueue& demoQueue, Clock& clock, RandomSource& random)
    : m_packStore(packStore), m_audioPlayer(audioPlayer), m_settings(settings), m_mainQueue(mainQueue),
      m_demoQueue(demoQueue), m_clock(clock), m_random(random)
{}

SoundEngine::~SoundEngine()
{
    QObject::disconnect(m_mixObserver);
}

// ---- Key road ----

std::optional<SoundEngine::Resolution> SoundEngine::resolveSound(KeyCode keyCode) const
{
    const KeyGroup group = KeyTables::group(keyCode);
    const KeyTables::Candidates candidates = KeyTables::soundKeyCandidates(keyCode);

    Resolution answer;
    answer.mix = m_settings.mixLibrary().activeMixSnapshot();
    const MixVoice* voice = answer.mix ? answer.mix->voice(rawValue(group)) : nullptr;

    if (voice && voice->packId)
        answer.kit = m_packStore.packWithId(*voice->packId);
    if (!answer.kit) {
        SoundpackPtr current = currentPack();
        if (current && current->covers(group))
            answer.kit = std::move(current);
    }
    if (!answer.kit)
        return std::nullopt;

    if (voice && voice->sound)
        answer.keys[answer.count++] = *voice->sound;
    for (std::string_view key : candidates)
        answer.keys[answer.count++] = key;
    if (!(voice && voice->sound))
        answer.mix.reset();
    return answer;
}

const std::vector<std::string>* SoundEngine::firstFiles(const Soundpack& kit, const std::string_view* begin,
                                                        const std::string_view* end, bool down)
{
    for (auto it = begin; it != end; ++it) {
        if (const SoundpackConfig::KeySound* sound = kit.sound(*it)) {
            const std::vector<std::string>& files = down ? sound->down : sound->up;
            if (!files.empty())
                return &files;
        }
    }
    return nullptr;
}

const std::string& SoundEngine::pickFile(const std::vector<std::string>& files) const
{
    return files[randomIndex(files.size())];
}

std::optional<SoundEngine::PressSound> SoundEngine::pickPressSound(KeyCode keyCode) const
{
    std::optional<Resolution> resolved = resolveSound(keyCode);
    if (!resolved)
        return std::nullopt;
    const std::vector<std::string>* files = firstFiles(*resolved->kit, resolved->begin(), resolved->end(), true);
    if (!files)
        return std::nullopt;
    return PressSound{std::move(resolved->kit), &pickFile(*files)};
}

void SoundEngine::handleKey(KeyCode keyCode, bool down)
{
    if (!m_settings.preferences().isEnabled())
        return;
    const std::optional<Resolution> resolved = resolveSound(keyCode);
    if (!resolved)
        return;

    if (m_settings.preferences().ignoreRapidKeys()) {
        // A filtered event moves the time too, so an unbroken fast run stays silent after its first event.
        const double now = m_clock.now();
        const bool tooSoon = now - m_lastEventTime < kRapidKeyInterval;
        m_lastEventTime = now;
        if (tooSoon)
            return;
    }

    const std::string_view role = KeyTables::role(keyCode);
    if (role == "modifier" && !m_settings.preferences().modifierSoundsEnabled())
        return;

    const Soundpack& kit = *resolved->kit;
    if (!down) {
        if (!kit.config.metadata.supportsKeyUp || !m_settings.preferences().keyUpSoundsEnabled())
            return;
    } else {
        enqueueStat(Stat::keystrokeCount);
        if (m_settings.preferences().dingOnReturn() && role == "enter") {
            if (PcmBufferPtr bell = dingBuffer()) {
                m_audioPlayer.playBuffer(std::move(bell), 1.0f, 0.0f,
                                         KeyVoicing::volume(m_settings.preferences().effectsVolume()));
                enqueueStat(Stat::dingCount);
            }
        }
    }

    const std::vector<std::string>* files = firstFiles(kit, resolved->begin(), resolved->end(), down);
    if (!files)
        return;
    const std::string& file = pickFile(*files);

    const PackTuning tuning = m_settings.kitTunings().tuning(kit.id());
    const float jitter = KeyVoicing::drawJitter(m_settings.preferences().pitchVariation(), tuning.variation, m_random);
    const float rate = KeyVoicing::keyRate(jitter, tuning.pitch, m_settings.preferences().tonePitch());
    const float pan =
        KeyVoicing::keyPan(KeyTables::pan(keyCode), tuning.panWidth, m_settings.preferences().stereoPanning(),
                           m_settings.preferences().spatialAudio());
    m_audioPlayer.playSample(kit.id(), file, rate, pan, KeyVoicing::volume(tuning.gain));
}

void SoundEngine::enqueueStat(Stat counter)
{
    std::weak_ptr<SoundEngine> weak = weak_from_this();
    m_mainQueue.async([weak, counter] {
        if (auto self = weak.lock())
            self->bumpStat(counter);
    });
}

void SoundEngine::bumpStat(Stat counter)
{
    m_settings.typingStats().count(counter);
}

uint64_t SoundEngine::randomIndex(uint64_t n) const
{
    return ::randomIndex(n, m_random);
}

uint32_t SoundEngine::randomBelow(uint32_t n) const
{
    return ::randomBelow(n, m_random);
}

// ---- Kit switch and samples ----

SoundpackPtr SoundEngine::currentPack() const
{
    std::lock_guard lock(m_stateLock);
    return m_currentPack;
}

void SoundEngine::setPack(SoundpackPtr pack)
{
    if (!pack)
        return;
    bool changed = false;
    {
        std::lock_guard lock(m_stateLock);
        changed = m_currentPack != pack;
        m_currentPack = std::move(pack);
    }
    reloadSamples();
    if (changed)
        emit currentPackChanged();
}

void SoundEngine::reloadSamples()
{
    const SoundpackPtr current = currentPack();
    if (!current)
        return;

    std::vector<SamplePlayer::SampleSet> sets{sampleSet(*current)};
    std::vector<std::string_view> seen{current->id()};
    const std::shared_ptr<const SoundMix> mix = m_settings.mixLibrary().activeMixSnapshot();
    const SoundpackStore::PacksPtr packs = m_packStore.packs();
    if (mix) {
        for (KeyGroup group : kAllKeyGroups) {
            const MixVoice* voice = mix->voice(rawValue(group));
            if (!voice || !voice->packId)
                continue;
            const std::string& id = *voice->packId;
            if (std::find(seen.begin(), seen.end(), id) != seen.end())
                continue;
            if (SoundpackPtr kit = packs->packWithId(id)) {
                seen.push_back(id);
                sets.push_back(sampleSet(*kit));
            }
        }
    }
    m_audioPlayer.loadSampleSets(sets);
}

void SoundEngine::mixChanged()
{
    reloadSamples();
}

// ---- Previews and bell ----

void SoundEngine::playPackDemo()
{
    std::weak_ptr<SoundEngine> weak = weak_from_this();
    for (std::size_t i = 0; i < kDemoKeys.size(); ++i) {
        const KeyCode code = kDemoKeys[i];
        m_demoQueue.asyncAfter(kDemoStep * double(i), [weak, code] {
            if (auto self = weak.lock())
                self->playDemoNote(code);
        });
    }
}

void SoundEngine::playDemoNote(KeyCode keyCode)
{
    const std::optional<PressSound> sound = pickPressSound(keyCode);
    if (!sound)
        return;
    const std::string& id = sound->kit->id();
    m_audioPlayer.playSample(id, *sound->file, 1.0f, 0.0f, KeyVoicing::volume(m_settings.kitTunings().tuning(id).gain));
}

void SoundEngine::previewKey(KeyCode keyCode)
{
    const std::optional<PressSound> sound = pickPressSound(keyCode);
    if (!sound)
        return;
    const PackTuning tuning = m_settings.kitTunings().tuning(sound->kit->id());
    const float rate = KeyVoicing::keyRate(1.0f, tuning.pitch, m_settings.preferences().tonePitch());
    const float pan =
        KeyVoicing::previewPan(KeyTables::pan(keyCode), tuning.panWidth, m_settings.preferences().stereoPanning());
    m_audioPlayer.playSample(sound->kit->id(), *sound->file, rate, pan, KeyVoicing::volume(tuning.gain));
}

PcmBufferPtr SoundEngine::dingBuffer()
{
    std::lock_guard lock(m_stateLock);
    if (!m_dingMade) {
        m_dingBuffer = SynthEngine::makeBuffer(SynthEngine::ding());
        m_dingMade = true;
    }
    return m_dingBuffer;
}

void SoundEngine::playDing()
{
    if (PcmBufferPtr bell = dingBuffer())
        m_audioPlayer.playBuffer(std::move(bell), 1.0f, 0.0f,
                                 KeyVoicing::volume(m_settings.preferences().effectsVolume()));
}

// ---- Mouse sounds ----

void SoundEngine::handleMouse(MouseButton button, bool down)
{
    if (!m_settings.preferences().isEnabled() || !m_settings.preferences().mouseClickSounds())
        return;
    const MouseSoundOption option = MouseSoundOption::parse(m_settings.preferences().mouseSoundId().toStdString());
    playMouse(button, down, option);
    // Counted even when the click found nothing to play.
    if (down)
        enqueueStat(Stat::clickCount);
}

void SoundEngine::playMouse(MouseButton button, bool down, const MouseSoundOption& option)
{
    const float effects = m_settings.preferences().effectsVolume();
    const float level = (down ? kMousePressLevel : kMouseReleaseLevel) * effects;

    switch (option.kind()) {
    case MouseSoundOption::Kind::synth: {
        if (PcmBufferPtr buffer = synthMouseBuffer(option.profile(), down))
            m_audioPlayer.playBuffer(std::move(buffer), 1.0f, 0.0f, KeyVoicing::volume(level));
        return;
    }
    case MouseSoundOption::Kind::kit: {
        const std::string& id = option.kitId();
        const SoundpackPtr kit = m_packStore.mousePackWithId(id);
        if (!kit)
            return;
        if (loadedMouseKitID() != id) {
            // Decoding a kit here would hold up every key behind it: it loads in the background
            // and the clicks after it sound.
            requestMouseKitLoad(id);
            return;
        }
        const std::array<std::string_view, 2> keys = button == MouseButton::right
                                                         ? std::array<std::string_view, 2>{"right", "left"}
                                                         : std::array<std::string_view, 2>{"left", "right"};
        const std::vector<std::string>* files = firstFiles(*kit, keys.data(), keys.data() + keys.size(), down);
        if (!files)
            return;
        m_audioPlayer.playMouseSample(pickFile(*files), 1.0f, 0.0f, KeyVoicing::volume(level));
        return;
    }
    case MouseSoundOption::Kind::matchKeyboard: {
        if (!down)
            return;
        // The A key: the mix's letters kit, else the current kit.
        const std::optional<PressSound> sound = pickPressSound(0);
        if (!sound)
            return;
        const std::string& id = sound->kit->id();
        m_audioPlayer.playSample(id, *sound->file, 1.0f, 0.0f,
                                 KeyVoicing::volume(m_settings.kitTunings().tuning(id).gain * effects));
        return;
    }
    }
}

PcmBufferPtr SoundEngine::synthMouseBuffer(MouseProfile profile, bool down)
{
    const auto index = static_cast<std::size_t>(profile);
    if (index >= kMouseClicks.size())
        return nullptr;
    std::lock_guard lock(m_stateLock);
    PcmBufferPtr& cached = m_synthMouseBuffers[index][down ? 1 : 0];
    if (!cached) {
        const MouseClick& click = kMouseClicks[index];
        cached = SynthEngine::makeBuffer(
            SynthEngine::render(down ? click.press : click.release, down ? kMousePressSeed : kMouseReleaseSeed, false));
    }
    return cached;
}

void SoundEngine::loadMouseKit(const std::string& id)
{
    const SoundpackPtr kit = m_packStore.mousePackWithId(id);
    if (!kit)
        return;
    std::lock_guard load(m_mouseLoadLock);
    m_audioPlayer.loadMouseSamples(kit->soundsDirectory(), kit->allSoundFiles());
    std::lock_guard lock(m_stateLock);
    m_loadedMouseKitID = id;
}

void SoundEngine::requestMouseKitLoad(const std::string& id)
{
    {
        std::lock_guard lock(m_stateLock);
        if (m_pendingMouseKitID == id)
            return;
        m_pendingMouseKitID = id;
    }
    std::weak_ptr<SoundEngine> weak = weak_from_this();
    m_demoQueue.async([weak, id] {
        auto self = weak.lock();
        if (!self)
            return;
        self->loadMouseKit(id);
        std::lock_guard lock(self->m_stateLock);
        if (self->m_pendingMouseKitID == id)
            self->m_pendingMouseKitID.reset();
    });
}

std::optional<std::string> SoundEngine::loadedMouseKitID() const
{
    std::lock_guard lock(m_stateLock);
    return m_loadedMouseKitID;
}
