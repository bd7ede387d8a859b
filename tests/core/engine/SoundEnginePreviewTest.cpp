#include "SoundEngineFixture.h"

#include "core/model/MouseSoundOption.h"

namespace {

constexpr KeyCode kA = 0;
constexpr KeyCode kForwardDelete = 117; // column 13

class SoundEnginePreviewTest : public SoundEngineFixture
{
protected:
    void SetUp() override
    {
        SoundEngineFixture::SetUp();
        addKit("main", R"("a":{"down":["a.wav"],"up":[]},"j":{"down":["j.wav"],"up":[]},)"
                       R"("alpha":{"down":["alpha.wav"],"up":[]},"default":{"down":["default.wav"],"up":[]})");
        addKit("plain", R"("default":{"down":["plain.wav"],"up":[]})");
        addKit("clicker", R"("left":{"down":["l.wav"],"up":["l-up.wav"]})", R"("category":"mouse")");
        addKit("fullmouse", R"("left":{"down":["l2.wav"],"up":[]},"right":{"down":["r.wav"],"up":[]})",
               R"("category":"mouse")");
    }
};

TEST_F(SoundEnginePreviewTest, DemoPlaysFourNotesOnTheDemoQueueEvenWithSoundOff)
{
    start("main");
    settings->preferences().setIsEnabled(false);
    settings->kitTunings().setTuning({1.3f, 0.6f, 0.5f, 1.0f}, "main");
    settings->preferences().setPitchVariation(true);
    settings->preferences().setIgnoreRapidKeys(true);

    engine->playPackDemo();
    EXPECT_TRUE(plays().empty());
    demoQueue.runPending();
    EXPECT_EQ(playedFiles(), std::vector<std::string>{"alpha.wav"});
    demoQueue.advance(0.12);
    EXPECT_EQ(plays().size(), 2u);
    demoQueue.advance(0.24);
    // F and K fall back to the role, the space bar to "default".
    EXPECT_EQ(playedFiles(), (std::vector<std::string>{"alpha.wav", "j.wav", "alpha.wav", "default.wav"}));
    for (const auto& p : plays()) {
        EXPECT_EQ(p.kitId, "main");
        EXPECT_EQ(p.rate, 1.0f);
        EXPECT_EQ(p.pan, 0.0f);
        EXPECT_EQ(p.volume, 0.6f);
    }
    mainQueue.runPending();
    EXPECT_EQ(settings->typingStats().keystrokeCount(), 0);

    // A kit without the role either plays "default".
    engine->setPack(packStore->packWithId("plain"));
    player.clear();
    engine->playPackDemo();
    demoQueue.runPending();
    EXPECT_EQ(playedFiles(), std::vector<std::string>{"plain.wav"});

    // Notes still waiting when the engine goes play nothing.
    engine.reset();
    demoQueue.advance(1.0);
    EXPECT_EQ(plays().size(), 1u);
}

TEST_F(SoundEnginePreviewTest, KeyPreviewUsesTheTuningWithoutJitterSpatialWideningOrTheKeyRoadClamp)
{
    start("main");
    settings->preferences().setIsEnabled(false);
    settings->preferences().setPitchVariation(true);
    settings->preferences().setSpatialAudio(true);
    settings->preferences().setIgnoreRapidKeys(true);
    settings->preferences().setTonePitch(1.5f);

    struct Case
    {
        const char* name;
        PackTuning tuning;
        bool stereo;
        float rate, pan;
    };
    const Case cases[] = {
        {"far right, width 1", {1, 0.7f, 0.5f, 1}, true, 1.5f, 0.35f},
        {"beyond the key road's 0.9", {1, 0.7f, 0.5f, 2.8f}, true, 1.5f, 0.98f},
        {"stereo off", {1, 0.7f, 0.5f, 2.8f}, false, 1.5f, 0.0f},
        {"rate clamp", {1.5f, 0.7f, 0.5f, 1}, true, 2.0f, 0.35f},
    };
    for (const Case& c : cases) {
        settings->kitTunings().setTuning(c.tuning, "main");
        settings->preferences().setStereoPanning(c.stereo);
        player.clear();
        const int draws = random.draws();
        engine->previewKey(kForwardDelete);
        engine->previewKey(kForwardDelete);
        const auto p = plays();
        // Two previews at once both play: the rapid-key filter is the key road's alone.
        ASSERT_EQ(p.size(), 2u) << c.name;
        EXPECT_EQ(p[0].fileName, "default.wav") << c.name;
        EXPECT_FLOAT_EQ(p[0].rate, c.rate) << c.name;
        EXPECT_FLOAT_EQ(p[0].pan, c.pan) << c.name;
        EXPECT_FLOAT_EQ(p[0].volume, 0.7f) << c.name;
        EXPECT_EQ(random.draws() - draws, 2) << c.name; // one file draw each, no jitter
    }
    mainQueue.runPending();
    EXPECT_EQ(settings->typingStats().keystrokeCount(), 0);
}

TEST_F(SoundEnginePreviewTest, BellButtonPlaysTheSharedBellAtTheEffectsVolume)
{
    start("main");
    settings->preferences().setIsEnabled(false);
    settings->preferences().setEffectsVolume(0.4f);
    engine->playDing();
    engine->playDing();
    mainQueue.runPending();
    const auto p = plays();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].kind, Play::Buffer);
    EXPECT_EQ(p[0].buffer, engine->dingBuffer());
    EXPECT_EQ(p[1].buffer, p[0].buffer);
    EXPECT_EQ(p[0].buffer->frames(), 26400u);
    EXPECT_EQ(p[0].rate, 1.0f);
    EXPECT_EQ(p[0].pan, 0.0f);
    EXPECT_EQ(p[0].volume, 0.4f);
    EXPECT_EQ(settings->typingStats().dingCount(), 0);
}

