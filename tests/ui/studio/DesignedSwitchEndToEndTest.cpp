// The whole road of a designed switch inside one process: the real delegate, kit store, engine
// and player (on an output that renders when asked), the designer's page over the context the
// settings window would hand it, driven by pointer and keys, and a key typed through the key
// service.
#include "app/AppDelegate.h"
#include "core/audio/AudioPlayer.h"
#include "core/engine/SoundEngine.h"
#include "core/input/KeyEventService.h"
#include "core/model/SettingsStore.h"
#include "core/model/SoundpackStore.h"
#include "platform/MemoryUserDefaults.h"
#include "platform/RandomSource.h"
#include "support/DoubledEnvironment.h"
#include "support/KitBuilder.h"
#include "support/Screenshot.h"
#include "support/doubles/FakeClock.h"
#include "support/doubles/ManualMainQueue.h"
#include "support/doubles/NullAudioOutput.h"
#include "support/doubles/ScriptedKeySource.h"
#include "ui/studio/CreateViewModel.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Screenshot::centreOf;
using Screenshot::findItem;

TEST(DesignedSwitchEndToEnd, SavingFromTheDesignerWritesTheKitSelectsItAndTheNextKeyPlaysIt)
{
    QTemporaryDir packs;
    ASSERT_TRUE(packs.isValid());
    // One installed kit whose files do not exist: whatever sounds after the save is the new kit.
    const QString app = packs.filePath("app");
    const KitBuilder silent{.id = "silent", .name = "Silent", .sounds = R"("alpha":{"down":["a.wav"],"up":[]})"};
    ASSERT_TRUE(silent.writeTo(app));

    FakeClock clock{100};
    ManualMainQueue main{&clock};
    DoubledEnvironment doubles;
    AppEnvironment env = doubles.environment(packs.path(), main, clock);
    MemoryUserDefaults* defaults = doubles.defaults;
    NullAudioOutput* output = doubles.output;
    ScriptedKeySource*& source = doubles.source;
    env.isTrusted = [] { return true; };
    env.shell = std::make_unique<AppShell>();
    AppDelegate delegate(std::move(env));
    delegate.applicationDidFinishLaunching();
    main.runPending();
    ASSERT_EQ(delegate.soundEngine()->currentPack()->id(), "silent");
    ASSERT_NE(source, nullptr);

    auto typeOneKey = [&] {
        output->render(48000); // anything already playing ends
        source->key(0, true);
        source->key(0, false);
        delegate.keyService().queue().sync([] {});
        float peak = 0;
        for (float s : output->render(9600))
            peak = std::max(peak, std::fabs(s));
        return peak;
    };
    EXPECT_EQ(typeOneKey(), 0.0f);

    CreateViewModel designer(delegate.services());
    // The page itself: a shape set on the model, the name typed into the field, Save clicked.
    auto page = ScreenshotScene::fromSource(R"(
import QtQuick
import Sonvyl.Studio
Item {
    id: scene
    property var viewModel
    CreateView { x: 20; y: 20; width: scene.width - 40; model: scene.viewModel }
}
)",
                                            {520, 470}, {{"viewModel", QVariant::fromValue<QObject*>(&designer)}});
    ASSERT_TRUE(page->ok()) << page->error();
    designer.setBodyHz(120.0f);
    designer.setClicky(true);
    QQuickItem* field = findItem(page->item(), "packNameField");
    QQuickItem* saveButton = findItem(page->item(), "saveButton");
    ASSERT_TRUE(field && saveButton);
    QTest::mouseClick(&page->window(), Qt::LeftButton, {}, centreOf(*field));
    QTest::keyClick(&page->window(), Qt::Key_A, Qt::ControlModifier);
    for (const char c : std::string("  Night Owl  "))
        QTest::keyClick(&page->window(), c);
    ASSERT_EQ(designer.name(), "  Night Owl  ");
    QTest::mouseClick(&page->window(), Qt::LeftButton, {}, centreOf(*saveButton));
    main.runPending();
    EXPECT_EQ(designer.status(), "Saved and selected. Type anywhere to hear it.");

    const QDir kit(packs.filePath("user/custom-night-owl"));
    ASSERT_TRUE(kit.exists());
    QFile savedConfig(kit.filePath("config.json"));
    ASSERT_TRUE(savedConfig.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(savedConfig.readAll()).object();
    EXPECT_EQ(json["id"].toString(), "custom-night-owl");
    EXPECT_EQ(json["metadata"].toObject()["name"].toString(), "Night Owl");
    EXPECT_EQ(QDir(kit.filePath("sounds")).entryList({"*.wav"}, QDir::Files).size(), 35);
    EXPECT_EQ(delegate.settings().preferences().selectedPackId(), "custom-night-owl");
    EXPECT_EQ(defaults->value("selectedPackId"), std::optional<QJsonValue>(QStringLiteral("custom-night-owl")));
    EXPECT_EQ(delegate.soundEngine()->currentPack()->id(), "custom-night-owl");

    EXPECT_GT(typeOneKey(), 0.01f);
    delegate.applicationWillTerminate();
}

} // namespace
