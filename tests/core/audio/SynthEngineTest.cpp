#include "core/audio/SynthEngine.h"
#include "core/audio/SeededGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
const SynthParams kDesign{150.0f, 0.9f, 45.0f, 5200.0f, false};

SynthParams withDecay(float decayMs)
{
    SynthParams params = kDesign;
    params.decayMs = decayMs;
    return params;
}

float peak(const std::vector<float>& samples)
{
    float p = 0.0f;
    for (float s : samples)
        p = std::max(p, std::fabs(s));
    return p;
}

bool bitIdentical(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}
} // namespace

TEST(SeededGenerator, StepsLikeMmixAndDrawsStayInRange)
{
    SeededGenerator zero(0);
    EXPECT_EQ(zero.next(), 0xf767814fu);
    // state1 = increment; state2 = state1 * multiplier + increment.
    const uint64_t state2 = 0x14057b7ef767814fULL * 0x5851f42d4c957f2dULL + 0x14057b7ef767814fULL;
    EXPECT_EQ(zero.next(), uint32_t(state2));

    SeededGenerator generator(24301);
    for (uint32_t bound : {1u, 2u, 3u, 7u, 1000u, (1u << 24) + 1, 0xffffffffu}) {
        for (int i = 0; i < 200; ++i)
            ASSERT_LT(generator.nextBelow(bound), bound) << bound;
    }
    for (int i = 0; i < 1000; ++i) {
        const float value = generator.nextFloat(0.96f, 1.04f);
        ASSERT_GE(value, 0.96f);
        ASSERT_LE(value, 1.04f);
    }
}

TEST(SynthEngine, LengthIsFourDecaysInFloatsAndBadDecaysGiveNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float decayMs;
        bool release;
        size_t samples;
    } cases[] = {
        {10.0f, false, 1920},
        {10.0f, true, 960},
        {45.0f, false, 8640},
        {45.0f, true, 4320},
        // Computed in doubles these would give 1728 and 11492: the float order matters.
        {9.0f, false, 1727},
        {45.0f * 1.33f, false, 11491},
        {45.0f * 1.33f, true, 5745},
        {45.0f * 0.78f, false, 6739},
        {45.0f * 1.55f, false, 13392},
        {0.01f, false, 1},
        {0.001f, false, 0},
        {0.0f, false, 0},
        {-20.0f, false, 0},
        {nan, false, 0},
        {inf, false, 0},
        {-inf, true, 0},
        {1e30f, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SynthEngine::render(withDecay(c.decayMs), 7, c.release).size(), c.samples)
            << c.decayMs << (c.release ? " up" : " down");
}

TEST(SynthEngine, SameInputsGiveTheSameSamplesAndTheSeedVariesThem)
{
    const SynthParams sets[] = {
        kDesign,
        {520.0f, 1.0f, 9.0f, 9000.0f, false},
        {190.0f, 0.7f, 24.0f, 3800.0f, true},
        {95.0f, 0.3f, 100.0f, 1200.0f, true},
    };
    for (const SynthParams& params : sets) {
        for (bool release : {false, true}) {
            const auto first = SynthEngine::render(params, 24301, release);
            ASSERT_FALSE(first.empty());
            EXPECT_TRUE(bitIdentical(first, SynthEngine::render(params, 24301, release))) << params.bodyHz;
            const auto other = SynthEngine::render(params, 24402, release);
            EXPECT_EQ(other.size(), first.size());
            EXPECT_FALSE(bitIdentical(first, other)) << params.bodyHz;
        }
    }
    // Press and release are different sounds from one seed.
    EXPECT_FALSE(bitIdentical(SynthEngine::render(kDesign, 1, false), SynthEngine::render(kDesign, 1, true)));
    // The tick adds to the start only, and still changes the sound.
    SynthParams clicky = kDesign;
    clicky.clicky = true;
    EXPECT_FALSE(bitIdentical(SynthEngine::render(kDesign, 1, false), SynthEngine::render(clicky, 1, false)));
}

TEST(SynthEngine, NormalisesThePeakToPointEightFive)
{
    const SynthParams sets[] = {
        kDesign,
        {780.0f, 0.6f, 6.0f, 11000.0f, false},
        {60.0f, 2.0f, 100.0f, 300.0f, true},
        {150.0f, 0.0f, 45.0f, 5200.0f, false},
    };
    for (const SynthParams& params : sets) {
        for (bool release : {false, true}) {
            const auto samples = SynthEngine::render(params, 99, release);
            EXPECT_NEAR(peak(samples), 0.85f, 1e-6f) << params.bodyHz;
            EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
        }
    }
    // A closed filter gives silence, which normalisation leaves alone.
    const auto silent = SynthEngine::render({150.0f, 0.9f, 45.0f, 0.0f, true}, 99, false);
    ASSERT_EQ(silent.size(), 8640u);
    EXPECT_EQ(peak(silent), 0.0f);
}

TEST(SynthEngine, BellRisesFromZeroAndIsNotNormalised)
{
    const auto bell = SynthEngine::ding();
    ASSERT_EQ(bell.size(), 26400u);
    EXPECT_EQ(bell[0], 0.0f);
    // The 4 ms attack: the first samples stay under their linear ramp of the partials' sum.
    for (size_t i = 1; i < 192; ++i)
        ASSERT_LE(std::fabs(bell[i]), float(i) / 192.0f * 0.35f * 1.67f + 1e-6f) << i;
    EXPECT_GT(peak(bell), 0.4f);
    EXPECT_LT(peak(bell), 0.5f);
    EXPECT_TRUE(bitIdentical(bell, SynthEngine::ding()));
    // It fades out: the last 10 ms are far quieter than the peak.
    EXPECT_LT(peak(std::vector<float>(bell.end() - 480, bell.end())), 0.1f);
}

TEST(SynthEngine, BufferHoldsExactlyTheSamples)
{
    const auto samples = SynthEngine::render(kDesign, 3, false);
    PcmBufferPtr buffer = SynthEngine::makeBuffer(samples);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->sampleRate, 48000u);
    EXPECT_EQ(buffer->channels, 1u);
    EXPECT_TRUE(bitIdentical(buffer->samples, samples));
    EXPECT_FALSE(SynthEngine::makeBuffer({}));
}
