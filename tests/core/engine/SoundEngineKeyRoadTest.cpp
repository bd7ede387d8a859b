#include "SoundEngineFixture.h"

#include <limits>

namespace {

constexpr KeyCode kA = 0;
constexpr KeyCode kS = 1;
constexpr KeyCode kEsc = 53; // letters group, column 0
constexpr KeyCode kSpace = 49;
constexpr KeyCode kReturn = 36;
constexpr KeyCode kBackspace = 51; // column 13
constexpr KeyCode kShift = 56;
constexpr KeyCode kLeftArrow = 123;

class SoundEngineKeyRoadTest : public SoundEngineFixture
{
protected:
    // "main": letters, return, modifiers, no space; releases on request.
    void addMainKit(const std::string& metadata = "")
    {
        addKit("main",
               R"("a":{"down":["a.wav"],"up":["a-up.wav"]},"alpha":{"down":["alpha.wav"],"up":[]},)"
               R"("enter":{"down":["enter.wav"],"up":[]},"modifier":{"down":["mod.wav"],"up":["mod-up.wav"]},)"
               R"("default":{"down":["default.wav"],"up":["default-up.wav"]})",
               metadata);
    }
};

TEST_F(SoundEngineKeyRoadTest, SoundOffPlaysAndCountsNothing)
{
    addMainKit();
    start("main");
    settings->preferences().setIsEnabled(false);
    settings->preferences().setDingOnReturn(true);
    for (KeyCode code : {kA, kReturn, kShift}) {
        engine->handleKey(code, true);
        engine->handleKey(code, false);
    }
    mainQueue.runPending();
    EXPECT_TRUE(plays().empty());
    EXPECT_EQ(settings->typingStats().keystrokeCount(), 0);
}

TEST_F(SoundEngineKeyRoadTest, RapidKeyFilterCountsFilteredEventsAndSkipsUnresolvedOnes)
{
    addMainKit(R"("supportsKeyUp":true,"keys":["letters","enter","modifier"])");
    start("main");
    settings->preferences().setIgnoreRapidKeys(true);

    struct Step
    {
        double afterMs;
        KeyCode code;
        bool down;
        bool plays;
    };
    // A filtered event moves the time; an arrow (no kit covers it) does not touch it.
    const Step steps[] = {
        {0, kA, true, true},   {5, kS, true, false},  {8, kA, true, false},         {20, kA, true, true},
        {5, kA, false, false}, {30, kA, true, true},  {9, kLeftArrow, true, false}, {6, kS, true, true},
        {11, kA, true, true},  {11, kA, false, true},
    };
    for (const Step& step : steps) {
        clock.advance(step.afterMs / 1000.0);
        const size_t before = plays().size();
        engine->handleKey(step.code, step.down);
        EXPECT_EQ(plays().size() - before, step.plays ? 1u : 0u)
            << "event " << (&step - steps) << " after " << step.afterMs << " ms";
    }
    // The filter runs before counting: only presses that passed it count.
    mainQueue.runPending();
    EXPECT_EQ(settings->typingStats().keystrokeCount(), 5);

    // Off: events 1 ms apart all play.
    settings->preferences().setIgnoreRapidKeys(false);
    player.clear();
    for (int i = 0; i < 3; ++i) {
        clock.advance(0.001);
        engine->handleKey(kA, true);
    }
    EXPECT_EQ(plays().size(), 3u);
}

TEST_F(SoundEngineKeyRoadTest, ModifierAndReleaseRules)
{
    addMainKit(R"("supportsKeyUp":true)");
    addKit("pressonly", R"("a":{"down":["p.wav"],"up":["p-up.wav"]})");
    start("main");

    struct Case
    {
        const char* name;
        std::string kit;
        KeyCode code;
        bool down;
        bool modifierSounds;
        bool keyUpSounds;
        const char* expected; // "" for silence
        int counted;
    };
    const Case cases[] = {
        {"modifier press", "main", kShift, true, true, true, "mod.wav", 1},
        {"modifier press, modifiers off", "main", kShift, true, false, true, "", 0},
        {"modifier release, modifiers off", "main", kShift, false, false, true, "", 0},
        {"modifier release", "main", kShift, false, true, true, "mod-up.wav", 0},
        {"letter release", "main", kA, false, true, true, "a-up.wav", 0},
        {"letter release, key-up off", "main", kA, false, true, false, "", 0},
        {"release without an up list falls through", "main", kS, false, true, true, "default-up.wav", 0},
        {"kit without key-up sounds", "pressonly", kA, false, true, true, "", 0},
        {"kit without key-up sounds, press", "pressonly", kA, true, true, true, "p.wav", 1},
        {"press with no file still counts", "pressonly", kSpace, true, true, true, "", 1},
    };
    for (const Case& c : cases) {
        engine->setPack(packStore->packWithId(c.kit));
        settings->preferences().setModifierSoundsEnabled(c.modifierSounds);
        settings->preferences().setKeyUpSoundsEnabled(c.keyUpSounds);
        settings->typingStats().setInteger(TypingStats::Counter::keystrokeCount, 0);
        player.clear();
        engine->handleKey(c.code, c.down);
        mainQueue.runPending();
        const auto files = playedFiles();
        if (*c.expected)
            EXPECT_EQ(files, std::vector<std::string>{c.expected}) << c.name;
        else
            EXPECT_TRUE(files.empty()) << c.name;
        EXPECT_EQ(settings->typingStats().keystrokeCount(), c.counted) << c.name;
    }
}

TEST_F(SoundEngineKeyRoadTest, ReturnRingsTheBellBeforeItsOwnSample)
{
    addMainKit();
    start("main");
    settings->preferences().setDingOnReturn(true);
    settings->preferences().setEffectsVolume(0.7f);
    settings->kitTunings().setTuning({1.0f, 0.8f, 0.0f, 1.0f}, "main");

    engine->handleKey(kReturn, true);
    engine->handleKey(kReturn, true);
    engine->handleKey(kA, true);
    mainQueue.runPending();

    const auto p = plays();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].kind, Play::Buffer);
    EXPECT_TRUE(p[0].buffer && p[0].buffer->frames() == 26400);
    EXPECT_EQ(p[0].rate, 1.0f);
    EXPECT_EQ(p[0].pan, 0.0f);
    EXPECT_EQ(p[0].volume, 0.7f);
    EXPECT_EQ(p[1].kind, Play::Sample);
    EXPECT_EQ(p[1].fileName, "enter.wav");
    EXPECT_EQ(p[1].volume, 0.8f);
    // The bell is made once and kept.
    EXPECT_EQ(p[2].buffer, p[0].buffer);
    EXPECT_EQ(p[4].fileName, "a.wav");
    EXPECT_EQ(settings->typingStats().keystrokeCount(), 3);
    EXPECT_EQ(settings->typingStats().dingCount(), 2);

    // Statistics off: the sounds stay, the counts do not move.
    settings->preferences().setStatsEnabled(false);
    engine->handleKey(kReturn, true);
    mainQueue.runPending();
    EXPECT_EQ(plays().size(), 7u);
    EXPECT_EQ(settings->typingStats().keystrokeCount(), 3);
    EXPECT_EQ(settings->typingStats().dingCount(), 2);
}

