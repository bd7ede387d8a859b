#include "ui/KitPageFixture.h"

#include "ui/studio/TuneViewModel.h"

#include <QAbstractItemModelTester>

namespace {

class TuneViewModelTest : public KitPageFixture
{
protected:
    void SetUp() override
    {
        KitPageFixture::SetUp();
        addKit("cream", "novelkeys-cream", "Cream");
        addKit("panda", "drop-holy-panda", "Holy Panda");
        QObject::connect(&settings->kitTunings(), &KitTunings::changed, [this] { posted << "tuningsChanged"; });
    }

    int tuningWrites() const
    {
        int n = 0;
        for (const auto& w : defaults.writes())
            n += w.key == "packTunings";
        return n;
    }

    QStringList posted;
};

TEST_F(TuneViewModelTest, LoadsTheMainKitsStoredTuningAndWritesEachChangeBackForThatKitOnly)
{
    start("novelkeys-cream");
    settings->kitTunings().setTuning({0.9f, 1.2f, 0.02f, 0.5f}, "novelkeys-cream");
    TuneViewModel model(*services);
    EXPECT_EQ(model.title(), "Tune \u201C\u201D");
    model.load();
    EXPECT_EQ(model.title(), "Tune \u201CCream\u201D");
    EXPECT_EQ(model.tuning(), (PackTuning{0.9f, 1.2f, 0.02f, 0.5f}));

    model.setPitch(1.1f);
    EXPECT_EQ(settings->kitTunings().tuning("novelkeys-cream"), (PackTuning{1.1f, 1.2f, 0.02f, 0.5f}));
    EXPECT_EQ(settings->kitTunings().tuning("drop-holy-panda"), PackTuning::neutral());

    // Knobs never leave their ranges and never store a number that is not one.
    defaults.clearWrites();
    model.setVariation(0.5f);
    model.setGain(-3.0f);
    model.setPanWidth(std::nanf(""));
    EXPECT_EQ(settings->kitTunings().tuning("novelkeys-cream"), (PackTuning{1.1f, 0.0f, 0.08f, 0.5f}));
    // The same value again is no change and stores nothing.
    model.setVariation(0.08f);
    EXPECT_EQ(tuningWrites(), 2);

    // Another kit made current elsewhere: the tuner keeps the kit in its header until shown again.
    engine->setPack(packStore->packWithId("drop-holy-panda"));
    model.setPitch(0.9f);
    EXPECT_EQ(settings->kitTunings().tuning("novelkeys-cream").pitch, 0.9f);
    EXPECT_EQ(settings->kitTunings().tuning("drop-holy-panda"), PackTuning::neutral());
    model.load();
    EXPECT_EQ(model.packName(), "Holy Panda");
    EXPECT_EQ(model.tuning(), PackTuning::neutral());
}

TEST_F(TuneViewModelTest, WithoutAKitTheKnobsMoveOnlyTheView)
{
    start();
    TuneViewModel model(*services);
    model.load();
    EXPECT_EQ(model.title(), "Tune \u201CNone\u201D");
    EXPECT_EQ(model.packId(), "");
    model.setPitch(1.2f);
    model.reset();
    EXPECT_EQ(model.tuning(), PackTuning::neutral());
    EXPECT_EQ(tuningWrites(), 0);
    // Shown again, still without a kit: the knobs start from neutral again.
    model.setGain(0.2f);
    model.load();
    EXPECT_EQ(model.tuning(), PackTuning::neutral());
}

TEST_F(TuneViewModelTest, ResetWritesTheNeutralTuningEvenWhenItAlreadyIsNeutral)
{
    start("drop-holy-panda");
    TuneViewModel model(*services);
    model.load();
    posted.clear();
    model.reset();
    EXPECT_EQ(tuningWrites(), 1);
    EXPECT_EQ(posted, QStringList{"tuningsChanged"});

    model.setGain(0.5f);
    model.reset();
    EXPECT_EQ(settings->kitTunings().tuning("drop-holy-panda"), PackTuning::neutral());
    EXPECT_EQ(model.gain(), 1.0f);
}

TEST_F(TuneViewModelTest, TestKeysPlayTheirKeyWithTheTuningLiveAndShowTheLastPressed)
{
    start("novelkeys-cream");
    TuneViewModel model(*services);
    model.load();
    KeycapTestStripModel& strip = *model.testStrip();
    QAbstractItemModelTester tester(&strip);
    ASSERT_EQ(strip.rowCount(), 7);
    QStringList labels;
    for (int i = 0; i < 7; ++i)
        labels << strip.index(i).data(KeycapTestStripModel::LabelRole).toString();
    EXPECT_EQ(labels, (QStringList{"A", "S", "D", "F", "\u232B", "\u23CE", "\u2423"}));
    EXPECT_EQ(strip.index(6).data(KeycapTestStripModel::WidthRole).toDouble(), 88.0);
    EXPECT_EQ(strip.index(5).data(KeycapTestStripModel::WidthRole).toDouble(), 40.0);
    EXPECT_EQ(strip.index(6).data(KeycapTestStripModel::KeyCodeRole).toLongLong(), 49);

    // A knob turned just before: the very next test key already plays with it.
    model.setPitch(1.2f);
    strip.press(6);
    strip.press(0);
    const auto plays = player.plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].fileName, "space.wav");
    EXPECT_EQ(plays[1].fileName, "a.wav");
    EXPECT_FLOAT_EQ(plays[0].rate, 1.2f);
    EXPECT_EQ(strip.pressedIndex(), 0);

    // The first press's release comes due while the second cap is still down: it stays down
    // until its own release.
    mainQueue.advance(0.03);
    strip.press(2);
    mainQueue.advance(0.03);
    EXPECT_EQ(strip.pressedIndex(), 2);
    mainQueue.advance(0.03);
    EXPECT_EQ(strip.pressedIndex(), -1);
}

} // namespace