TEST_F(SoundEnginePreviewTest, MouseClicksBySoundOption)
{
    start("main");
    settings->preferences().setMouseClickSounds(true);
    settings->preferences().setEffectsVolume(0.8f);
    settings->kitTunings().setTuning({1.0f, 0.5f, 0.0f, 1.0f}, "main");

    struct Case
    {
        const char* option;
        MouseButton button;
        bool down;
        Play::Kind kind;
        const char* file; // "" for a synthesised buffer, nullptr for silence
        float volume;
    };
    const Case cases[] = {
        {"synth-crisp", MouseButton::right, true, Play::Buffer, "", 0.95f * 0.8f},
        {"synth-crisp", MouseButton::right, false, Play::Buffer, "", 0.6f * 0.8f},
        {"clicker", MouseButton::right, true, Play::Mouse, "l.wav", 0.95f * 0.8f},
        {"clicker", MouseButton::left, false, Play::Mouse, "l-up.wav", 0.6f * 0.8f},
        {"clicker", MouseButton::right, false, Play::Mouse, "l-up.wav", 0.6f * 0.8f},
        {"fullmouse", MouseButton::right, true, Play::Mouse, "r.wav", 0.95f * 0.8f},
        {"fullmouse", MouseButton::other, true, Play::Mouse, "l2.wav", 0.95f * 0.8f},
        {"fullmouse", MouseButton::left, false, Play::Mouse, nullptr, 0},
        {"no-such-kit", MouseButton::left, true, Play::Mouse, nullptr, 0},
        {"main", MouseButton::left, true, Play::Mouse, nullptr, 0}, // a keyboard kit is no mouse kit
        {"match-keyboard", MouseButton::left, true, Play::Sample, "a.wav", 0.5f * 0.8f},
        {"match-keyboard", MouseButton::right, false, Play::Sample, nullptr, 0},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.option) + (c.down ? " press" : " release");
        settings->preferences().setMouseSoundId(c.option);
        engine->loadMouseKit(c.option); // as applying the settings does
        settings->typingStats().setInteger(TypingStats::Counter::clickCount, 0);
        player.clear();
        engine->handleMouse(c.button, c.down);
        mainQueue.runPending();
        // Every press counts, also one that found nothing to play.
        EXPECT_EQ(settings->typingStats().clickCount(), c.down ? 1 : 0) << name;
        const auto p = plays();
        if (!c.file) {
            EXPECT_TRUE(p.empty()) << name;
            continue;
        }
        ASSERT_EQ(p.size(), 1u) << name;
        EXPECT_EQ(p[0].kind, c.kind) << name;
        EXPECT_EQ(p[0].fileName, c.file) << name;
        EXPECT_EQ(p[0].rate, 1.0f) << name;
        EXPECT_EQ(p[0].pan, 0.0f) << name;
        EXPECT_FLOAT_EQ(p[0].volume, c.volume) << name;
        if (c.kind == Play::Buffer) {
            EXPECT_EQ(p[0].buffer, engine->synthMouseBuffer(MouseProfile::crisp, c.down)) << name;
        }
        if (c.kind == Play::Sample) {
            EXPECT_EQ(p[0].kitId, "main") << name;
        }
    }

    // Match-keyboard follows the mix's letters kit.
    const SoundMix mix = settings->mixLibrary().createMix("Mix");
    settings->mixLibrary().setVoice(MixVoice{"plain", std::nullopt}, "letters", mix.id);
    settings->preferences().setMouseSoundId("match-keyboard");
    player.clear();
    engine->handleMouse(MouseButton::left, true);
    EXPECT_EQ(playedFiles(), std::vector<std::string>{"plain.wav"});
    mainQueue.runPending();

    // Sound off or mouse sounds off: silent and not counted.
    for (bool soundOn : {false, true}) {
        settings->preferences().setIsEnabled(soundOn);
        settings->preferences().setMouseClickSounds(!soundOn);
        settings->typingStats().setInteger(TypingStats::Counter::clickCount, 0);
        player.clear();
        engine->handleMouse(MouseButton::left, true);
        mainQueue.runPending();
        EXPECT_TRUE(plays().empty());
        EXPECT_EQ(settings->typingStats().clickCount(), 0);
    }
}