TEST_F(SoundEngineKeyRoadTest, MixVoicesAndTheirFallbacks)
{
    addMainKit(R"("keys":["letters","enter"])");
    addKit("spacey", R"("space":{"down":["sp.wav"],"up":[]},"thock":{"down":["thock.wav"],"up":[]})",
           R"("keys":["space"])");
    start("main");

    const SoundMix mix = settings->mixLibrary().createMix("Test");
    // A kit that covers only space answers letters too: a mix's kit is used without a coverage test.
    settings->mixLibrary().setVoice(MixVoice{"spacey", std::nullopt}, "space", mix.id);
    settings->mixLibrary().setVoice(MixVoice{std::nullopt, "missing"}, "letters", mix.id);
    settings->mixLibrary().setVoice(MixVoice{"gone", "enter"}, "backspace", mix.id);
    settings->mixLibrary().setVoice(MixVoice{"spacey", "thock"}, "functionRow", mix.id);

    struct Case
    {
        const char* name;
        KeyCode code;
        const char* kit;
        const char* file;
    };
    const Case cases[] = {
        {"space from the mix's kit", kSpace, "spacey", "sp.wav"},
        {"missing sound falls to the key's name", kA, "main", "a.wav"},
        {"then its role", kS, "main", "alpha.wav"},
        {"uninstalled kit: the voice's sound on the current kit", kBackspace, "main", ""},
        {"mix sound on a kit that does not cover the group", 122, "spacey", "thock.wav"},
        {"arrows: the current kit does not cover them", kLeftArrow, "", ""},
    };
    for (const Case& c : cases) {
        player.clear();
        engine->handleKey(c.code, true);
        const auto p = plays();
        if (*c.file) {
            ASSERT_EQ(p.size(), 1u) << c.name;
            EXPECT_EQ(p[0].kitId, c.kit) << c.name;
            EXPECT_EQ(p[0].fileName, c.file) << c.name;
        } else {
            EXPECT_TRUE(p.empty()) << c.name;
        }
    }

    // The current kit does not cover backspace, so the uninstalled kit's group is silent;
    // with a kit that covers everything the voice's sound comes first.
    addKit("everything", R"("enter":{"down":["e.wav"],"up":[]},"backspace":{"down":["b.wav"],"up":[]})");
    packStore->reload();
    engine->setPack(packStore->packWithId("everything"));
    player.clear();
    engine->handleKey(kBackspace, true);
    EXPECT_EQ(playedFiles(), std::vector<std::string>{"e.wav"});

    const auto resolved = engine->resolveSound(kBackspace);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(std::vector<std::string_view>(resolved->begin(), resolved->end()),
              (std::vector<std::string_view>{"enter", "backspace", "backspace", "default", "alpha"}));
}

