#include "core/model/SettingsStore.h"
#include "platform/MemoryUserDefaults.h"
#include "support/doubles/ManualMainQueue.h"
#include "ui/shell/controls/ControlMath.h"
#include "ui/shell/controls/KnobLogic.h"
#include "ui/shell/controls/TonePadLogic.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Pattern = Haptics::Pattern;

class RecordingHaptics final : public Haptics
{
public:
    void play(Pattern pattern) override { played.push_back(pattern); }
    std::vector<Pattern> take() { return std::exchange(played, {}); }
    std::vector<Pattern> played;
};

TEST(ControlMathTest, PercentTextRoundsInFloatHalfAwayFromZero)
{
    const struct
    {
        float value;
        const char* text;
    } cases[] = {{0.0f, "0%"},
                 {0.0049f, "0%"},
                 {0.005f, "1%"},
                 {0.6f, "60%"},
                 {0.125f, "13%"},
                 {1.0f, "100%"},
                 {1.5f, "150%"},
                 {-0.005f, "-1%"},
                 // Hand-edited values past any integer: bounded, never a wrapped number.
                 {1e30f, "99999%"},
                 {-1e30f, "-99999%"},
                 {std::numeric_limits<float>::infinity(), "99999%"},
                 {std::numeric_limits<float>::quiet_NaN(), "0%"}};
    for (const auto& c : cases)
        EXPECT_EQ(ControlMath::percentText(c.value), c.text) << c.value;
}

struct KnobFixture : ::testing::Test
{
    KnobFixture()
    {
        knob.setHaptics(&haptics);
        knob.setLower(0.0f);
        knob.setUpper(1.0f);
    }
    // One drag from a fixed start through the given translations, then its end.
    void dragThrough(std::initializer_list<double> translations, bool shift = false, QPointF start = {39, 39})
    {
        for (double t : translations)
            knob.drag(start, t, shift);
        knob.endDrag();
    }
    RecordingHaptics haptics;
    KnobLogic knob;
};

TEST_F(KnobFixture, HundredPointsCoverTheRangeFourHundredWithShift)
{
    const struct
    {
        float lower, upper, start;
        double translation;
        bool shift;
        float expected;
    } cases[] = {
        {0, 1, 0.25f, -50, false, 0.75f}, {0, 1, 0.25f, -50, true, 0.375f},        {0, 1, 0.5f, 30, false, 0.2f},
        {0, 1, 0.5f, -80, false, 1.0f},   {0.85f, 1.15f, 1.0f, -50, false, 1.15f}, {-12, 12, 0, -25, false, 6.0f},
        {-12, 12, 0, 10, true, -0.6f},
    };
    for (const auto& c : cases) {
        knob.setLower(c.lower);
        knob.setUpper(c.upper);
        knob.setValue(c.start);
        dragThrough({0, c.translation / 2, c.translation}, c.shift);
        EXPECT_NEAR(knob.value(), c.expected, 1e-5) << c.lower << ".." << c.upper << " by " << c.translation;
    }
}

TEST_F(KnobFixture, EndsTickOnceDetentsTickOnChangeAndANewDragStartsAfresh)
{
    knob.setValue(0.9f);
    QSignalSpy moved(&knob, &KnobLogic::moved);
    knob.drag({10, 10}, 0, false);
    knob.drag({10, 10}, -1, false); // 0.91, detent 18 → first tick
    EXPECT_EQ(haptics.take(), std::vector{Pattern::Alignment});
    knob.drag({10, 10}, -2, false); // 0.92, still detent 18
    EXPECT_TRUE(haptics.take().empty());
    knob.drag({10, 10}, -30, false); // past the end: clamped, level change once
    EXPECT_FLOAT_EQ(knob.value(), 1.0f);
    EXPECT_EQ(haptics.take(), std::vector{Pattern::LevelChange});
    knob.drag({10, 10}, -60, false); // further out: nothing
    EXPECT_TRUE(haptics.take().empty());
    const int movesAtEnd = moved.count();
    knob.drag({10, 10}, -57, false); // back in by 0.03: detent 19
    EXPECT_FLOAT_EQ(knob.value(), 0.97f);
    EXPECT_EQ(haptics.take(), std::vector{Pattern::Alignment});
    EXPECT_EQ(moved.count(), movesAtEnd + 1);

    // A drag that starts elsewhere is a new drag even without an end: its first step is no jump.
    knob.drag({50, 50}, -1, false);
    EXPECT_FLOAT_EQ(knob.value(), 0.98f);
}

