#include "ui/shell/CoreFace.h"
#include "core/engine/SoundEngineFixture.h"
#include "ui/shell/UiEngine.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

namespace {

class CoreFaceTest : public SoundEngineFixture
{
protected:
    void SetUp() override
    {
        SoundEngineFixture::SetUp();
        addKit("alpha", R"("alpha":{"down":["a.wav"],"up":[]})", R"("blurb":"<b>Bold</b> claim")");
        addKit("beta", R"("alpha":{"down":["a.wav"],"up":[]})", R"("family":"linear")");
        addKit("clicks", R"("left":{"down":["l.wav"],"up":[]})", R"("category":"mouse")");
        start("alpha");
    }
};

TEST_F(CoreFaceTest, KitListsFollowEveryReloadOfTheStore)
{
    CoreKitList all(*packStore, CoreKitList::Kind::all);
    CoreKitList keyboard(*packStore, CoreKitList::Kind::keyboard);
    CoreKitList mouse(*packStore, CoreKitList::Kind::mouse);
    QAbstractItemModelTester tester(&keyboard, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(all.count(), 3);
    ASSERT_EQ(keyboard.count(), 2);
    EXPECT_EQ(mouse.count(), 1);
    const QHash<int, QByteArray> roles = keyboard.roleNames();
    const QModelIndex first = keyboard.index(0);
    EXPECT_EQ(keyboard.data(first, roles.key("kitId")), "alpha");
    EXPECT_EQ(keyboard.data(first, roles.key("blurb")), "<b>Bold</b> claim") << "kept verbatim, shown as plain text";
    EXPECT_EQ(keyboard.data(keyboard.index(1), roles.key("family")), "linear");
    EXPECT_EQ(keyboard.indexOf("beta"), 1);
    EXPECT_EQ(keyboard.indexOf("clicks"), -1);

    QSignalSpy count(&keyboard, &CoreKitList::countChanged);
    addKit("gamma", R"("alpha":{"down":["a.wav"],"up":[]})", "", true);
    packStore->reload();
    EXPECT_EQ(keyboard.count(), 3);
    EXPECT_EQ(count.count(), 1);
    EXPECT_TRUE(keyboard.data(keyboard.index(keyboard.indexOf("gamma")), roles.key("isUserPack")).toBool());
}

TEST_F(CoreFaceTest, MixesAndTheActiveMixAreProperties)
{
    CoreMixes mixes(*settings);
    QAbstractItemModelTester tester(mixes.mixes(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy active(&mixes, &CoreMixes::activeMixIdChanged);
    EXPECT_EQ(mixes.mixes()->rowCount(), 0);
    const SoundMix mix = settings->mixLibrary().createMix("Night Shift");
    ASSERT_EQ(mixes.mixes()->rowCount(), 1);
    EXPECT_EQ(mixes.mixes()->data(mixes.mixes()->index(0), Qt::DisplayRole), "Night Shift");
    mixes.setActiveMixId(QString::fromStdString(mix.id));
    EXPECT_EQ(mixes.activeMixId(), QString::fromStdString(mix.id));
    EXPECT_EQ(mixes.activeMixName(), "Night Shift");
    EXPECT_GE(active.count(), 1);
    mixes.setActiveMixId("");
    EXPECT_FALSE(settings->mixLibrary().activeMixId());
    EXPECT_EQ(mixes.activeMixName(), "");
}

TEST_F(CoreFaceTest, TheCurrentKitIsAnnouncedAfterASwitchHereOrByTheDelegatesPass)
{
    CoreSound sound(engine, selection.get(), *packStore, mainQueue);
    QSignalSpy changed(&sound, &CoreSound::currentPackChanged);
    EXPECT_EQ(sound.currentPackId(), "alpha");
    EXPECT_TRUE(sound.setPack("beta"));
    EXPECT_EQ(sound.currentPackId(), "beta");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(sound.setPack("beta"));
    EXPECT_EQ(changed.count(), 1) << "no change, no notice";

    // A choice stored elsewhere is applied on the next turn, as the kit selection does.
    QObject::connect(&settings->preferences(), &Preferences::selectedPackIdChanged,
                     [this] { mainQueue.async([this] { engine->setPack(packStore->packWithId("alpha")); }); });
    settings->preferences().setSelectedPackId("alpha");
    EXPECT_EQ(changed.count(), 1);
    mainQueue.runPending();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(sound.currentPackName(), "alpha");
}

TEST_F(CoreFaceTest, QmlReachesTheFaceThroughTheCoreSingleton)
{
    CoreKitList kits(*packStore, CoreKitList::Kind::keyboard);
    CoreMixes mixes(*settings);
    CoreSound sound(engine, selection.get(), *packStore, mainQueue);
    CoreFace face({settings.get(), &kits, &kits, nullptr, &mixes, &sound});
    UiEngine::setCore(&face);
    QQmlComponent component(&UiEngine::shared());
    component.setData("import QtQuick\nimport Sonvyl.Shell\nQtObject {\n"
                      "  property int kitCount: Core.keyboardKits.count\n"
                      "  property string current: Core.sound.currentPackId\n"
                      "  property real volume: Core.settings.volume\n}",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("kitCount").toInt(), 2);
    EXPECT_EQ(object->property("current").toString(), "alpha");
    EXPECT_FLOAT_EQ(object->property("volume").toFloat(), settings->preferences().volume());
    object.reset();
    UiEngine::destroy();
    UiEngine::setCore(nullptr);
}

} // namespace