TEST_F(SoundEngineKeyRoadTest, RatePanAndGainFromTuningAndVoicing)
{
    addMainKit();
    start("main");
    const float huge = std::numeric_limits<float>::max();

    struct Case
    {
        const char* name;
        PackTuning tuning;
        float tonePitch;
        bool stereo, spatial;
        KeyCode code;
        float rate, pan, volume;
    };
    const Case cases[] = {
        {"clamped up", {1.5f, 1, 0, 1}, 1.5f, false, false, kA, 2.0f, 0.0f, 1.0f},
        {"clamped down", {0.4f, 1, 0, 1}, 1.0f, false, false, kA, 0.5f, 0.0f, 1.0f},
        {"spatial widening", {1, 0.5f, 0, 1}, 1.0f, true, true, kBackspace, 1.0f, 0.4375f, 0.5f},
        {"plain stereo", {1, 1, 0, 1}, 1.0f, true, false, kBackspace, 1.0f, 0.35f, 1.0f},
        {"wide left clamped", {1, 1, 0, 3}, 1.0f, true, false, kEsc, 1.0f, -0.9f, 1.0f},
        {"stereo off", {1, 1, 0, 3}, 1.0f, false, true, kEsc, 1.0f, 0.0f, 1.0f},
        // Enormous finite tunings: pitch × tone overflows, width × 0 is NaN at a key without a column.
        {"overflowing pitch", {huge, 1, 0, 1}, 2.0f, false, false, kA, 2.0f, 0.0f, 1.0f},
        {"overflowing width at the centre", {1, 1, 0, huge}, 1.0f, true, true, 71, 1.0f, 0.0f, 1.0f},
        {"gain above the player's range", {1, 4, 0, 1}, 1.0f, false, false, kA, 1.0f, 0.0f, 1.5f},
    };
    for (const Case& c : cases) {
        settings->kitTunings().setTuning(c.tuning, "main");
        settings->preferences().setTonePitch(c.tonePitch);
        settings->preferences().setStereoPanning(c.stereo);
        settings->preferences().setSpatialAudio(c.spatial);
        player.clear();
        engine->handleKey(c.code, true);
        const auto p = plays();
        ASSERT_EQ(p.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(p[0].rate, c.rate) << c.name;
        EXPECT_FLOAT_EQ(p[0].pan, c.pan) << c.name;
        EXPECT_FLOAT_EQ(p[0].volume, c.volume) << c.name;
    }
}

TEST_F(SoundEngineKeyRoadTest, JitterDrawsAfterTheFileAndSpansTheVariation)
{
    addKit("multi", R"("a":{"down":["1.wav","2.wav","3.wav"],"up":[]})");
    start("multi");
    settings->preferences().setPitchVariation(true);
    settings->kitTunings().setTuning({1.0f, 1.0f, 0.25f, 1.0f}, "multi");
    settings->preferences().setStereoPanning(false);

    // Each pair: the file word (index = high word of word × 3), then the jitter word.
    struct Case
    {
        uint64_t fileWord, jitterWord;
        const char* file;
        float rate;
    };
    const Case cases[] = {
        {~uint64_t(0), 0x00000000ffffffffull, "3.wav", 1.25f},
        {uint64_t(1) << 63, 255, "2.wav", 0.75f},
        {1, 0x8000007full, "1.wav", 1.0f},
    };
    for (const Case& c : cases) {
        random.push(c.fileWord);
        random.push(c.jitterWord);
        player.clear();
        engine->handleKey(kA, true);
        const auto p = plays();
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].fileName, c.file);
        EXPECT_FLOAT_EQ(p[0].rate, c.rate) << c.file;
    }

    // A rejected draw is drawn again before the jitter: word 0 is refused for three files.
    random.push(0);
    random.push(~uint64_t(0));
    random.push(0x00000000ffffffffull);
    player.clear();
    const int drawsBefore = random.draws();
    engine->handleKey(kA, true);
    EXPECT_EQ(random.draws() - drawsBefore, 3);
    EXPECT_EQ(playedFiles(), std::vector<std::string>{"3.wav"});
    EXPECT_FLOAT_EQ(plays()[0].rate, 1.25f);

    // Variation off in the settings: no jitter draw at all.
    settings->preferences().setPitchVariation(false);
    const int draws = random.draws();
    engine->handleKey(kA, true);
    EXPECT_EQ(random.draws() - draws, 1);
}

