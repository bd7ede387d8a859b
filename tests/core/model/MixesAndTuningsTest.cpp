#include "core/model/SettingsStoreFixture.h"
#include "support/LogCapture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {
using Fixture = SettingsStoreFixture;

const QStringList kMixPosts{kMixesChanged};

MixVoice voiceOf(std::optional<std::string> packId, std::optional<std::string> sound = std::nullopt)
{
    return MixVoice{std::move(packId), std::move(sound)};
}
} // namespace

TEST(Mixes, CreateMixTrimsSlugsAndNumbersIds)
{
    struct Case
    {
        QStringList names;
        std::vector<std::string> ids;
        std::vector<std::string> storedNames;
    };
    const Case cases[] = {
        {{"  My Mix!  ", "My Mix", "My Mix"}, {"my-mix", "my-mix-2", "my-mix-3"}, {"My Mix!", "My Mix", "My Mix"}},
        {{"Café Nights"}, {"caf-nights"}, {"Café Nights"}},
        {{"", ""}, {"mix", "mix-2"}, {"Mix", "Mix"}},
        {{"**", "**"}, {"mix", "mix-2"}, {"**", "**"}},
        {{"Mix", "Mix"}, {"mix", "mix-2"}, {"Mix", "Mix"}},
        {{"\t \u00a0"}, {"mix"}, {"Mix"}},         // tabs and no-break spaces are trimmed
        {{"\nNight\n"}, {"night"}, {"\nNight\n"}}, // line breaks are not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.join('|').toStdString());
        Fixture f;
        auto store = f.make();
        for (int i = 0; i < c.names.size(); ++i) {
            f.reset();
            SoundMix mix = store->mixLibrary().createMix(c.names[i]);
            EXPECT_EQ(mix.id, c.ids[i]);
            EXPECT_EQ(mix.name, c.storedNames[i]);
            EXPECT_EQ(store->mixLibrary().activeMixId(), c.ids[i]);
            EXPECT_EQ(f.posted, kMixPosts);
            EXPECT_EQ(f.defaults.value("activeMixId"), QJsonValue(QString::fromStdString(c.ids[i])));
        }
        ASSERT_EQ(store->mixLibrary().mixes().size(), c.ids.size());
        EXPECT_EQ(store->mixLibrary().mixes().back().id, c.ids.back());
    }
}

TEST(Mixes, OperationsOnUnknownIdsChangeAndPostNothing)
{
    Fixture f;
    auto store = f.make();
    store->mixLibrary().createMix("A");
    f.reset();
    store->mixLibrary().updateMix(SoundMix{"nope", "X", {}});
    store->mixLibrary().setActiveMix(std::string("nope"));
    store->mixLibrary().setVoice(voiceOf("cream"), "letters", "nope");
    EXPECT_TRUE(f.defaults.writes().empty());
    EXPECT_TRUE(f.posted.isEmpty());
    // Deleting an unknown id still saves and posts.
    store->mixLibrary().deleteMix("nope");
    EXPECT_EQ(f.posted, kMixPosts);
    EXPECT_EQ(store->mixLibrary().mixes().size(), 1u);
}

TEST(Mixes, SetVoiceStoresOrRemovesAndTheActiveVoiceIsPublishedBeforeThePosts)
{
    Fixture f;
    auto store = f.make();
    const SoundMix mix = store->mixLibrary().createMix("Desk");
    std::optional<MixVoice> seenAtPost;
    QObject::connect(&store->mixLibrary(), &MixLibrary::changed,
                     [&] { seenAtPost = store->mixLibrary().voice("letters"); });

    store->mixLibrary().setVoice(voiceOf("cream"), "letters", mix.id);
    EXPECT_EQ(seenAtPost, voiceOf("cream"));
    store->mixLibrary().setVoice(voiceOf(std::nullopt, "enter"), "space", mix.id);
    EXPECT_EQ(store->mixLibrary().voice("space"), voiceOf(std::nullopt, "enter"));
    const QJsonObject stored = f.defaults.value("soundMixes")->toArray()[0].toObject();
    EXPECT_EQ(stored["assignments"].toObject(),
              (QJsonObject{{"letters", QJsonObject{{"packId", "cream"}}}, {"space", QJsonObject{{"sound", "enter"}}}}));

    store->mixLibrary().setVoice(MixVoice{}, "letters", mix.id);
    store->mixLibrary().setVoice(std::nullopt, "space", mix.id);
    EXPECT_FALSE(store->mixLibrary().voice("letters"));
    EXPECT_TRUE(store->mixLibrary().mixes()[0].assignments.empty());
    EXPECT_FALSE(seenAtPost);
}

