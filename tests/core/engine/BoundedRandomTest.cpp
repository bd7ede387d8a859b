#include "core/engine/BoundedRandom.h"
#include "core/engine/KeyVoicing.h"
#include "support/doubles/ScriptedRandomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr uint64_t kTwo63 = uint64_t(1) << 63;

struct IndexCase
{
    const char* name;
    uint64_t n;
    std::initializer_list<uint64_t> words;
    uint64_t expected;
    int draws;
};

TEST(BoundedRandomTest, RandomIndexMultipliesAndRejects)
{
    // n = 3: t = 2^64 mod 3 = 1, so only a product whose low word is 0 is rejected.
    // n = 2^63 + 1: t = 2^63 - 1, so low words below it are drawn again.
    const IndexCase cases[] = {
        {"zero word", 3, {0, 0x5555555555555556ull}, 1, 2},
        {"top word", 3, {~uint64_t(0)}, 2, 1},
        {"half", 3, {kTwo63}, 1, 1},
        {"one", 1, {~uint64_t(0), 7}, 0, 1},
        {"power of two never rejects", 8, {0}, 0, 1},
        {"large n rejects twice", kTwo63 + 1, {2, 4, ~uint64_t(0)}, kTwo63, 3},
    };
    for (const auto& c : cases) {
        ScriptedRandomSource source(c.words);
        EXPECT_EQ(randomIndex(c.n, source), c.expected) << c.name;
        EXPECT_EQ(source.draws(), c.draws) << c.name;
    }
}

TEST(BoundedRandomTest, RandomBelowUsesTheLowHalfOfEachDraw)
{
    // The high 32 bits are noise; n = 3 rejects a low word of 0 (t = 2^32 mod 3 = 1).
    ScriptedRandomSource source({0xdeadbeef00000000ull, 0xffffffff80000000ull});
    EXPECT_EQ(randomBelow(3, source), 1u);
    EXPECT_EQ(source.draws(), 2);

    ScriptedRandomSource top({0x00000000ffffffffull});
    EXPECT_EQ(randomBelow(KeyVoicing::kJitterSteps + 1, top), KeyVoicing::kJitterSteps);

    ScriptedRandomSource zero;
    EXPECT_EQ(randomBelow(0, zero), 0u);
    EXPECT_EQ(randomIndex(0, zero), 0u);
}

TEST(BoundedRandomTest, SystemSourceStaysInRange)
{
    for (uint64_t n : {uint64_t(1), uint64_t(2), uint64_t(7), uint64_t(1000003)})
        for (int i = 0; i < 200; ++i) {
            EXPECT_LT(randomIndex(n), n);
            EXPECT_LT(randomBelow(uint32_t(n)), n);
        }
}

TEST(KeyVoicingTest, JitterCoversTheClosedRange)
{
    EXPECT_FLOAT_EQ(KeyVoicing::jitterFromDraw(0.04f, 0), 0.96f);
    EXPECT_FLOAT_EQ(KeyVoicing::jitterFromDraw(0.04f, KeyVoicing::kJitterSteps / 2), 1.0f);
    EXPECT_EQ(KeyVoicing::jitterFromDraw(0.04f, KeyVoicing::kJitterSteps), 1.0f + 0.04f);

    struct Case
    {
        const char* name;
        bool on;
        float variation;
        float expected;
        int draws;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"off", false, 0.04f, 1.0f, 0},
        {"zero variation", true, 0.0f, 1.0f, 0},
        {"negative variation", true, -0.2f, 1.0f, 0},
        {"nan variation", true, nan, 1.0f, 0},
        {"infinite variation", true, inf, 1.0f, 0},
        {"twice the variation overflows", true, 2e38f, 1.0f, 0},
        {"bottom draw", true, 0.5f, 0.5f, 1},
    };
    for (const auto& c : cases) {
        // 255 × (2^24 + 1) is the largest product whose high word is 0 and is not rejected.
        ScriptedRandomSource source({255});
        EXPECT_EQ(KeyVoicing::drawJitter(c.on, c.variation, source), c.expected) << c.name;
        EXPECT_EQ(source.draws(), c.draws) << c.name;
    }
}

TEST(KeyVoicingTest, RateAndPanClamps)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct RateCase
    {
        float jitter, pitch, tone, expected;
    };
    const RateCase rates[] = {
        {1, 1.5f, 1.5f, 2.0f},
        {1, 0.4f, 1, 0.5f},
        {1, 0.5f, 1, 0.5f},
        {1, 2.0f, 1, 2.0f},
        {1.02f, 1.2f, 1, 1.02f * 1.2f},
        {1, inf, 1, 2.0f},
        {1, -inf, 1, 0.5f},
        {1, nan, 1, 1.0f},
        {1, 1, nan, 1.0f},
        {1, inf, 0, 1.0f}, // inf × 0 is NaN
    };
    for (const auto& c : rates)
        EXPECT_EQ(KeyVoicing::keyRate(c.jitter, c.pitch, c.tone), c.expected)
            << c.jitter << " " << c.pitch << " " << c.tone;

    struct PanCase
    {
        float position, width;
        bool stereo, spatial;
        float expected;
    };
    const PanCase pans[] = {
        {0.35f, 1, true, true, 0.4375f},  {0.35f, 1, true, false, 0.35f},  {-0.35f, 3, true, false, -0.9f},
        {0.35f, 3, true, true, 0.9f},     {0.35f, 1, false, true, 0.0f},   {0.35f, nan, true, false, 0.0f},
        {0.35f, nan, false, false, 0.0f}, {0.35f, inf, true, false, 0.9f}, {0.0f, inf, true, false, 0.0f},
    };
    for (const auto& c : pans)
        EXPECT_FLOAT_EQ(KeyVoicing::keyPan(c.position, c.width, c.stereo, c.spatial), c.expected)
            << c.position << " " << c.width << " " << c.stereo << c.spatial;

    EXPECT_FLOAT_EQ(KeyVoicing::previewPan(0.35f, 2, true), 0.7f);
    EXPECT_FLOAT_EQ(KeyVoicing::previewPan(0.35f, 2, false), 0.0f);
    EXPECT_EQ(KeyVoicing::previewPan(0.35f, nan, true), 0.0f);
    EXPECT_EQ(KeyVoicing::previewPan(0.35f, inf, true), 1.0f);

    EXPECT_EQ(KeyVoicing::volume(0.8f), 0.8f);
    EXPECT_EQ(KeyVoicing::volume(nan), 1.0f);
    EXPECT_EQ(KeyVoicing::volume(inf), 1.5f);
    EXPECT_EQ(KeyVoicing::volume(-1), 0.0f);
}

} // namespace