TEST_F(SoundEngineKeyRoadTest, SetPackSelectsAndReloadsTheKitAndTheMixKits)
{
    addMainKit();
    addKit("b", R"("space":{"down":["b1.wav","b2.wav"],"up":["b-up.wav"]})");
    addKit("c", R"("alpha":{"down":["c.wav"],"up":[]})");
    start();

    engine->setPack(nullptr);
    EXPECT_TRUE(player.sampleLoads().empty());
    EXPECT_FALSE(engine->currentPack());
    engine->reloadSamples();
    EXPECT_TRUE(player.sampleLoads().empty());

    selection->choose(packStore->packWithId("main"));
    EXPECT_EQ(settings->preferences().selectedPackId(), "main");
    ASSERT_EQ(player.sampleLoads().size(), 1u);
    EXPECT_EQ(player.sampleLoads()[0].size(), 1u);
    EXPECT_EQ(player.sampleLoads()[0][0].directory, appRoot().toStdString() + "/main/sounds");

    // Already current and selected: reloads, writes nothing.
    defaults.clearWrites();
    player.clear();
    selection->choose(packStore->packWithId("main"));
    EXPECT_TRUE(defaults.writes().empty());
    EXPECT_EQ(player.sampleLoads().size(), 1u);

    // Every mix change reloads: the current kit first, then the mix's kits in group order,
    // each once; ids the store does not know are left out.
    player.clear();
    const SoundMix mix = settings->mixLibrary().createMix("Mix");
    settings->mixLibrary().setVoice(MixVoice{"c", std::nullopt}, "numberRow", mix.id);
    settings->mixLibrary().setVoice(MixVoice{"b", std::nullopt}, "enter", mix.id);
    settings->mixLibrary().setVoice(MixVoice{"gone", std::nullopt}, "space", mix.id);
    settings->mixLibrary().setVoice(MixVoice{"b", std::nullopt}, "arrows", mix.id);
    settings->mixLibrary().setVoice(MixVoice{"main", std::nullopt}, "letters", mix.id);
    const auto loads = player.sampleLoads();
    ASSERT_EQ(loads.size(), 6u);
    std::vector<std::string> ids;
    for (const auto& set : loads.back())
        ids.push_back(set.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"main", "b", "c"}));
    EXPECT_EQ(loads.back()[1].files, (std::vector<std::string>{"b1.wav", "b2.wav", "b-up.wav"}));

    // A tuning change is no mix change.
    settings->kitTunings().setTuning(PackTuning{}, "main");
    EXPECT_EQ(player.sampleLoads().size(), 6u);
}

} // namespace

TEST_F(SoundEngineKeyRoadTest, CountersAtThe64BitLimitStayThere)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    addMainKit();
    start("main");
    settings->typingStats().setInteger(TypingStats::Counter::keystrokeCount, kMax);
    settings->typingStats().setInteger(TypingStats::Counter::dingCount, kMax);
    settings->typingStats().setInteger(TypingStats::Counter::clickCount, kMax);
    for (SoundEngine::Stat stat :
         {SoundEngine::Stat::keystrokeCount, SoundEngine::Stat::dingCount, SoundEngine::Stat::clickCount})
        engine->bumpStat(stat);
    EXPECT_EQ(settings->typingStats().keystrokeCount(), kMax);
    EXPECT_EQ(settings->typingStats().dingCount(), kMax);
    EXPECT_EQ(settings->typingStats().clickCount(), kMax);
}
