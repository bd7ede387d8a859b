#include "desktop/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

TEST(SingleInstance, LaunchesAtTheSameMomentLeaveExactlyOneInstance)
{
    QTemporaryDir dir;
    // Several rounds: the race without a lock opens only when the launches overlap closely.
    for (int round = 0; round < 3; ++round) {
        const QString path = dir.filePath(QStringLiteral("sonvyl-%1").arg(round));
        constexpr int kLaunches = 4;
        std::atomic<int> ready{0}, first{0}, finished{0};
        std::atomic<bool> release{false};
        std::vector<std::unique_ptr<SingleInstance>> instances(kLaunches);
        std::vector<std::thread> threads;
        for (int i = 0; i < kLaunches; ++i) {
            threads.emplace_back([&, i] {
                instances[i] = std::make_unique<SingleInstance>(path);
                ++ready;
                while (!release)
                    std::this_thread::yield();
                if (instances[i]->claim())
                    ++first;
                ++finished;
                // Kept alive (and listening) until every launch has claimed.
                while (finished < kLaunches)
                    std::this_thread::yield();
                instances[i].reset();
            });
        }
        while (ready < kLaunches)
            std::this_thread::yield();
        release = true;
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(first, 1) << "round " << round;
    }
}

TEST(SingleInstance, ASocketLeftByACrashedInstanceIsTakenOverAndLaterLaunchesFindTheNewOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sonvyl"));
    // A bound socket whose process is gone: the file stays, nobody listens.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    ASSERT_LT(size_t(native.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(path));

    SingleInstance running(path);
    ASSERT_TRUE(running.claim());
    QSignalSpy reopened(&running, &SingleInstance::reopenRequested);

    SingleInstance second(path);
    EXPECT_FALSE(second.claim());
    QElapsedTimer waited;
    waited.start();
    while (reopened.isEmpty() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(reopened.count(), 1);
}

// The socket cannot be made (a folder sits in its place): later launches cannot reach the running
// instance, but the lock it holds for its whole run still keeps them from running too.
TEST(SingleInstance, WithoutItsSocketTheRunningInstanceStillKeepsOthersOut)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sonvyl"));
    ASSERT_TRUE(QDir().mkpath(path + "/in-the-way"));
    auto running = std::make_unique<SingleInstance>(path);
    ASSERT_TRUE(running->claim());
    SingleInstance second(path);
    EXPECT_FALSE(second.claim());
    running.reset();
    SingleInstance third(path);
    EXPECT_TRUE(third.claim()) << "the lock goes with the instance";
}
