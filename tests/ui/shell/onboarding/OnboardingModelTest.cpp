#include "ui/shell/onboarding/OnboardingModel.h"
#include "desktop/DesktopServices.h"
#include "ui/shell/ShellFixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

struct RecordingDesktop final : DesktopServices
{
    std::vector<QString> calls;
    bool openUrl(const QUrl& url) override
    {
        calls.push_back("open " + url.toString());
        return true;
    }
    void revealFile(const QString& path) override { calls.push_back("reveal " + path); }
};

class OnboardingModelTest : public ::testing::Test
{
protected:
    ShellFixture f;
    QTemporaryDir home;
    RecordingDesktop desktop;
    bool trusted = false;
    int quits = 0;

    QString file(const QString& relative)
    {
        QString path = home.path() + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        return path;
    }
    AppLocation location(const QString& appImage = {}, const QString& executable = "/usr/bin/sonvyl")
    {
        return {executable, appImage, home.path()};
    }
    std::unique_ptr<OnboardingModel> make(AppLocation where)
    {
        return std::make_unique<OnboardingModel>(
            OnboardingModel::Environment{[this] { return trusted; }, std::move(where), &desktop, &f.queue,
                                         [this] { ++quits; }, QUrl("file:///usr/share/sonvyl/help/input-access.html")});
    }
};

TEST_F(OnboardingModelTest, WhereTheProgramRunsDecidesTheMoveStep)
{
    QString downloaded = file("Downloads/Sonvyl.AppImage");
    QString moved = file("Applications/Sonvyl.AppImage");
    QString linkToDownloads = home.path() + "/Applications/Linked.AppImage";
    QFile::link(downloaded, linkToDownloads);
    QString linkToApplications = home.path() + "/Desktop-Sonvyl.AppImage";
    QFile::link(moved, linkToApplications);
    struct Case
    {
        const char* name;
        AppLocation where;
        bool needsMoving;
    };
    const std::vector<Case> cases = {
        {"installed, no AppImage", location(), false},
        {"AppImage in ~/Downloads", location(downloaded, "/tmp/.mount_Sonvyl/usr/bin/sonvyl"), true},
        {"AppImage in ~/Applications", location(moved, "/tmp/.mount_Sonvyl/usr/bin/sonvyl"), false},
        {"link in ~/Applications to ~/Downloads", location(linkToDownloads), true},
        {"link elsewhere to ~/Applications", location(linkToApplications), false},
        {"a folder merely named like it", location(home.path() + "/ApplicationsOld/S.AppImage"), true},
        {"mounted volume", location({}, "/Volumes/Sonvyl/sonvyl"), true},
        {"translocated", location({}, "/private/var/folders/x/AppTranslocation/y/sonvyl"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isRunningFromDiskImage(c.where), c.needsMoving) << c.name;
}

TEST_F(OnboardingModelTest, StepFollowsTrustAndPlaceAndReturnRunsItsAction)
{
    QString downloaded = file("Downloads/Sonvyl.AppImage");
    struct Case
    {
        bool trusted;
        QString appImage;
        QString step;
        QString action;
    };
    const std::vector<Case> cases = {
        {false, downloaded, "move", "reveal " + downloaded},
        {false, {}, "permission", "open file:///usr/share/sonvyl/help/input-access.html"},
        {true, downloaded, "allSet", "close"},
        {true, {}, "allSet", "close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step.toStdString());
        trusted = c.trusted;
        auto model = make(location(c.appImage));
        EXPECT_EQ(model->step(), c.step);
        desktop.calls.clear();
        QSignalSpy closes(model.get(), &OnboardingModel::closeRequested);
        model->defaultAction();
        if (c.action == "close") {
            EXPECT_EQ(closes.count(), 1);
            EXPECT_TRUE(desktop.calls.empty());
        } else {
            EXPECT_EQ(desktop.calls, std::vector<QString>{c.action});
            EXPECT_EQ(closes.count(), 0);
        }
    }
}

TEST_F(OnboardingModelTest, PollsOnceASecondOnlyWhileAsked)
{
    auto model = make(location());
    QSignalSpy changed(model.get(), &OnboardingModel::stepChanged);
    model->startPolling();
    EXPECT_EQ(model->step(), "permission");
    trusted = true;
    f.queue.advance(0.99);
    EXPECT_EQ(model->step(), "permission");
    f.queue.advance(0.02);
    EXPECT_EQ(model->step(), "allSet");
    // Access withdrawn while the window is open: back to the earlier step.
    trusted = false;
    f.queue.advance(1.0);
    EXPECT_EQ(model->step(), "permission");
    EXPECT_EQ(changed.count(), 2);
    model->stopPolling();
    f.queue.advance(1.0);
    EXPECT_EQ(f.queue.pendingTimers(), 0u);
    trusted = true;
    f.queue.advance(3.0);
    EXPECT_EQ(model->step(), "permission");
}

TEST_F(OnboardingModelTest, ArrowBobsInWholePixelsWhilePollingOnAStepWithTheHint)
{
    // An AppImage outside ~/Applications: the move step, which has no tray hint.
    auto model = make(location(file("Downloads/Sonvyl.AppImage")));
    std::vector<std::pair<double, int>> moves;
    QObject::connect(model.get(), &OnboardingModel::arrowOffsetChanged,
                     [&] { moves.emplace_back(f.queue.now(), model->arrowOffset()); });
    const int rest = model->arrowOffset();
    model->startPolling();
    EXPECT_EQ(model->step(), "move");
    f.queue.advance(3.0);
    EXPECT_TRUE(moves.empty());

    // Access granted: the last step shows the hint, and the arrow bobs from the next tick on.
    trusted = true;
    f.queue.advance(1.0);
    ASSERT_EQ(model->step(), "allSet");
    ASSERT_TRUE(model->isBobbing());
    const double start = f.queue.now();
    f.queue.advance(2.2 + 1e-6);
    // One pixel at a time, 5 px up in 1.1 s and back down in 1.1 s, slowest at the turns.
    ASSERT_EQ(moves.size(), 10u);
    int at = rest;
    for (const auto& [time, offset] : moves) {
        EXPECT_EQ(std::abs(offset - at), 1) << time - start;
        at = offset;
    }
    EXPECT_EQ(moves[4].second, rest - 5);
    EXPECT_NEAR(moves[4].first - start, 1.1, 1e-9);
    EXPECT_EQ(moves[9].second, rest);
    EXPECT_NEAR(moves[9].first - start, 2.2, 1e-9);
    EXPECT_GT(moves[0].first - start, moves[2].first - moves[1].first);

    // Closed: the arrow stays where it is and nothing is left to wake the loop.
    model->stopPolling();
    EXPECT_FALSE(model->isBobbing());
    moves.clear();
    f.queue.advance(3.0);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(f.queue.pendingTimers(), 0u);
}

TEST_F(OnboardingModelTest, OpenApplicationsMakesTheFolderAndQuitQuits)
{
    auto model = make(location());
    QString folder = home.path() + "/Applications";
    ASSERT_FALSE(QFileInfo::exists(folder));
    model->openApplicationsFolder();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(desktop.calls, std::vector<QString>{"open " + QUrl::fromLocalFile(folder).toString()});
    model->quit();
    EXPECT_EQ(quits, 1);
}

} // namespace
