#include "core/model/SoundpackConfig.h"
#include "core/model/Soundpack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::optional<SoundpackConfig> decode(const char* json, QString* error = nullptr)
{
    return SoundpackConfig::decode(QByteArray(json), error);
}

Soundpack packOf(const char* json)
{
    Soundpack pack;
    auto config = decode(json);
    EXPECT_TRUE(config.has_value()) << json;
    if (config)
        pack.config = *config;
    return pack;
}

constexpr const char* kMinimal = R"({
  "id": "k", "metadata": {"name": "N", "brand": "B", "author": "A"},
  "license": {"type": "cc0", "url": ""}, "sounds": {}
})";
} // namespace

TEST(SoundpackConfig, DecodesEveryFieldAndIgnoresUnknownKeys)
{
    QString error;
    auto config = decode(R"({
      "id": "velvet", "version": 3,
      "metadata": {"name": "Velvet", "brand": "Acme", "author": "Jo", "supportsKeyUp": true,
                   "category": "mouse", "family": "tactile", "blurb": "Soft.", "keys": ["letters", "space"],
                   "colour": "red"},
      "license": {"type": "cc-by", "url": "https://example.org", "year": 2020},
      "sounds": {"a": {"down": ["a1.wav", "a2.wav"], "up": ["a-up.wav"], "gain": 2},
                 "default": {"down": [], "up": []}},
      "labels": {"a": "Letter A"}
    })",
                         &error);
    ASSERT_TRUE(config) << error.toStdString();
    EXPECT_EQ(config->id, "velvet");
    EXPECT_EQ(config->metadata.name, "Velvet");
    EXPECT_EQ(config->metadata.brand, "Acme");
    EXPECT_EQ(config->metadata.author, "Jo");
    EXPECT_TRUE(config->metadata.supportsKeyUp);
    EXPECT_EQ(config->metadata.category, "mouse");
    EXPECT_EQ(config->metadata.family, "tactile");
    EXPECT_EQ(config->metadata.blurb, QString("Soft."));
    EXPECT_EQ(config->metadata.keys, (std::vector<std::string>{"letters", "space"}));
    EXPECT_EQ(config->license.type, "cc-by");
    EXPECT_EQ(config->license.url, "https://example.org");
    ASSERT_EQ(config->sounds.size(), 2u);
    EXPECT_EQ(config->sounds.at("a").down, (std::vector<std::string>{"a1.wav", "a2.wav"}));
    EXPECT_EQ(config->sounds.at("a").up, (std::vector<std::string>{"a-up.wav"}));
    EXPECT_TRUE(config->sounds.at("default").down.empty());
    EXPECT_EQ(config->labels.at("a"), "Letter A");
}

TEST(SoundpackConfig, OptionalKeysTakeTheirDefaults)
{
    auto config = decode(kMinimal);
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->metadata.supportsKeyUp);
    EXPECT_EQ(config->metadata.category, "keyboard");
    EXPECT_FALSE(config->metadata.family);
    EXPECT_FALSE(config->metadata.blurb);
    EXPECT_FALSE(config->metadata.keys);
    EXPECT_TRUE(config->labels.empty());
    EXPECT_TRUE(config->license.url.isEmpty());

    // Only exactly "mouse" makes a mouse kit.
    EXPECT_FALSE(packOf(R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A", "category": "Mouse"},
        "license": {"type": "t", "url": ""}, "sounds": {}})")
                     .isMousePack());
}

