#include "core/input/EvdevKeySource.h"
#include "core/input/EventRecorder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <linux/input.h>
#include <set>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

using Events = std::vector<std::string>;

namespace {

// A key service reading one scripted evdev device: the test writes raw input_event records into a
// pipe, exactly as the kernel hands them to a reader.
class EvdevKeySourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sessions.isValid());
        writeSession("ACTIVE=1\nSTATE=active\n");
        session = std::make_shared<LoginSession>(sessions.path().toStdString(), "7");
        auto factory = [this](KeyBackend) -> std::unique_ptr<KeySource> {
            int fds[2];
            if (::pipe2(fds, O_CLOEXEC) != 0)
                return nullptr;
            writeFd = fds[1];
            auto source = std::make_unique<EvdevKeySource>(EvdevKeySource::Options{false, session});
            source->addDevice(fds[0], true, [this](int, EvdevKeySource::KeyState& down) {
                if (!kernelState)
                    return false;
                down = *kernelState;
                return true;
            });
            return source;
        };
        service = KeyEventService::create(factory, "wayland");
        recorder.attach(*service);
        service->start();
        ASSERT_TRUE(service->isRunning());
    }

    void TearDown() override
    {
        service->stop();
        if (writeFd >= 0)
            ::close(writeFd);
    }

    void writeSession(const std::string& contents)
    {
        // logind replaces the file by rename, as here.
        const std::string temp = sessions.filePath(".7.tmp").toStdString();
        FILE* file = std::fopen(temp.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs(contents.c_str(), file);
        std::fclose(file);
        ASSERT_EQ(std::rename(temp.c_str(), sessions.filePath("7").toStdString().c_str()), 0);
    }

    void send(std::initializer_list<input_event> events)
    {
        for (const input_event& event : events)
            ASSERT_EQ(::write(writeFd, &event, sizeof event), ssize_t(sizeof event));
    }

    static input_event key(int code, int value) { return input_event{{}, EV_KEY, uint16_t(code), value}; }
    static input_event syn(int code = SYN_REPORT) { return input_event{{}, EV_SYN, uint16_t(code), 0}; }

    // Sends a marker key (keypad 0, code 82) and waits until it arrives, so that everything sent
    // before it has been handled.
    Events settle()
    {
        send({key(KEY_KP0, 1), syn(), key(KEY_KP0, 0), syn()});
        Events events = recorder.waitFor("k82-");
        EXPECT_GE(events.size(), 2u);
        if (events.size() >= 2)
            events.resize(events.size() - 2);
        recorder.clear();
        return events;
    }

    QTemporaryDir sessions;
    std::shared_ptr<LoginSession> session;
    std::optional<EvdevKeySource::KeyState> kernelState;
    std::shared_ptr<KeyEventService> service;
    EventRecorder recorder;
    int writeFd = -1;
};

} // namespace

TEST_F(EvdevKeySourceTest, RepeatsAndHeldKeysAreDroppedModifiersReportTheirRealPressAndRelease)
{
    send({key(KEY_A, 1), syn(), key(KEY_A, 2), syn(), key(KEY_A, 2), syn(), key(KEY_A, 0), syn()});
    send({key(KEY_LEFTSHIFT, 1), syn(), key(KEY_LEFTSHIFT, 2), syn(), key(KEY_LEFTSHIFT, 0), syn()});
    send({key(KEY_CAPSLOCK, 1), syn(), key(KEY_CAPSLOCK, 0), syn()});
    // Super and Alt act as Command and Option; volume up is a media key; KEY_PROG1 has no counterpart.
    send({key(KEY_LEFTMETA, 1), key(KEY_LEFTALT, 1), syn(), key(KEY_PROG1, 1), syn(), key(KEY_VOLUMEUP, 1), syn(),
          key(KEY_VOLUMEUP, 2), syn(), key(KEY_VOLUMEUP, 0), syn()});
    EXPECT_EQ(settle(), (Events{"k0+", "k0-", "k56+", "k56-", "k57+", "k57-", "k55+", "k58+", "k1000+", "k1000-"}));
}

