#include "ui/settings/VisualizerPageModel.h"
#include "core/model/SettingsStore.h"
#include "platform/MemoryUserDefaults.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"
#include "ui/settings/PickerListModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct Store
{
    FakeClock clock;
    ManualMainQueue queue{&clock};
    MemoryUserDefaults defaults;
    SettingsStore settings{defaults, queue};
};

TEST(VisualizerPageModelTest, PickersWriteTheirValuesAndMarkOnlyListedOnes)
{
    Store s;
    VisualizerPageModel model(s.settings);
    model.choosePosition(3);
    EXPECT_EQ(s.settings.preferences().visualizerPosition(), "topRight");
    model.chooseSize(1);
    EXPECT_EQ(s.settings.preferences().visualizerSize(), "medium");
    EXPECT_EQ(model.sizeIndex(), 1);
    EXPECT_EQ(model.positionIndex(), 3);
    std::vector<QString> labels;
    for (int i = 0; i < model.positions()->rowCount(); ++i)
        labels.push_back(model.positions()->labelAt(i));
    EXPECT_EQ(labels, (std::vector<QString>{"Bottom left", "Bottom center", "Bottom right", "Top right"}));

    QSignalSpy sizeChanged(&model, &VisualizerPageModel::sizeIndexChanged);
    s.settings.preferences().setVisualizerSize("huge");
    EXPECT_EQ(model.sizeIndex(), -1);
    EXPECT_EQ(sizeChanged.count(), 1);
    model.chooseSize(7);
    EXPECT_EQ(s.settings.preferences().visualizerSize(), "huge");
}

TEST(VisualizerPageModelTest, HintFollowsTheOverlaySwitch)
{
    Store s;
    VisualizerPageModel model(s.settings);
    QSignalSpy hint(&model, &VisualizerPageModel::showsHintChanged);
    EXPECT_FALSE(model.showsHint());
    s.settings.preferences().setVisualizerEnabled(true);
    EXPECT_TRUE(model.showsHint());
    EXPECT_EQ(hint.count(), 1);
}

TEST(VisualizerPageModelTest, PreviewNamesTheModifiersAsTheOverlayDoes)
{
    Store s;
    VisualizerPageModel model(s.settings);
    const QVariantList chips = model.previewChips();
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips[2].toMap().value("label").toString(), "Shift+Super+K");
    EXPECT_TRUE(chips[2].toMap().value("isShortcut").toBool());
}

} // namespace
