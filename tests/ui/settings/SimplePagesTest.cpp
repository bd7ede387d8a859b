#include "StatsFixture.h"
#include "core/engine/SleepMonitor.h"
#include "support/QtPrinters.h"
#include "support/doubles/RecordingDesktopServices.h"
#include "support/doubles/RecordingNotificationPermission.h"
#include "support/doubles/RecordingNotifier.h"
#include "support/doubles/ScriptedSleepProbes.h"
#include "ui/settings/AboutPageModel.h"
#include "ui/settings/NotificationsPageModel.h"
#include "ui/settings/SleepPageModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(SleepPageModelTest, TriggerRowsAreTheMonitorsReasonsInItsOrder)
{
    StatsFixture f;
    SleepPageModel model(f.settings);
    auto* list = model.triggers();
    QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(list->rowCount(), 4);

    f.settings.preferences().setSleepEnabled(true);
    ScriptedSleepProbes probes;
    probes.microphone = probes.camera = probes.bluetooth = probes.builtIn = true;
    RecordingNotifier notifier;
    // With the rows before it off and every device busy, row i is the reason the monitor gives.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            list->setChecked(j, j >= i);
        SleepMonitor monitor(f.settings, probes, notifier, f.queue);
        std::optional<QString> reason;
        monitor.setOnChange([&](bool, const std::optional<QString>& r) { reason = r; });
        monitor.evaluate();
        EXPECT_EQ(reason.value_or(QString()), list->data(list->index(i), SleepTriggerList::TitleRole).toString());
    }
}

TEST(SleepPageModelTest, EachDotWritesOnlyItsOwnTriggerAndFollowsTheStore)
{
    StatsFixture f;
    SleepPageModel model(f.settings);
    auto* list = model.triggers();
    const QStringList keys = {"sleepTriggerMicrophone", "sleepTriggerCamera", "sleepTriggerHeadphones",
                              "sleepTriggerSpeakers"};
    for (int row = 0; row < 4; ++row) {
        for (int j = 0; j < 4; ++j)
            list->setChecked(j, false);
        f.defaults.clearWrites();
        list->setChecked(row, true);
        ASSERT_EQ(f.defaults.writes().size(), 1u) << row;
        EXPECT_EQ(f.defaults.writes()[0].key, keys[row]);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(list->data(list->index(j), SleepTriggerList::CheckedRole).toBool(), j == row);
    }
    QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
    f.settings.preferences().setSleepTriggerCamera(true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
}

TEST(NotificationsPageModelTest, OnlyTurningTheSwitchOnAsksForPermission)
{
    StatsFixture f;
    RecordingNotificationPermission permission;
    permission.granted = false;
    f.settings.preferences().setNotificationsEnabled(true);
    NotificationsPageModel model(f.settings, &permission);
    EXPECT_EQ(permission.requests, 0); // shown with the setting already on

    f.settings.preferences().setNotificationsEnabled(false);
    EXPECT_EQ(permission.requests, 0);
    f.settings.preferences().setNotificationsEnabled(true);
    EXPECT_EQ(permission.requests, 1);
    // A refusal leaves the switch as the user set it.
    EXPECT_TRUE(f.settings.preferences().notificationsEnabled());

    NotificationsPageModel withoutService(f.settings, nullptr);
    f.settings.preferences().setNotificationsEnabled(false);
    f.settings.preferences().setNotificationsEnabled(true);
    EXPECT_EQ(permission.requests, 2);
}

TEST(AboutPageModelTest, VersionComesFromTheBuildWithAFallback)
{
    EXPECT_EQ(AboutPageModel::appVersionString(QStringLiteral("2.3.1")), QStringLiteral("2.3.1"));
    EXPECT_EQ(AboutPageModel::appVersionString(QString()), QStringLiteral("1.0"));
    EXPECT_EQ(AboutPageModel::appVersionString(QStringLiteral("  ")), QStringLiteral("1.0"));
}

TEST(AboutPageModelTest, FeedbackLinkIsOneMailtoWithOnlyTheSubject)
{
    struct Case
    {
        const char* address;
        const char* url; // empty: no link
    } cases[] = {
        {"sonvyl@morvane.app", "mailto:sonvyl@morvane.app?subject=Sonvyl%20feedback"},
        {"", ""},
        {"no-at-sign", ""},
        {"a@b.c?cc=other@x.y", ""},
        {"a@b.c&body=hi", ""},
        {"two words@b.c", ""},
        {"a@b.c,other@x.y", ""},
    };
    for (const Case& c : cases) {
        const auto url =
            AboutPageModel::supportMailURL(QString::fromUtf8(c.address), QStringLiteral("Sonvyl feedback"));
        EXPECT_EQ(url ? url->toString(QUrl::FullyEncoded) : QString(), QString::fromUtf8(c.url)) << c.address;
    }

    RecordingDesktopServices desktop;
    desktop.answer = false; // no mail client: nothing to report
    AboutPageModel model(&desktop, QStringLiteral("0.1.0"));
    model.sendFeedbackEmail();
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0].toString(QUrl::FullyEncoded), QStringLiteral("mailto:") +
                                                                  AboutPageModel::kSupportAddress +
                                                                  QStringLiteral("?subject=Sonvyl%20feedback"));
    AboutPageModel noDesktop(nullptr);
    noDesktop.sendFeedbackEmail();
}
