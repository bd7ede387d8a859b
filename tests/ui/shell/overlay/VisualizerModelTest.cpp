#include "ui/shell/overlay/VisualizerModel.h"
#include "ui/shell/ShellFixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <variant>

namespace {

constexpr std::int64_t kA = 0, kK = 40, kCommand = 55, kShiftLeft = 56, kShiftRight = 60, kControl = 59, kOption = 58,
                       kNoLabel10 = 10, kNoLabel52 = 52;

struct Down
{
    std::int64_t code;
};
struct Up
{
    std::int64_t code;
};
struct Wait
{
    double seconds;
};
using Step = std::variant<Down, Up, Wait>;

struct Timeline
{
    const char* name;
    bool shortcutsOnly;
    std::vector<Step> steps;
    std::vector<QString> labels;
    std::vector<bool> shortcut;
};

class VisualizerModelTest : public ::testing::Test
{
protected:
    ShellFixture f;
    VisualizerModel model{f.settings, f.queue, f.clock};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};

    void run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            if (auto* d = std::get_if<Down>(&step))
                model.handle(d->code, true);
            else if (auto* u = std::get_if<Up>(&step))
                model.handle(u->code, false);
            else
                f.queue.advance(std::get<Wait>(step).seconds);
        }
    }
    std::vector<QString> labels() const
    {
        std::vector<QString> out;
        for (const auto& chip : model.chips())
            out.push_back(chip.label);
        return out;
    }
};

TEST_F(VisualizerModelTest, KeyEventsBecomeChips)
{
    const std::vector<Timeline> cases = {
        {"plain key", false, {Down{kA}, Up{kA}}, {"A"}, {false}},
        {"plain key, shortcuts only", true, {Down{kA}, Up{kA}}, {}, {}},
        {"shift then command then K",
         false,
         {Down{kShiftLeft}, Down{kCommand}, Down{kK}},
         {"⇧", "Super", "Shift+Super+K"},
         {false, false, true}},
        {"command then shift then K",
         false,
         {Down{kCommand}, Down{kShiftLeft}, Down{kK}},
         {"Super", "⇧", "Shift+Super+K"},
         {false, false, true}},
        {"shortcut, shortcuts only", true, {Down{kCommand}, Down{kShiftLeft}, Down{kK}}, {"Shift+Super+K"}, {true}},
        {"all four modifiers in display order",
         true,
         {Down{kCommand}, Down{kShiftLeft}, Down{kOption}, Down{kControl}, Down{kK}},
         {"Ctrl+Alt+Shift+Super+K"},
         {true}},
        {"modifier alone, release adds nothing", false, {Down{kCommand}, Up{kCommand}}, {"Super"}, {false}},
        {"both shifts: one symbol, one stays held",
         true,
         {Down{kShiftLeft}, Down{kShiftRight}, Down{kK}, Up{kShiftLeft}, Down{kA}, Up{kShiftRight}, Down{kK}},
         {"Shift+K", "Shift+A"},
         {true, true}},
        {"released modifier no longer combines",
         false,
         {Down{kCommand}, Up{kCommand}, Down{kK}},
         {"Super", "K"},
         {false, false}},
        {"keys without a label, even with modifiers",
         false,
         {Down{kNoLabel10}, Down{kNoLabel52}, Down{kCommand}, Down{kNoLabel10}, Down{kNoLabel52}},
         {"Super"},
         {false}},
        {"a chip leaves 1.4 s after its key", false, {Down{kA}, Wait{1.39}, Down{kK}, Wait{0.02}}, {"K"}, {false}},
        {"nine keys leave the last six",
         false,
         {Down{0}, Down{1}, Down{2}, Down{3}, Down{4}, Down{5}, Down{6}, Down{7}, Down{8}},
         {"F", "H", "G", "Z", "X", "C"},
         {false, false, false, false, false, false}},
        {"each of a staggered row leaves on its own time",
         false,
         {Down{0}, Wait{0.5}, Down{1}, Wait{0.5}, Down{2}, Wait{0.5}},
         {"S", "D"},
         {false, false}},
    };
    for (const Timeline& c : cases) {
        SCOPED_TRACE(c.name);
        model.clear();
        f.queue.advance(5);
        f.settings.preferences().setVisualizerShortcutsOnly(c.shortcutsOnly);
        run(c.steps);
        EXPECT_EQ(labels(), c.labels);
        std::vector<bool> shortcut;
        for (const auto& chip : model.chips())
            shortcut.push_back(chip.isShortcut);
        EXPECT_EQ(shortcut, c.shortcut);
        f.queue.advance(VisualizerModel::kChipLifetime);
        EXPECT_EQ(model.rowCount(), 0);
    }
}

TEST_F(VisualizerModelTest, BurstKeepsSixChipsAndOneTimerWithoutResets)
{
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    size_t most = 0, mostTimers = 0;
    // A held key's repeats at 30 a second for ten seconds.
    for (int i = 0; i < 300; ++i) {
        model.handle(kK, true);
        most = std::max(most, model.chips().size());
        mostTimers = std::max(mostTimers, f.queue.pendingTimers());
        f.queue.advance(1.0 / 30);
    }
    EXPECT_EQ(most, size_t(VisualizerModel::kMaxChips));
    EXPECT_EQ(mostTimers, 1u);
    EXPECT_EQ(inserts.count(), 300);
    EXPECT_EQ(resets.count(), 0);
    f.queue.advance(VisualizerModel::kChipLifetime);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(f.queue.pendingTimers(), 0u);
}

TEST_F(VisualizerModelTest, ClearForgetsChipsAndHeldModifiers)
{
    run({Down{kCommand}, Down{kA}});
    model.clear();
    EXPECT_TRUE(model.chips().empty());
    EXPECT_TRUE(model.heldModifiers().empty());
    run({Down{kK}});
    EXPECT_EQ(labels(), std::vector<QString>{"K"});
    // The removal that was pending for the cleared chips does not cut the new one short.
    f.queue.advance(1.0);
    EXPECT_EQ(model.rowCount(), 1);
    f.queue.advance(0.41);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(VisualizerModelTest, SizeAndPositionFollowTheSettings)
{
    const std::vector<std::pair<QString, float>> sizes = {
        {"small", 34.0f}, {"medium", 44.0f}, {"large", 58.0f}, {"huge", 44.0f}, {"", 44.0f}};
    for (const auto& [text, cap] : sizes)
        EXPECT_EQ(VisualizerModel::capSizeFor(text), cap) << text.toStdString();
    const std::vector<std::pair<QString, QString>> positions = {{"bottomLeft", "bottomLeft"},
                                                                {"bottomRight", "bottomRight"},
                                                                {"topRight", "topRight"},
                                                                {"bottomCenter", "bottomCenter"},
                                                                {"topLeft", "bottomCenter"}};
    for (const auto& [text, position] : positions)
        EXPECT_EQ(VisualizerModel::positionFor(text), position) << text.toStdString();

    QSignalSpy capChanged(&model, &VisualizerModel::capSizeChanged);
    QSignalSpy positionChanged(&model, &VisualizerModel::positionChanged);
    f.settings.preferences().setVisualizerSize("large");
    f.settings.preferences().setVisualizerPosition("topRight");
    EXPECT_EQ(model.capSize(), 58.0f);
    EXPECT_EQ(model.position(), "topRight");
    EXPECT_EQ(capChanged.count(), 1);
    EXPECT_EQ(positionChanged.count(), 1);
}

} // namespace
