#include "ui/settings/BehaviourPageModel.h"
#include "StatsFixture.h"
#include "desktop/LoginItem.h"
#include "desktop/StreamGlobalShortcut.h"
#include "desktop/UpdateChecker.h"
#include "support/QtPrinters.h"
#include "support/doubles/MemoryLoginItem.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QDateTime kNow(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);

struct GeneralFixture : StatsFixture
{
    MemoryUserDefaults updaterDefaults;
    UpdateChecker updater{updaterDefaults, QStringLiteral("0.1.0")};
    StreamGlobalShortcut shortcut;

    std::unique_ptr<BehaviourPageModel> page(LoginItem* item)
    {
        return std::make_unique<BehaviourPageModel>(settings, item, &updater, &shortcut, [] { return kNow; });
    }
};

// X keycodes are evdev codes + 8.
constexpr int kXK = 45, kXJ = 44, kXControlLeft = 37, kXF5 = 71;

} // namespace

TEST(BehaviourPageModelTest, LoginItemOverATemporaryConfigHome)
{
    QTemporaryDir home;
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    const QString entry = home.filePath(QStringLiteral("autostart/app.morvane.sonvyl.desktop"));
    {
        GeneralFixture f;
        XdgLoginItem item({}, QStringLiteral("/opt/sonvyl/bin/sonvyl"));
        ASSERT_EQ(item.entryPath(), entry);
        auto model = f.page(&item);
        EXPECT_FALSE(model->launchAtLogin());

        model->setLaunchAtLogin(true);
        EXPECT_TRUE(model->launchAtLogin());
        ASSERT_TRUE(QFile::exists(entry));
        // A page made later reads the entry back.
        EXPECT_TRUE(f.page(&item)->launchAtLogin());

        model->setLaunchAtLogin(false);
        EXPECT_FALSE(QFile::exists(entry));
        EXPECT_FALSE(f.page(&item)->launchAtLogin());

        // A file where the autostart folder belongs: the switch springs back, nothing else moves.
        QDir(home.path()).rmdir(QStringLiteral("autostart"));
        QFile blocker(home.filePath(QStringLiteral("autostart")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QSignalSpy changed(model.get(), &BehaviourPageModel::launchAtLoginChanged);
        model->setLaunchAtLogin(true);
        EXPECT_FALSE(model->launchAtLogin());
        EXPECT_EQ(changed.count(), 2); // on, then back to the real state
        QFile::remove(home.filePath(QStringLiteral("autostart")));

        // A read-only autostart folder (root writes anyway, so only an ordinary user sees it).
        if (geteuid() != 0) {
            ASSERT_TRUE(item.registerItem());
            auto onPage = f.page(&item);
            ASSERT_TRUE(onPage->launchAtLogin());
            QFile::setPermissions(home.filePath(QStringLiteral("autostart")), QFile::ReadOwner | QFile::ExeOwner);
            onPage->setLaunchAtLogin(false);
            EXPECT_TRUE(onPage->launchAtLogin());
            EXPECT_TRUE(QFile::exists(entry));
            QFile::setPermissions(home.filePath(QStringLiteral("autostart")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    qputenv("XDG_CONFIG_HOME", previous);
}

TEST(BehaviourPageModelTest, ARefusedLoginChangeSpringsBackEitherWay)
{
    GeneralFixture f;
    MemoryLoginItem item;
    item.refuse = true;
    auto model = f.page(&item);
    model->setLaunchAtLogin(true);
    EXPECT_FALSE(model->launchAtLogin());

    item.refuse = false;
    item.enabled = true;
    auto onPage = f.page(&item);
    item.refuse = true;
    onPage->setLaunchAtLogin(false);
    EXPECT_TRUE(onPage->launchAtLogin());
    EXPECT_EQ(item.changes, 2);
}

TEST(BehaviourPageModelTest, UpdateTextsAndTheAutomaticSwitch)
{
    GeneralFixture f;
    auto model = f.page(nullptr);
    EXPECT_EQ(model->lastCheckedText(), QStringLiteral("Not checked yet"));
    EXPECT_FALSE(model->autoUpdate());

    // A feed that is not https ends the check at once and records nothing.
    f.updaterDefaults.seed(UpdateChecker::kFeedUrlKey, QStringLiteral("http://example.invalid/feed.json"));
    model->checkForUpdatesNow();
    EXPECT_FALSE(f.updater.checking());
    EXPECT_EQ(model->lastCheckedText(), QStringLiteral("Not checked yet"));

    struct Case
    {
        qint64 secondsAgo;
        const char* text;
    } cases[] = {
        {5 * 60, "Last checked 5 minutes ago"},
        {86400, "Last checked 1 day ago"},
        {3 * 3600 + 59, "Last checked 3 hours ago"},
    };
    for (const Case& c : cases) {
        f.updaterDefaults.seed(UpdateChecker::kLastCheckKey, kNow.addSecs(-c.secondsAgo).toString(Qt::ISODate));
        EXPECT_EQ(model->lastCheckedText(), QLatin1String(c.text));
    }

    model->setAutoUpdate(true);
    EXPECT_TRUE(f.updater.automaticallyChecks());
    EXPECT_TRUE(f.page(nullptr)->autoUpdate());
    model->setAutoUpdate(false);
    EXPECT_FALSE(f.updater.automaticallyChecks());
}

TEST(BehaviourPageModelTest, PreviewSwitchIsTheInverseOfTheStoredSetting)
{
    GeneralFixture f;
    auto model = f.page(nullptr);
    EXPECT_TRUE(model->previewWhenSwitching());
    model->setPreviewWhenSwitching(false);
    EXPECT_TRUE(f.settings.preferences().switchPreviewDisabled());
    EXPECT_EQ(f.defaults.value(QStringLiteral("switchPreviewDisabled")), std::optional<QJsonValue>(true));
    QSignalSpy changed(model.get(), &BehaviourPageModel::previewWhenSwitchingChanged);
    f.settings.preferences().setSwitchPreviewDisabled(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(model->previewWhenSwitching());
}

TEST(BehaviourPageModelTest, RecorderAcceptsCombinationsAndRefusesTheRestKeepingTheOld)
{
    GeneralFixture f;
    auto model = f.page(nullptr);
    EXPECT_EQ(model->shortcutText(), QStringLiteral("Ctrl+Super+K"));
    EXPECT_FALSE(model->record(kXJ, Qt::ControlModifier)); // not recording

    struct Case
    {
        int scanCode;
        int modifiers;
        bool accepted;
        const char* inForce;
    } cases[] = {
        {kXJ, Qt::ControlModifier | Qt::AltModifier, true, "Ctrl+Alt+J"},
        {kXK, 0, false, "Ctrl+Alt+J"},                             // no modifier
        {kXK, Qt::ShiftModifier, false, "Ctrl+Alt+J"},             // Shift alone
        {kXControlLeft, Qt::ControlModifier, false, "Ctrl+Alt+J"}, // only modifiers
        {0, Qt::ControlModifier, false, "Ctrl+Alt+J"},             // a key with no position
        {kXF5, Qt::MetaModifier | Qt::ShiftModifier, true, "Shift+Super+F5"},
    };
    QSignalSpy textChanged(model.get(), &BehaviourPageModel::shortcutTextChanged);
    for (const Case& c : cases) {
        model->startRecording();
        EXPECT_EQ(model->record(c.scanCode, c.modifiers), c.accepted) << c.scanCode;
        EXPECT_EQ(model->shortcutText(), QLatin1String(c.inForce));
        EXPECT_EQ(model->shortcutError().isEmpty(), c.accepted);
        // A refusal keeps listening for another try.
        EXPECT_EQ(model->recording(), !c.accepted);
        model->cancelRecording();
    }
    EXPECT_EQ(textChanged.count(), 2);

    model->startRecording();
    model->recordModifiersOnly();
    EXPECT_EQ(model->shortcutError(), ShortcutBinding::onlyModifiersRefusal());
    model->startRecording(); // a new try clears the old reason
    EXPECT_TRUE(model->shortcutError().isEmpty());

    // The key stream follows at once.
    QSignalSpy released(&f.shortcut, &GlobalShortcut::released);
    for (auto [key, down] : {std::pair{56, true}, {55, true}, {96, true}, {96, false}, {55, false}, {56, false}})
        f.shortcut.handleKey(key, down);
    QCoreApplication::processEvents();
    EXPECT_EQ(released.count(), 1);
}