TEST_F(SoundEnginePreviewTest, SynthesisedClicksAreFixedPressRenderingsAndCached)
{
    start();
    struct Case
    {
        MouseProfile profile;
        bool down;
        uint32_t frames; // four decay constants at 48 kHz, never halved as a release rendering would be
    };
    const Case cases[] = {
        {MouseProfile::soft, true, 2688},  {MouseProfile::soft, false, 1920}, {MouseProfile::crisp, true, 1728},
        {MouseProfile::deep, false, 3072}, {MouseProfile::tick, true, 1152},  {MouseProfile::tick, false, 960},
    };
    for (const Case& c : cases) {
        const PcmBufferPtr buffer = engine->synthMouseBuffer(c.profile, c.down);
        ASSERT_TRUE(buffer);
        EXPECT_NEAR(double(buffer->frames()), double(c.frames), 1.0) << rawValue(c.profile) << c.down;
        EXPECT_EQ(engine->synthMouseBuffer(c.profile, c.down), buffer);
    }
    // The same numbers every run: a second engine renders bit-identical samples.
    auto other = SoundEngine::create(*packStore, player, *settings, mainQueue, demoQueue, clock, random);
    EXPECT_EQ(other->synthMouseBuffer(MouseProfile::deep, true)->samples,
              engine->synthMouseBuffer(MouseProfile::deep, true)->samples);
    EXPECT_NE(engine->synthMouseBuffer(MouseProfile::soft, true)->samples,
              engine->synthMouseBuffer(MouseProfile::soft, false)->samples);
}

TEST_F(SoundEnginePreviewTest, MouseKitLoadsOnFirstUseAndOnEveryExplicitLoad)
{
    start("main");
    settings->preferences().setMouseClickSounds(true);
    settings->preferences().setMouseSoundId("clicker");
    EXPECT_FALSE(engine->loadedMouseKitID());

    auto mousePlays = [&] {
        int n = 0;
        for (const auto& play : player.plays())
            n += play.kind == RecordingSamplePlayer::Play::Mouse;
        return n;
    };
    // The first clicks ask for the kit but never decode on the calling (key-events) thread.
    engine->handleMouse(MouseButton::left, true);
    engine->handleMouse(MouseButton::left, false);
    EXPECT_TRUE(player.mouseLoads().empty());
    EXPECT_EQ(mousePlays(), 0);
    demoQueue.runPending();
    auto loads = player.mouseLoads();
    ASSERT_EQ(loads.size(), 1u) << "two clicks, one load";
    EXPECT_EQ(loads[0].directory, appRoot().toStdString() + "/clicker/sounds");
    EXPECT_EQ(loads[0].files, (std::vector<std::string>{"l.wav", "l-up.wav"}));
    EXPECT_EQ(engine->loadedMouseKitID(), "clicker");
    engine->handleMouse(MouseButton::left, true);
    EXPECT_EQ(mousePlays(), 1);

    settings->preferences().setMouseSoundId("fullmouse");
    engine->handleMouse(MouseButton::right, true);
    demoQueue.runPending();
    EXPECT_EQ(player.mouseLoads().size(), 2u);
    EXPECT_EQ(engine->loadedMouseKitID(), "fullmouse");

    // The settings path reloads even the kit already loaded.
    engine->loadMouseKit("fullmouse");
    EXPECT_EQ(player.mouseLoads().size(), 3u);

    // Unknown ids and keyboard kits load nothing and keep the loaded kit.
    engine->loadMouseKit("no-such-kit");
    engine->loadMouseKit("main");
    EXPECT_EQ(player.mouseLoads().size(), 3u);
    EXPECT_EQ(engine->loadedMouseKitID(), "fullmouse");

    // A synthesised click leaves the mouse kit loaded.
    settings->preferences().setMouseSoundId("synth-soft");
    engine->handleMouse(MouseButton::left, true);
    EXPECT_EQ(engine->loadedMouseKitID(), "fullmouse");
    EXPECT_EQ(player.mouseLoads().size(), 3u);
}

} // namespace