TEST_F(KnobFixture, AtAnEndDraggingOutwardChangesAndPlaysNothing)
{
    knob.setValue(0.0f);
    QSignalSpy moved(&knob, &KnobLogic::moved);
    dragThrough({0, 10, 40});
    EXPECT_FLOAT_EQ(knob.value(), 0.0f);
    EXPECT_TRUE(haptics.played.empty());
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(KnobFixture, ResetRestoresTheDefaultAndTheNextStepTicksInTheSameDetent)
{
    knob.setDefaultValue(0.5f);
    knob.setValue(0.8f);
    knob.reset();
    EXPECT_FLOAT_EQ(knob.value(), 0.5f);
    EXPECT_EQ(knob.lastDetent(), -1);
    EXPECT_EQ(haptics.take(), std::vector{Pattern::LevelChange});
    dragThrough({0, -1}); // 0.51, detent 10 as before the reset
    EXPECT_EQ(haptics.take(), std::vector{Pattern::Alignment});
}

TEST_F(KnobFixture, TheFaceFollowsTheValue)
{
    knob.setValue(0.5f);
    EXPECT_EQ(knob.percent(), 50);
    EXPECT_DOUBLE_EQ(knob.pointerAngle(), 0.0) << "straight up in the middle";
    knob.setValue(0.0f);
    EXPECT_EQ(knob.percent(), 0);
    EXPECT_DOUBLE_EQ(knob.pointerAngle(), -135.0);
    knob.setValue(0.125f);
    EXPECT_EQ(knob.percent(), 13) << "half rounds away from zero";
}

struct PadFixture : ::testing::Test
{
    MemoryUserDefaults defaults;
    ManualMainQueue main;
    SettingsStore settings{defaults, main};
    TonePadLogic pad;
    PadFixture() { pad.setSettings(&settings.preferences()); }
};

TEST_F(PadFixture, APointSetsPitchAcrossAndBrightnessUpClampedToThePad)
{
    const struct
    {
        double x, y;
        float pitch, brightness;
    } cases[] = {
        {12, 12, 0.85f, 1.0f},   // top-left dot
        {308, 178, 1.15f, 0.0f}, // bottom-right dot
        {160, 95, 1.0f, 0.5f},   // the middle
        {0, 0, 0.85f, 1.0f},     // the rim outside the dots clamps
        {-40, 400, 0.85f, 0.0f}, // outside the pad
        {500, -30, 1.15f, 1.0f},
    };
    for (const auto& c : cases) {
        pad.dragTo(c.x, c.y, 320, 190);
        EXPECT_NEAR(settings.preferences().tonePitch(), c.pitch, 1e-6) << c.x << ", " << c.y;
        EXPECT_NEAR(settings.preferences().toneBrightness(), c.brightness, 1e-6) << c.x << ", " << c.y;
    }
    ASSERT_TRUE(defaults.value("tonePitch"));
    EXPECT_NEAR(defaults.value("tonePitch")->toDouble(), 1.15, 1e-6) << "written through the persisting setter";
}

TEST_F(PadFixture, DoubleClickSetsBothToOneEvenOutsideTheRangeAndThePuckFollows)
{
    pad.setLower(0.5f);
    pad.setUpper(0.9f);
    pad.dragTo(12, 178, 320, 190);
    EXPECT_DOUBLE_EQ(pad.puckX(), 0.0);
    EXPECT_DOUBLE_EQ(pad.puckY(), 1.0);
    QSignalSpy tone(&pad, &TonePadLogic::toneChanged);
    pad.reset();
    EXPECT_FLOAT_EQ(settings.preferences().tonePitch(), 1.0f);
    EXPECT_FLOAT_EQ(settings.preferences().toneBrightness(), 1.0f);
    EXPECT_NEAR(pad.puckX(), 1.25, 1e-6) << "beyond the right edge";
    EXPECT_DOUBLE_EQ(pad.puckY(), 0.0);
    EXPECT_GE(tone.count(), 2);
}

} // namespace