TEST(Mixes, DeletingOrDeselectingTheActiveMixRemovesActiveMixId)
{
    Fixture f;
    auto store = f.make();
    store->mixLibrary().createMix("One");
    store->mixLibrary().createMix("Two");
    f.reset();
    store->mixLibrary().setActiveMix(std::nullopt);
    EXPECT_FALSE(f.defaults.value("activeMixId"));
    EXPECT_EQ(f.posted, kMixPosts);
    EXPECT_EQ(store->mixLibrary().activeMixSnapshot(), nullptr);

    store->mixLibrary().setActiveMix(std::string("one"));
    EXPECT_EQ(store->mixLibrary().activeMixSnapshot()->id, "one");
    f.reset();
    store->mixLibrary().deleteMix("one");
    EXPECT_FALSE(store->mixLibrary().activeMixId());
    EXPECT_FALSE(f.defaults.value("activeMixId"));
    EXPECT_EQ(f.posted, kMixPosts);
    ASSERT_EQ(store->mixLibrary().mixes().size(), 1u);
    EXPECT_EQ(store->mixLibrary().mixes()[0].id, "two");
}

TEST(Mixes, StoredMixesLoadPlainStringVoicesKeepUnknownGroupsAndWriteBackObjects)
{
    Fixture f;
    f.defaults.seed("soundMixes",
                    QJsonArray{QJsonObject{
                        {"id", "desk"},
                        {"name", "Desk"},
                        {"assignments", QJsonObject{{"letters", "cream"},
                                                    {"space", QJsonObject{{"packId", "ink"}, {"sound", "a"}}},
                                                    {"trackpad", QJsonObject{}},
                                                    {"enter", QJsonObject{{"packId", QJsonValue()}}}}},
                    }});
    f.defaults.seed("activeMixId", "desk");
    auto store = f.make();
    EXPECT_TRUE(f.defaults.writes().empty());
    EXPECT_EQ(store->mixLibrary().voice("letters"), voiceOf("cream"));
    EXPECT_EQ(store->mixLibrary().voice("space"), voiceOf("ink", "a"));
    EXPECT_EQ(store->mixLibrary().voice("trackpad"), MixVoice{});

    store->mixLibrary().saveMixes();
    const QJsonObject assignments = f.defaults.value("soundMixes")->toArray()[0].toObject()["assignments"].toObject();
    EXPECT_EQ(assignments["letters"], (QJsonObject{{"packId", "cream"}}));
    EXPECT_TRUE(assignments.contains("trackpad"));
}