TEST(SoundpackConfig, RefusesTruncatedMisshapenAndMistypedFiles)
{
    struct Case
    {
        const char* what;
        const char* json;
    } cases[] = {
        {"empty file", ""},
        {"not JSON", "id = velvet"},
        {"truncated", R"({"id": "k", "metadata": {"name": "N", "brand")"},
        {"array at the top", "[1, 2]"},
        {"string at the top", R"("velvet")"},
        {"no license", R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A"}, "sounds": {}})"},
        {"no sounds", R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A"},
            "license": {"type": "t", "url": ""}})"},
        {"no author", R"({"id": "k", "metadata": {"name": "N", "brand": "B"},
            "license": {"type": "t", "url": ""}, "sounds": {}})"},
        {"numeric id", R"({"id": 7, "metadata": {"name": "N", "brand": "B", "author": "A"},
            "license": {"type": "t", "url": ""}, "sounds": {}})"},
        {"metadata a string", R"({"id": "k", "metadata": "N",
            "license": {"type": "t", "url": ""}, "sounds": {}})"},
        {"license url null", R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A"},
            "license": {"type": "t", "url": null}, "sounds": {}})"},
        {"supportsKeyUp a string", R"({"id": "k",
            "metadata": {"name": "N", "brand": "B", "author": "A", "supportsKeyUp": "yes"},
            "license": {"type": "t", "url": ""}, "sounds": {}})"},
        {"keys holds a number", R"({"id": "k",
            "metadata": {"name": "N", "brand": "B", "author": "A", "keys": ["letters", 3]},
            "license": {"type": "t", "url": ""}, "sounds": {}})"},
        {"keys a string", R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A", "keys": "letters"},
            "license": {"type": "t", "url": ""}, "sounds": {}})"},
        {"sound entry a list", R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A"},
            "license": {"type": "t", "url": ""}, "sounds": {"a": ["a.wav"]}})"},
        {"sound entry without up", R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A"},
            "license": {"type": "t", "url": ""}, "sounds": {"a": {"down": ["a.wav"]}}})"},
        {"file name a number", R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A"},
            "license": {"type": "t", "url": ""}, "sounds": {"a": {"down": [1], "up": []}}})"},
        {"label a number", R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A"},
            "license": {"type": "t", "url": ""}, "sounds": {}, "labels": {"a": 1}})"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(decode(c.json, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

TEST(SoundpackConfig, FileNamesAreKeptExactlyAsWritten)
{
    auto config = decode(R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A"},
        "license": {"type": "t", "url": ""},
        "sounds": {"a": {"down": ["../x", "/etc/passwd", "sub/a.wav", "é.wav", "a.wav"], "up": []}}})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->sounds.at("a").down,
              (std::vector<std::string>{"../x", "/etc/passwd", "sub/a.wav", "\xc3\xa9.wav", "a.wav"}));
}

TEST(Soundpack, CoversTheListedGroupsExactly)
{
    Soundpack listed = packOf(R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A",
        "keys": ["letters", "space", "Enter"]}, "license": {"type": "t", "url": ""}, "sounds": {}})");
    Soundpack emptyKeys = packOf(R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A",
        "keys": []}, "license": {"type": "t", "url": ""}, "sounds": {}})");
    Soundpack noKeys = packOf(kMinimal);
    for (KeyGroup g : kAllKeyGroups) {
        EXPECT_EQ(listed.covers(g), g == KeyGroup::letters || g == KeyGroup::space) << rawValue(g);
        EXPECT_TRUE(emptyKeys.covers(g));
        EXPECT_TRUE(noKeys.covers(g));
    }
}

TEST(Soundpack, OrderedSoundKeysPutRolesFirstAndSkipKeysWithoutDownFiles)
{
    Soundpack pack = packOf(R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A"},
        "license": {"type": "t", "url": ""}, "sounds": {
          "b": {"down": ["b.wav"], "up": []}, "alpha": {"down": ["x.wav"], "up": []},
          "a": {"down": ["a.wav"], "up": []}, "enter": {"down": [], "up": ["e.wav"]}}})");
    EXPECT_EQ(pack.orderedSoundKeys(), (std::vector<std::string>{"alpha", "a", "b"}));

    Soundpack all = packOf(R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A"},
        "license": {"type": "t", "url": ""}, "sounds": {
          "modifier": {"down": ["1"], "up": []}, "Z": {"down": ["1"], "up": []}, "space": {"down": ["1"], "up": []},
          "backspace": {"down": ["1"], "up": []}, "a": {"down": ["1"], "up": []}, "enter": {"down": ["1"], "up": []},
          "default": {"down": ["1"], "up": []}, "alpha": {"down": ["1"], "up": []}}})");
    EXPECT_EQ(all.orderedSoundKeys(),
              (std::vector<std::string>{"default", "alpha", "space", "enter", "backspace", "modifier", "Z", "a"}));
}

TEST(Soundpack, AllSoundFilesListDownThenUpPerKeyWithRepeats)
{
    Soundpack pack = packOf(R"({"id": "k", "metadata": {"name": "N", "brand": "B", "author": "A"},
        "license": {"type": "t", "url": ""}, "sounds": {
          "b": {"down": ["b.wav"], "up": ["shared.wav"]}, "a": {"down": ["a.wav", "shared.wav"], "up": ["a-up.wav"]}}})");
    EXPECT_EQ(pack.allSoundFiles(),
              (std::vector<std::string>{"a.wav", "shared.wav", "a-up.wav", "b.wav", "shared.wav"}));
    pack.directory = "/kits/velvet";
    EXPECT_EQ(pack.soundsDirectory(), "/kits/velvet/sounds");
}