TEST_F(EvdevKeySourceTest, RecordsSplitAcrossReadsAreJoined)
{
    const input_event events[] = {key(KEY_S, 1), syn(), key(KEY_S, 0), syn()};
    const char* bytes = reinterpret_cast<const char*>(events);
    const size_t total = sizeof events;
    ASSERT_EQ(::write(writeFd, bytes, 5), 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(::write(writeFd, bytes + 5, total - 5), ssize_t(total - 5));
    EXPECT_EQ(settle(), (Events{"k1+", "k1-"}));
}

TEST_F(EvdevKeySourceTest, AfterDroppedEventsTheKeyStateIsReadAgain)
{
    // The kernel lost the release of A and the press of D: the fresh state has only D down.
    kernelState.emplace();
    kernelState->set(KEY_D);
    send({key(KEY_A, 1), syn(), syn(SYN_DROPPED), key(KEY_Z, 1), syn()});
    EXPECT_EQ(settle(), (Events{"k0+", "k0-", "k2+"}));

    // When the device cannot tell, every key it held counts as released.
    kernelState.reset();
    send({syn(SYN_DROPPED), syn()});
    send({key(KEY_D, 1), syn()});
    EXPECT_EQ(settle(), (Events{"k2-", "k2+"}));
}

TEST_F(EvdevKeySourceTest, MouseButtonsOnlyWhileMonitoringAndTheWheelNever)
{
    send({key(BTN_LEFT, 1), syn(), key(BTN_LEFT, 0), syn()});
    EXPECT_EQ(settle(), Events{});
    service->setMouseMonitoring(true);
    // A marker makes sure the source has seen the change before the clicks.
    settle();
    send({key(BTN_LEFT, 1), syn(), key(BTN_RIGHT, 1), key(BTN_MIDDLE, 1), syn(), key(BTN_SIDE, 0),
          input_event{{}, EV_REL, REL_WHEEL, 1}, key(BTN_TOUCH, 1), syn()});
    EXPECT_EQ(settle(), (Events{"m0+", "m1+", "m2+", "m2-"}));
}

TEST_F(EvdevKeySourceTest, NothingIsDeliveredWhileOurSessionIsInTheBackground)
{
    send({key(KEY_LEFTCTRL, 1), syn()});
    EXPECT_EQ(settle(), (Events{"k59+"}));

    writeSession("ACTIVE=0\nSTATE=online\n");
    for (int i = 0; i < 200 && session->isActive(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(session->isActive());
    send({key(KEY_LEFTCTRL, 0), syn(), key(KEY_B, 1), syn(), key(KEY_B, 0), syn()});
    // Once the source has read them it handles them before it looks at the session again.
    int unread = 1;
    for (int i = 0; i < 200 && unread > 0; ++i) {
        ASSERT_EQ(::ioctl(writeFd, FIONREAD, &unread), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    writeSession("ACTIVE=1\nSTATE=active\n");
    for (int i = 0; i < 200 && !session->isActive(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(session->isActive());
    // Control's release went unseen while away; its next press is reported all the same.
    send({key(KEY_LEFTCTRL, 1), syn()});
    EXPECT_EQ(settle(), (Events{"k59+"}));
}

TEST_F(EvdevKeySourceTest, ADeviceThatGoesAwayReleasesItsKeys)
{
    send({key(KEY_A, 1), syn()});
    recorder.waitFor("k0+");
    ::close(writeFd);
    writeFd = -1;
    EXPECT_EQ(recorder.waitFor("k0-"), (Events{"k0+", "k0-"}));
}

TEST(EvdevKeySourceRoles, OnlyWhatUdevCallsAKeyboardIsReadAsOne)
{
    struct Case
    {
        const char* what;
        std::set<std::string> properties;
        bool keyboard, mouse;
    } cases[] = {
        {"keyboard", {"ID_INPUT", "ID_INPUT_KEY", "ID_INPUT_KEYBOARD"}, true, false},
        {"power button", {"ID_INPUT", "ID_INPUT_KEY"}, false, false},
        {"mouse with side keys", {"ID_INPUT", "ID_INPUT_KEY", "ID_INPUT_MOUSE"}, false, true},
        {"touchpad", {"ID_INPUT", "ID_INPUT_TOUCHPAD"}, false, true},
        {"keyboard with a trackpoint", {"ID_INPUT_KEYBOARD", "ID_INPUT_MOUSE"}, true, true},
    };
    for (const auto& c : cases) {
        const auto role = EvdevKeySource::roleOf([&](const char* name) { return c.properties.count(name) > 0; });
        EXPECT_EQ(role.keyboard, c.keyboard) << c.what;
        EXPECT_EQ(role.mouse, c.mouse) << c.what;
    }
}