TEST(Mixes, AnUnreadableMixIsSkippedWithALogLineAndStaysInTheFileAsItWas)
{
    const QJsonObject good{{"id", "good"}, {"name", "Good"}, {"assignments", QJsonObject{{"alpha", "tones"}}}};
    const QJsonValue bad[] = {
        QJsonObject{{"id", 5}, {"name", "Bad"}, {"assignments", QJsonObject{}}},               // id not text
        QJsonObject{{"id", "a"}, {"assignments", QJsonObject{}}},                              // no name
        QJsonObject{{"id", "a"}, {"name", "A"}, {"assignments", QJsonArray{}}},                // assignments a list
        QJsonObject{{"id", "a"}, {"name", "A"}, {"assignments", QJsonObject{{"letters", 3}}}}, // a voice a number
        QJsonObject{
            {"id", "a"}, {"name", "A"}, {"assignments", QJsonObject{{"letters", QJsonObject{{"sound", true}}}}}},
        QJsonValue("a mix"),
    };
    for (const QJsonValue& element : bad) {
        SCOPED_TRACE(QJsonDocument(QJsonArray{element}).toJson(QJsonDocument::Compact).toStdString());
        Fixture f;
        f.defaults.seed("soundMixes", QJsonArray{element, good});
        f.defaults.seed("activeMixId", "good");
        LogCapture log("app.morvane.sonvyl.settings");
        auto store = f.make();
        ASSERT_EQ(store->mixLibrary().mixes().size(), 1u);
        EXPECT_EQ(store->mixLibrary().mixes()[0].id, "good");
        EXPECT_EQ(store->mixLibrary().activeMixId(), "good");
        EXPECT_TRUE(log.has({"soundMixes", "entry 1", "kept"}));
        EXPECT_TRUE(f.defaults.writes().empty());

        store->mixLibrary().createMix("Fresh");
        const QJsonArray stored = f.defaults.value("soundMixes")->toArray();
        ASSERT_EQ(stored.size(), 3);
        EXPECT_EQ(stored[0].toObject()["id"], "good");
        EXPECT_EQ(stored[1].toObject()["id"], "fresh");
        EXPECT_EQ(stored[2], element);
        // Read back, the same two load and the same one is kept.
        Fixture again;
        again.defaults.seed("soundMixes", stored);
        EXPECT_EQ(again.make()->mixLibrary().mixes().size(), 2u);
    }
}

TEST(Mixes, StoredMixesThatAreNoListLoadEmptyAndStayUntilTheNextSave)
{
    Fixture f;
    f.defaults.seed("soundMixes", QJsonObject{{"id", "a"}});
    f.defaults.seed("activeMixId", "a");
    LogCapture log("app.morvane.sonvyl.settings");
    auto store = f.make();
    EXPECT_TRUE(store->mixLibrary().mixes().empty());
    EXPECT_FALSE(store->mixLibrary().activeMixId()); // names no loaded mix
    EXPECT_TRUE(log.has({"soundMixes", "not a list"}));
    EXPECT_EQ(f.defaults.value("soundMixes"), (QJsonObject{{"id", "a"}}));
    EXPECT_EQ(f.defaults.value("activeMixId"), QJsonValue("a"));
    EXPECT_TRUE(f.defaults.writes().empty());
}

TEST(Mixes, ANewMixTakesNoIdAKeptUnreadableMixHolds)
{
    Fixture f;
    f.defaults.seed("soundMixes", QJsonArray{QJsonObject{{"id", "fresh"}, {"name", 1}}});
    auto store = f.make();
    EXPECT_EQ(store->mixLibrary().createMix("Fresh").id, "fresh-2");
}

TEST(Tunings, NeutralUntilSetThenExactAndStoredAsOneObject)
{
    Fixture f;
    auto store = f.make();
    EXPECT_EQ(store->kitTunings().tuning("cream"), (PackTuning{1, 1, 0.04f, 1}));
    store->kitTunings().setTuning(PackTuning{1.2f, 0.8f, 0, 1.5f}, "cream");
    EXPECT_EQ(store->kitTunings().tuning("cream"), (PackTuning{1.2f, 0.8f, 0, 1.5f}));
    EXPECT_EQ(f.posted, QStringList{kTuningsChanged});
    EXPECT_EQ(
        *f.defaults.value("packTunings"),
        (QJsonObject{{"cream", QJsonObject{{"pitch", 1.2}, {"gain", 0.8}, {"variation", 0}, {"panWidth", 1.5}}}}));

    store = f.make();
    EXPECT_EQ(store->kitTunings().tuning("cream"), (PackTuning{1.2f, 0.8f, 0, 1.5f}));

    f.reset();
    store->kitTunings().setTuning(PackTuning{std::numeric_limits<float>::infinity(), 1, 0.04f, 1}, "ink");
    EXPECT_EQ(store->kitTunings().tuning("ink"), PackTuning::neutral());
    EXPECT_TRUE(f.defaults.writes().empty());
}

TEST(Tunings, AnUnreadableTuningIsSkippedWithALogLineAndStaysInTheFileUntilItsKitIsTuned)
{
    const QJsonObject good{{"pitch", 1.5}, {"gain", 1}, {"variation", 0.1}, {"panWidth", 1}};
    auto with = [&](const char* key, QJsonValue v) {
        QJsonObject t = good;
        if (v.isUndefined())
            t.remove(key);
        else
            t[key] = v;
        return QJsonValue(t);
    };
    const QJsonValue bad[] = {
        with("variation", 1e39), // infinite as a float
        with("pitch", -1e39),    with("gain", "1"), with("panWidth", QJsonValue::Undefined), QJsonValue(1.0),
    };
    for (const QJsonValue& ink : bad) {
        SCOPED_TRACE(QJsonDocument(QJsonArray{ink}).toJson(QJsonDocument::Compact).toStdString());
        Fixture f;
        f.defaults.seed("packTunings", QJsonObject{{"cream", good}, {"ink", ink}});
        LogCapture log("app.morvane.sonvyl.settings");
        auto store = f.make();
        EXPECT_EQ(store->kitTunings().tuning("cream"), (PackTuning{1.5f, 1, 0.1f, 1}));
        EXPECT_EQ(store->kitTunings().tuning("ink"), PackTuning::neutral());
        EXPECT_TRUE(log.has({"packTunings", "ink", "kept"}));

        store->kitTunings().setTuning(PackTuning{0.9f, 1, 0, 1}, "milk");
        QJsonObject stored = f.defaults.value("packTunings")->toObject();
        EXPECT_EQ(stored.keys(), (QStringList{"cream", "ink", "milk"}));
        EXPECT_EQ(stored["ink"], ink);
        store->kitTunings().setTuning(PackTuning{0.8f, 1, 0, 1}, "ink");
        stored = f.defaults.value("packTunings")->toObject();
        EXPECT_EQ(stored["ink"], (QJsonObject{{"pitch", 0.8}, {"gain", 1}, {"variation", 0}, {"panWidth", 1}}));
    }
    Fixture f;
    f.defaults.seed("packTunings", QJsonArray{good});
    LogCapture log("app.morvane.sonvyl.settings");
    auto store = f.make();
    EXPECT_EQ(store->kitTunings().tuning("cream"), PackTuning::neutral());
    EXPECT_TRUE(log.has({"packTunings", "not an object"}));
    EXPECT_EQ(f.defaults.value("packTunings"), QJsonArray{good});
}

TEST(MixesAndTunings, ReadersOnAnotherThreadSeeOnlyWholeValues)
{
    Fixture f;
    auto store = f.make();
    const SoundMix mix = store->mixLibrary().createMix("Live");
    const MixVoice a = voiceOf("a-kit-with-a-long-identifier", "enter");
    const MixVoice b = voiceOf("b-kit-with-a-long-identifier", "space");
    const PackTuning ta{1.1f, 0.9f, 0.02f, 1}, tb{0.7f, 1.3f, 0.2f, 0.5f};
    store->mixLibrary().setVoice(a, "letters", mix.id);
    store->kitTunings().setTuning(ta, "cream");

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            auto v = store->mixLibrary().voice("letters");
            auto t = store->kitTunings().tuning("cream");
            auto snapshot = store->mixLibrary().activeMixSnapshot();
            const MixVoice* sv = snapshot ? snapshot->voice("letters") : nullptr;
            if (!v || (*v != a && *v != b) || (t != ta && t != tb) || !sv || (*sv != a && *sv != b))
                torn.fetch_add(1);
        }
    });
    for (int i = 0; i < 1000; ++i) {
        store->mixLibrary().setVoice(i % 2 ? b : a, "letters", mix.id);
        store->kitTunings().setTuning(i % 2 ? tb : ta, "cream");
    }
    stop = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}
